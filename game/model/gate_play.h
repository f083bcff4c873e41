#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/model/hint_search.h"
#include "game/model/lock_puzzle.h"
#include "game/model/move.h"
#include "game/model/short_way.h"

namespace talmeth {

// The play of one gate: the lock as it starts, the lock in play, the history
// that undo and redo walk, reset, the stuck test and the hint. Every lock the
// hint has a way from is remembered for the rest of the gate: at first the
// gate's known way, then each way the hint's search finds. Nothing here knows
// of time or of drawing: the screen asks and animates what it is answered.
class GatePlay {
 public:
  // Shifts and resets that undo can take back. A player reaches this only by
  // hours on one lock; beyond it the oldest are forgotten.
  static constexpr std::size_t kHistoryLimit = 10000;

  enum class StepKind { Shift, Reset };

  // What the hint says from the lock in play.
  struct Hint {
    enum class Kind {
      // The lock is open: nothing to say.
      Open,
      // Shift this line this way.
      Shift,
      // The search goes on: ask again.
      Thinking,
      // Undo this many times.
      Undo,
      // Reset the lock.
      Reset,
    };
    Kind kind = Kind::Open;
    LockPuzzle::Step step{LockPuzzle::Direction::Up, 0};
    std::size_t undos = 0;
    // Shift: the shifts the way has left from the lock in play, this one
    // among them.
    int to_go = 0;
  };

  // A shift as it was made: the lock shifted, before its cascade, and the
  // cascade.
  struct Shifted {
    LockPuzzle shifted;
    LockPuzzle::Cascade cascade;
  };

  // Whether the way a gate is given is the one its lock was grown by, which
  // the play makes shorter before its first hint, or one made so already.
  enum class Way { AsGrown, Shortened };

  // What a move did.
  struct Outcome {
    // Whether it changed the lock, its cursor or the history: false for a
    // move refused (a line or cell the lock has not, a shift across a line
    // of one cell, nothing to undo or redo, a reset at the start lock).
    bool done = false;
    // A shift: the lock shifted, and its cascade.
    Shifted shifted;
    // A hint: the first answer; while Thinking, ask again by ContinueHint.
    Hint hint;
  };

  // The empty gate, open at once.
  GatePlay();
  // `way` leads from start to key; a way that does not is not trusted.
  GatePlay(const LockPuzzle& start, const LockPuzzle& key, const LockPuzzle::Trail& way,
           Way known = Way::AsGrown);
  ~GatePlay();
  GatePlay(GatePlay&&) noexcept;
  GatePlay& operator=(GatePlay&&) noexcept;

  const LockPuzzle& start() const { return start_; }
  const LockPuzzle& lock() const { return lock_; }
  const LockPuzzle& key() const { return key_; }
  bool open() const { return lock_.SameGrid(key_); }
  // No shifts can open the lock any more: only undo or reset help.
  bool stuck() const { return stuck_; }

  // Makes a move as the functions below do; a shift of a named line puts
  // the cursor on that line first. A hint searches `hint_states` states at
  // first.
  Outcome Apply(const talmeth::Move& move, int hint_states = kHintStatesPerSlice);

  // Moves the cursor, wrapping; nothing on an empty lock. Not recorded.
  void Move(LockPuzzle::Direction d);
  // Puts the cursor on the cell at column x, row y; false, and nothing
  // moved, when the lock has no such cell. Not recorded.
  bool PlaceCursor(int x, int y);
  // Whether a shift this way would change the lock: the cursor's line has
  // more than one cell.
  bool CanShift(LockPuzzle::Direction d) const;
  // Shifts the cursor's line and clears the lines that match; recorded for
  // undo, and what could be redone is forgotten. A shift that CanShift
  // refuses changes and records nothing.
  Shifted Shift(LockPuzzle::Direction d);
  // Puts the start lock back, recorded unless nothing changes; what could be
  // redone is forgotten.
  void Reset();
  // False, changing nothing, when there is nothing to undo or redo. Undo
  // brings back the lock and cursor as they were before the step taken
  // back; redo those from before the undo.
  bool Undo();
  bool Redo();
  std::size_t undo_depth() const { return undo_.size(); }
  std::size_t redo_depth() const { return redo_.size(); }
  // The kind of the step that undo would take back.
  StepKind last_step() const;

  // The hint from the lock in play, counted as one hint used unless it was
  // asked for this lock already. While the search goes on, Thinking: ask
  // again with ContinueHint. `states` is how far the search may go this time.
  Hint AskHint(int states);
  Hint ContinueHint(int states);
  // Whether the hint from this lock is known without a search.
  bool HintKnown() const;
  // Works on making the gate's way shorter, about `states` states of search,
  // as the frames allow; answers whether it is done. The first hint waits for
  // it, so that what the hint says depends on the lock alone.
  bool Think(int states);
  // The way from the start lock as the play knows it now.
  LockPuzzle::Trail way() const;
  // The states the running or the last search found.
  int search_states() const;

  // The shifts of the shortest way the game knows from the start lock.
  int par() const;
  // No way from the start lock is shorter than the one the game knows.
  bool shortest_known() const { return shortening_.proven(); }

  // What the player has done on this gate.
  int shifts_made() const { return shifts_made_; }
  int undos_made() const { return undos_made_; }
  int hints_asked() const { return hints_asked_; }

 private:
  struct Entry {
    LockPuzzle lock;
    StepKind kind;
    // A shift's line and direction, taken from `lock`.
    LockPuzzle::Step step{LockPuzzle::Direction::Up, 0};
  };

  static std::string Key(const LockPuzzle& lock);
  void Learn(const LockPuzzle& lock, const LockPuzzle::Step& step, int to_go);
  void LearnShortened();
  // The opposite shifts of the latest shifts of the history that cleared
  // nothing, back to the first lock of them that a way is known from; the
  // locks they pass, the lock in play first, and the way itself. None when
  // no such lock is met.
  struct WayHome {
    std::vector<LockPuzzle> locks;
    LockPuzzle::Trail steps;
  };
  static bool ShiftedBack(const Entry& entry, LockPuzzle after);
  WayHome Home() const;
  bool LearnWay(const LockPuzzle& from, const LockPuzzle::Trail& way, const LockPuzzle& goal);
  const LockPuzzle::Step* KnownStep(const LockPuzzle& lock) const;
  bool Known(const LockPuzzle& lock) const;
  int ToGo(const LockPuzzle& lock) const;
  void Record(StepKind kind, const LockPuzzle::Step& step = {LockPuzzle::Direction::Up, 0});
  template <typename From, typename To>
  bool Travel(From& from, To& to);
  void Changed();
  Hint WayBack() const;

  LockPuzzle start_;
  LockPuzzle key_;
  LockPuzzle lock_;
  bool stuck_ = false;
  std::deque<Entry> undo_;
  std::vector<Entry> redo_;
  // Every lock a way is known from, by its grid, with its next step; the key
  // is among them without one.
  std::unordered_map<std::string, std::size_t> known_;
  std::vector<LockPuzzle> known_locks_;
  std::vector<LockPuzzle::Step> known_steps_;
  std::vector<int> known_to_go_;
  ShortWay shortening_;
  // The locks of the way home the running search was given as goals, after
  // the known ones.
  WayHome home_;
  std::unique_ptr<HintSearch> search_;
  int last_search_states_ = 0;
  std::string asked_;
  int shifts_made_ = 0;
  int undos_made_ = 0;
  int hints_asked_ = 0;
};

}  // namespace talmeth

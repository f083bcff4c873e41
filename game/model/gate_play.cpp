#include "game/model/gate_play.h"

#include <utility>

#include "game/model/known_way.h"

namespace talmeth {

namespace {

// The key is the first lock known, the one without a next step.
constexpr std::size_t kKeyEntry = 0;

}  // namespace

GatePlay::GatePlay() : GatePlay(LockPuzzle(), LockPuzzle(), {}) {}

GatePlay::GatePlay(const LockPuzzle& start, const LockPuzzle& key, const LockPuzzle::Trail& way)
    : start_(start), key_(key), lock_(start) {
  known_.emplace(Key(key_), kKeyEntry);
  known_locks_.push_back(key_);
  known_steps_.push_back({LockPuzzle::Direction::Up, 0});
  const std::optional<LockPuzzle::Trail> checked = CheckedWay(start_, key_, way);
  if (checked) {
    LearnWay(start_, *checked, key_);
  }
  Changed();
}

GatePlay::~GatePlay() = default;
GatePlay::GatePlay(GatePlay&&) noexcept = default;
GatePlay& GatePlay::operator=(GatePlay&&) noexcept = default;

std::string GatePlay::Key(const LockPuzzle& lock) {
  std::string key = {static_cast<char>(lock.width()), static_cast<char>(lock.height())};
  for (const LockPuzzle::Row& row : lock.grid()) {
    for (const int glyph : row) {
      key += static_cast<char>(glyph);
    }
  }
  return key;
}

void GatePlay::Learn(const LockPuzzle& lock, const LockPuzzle::Step& step) {
  if (known_.emplace(Key(lock), known_locks_.size()).second) {
    known_locks_.push_back(lock);
    known_steps_.push_back(step);
  }
}

// Only a way that really leads to a known lock is learnt: a hint must never
// be wrong.
bool GatePlay::LearnWay(const LockPuzzle& from, const LockPuzzle::Trail& way,
                        const LockPuzzle& goal) {
  const std::vector<LockPuzzle> locks = LocksOnWay(from, way);
  if (!locks.back().SameGrid(goal) || !Known(goal)) {
    return false;
  }
  for (std::size_t i = 0; i < way.size(); ++i) {
    Learn(locks[i], way[i]);
  }
  return true;
}

const LockPuzzle::Step* GatePlay::KnownStep(const LockPuzzle& lock) const {
  const auto found = known_.find(Key(lock));
  if (found == known_.end() || found->second == kKeyEntry) {
    return nullptr;
  }
  return &known_steps_[found->second];
}

bool GatePlay::Known(const LockPuzzle& lock) const {
  return known_.find(Key(lock)) != known_.end();
}

// A lock with a known way is never stuck, which spares the large locks a
// search after every shift along it.
void GatePlay::Changed() {
  search_.reset();
  stuck_ = !Known(lock_) && lock_.Stuck(key_);
}

void GatePlay::Move(const LockPuzzle::Direction d) { lock_.Move(d); }

bool GatePlay::PlaceCursor(const int x, const int y) {
  if (x < 0 || x >= lock_.width() || y < 0 || y >= lock_.height()) {
    return false;
  }
  while (lock_.cursor_x() != x) {
    lock_.Move(LockPuzzle::Direction::Right);
  }
  while (lock_.cursor_y() != y) {
    lock_.Move(LockPuzzle::Direction::Up);
  }
  return true;
}

bool GatePlay::CanShift(const LockPuzzle::Direction d) const {
  const int length = LockPuzzle::Vertical(d) ? lock_.height() : lock_.width();
  return !lock_.empty() && length > 1;
}

void GatePlay::Record(const StepKind kind) {
  undo_.push_back({lock_, kind});
  if (undo_.size() > kHistoryLimit) {
    undo_.pop_front();
  }
  redo_.clear();
}

GatePlay::Shifted GatePlay::Shift(const LockPuzzle::Direction d) {
  if (!CanShift(d)) {
    return {lock_, {}};
  }
  Record(StepKind::Shift);
  ++shifts_made_;
  lock_.Shift(d);
  Shifted shifted{lock_, lock_.ClearAll()};
  Changed();
  return shifted;
}

void GatePlay::Reset() {
  if (lock_.ToString() != start_.ToString()) {
    Record(StepKind::Reset);
  }
  redo_.clear();
  lock_ = start_;
  Changed();
}

// Undo and redo each bring back the latest lock of one list and keep the lock
// in play on the other, with the kind of the step between them.
template <typename From, typename To>
bool GatePlay::Travel(From& from, To& to) {
  if (from.empty()) {
    return false;
  }
  to.push_back({lock_, from.back().kind});
  lock_ = std::move(from.back().lock);
  from.pop_back();
  Changed();
  return true;
}

bool GatePlay::Undo() {
  if (!Travel(undo_, redo_)) {
    return false;
  }
  ++undos_made_;
  return true;
}

bool GatePlay::Redo() { return Travel(redo_, undo_); }

GatePlay::StepKind GatePlay::last_step() const {
  return undo_.empty() ? StepKind::Shift : undo_.back().kind;
}

int GatePlay::ToGo(LockPuzzle lock) const {
  int steps = 0;
  for (const LockPuzzle::Step* step = KnownStep(lock); step != nullptr; step = KnownStep(lock)) {
    lock.ShiftLine(step->direction, step->index);
    lock.ClearAll();
    ++steps;
  }
  return steps;
}

int GatePlay::par() const { return ToGo(start_); }

bool GatePlay::HintKnown() const { return open() || KnownStep(lock_) != nullptr || stuck_; }

int GatePlay::search_states() const { return search_ ? search_->states() : last_search_states_; }

GatePlay::Hint GatePlay::AskHint(const int states) {
  // The hint is of the grid: moving the cursor asks nothing new.
  const std::string asked = Key(lock_);
  if (asked != asked_) {
    asked_ = asked;
    ++hints_asked_;
  }
  return ContinueHint(states);
}

GatePlay::Hint GatePlay::ContinueHint(const int states) {
  if (open()) {
    return {};
  }
  if (const LockPuzzle::Step* step = KnownStep(lock_)) {
    return {Hint::Kind::Shift, *step, 0, ToGo(lock_)};
  }
  if (stuck_) {
    return WayBack();
  }
  if (!search_) {
    search_ = std::make_unique<HintSearch>(lock_, key_, known_locks_);
  }
  switch (search_->Think(states)) {
    case HintSearch::Status::Searching:
      return {Hint::Kind::Thinking, {}, 0};
    case HintSearch::Status::Found:
      last_search_states_ = search_->states();
      if (LearnWay(lock_, search_->way(),
                   known_locks_[static_cast<std::size_t>(search_->goal())])) {
        search_.reset();
        return ContinueHint(states);
      }
      break;
    case HintSearch::Status::GaveUp:
      last_search_states_ = search_->states();
      break;
  }
  return WayBack();
}

// The latest lock of the history that a way is known from; the start lock
// itself, or one beyond what the history keeps, is one reset away.
GatePlay::Hint GatePlay::WayBack() const {
  for (std::size_t undos = 1; undos <= undo_.size(); ++undos) {
    const LockPuzzle& earlier = undo_[undo_.size() - undos].lock;
    if (Known(earlier)) {
      if (earlier.SameGrid(start_)) {
        break;
      }
      return {Hint::Kind::Undo, {}, undos};
    }
  }
  return {Hint::Kind::Reset, {}, 0};
}

}  // namespace talmeth

#include "game/model/gate_play.h"

#include <utility>

#include "game/model/known_way.h"

namespace talmeth {

namespace {

// The key is the first lock known, the one without a next step.
constexpr std::size_t kKeyEntry = 0;

}  // namespace

GatePlay::GatePlay() : GatePlay(LockPuzzle(), LockPuzzle(), {}) {}

GatePlay::GatePlay(const LockPuzzle& start, const LockPuzzle& key, const LockPuzzle::Trail& way,
                   const Way known)
    : start_(start), key_(key), lock_(start), shortening_(start, key, {}) {
  known_.emplace(Key(key_), kKeyEntry);
  known_locks_.push_back(key_);
  known_steps_.push_back({LockPuzzle::Direction::Up, 0});
  known_to_go_.push_back(0);
  const std::optional<LockPuzzle::Trail> checked = CheckedWay(start_, key_, way);
  if (checked) {
    LearnWay(start_, *checked, key_);
    if (known == Way::AsGrown) {
      shortening_ = ShortWay(start_, key_, *checked);
    }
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

// A lock keeps the shortest way it is known by: its next lock is then one
// shift nearer, which a player following hints can never go round in.
void GatePlay::Learn(const LockPuzzle& lock, const LockPuzzle::Step& step, const int to_go) {
  const auto [found, added] = known_.emplace(Key(lock), known_locks_.size());
  if (added) {
    known_locks_.push_back(lock);
    known_steps_.push_back(step);
    known_to_go_.push_back(to_go);
  } else if (found->second != kKeyEntry && to_go < known_to_go_[found->second]) {
    known_steps_[found->second] = step;
    known_to_go_[found->second] = to_go;
  }
}

// The shortened way takes the place of the way as grown: a lock on the long
// way only would otherwise be hinted along it, the long way round.
void GatePlay::LearnShortened() {
  known_.clear();
  known_locks_.resize(1);
  known_steps_.resize(1);
  known_to_go_.resize(1);
  known_.emplace(Key(key_), kKeyEntry);
  LearnWay(start_, shortening_.way(), key_);
}

// Only a way that really leads to a known lock is learnt: a hint must never
// be wrong.
bool GatePlay::LearnWay(const LockPuzzle& from, const LockPuzzle::Trail& way,
                        const LockPuzzle& goal) {
  const std::vector<LockPuzzle> locks = LocksOnWay(from, way);
  if (!locks.back().SameGrid(goal) || !Known(goal)) {
    return false;
  }
  const int goal_to_go = ToGo(goal);
  for (std::size_t i = way.size(); i-- > 0;) {
    Learn(locks[i], way[i], goal_to_go + static_cast<int>(way.size() - i));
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

GatePlay::Outcome GatePlay::Apply(const talmeth::Move& move, const int hint_states) {
  using Kind = talmeth::Move::Kind;
  Outcome outcome;
  switch (move.kind) {
    case Kind::ShiftLine: {
      const bool vertical = LockPuzzle::Vertical(move.direction);
      const int lines = vertical ? lock_.width() : lock_.height();
      if (move.index < 0 || move.index >= lines ||
          !PlaceCursor(vertical ? move.index : lock_.cursor_x(),
                       vertical ? lock_.cursor_y() : move.index)) {
        return outcome;
      }
      [[fallthrough]];
    }
    case Kind::Shift:
      outcome.done = CanShift(move.direction);
      if (outcome.done) {
        outcome.shifted = Shift(move.direction);
      }
      break;
    case Kind::Cursor:
      outcome.done = !lock_.empty();
      Move(move.direction);
      break;
    case Kind::Place:
      outcome.done = PlaceCursor(move.x, move.y);
      break;
    case Kind::Undo:
      outcome.done = Undo();
      break;
    case Kind::Redo:
      outcome.done = Redo();
      break;
    case Kind::Reset:
      // The text form holds the cursor, which a reset puts back too.
      outcome.done = lock_.ToString() != start_.ToString() || !redo_.empty();
      Reset();
      break;
    case Kind::Hint:
      outcome.done = true;
      outcome.hint = AskHint(hint_states);
      break;
  }
  return outcome;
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

void GatePlay::Record(const StepKind kind, const LockPuzzle::Step& step) {
  undo_.push_back({lock_, kind, step});
  if (undo_.size() > kHistoryLimit) {
    undo_.pop_front();
  }
  redo_.clear();
}

GatePlay::Shifted GatePlay::Shift(const LockPuzzle::Direction d) {
  if (!CanShift(d)) {
    return {lock_, {}};
  }
  const int line = LockPuzzle::Vertical(d) ? lock_.cursor_x() : lock_.cursor_y();
  Record(StepKind::Shift, {d, line});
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
  to.push_back({lock_, from.back().kind, from.back().step});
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

int GatePlay::ToGo(const LockPuzzle& lock) const {
  const auto found = known_.find(Key(lock));
  return found == known_.end() ? 0 : known_to_go_[found->second];
}

int GatePlay::par() const { return ToGo(start_); }

bool GatePlay::HintKnown() const {
  return open() || stuck_ || (shortening_.done() && KnownStep(lock_) != nullptr);
}

bool GatePlay::Think(const int states) {
  if (shortening_.done()) {
    return true;
  }
  if (shortening_.Think(states)) {
    LearnShortened();
    Changed();
  }
  return shortening_.done();
}

LockPuzzle::Trail GatePlay::way() const {
  LockPuzzle::Trail way;
  LockPuzzle lock = start_;
  for (const LockPuzzle::Step* step = KnownStep(lock); step != nullptr; step = KnownStep(lock)) {
    way.push_back(*step);
    lock.ShiftLine(step->direction, step->index);
    lock.ClearAll();
  }
  return way;
}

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
  if (!shortening_.done() && !Think(states)) {
    return {Hint::Kind::Thinking, {}, 0, 0};
  }
  if (const LockPuzzle::Step* step = KnownStep(lock_)) {
    return {Hint::Kind::Shift, *step, 0, ToGo(lock_)};
  }
  if (stuck_) {
    return WayBack();
  }
  if (!search_) {
    // The way home is a way already: the search has it to beat.
    home_ = Home();
    std::vector<LockPuzzle> goals = known_locks_;
    std::vector<int> costs = known_to_go_;
    const int home_to_go = home_.locks.empty() ? 0 : ToGo(home_.locks.back());
    for (std::size_t i = 1; i < home_.locks.size(); ++i) {
      goals.push_back(home_.locks[i]);
      costs.push_back(home_to_go + static_cast<int>(home_.steps.size() - i));
    }
    search_ = std::make_unique<HintSearch>(lock_, key_, goals, kHintSearchBudget, costs);
  }
  switch (search_->Think(states)) {
    case HintSearch::Status::Searching:
      return {Hint::Kind::Thinking, {}, 0, 0};
    case HintSearch::Status::Found: {
      last_search_states_ = search_->states();
      const int goal = search_->goal();
      const LockPuzzle& reached =
          goal < 0 ? key_
          : static_cast<std::size_t>(goal) < known_locks_.size()
              ? known_locks_[static_cast<std::size_t>(goal)]
              : home_.locks[static_cast<std::size_t>(goal) - known_locks_.size() + 1];
      if (!Known(reached)) {
        // A lock of the way home: that way is learnt from it on first.
        const std::size_t from = static_cast<std::size_t>(goal) - known_locks_.size() + 1;
        const LockPuzzle::Trail rest(home_.steps.begin() + static_cast<std::ptrdiff_t>(from),
                                     home_.steps.end());
        LearnWay(reached, rest, home_.locks.back());
      }
      if (LearnWay(lock_, search_->way(), reached)) {
        search_.reset();
        return ContinueHint(states);
      }
      break;
    }
    case HintSearch::Status::GaveUp:
      last_search_states_ = search_->states();
      break;
  }
  return WayBack();
}

// Whether the entry's step was a shift that cleared nothing, which led to
// `after`: then the opposite shift of the same line takes it back, as the
// locks confirm.
bool GatePlay::ShiftedBack(const Entry& entry, LockPuzzle after) {
  if (entry.kind != StepKind::Shift || entry.lock.width() != after.width() ||
      entry.lock.height() != after.height()) {
    return false;
  }
  after.ShiftLine(Opposite(entry.step.direction), entry.step.index);
  after.ClearAll();
  return after.SameGrid(entry.lock);
}

// The way home needs no undo: the latest shifts that cleared nothing, taken
// back by shifts, to the first lock of them that a way is known from.
GatePlay::WayHome GatePlay::Home() const {
  WayHome home{{lock_}, {}};
  for (std::size_t back = 1; !Known(home.locks.back()) && back <= undo_.size(); ++back) {
    const Entry& entry = undo_[undo_.size() - back];
    if (!ShiftedBack(entry, home.locks.back())) {
      return {};
    }
    home.locks.push_back(entry.lock);
    home.steps.push_back({Opposite(entry.step.direction), entry.step.index});
  }
  return Known(home.locks.back()) ? home : WayHome{};
}

// The latest lock of the history that has a way: one known, or one that
// shifts back to one; the start lock itself, or one beyond what the history
// keeps, is one reset away. Which locks have a way is found oldest first,
// in one pass, however long the history.
GatePlay::Hint GatePlay::WayBack() const {
  std::vector<bool> has_way(undo_.size());
  for (std::size_t at = 0; at < undo_.size(); ++at) {
    has_way[at] = Known(undo_[at].lock) ||
                  (at > 0 && has_way[at - 1] && ShiftedBack(undo_[at - 1], undo_[at].lock));
  }
  for (std::size_t undos = 1; undos <= undo_.size(); ++undos) {
    const std::size_t at = undo_.size() - undos;
    if (has_way[at]) {
      if (undo_[at].lock.SameGrid(start_) && undos > 1) {
        break;
      }
      return {Hint::Kind::Undo, {}, undos, 0};
    }
  }
  return {Hint::Kind::Reset, {}, 0, 0};
}

}  // namespace talmeth

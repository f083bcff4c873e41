#include "game/lock_animation.h"

#include <algorithm>

namespace talmeth {

LockAnimation::LockAnimation(const LockPuzzle& lock) { InitTiles(lock); }

void LockAnimation::Tick(const unsigned int elapsed_ms) {
  time_ += elapsed_ms;
  ForgetLeft();
}

void LockAnimation::InitTiles(const LockPuzzle& lock) { tiles_ = LaidOut(lock); }

void LockAnimation::Restored(const LockPuzzle& lock) {
  InitTiles(lock);
  leaving_.clear();
}

void LockAnimation::NextGate(const LockPuzzle& lock) {
  Restored(lock);
  phase_ = Phase::Idle;
}

void LockAnimation::StartShift(const LockPuzzle& lock, const LockPuzzle::Direction direction) {
  phase_ = Phase::Shifting;
  shift_direction_ = direction;
  shift_elapsed_ms_ = 0;
  AnimateShift(tiles_, lock, direction, time_);
}

bool LockAnimation::AdvanceShift(const unsigned int elapsed_ms) {
  shift_elapsed_ms_ += elapsed_ms;
  if (shift_elapsed_ms_ < kShiftMs) {
    EvaluateAnimations(tiles_, time_);
    return false;
  }
  phase_ = Phase::Idle;
  return true;
}

void LockAnimation::Shifted(const LockPuzzle& now, const GatePlay::Shifted& shifted) {
  Leave(shifted.shifted, shifted.cascade);
  InitTiles(now);
}

// Each turn of the cascade leaves from the grid as it stood before that
// turn, once the turn before it has gone.
void LockAnimation::Leave(const LockPuzzle& before, const LockPuzzle::Cascade& cascade) {
  LockPuzzle grid = before;
  double start = time_;
  for (const LockPuzzle::Removal& removal : cascade) {
    for (const int index : removal.indices) {
      const int length = removal.columns ? grid.height() : grid.width();
      for (int k = 0; k < length; ++k) {
        const int x = removal.columns ? index : k;
        const int y = removal.columns ? k : index;
        leaving_.push_back({static_cast<float>(x), static_cast<float>(y), grid.GetGlyph(x, y),
                            removal.columns, start});
      }
    }
    for (auto index = removal.indices.rbegin(); index != removal.indices.rend(); ++index) {
      if (removal.columns) {
        grid.RemoveColumn(*index);
      } else {
        grid.RemoveRow(*index);
      }
    }
    start += kLeavingMs;
  }
}

void LockAnimation::ForgetLeft() {
  leaving_.erase(std::remove_if(leaving_.begin(), leaving_.end(),
                                [this](const LeavingGlyph& glyph) {
                                  return time_ - glyph.start_time >= kLeavingMs;
                                }),
                 leaving_.end());
}

void LockAnimation::Bump() {
  shaking_ = true;
  shake_ms_ = 0;
}

void LockAnimation::AdvanceShake(const unsigned int elapsed_ms) {
  if (!shaking_) {
    return;
  }
  shake_ms_ += static_cast<float>(elapsed_ms);
  if (shake_ms_ > kBumpMs) {
    shaking_ = false;
  }
}

// A lock that opens by emptying has nothing to show still: its moment
// starts at once. The glyphs that opened the lock finish leaving before the
// gate goes, so that none of them is drawn over the next lock.
LockAnimation::Opened LockAnimation::AdvanceOpen(const LockPuzzle& lock, const bool key_empty) {
  Opened opened;
  if (phase_ != Phase::Sweeping) {
    if (!leaving_.empty() && !key_empty) {
      phase_ = Phase::Opening;
      return opened;
    }
    phase_ = Phase::Sweeping;
    opened.began = true;
    sweep_step_ = 0;
    sweep_start_ = time_;
    shown_sweep_steps_ = 0;
  }
  ShowSweep(lock);
  if (sweep_step_ >= SweepSteps(lock) && leaving_.empty()) {
    opened.swept = true;
    return opened;
  }
  if (time_ - last_step_time_ > kSweepStepMs) {
    ++sweep_step_;
    last_step_time_ = time_;
  }
  return opened;
}

int LockAnimation::SweepSteps(const LockPuzzle& lock) {
  const int lines = lock.width() + lock.height();
  return lines > 0 ? lines : kEmptySweepSteps;
}

// The sweep's steps keep their own clock; what is shown of them is the open
// lock standing still for kOpenSeenMs, then its lines leaving one after the
// other, faster than the steps, so that the last has gone by the time the
// steps end. The first step ends as the sweep begins, so the steps end
// (steps - 1) step lengths after it.
void LockAnimation::ShowSweep(const LockPuzzle& lock) {
  const int steps = SweepSteps(lock);
  const double motion_ms = (steps - 1) * kSweepStepMs - kOpenSeenMs;
  if (motion_ms < kSweepMotionMinMs) {
    return;
  }
  // Each line leaves over two of these, the next starting one after it.
  const double pace_ms = motion_ms / (steps + 1);
  const double moving_since = sweep_start_ + kOpenSeenMs;
  while (shown_sweep_steps_ < steps && time_ >= moving_since + shown_sweep_steps_ * pace_ms) {
    AnimateSweepStep(tiles_, lock.width(), shown_sweep_steps_,
                     moving_since + shown_sweep_steps_ * pace_ms, static_cast<float>(2 * pace_ms));
    ++shown_sweep_steps_;
  }
  EvaluateAnimations(tiles_, time_);
}

}  // namespace talmeth

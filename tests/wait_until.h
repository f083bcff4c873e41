#pragma once

#include <chrono>
#include <thread>

namespace talmeth::testing {

// Far longer than anything a test waits for takes, even under the sanitizers
// on a busy machine: a test that reaches it has failed, and one that passes
// waits only as long as its event takes.
constexpr std::chrono::seconds kWaitDeadline{10};

// Asks condition() every few milliseconds until it holds or the deadline has
// passed; whether it held. Tests wait for the event they need this way, not
// for a fixed time, which is too short on a busy machine and too long on a
// quiet one.
template <typename Condition>
bool WaitUntil(Condition condition,
               const std::chrono::steady_clock::duration deadline = kWaitDeadline) {
  const auto until = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

}  // namespace talmeth::testing

#pragma once

#include <mutex>
#include <utility>

namespace platform::objects {

/// One member of a stand-in SDK's process-wide state, read under the state's `lock`.
template <typename State, typename T>
T readLocked(State& state, T State::*slot) {
    std::lock_guard<std::mutex> guard(state.lock);
    return state.*slot;
}

/// One member replaced under the state's `lock`; the value it held is released after the lock,
/// so an object that goes cannot call back into the state while it is locked.
template <typename State, typename T>
void replaceLocked(State& state, T State::*slot, T value) {
    std::unique_lock<std::mutex> guard(state.lock);
    std::swap(state.*slot, value);
    guard.unlock();
}

}  // namespace platform::objects

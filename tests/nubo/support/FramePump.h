#pragma once

#include <chrono>
#include <thread>

#include "doz/backends/headless/HeadlessApplication.h"

namespace nubo::support {

/// Steps the application's frames, running what other threads posted to the render thread, until
/// the condition holds; whether it did within 20 s.
template <typename Condition>
bool pumpFramesUntil(doz::backends::headless::HeadlessApplication& app, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        app.frame();
        if (condition()) return true;
        std::this_thread::yield();
    }
    return false;
}

}  // namespace nubo::support

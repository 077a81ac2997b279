#pragma once

#include <chrono>
#include <thread>

#include "support/TestApplication.h"

namespace nubo::support {

/// Steps the application's frames (running what other threads posted) until the condition
/// holds; 20 s at most, as a safety net. Whether it held.
template <typename Condition>
bool pumpUntil(doz::support::TestApplication& app, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        app.app().frame();
        if (condition()) return true;
        std::this_thread::yield();
    }
    return false;
}

}  // namespace nubo::support

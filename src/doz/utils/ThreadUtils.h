#pragma once

#include <thread>

namespace doz::utils {

class ThreadUtils {
public:
    ThreadUtils() = delete;

    /// Gives the current thread's processor to other threads.
    static void yield() { std::this_thread::yield(); }
};

}  // namespace doz::utils

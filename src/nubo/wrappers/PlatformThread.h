#pragma once

#include <functional>
#include <thread>

#include "nubo/core/wrappers/AbstractThread.h"

namespace nubo::wrappers {

/// An ordinary system thread for one runnable. Destroying the object joins the thread; when the
/// thread itself drops its last owner, it is detached instead and ends on its own.
class PlatformThread : public core::wrappers::AbstractThread {
public:
    explicit PlatformThread(std::function<void()> runnable);
    ~PlatformThread() override;
    PlatformThread(const PlatformThread&) = delete;
    PlatformThread& operator=(const PlatformThread&) = delete;

    /// Starts the thread; nothing without a runnable or when started already.
    void start() override;

private:
    std::function<void()> runnable_;
    std::thread thread_;
};

}  // namespace nubo::wrappers

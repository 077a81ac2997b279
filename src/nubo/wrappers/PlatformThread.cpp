/*
 * A joinable thread_ tells both start() and the destructor that the runnable was launched.
 */
#include "nubo/wrappers/PlatformThread.h"

namespace nubo::wrappers {

PlatformThread::PlatformThread(std::function<void()> runnable) : runnable_(std::move(runnable)) {}

PlatformThread::~PlatformThread() {
    if (!thread_.joinable()) return;
    // Joining from the thread itself would throw, and a throwing destructor ends the program.
    if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

void PlatformThread::start() {
    if (!runnable_ || thread_.joinable()) return;
    thread_ = std::thread(std::move(runnable_));
    runnable_ = nullptr;
}

}  // namespace nubo::wrappers

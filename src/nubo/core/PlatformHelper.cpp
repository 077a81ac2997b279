/*
 * Keeps the installed helper in one mutex-guarded slot; callers receive a shared copy, which stays
 * alive even when another helper is installed meanwhile.
 */
#include "nubo/core/PlatformHelper.h"

#include <mutex>

#include "nubo/core/logger/Log.h"

namespace nubo::core {
namespace {

struct Installed {
    std::mutex lock;
    std::shared_ptr<PlatformHelper> helper;
};

// Never destroyed: threads that outlive the game may still ask for it.
Installed& slot() {
    static Installed* const installed = new Installed();
    return *installed;
}

}  // namespace

void PlatformHelper::install(std::shared_ptr<PlatformHelper> helper) {
    std::lock_guard guard(slot().lock);
    slot().helper = std::move(helper);
}

std::shared_ptr<PlatformHelper> PlatformHelper::installed() {
    std::shared_ptr<PlatformHelper> helper;
    {
        // The lock ends with this block, before the logging below, so logging never runs while the
        // slot is locked.
        std::lock_guard guard(slot().lock);
        helper = slot().helper;
    }
    if (!helper) logger::Log::e("GetPlatformHelper: null");
    return helper;
}

}  // namespace nubo::core

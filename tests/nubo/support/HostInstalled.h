#pragma once

#include <memory>

#include "nubo/core/PlatformHelper.h"
#include "nubo/wrappers/LinuxPlatformHelper.h"

namespace nubo::support {

/// Installs a host (the Linux one by default) for one test and removes it afterwards.
class HostInstalled {
public:
    explicit HostInstalled(std::shared_ptr<core::PlatformHelper> helper = std::make_shared<wrappers::LinuxPlatformHelper>()) {
        core::PlatformHelper::install(std::move(helper));
    }
    ~HostInstalled() { core::PlatformHelper::install(nullptr); }
    HostInstalled(const HostInstalled&) = delete;
    HostInstalled& operator=(const HostInstalled&) = delete;
};

}  // namespace nubo::support

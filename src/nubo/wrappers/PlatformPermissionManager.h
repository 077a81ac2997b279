#pragma once

#include <memory>
#include <string>

#include "nubo/core/wrappers/AbstractPermissionManager.h"

namespace nubo::wrappers {

/// Every permission counts as granted: the callback hears true at once, on the calling thread, and
/// no explanation is shown. (What a permission opens is guarded elsewhere: no file picker exists
/// on this host.)
class PlatformPermissionManager : public core::wrappers::AbstractPermissionManager {
public:
    void checkPermission(core::enums::Permission permission, const std::string& explanation,
                         brisora::ui::popups::ZindoPopup* popup, std::shared_ptr<Callback> callback) override;
    bool hasPermission(core::enums::Permission permission) override;
};

}  // namespace nubo::wrappers

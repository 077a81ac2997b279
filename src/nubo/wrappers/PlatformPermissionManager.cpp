/*
 * A request is answered inside the call itself: nothing is stored or queued, a null callback is
 * skipped, and the explanation and popup go unused.
 */
#include "nubo/wrappers/PlatformPermissionManager.h"

namespace nubo::wrappers {

void PlatformPermissionManager::checkPermission(core::enums::Permission permission, const std::string&,
                                                brisora::ui::popups::ZindoPopup*, std::shared_ptr<Callback> callback) {
    if (callback) callback->handleResult(permission, true);
}

bool PlatformPermissionManager::hasPermission(core::enums::Permission) { return true; }

}  // namespace nubo::wrappers

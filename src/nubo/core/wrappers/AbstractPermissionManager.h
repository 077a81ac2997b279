#pragma once

#include <memory>
#include <string>

namespace nubo::core::enums {
// Defined with the platform's value enumerations.
enum class Permission;
}  // namespace nubo::core::enums

namespace brisora::ui::popups {
class ZindoPopup;
}

namespace nubo::core::wrappers {

/// Asks for access rights the platform guards.
class AbstractPermissionManager {
public:
    /// Hears the answer of one check.
    class Callback {
    public:
        virtual ~Callback() = default;
        virtual void handleResult(enums::Permission permission, bool granted) = 0;
    };

    virtual ~AbstractPermissionManager() = default;
    /// Checks the permission, explaining the request in `popup` (borrowed, may be null) where the
    /// platform asks the user; the callback hears the answer.
    virtual void checkPermission(enums::Permission permission, const std::string& explanation,
                                 brisora::ui::popups::ZindoPopup* popup, std::shared_ptr<Callback> callback) = 0;
    virtual bool hasPermission(enums::Permission permission) = 0;
};

}  // namespace nubo::core::wrappers

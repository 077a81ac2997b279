/*
 * Picks the app id once, in a function-local static whose initialisation C++ makes thread-safe.
 */
#include "nubo/core/wrappers/AbstractFacebookManager.h"

namespace nubo::core::wrappers {

const std::string& AbstractFacebookManager::FACEBOOK_APP_ID(bool usingProductionServers) {
    static const std::string chosen = appIdFor(usingProductionServers);
    return chosen;
}

}  // namespace nubo::core::wrappers

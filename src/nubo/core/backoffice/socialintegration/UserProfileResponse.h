/*
 * Holds the answer to a profile request as plain fields, with text kept optional so that a missing
 * value differs from an empty one. The base constructor gets the UserProfile method, and the
 * virtual schema() lets code holding only a base reference reach this class's own wire schema.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/SocialIntegrationResponse.h"
#include "nubo/core/enums/TokenProvider.h"

namespace nubo::core::backoffice::socialintegration {

/// An account's profile; `plexaToken` is the service's token for it (empty or none when the back
/// office made none).
class UserProfileResponse : public packets::SocialIntegrationResponse {
public:
    UserProfileResponse() : SocialIntegrationResponse(enums::SocialIntegrationMethod::UserProfile) {}

    std::optional<std::string> id;
    std::optional<std::string> email;
    std::optional<std::string> name;
    std::optional<std::string> firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> username;
    std::optional<std::string> plexaToken;
    // Plain numbers have no missing state: a 0 here may mean unset as well as a 0 that was set.
    int64_t platformUserId = 0;
    int64_t gameSessionTimeoutInMinutes = 0;
    bool isPlatformUser = false;
    core::enums::TokenProvider provider = core::enums::TokenProvider::Default;
    std::optional<std::string> profileUrl;
    std::optional<std::string> profilePictureUrl;
    std::optional<std::string> countryIsoNumericCode;
    std::optional<std::string> languageCulture;
    std::optional<std::string> locale;
    std::optional<std::string> timezone;
    std::optional<std::string> timezoneName;

    // Only declared in the class, so exactly one source file must define it.
    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::backoffice::socialintegration

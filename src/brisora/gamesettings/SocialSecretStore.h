#pragma once

#include <optional>
#include <string>

#include "dozfacebook/DOZFacebookSystem.h"

namespace brisora::gamesettings {

/// The social wrapper's secret store in the game: each secret lives in the credential file of its
/// store name (CredentialStore: readable by the user only, replaced whole or not at all), never
/// in the preferences or a log line. The game installs it with
/// dozfacebook::DOZFacebookSystem::setSecretStore before the wrapper is installed.
class SocialSecretStore : public dozfacebook::SecretStore {
public:
    std::optional<std::string> load(const std::string& name) override;
    bool save(const std::string& name, const std::string& secret) override;
    void remove(const std::string& name) override;
};

}  // namespace brisora::gamesettings

#include "brisora/gamesettings/SocialSecretStore.h"

#include "brisora/gamesettings/CredentialStore.h"

namespace brisora::gamesettings {

std::optional<std::string> SocialSecretStore::load(const std::string& name) {
    std::string secret = CredentialStore(name).loadToken();
    if (secret.empty()) return std::nullopt;
    return secret;
}

bool SocialSecretStore::save(const std::string& name, const std::string& secret) {
    // An empty secret would read back as none: it is stored as none.
    return CredentialStore(name).saveToken(secret);
}

void SocialSecretStore::remove(const std::string& name) { CredentialStore(name).saveToken(""); }

}  // namespace brisora::gamesettings

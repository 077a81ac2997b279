#pragma once

#include <optional>
#include <string>

namespace doz::files {
class FileHandle;
}

namespace brisora::gamesettings {

/// The account token of one preferences store, kept apart from the preferences in a private
/// file (Zindo::getStoragePath() + store name + ".credentials") that only the user may read and
/// that is replaced whole or not at all. The token never reaches a log line.
class CredentialStore {
public:
    explicit CredentialStore(std::string storeName) : storeName(std::move(storeName)) {}

    /// The stored token; empty when there is none or it cannot be read (an error line).
    std::string loadToken() const;
    /// Stores the token, an empty one by removing the file; false, with an error line, when it
    /// cannot (the stored token is then as it was).
    bool saveToken(const std::string& token) const;

private:
    std::optional<doz::files::FileHandle> file() const;

    std::string storeName;
};

}  // namespace brisora::gamesettings

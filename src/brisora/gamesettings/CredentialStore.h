#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace doz::files {
class FileHandle;
}

namespace brisora::gamesettings {

/// The account token of one preferences store, kept apart from the preferences in a private
/// file (Zindo::getStoragePath() + store name + ".credentials") that only the user may read and
/// that is replaced whole or not at all. The token never reaches a log line.
///
/// The file is read only as a regular file of at most MAX_FILE_BYTES. Anything else there (a
/// pipe, a device, a huge file) is moved aside as "<file>.corrupt" (".corrupt.1", ...) with an
/// error line, and the store starts without a token; one that cannot be moved is never written
/// over.
class CredentialStore {
public:
    /// The largest token file read or written: a token is far smaller.
    static constexpr int64_t MAX_FILE_BYTES = 64 * 1024;

    explicit CredentialStore(std::string storeName) : storeName(std::move(storeName)) {}

    /// The stored token; empty when there is none or it cannot be read (an error line).
    std::string loadToken() const;
    /// Stores the token, an empty one by removing the file; false, with an error line, when it
    /// cannot (the stored token is then as it was), when the token is larger than MAX_FILE_BYTES,
    /// or when the file there cannot be read nor moved aside.
    bool saveToken(const std::string& token) const;

private:
    std::optional<doz::files::FileHandle> file() const;
    /// The stored token ("" without a file or storage); nullopt when the file cannot be read and
    /// stays where it is.
    std::optional<std::string> stored() const;

    std::string storeName;
};

}  // namespace brisora::gamesettings

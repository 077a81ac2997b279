/*
 * Reads and writes one account token in its own file, telling apart a token that is absent and a
 * file that cannot be read. Reading goes through stored(), which gives an empty text for "no
 * token" and nullopt for "leave this file alone". saveToken() calls it before touching the file,
 * so that second answer also blocks a write or a removal.
 */
#include "brisora/gamesettings/CredentialStore.h"

#include <cstdint>
#include <exception>

#include "brisora/global/PrivateFiles.h"
#include "brisora/global/Zindo.h"
#include "doz/files/FileHandle.h"
#include "doz/io/RegularFile.h"
#include "nubo/core/logger/Log.h"

namespace brisora::gamesettings {

using nubo::core::logger::Log;

std::optional<doz::files::FileHandle> CredentialStore::file() const {
    return global::Zindo::getStorageFileHandle(global::Zindo::getStoragePath() + storeName + ".credentials");
}

std::optional<std::string> CredentialStore::stored() const {
    const std::optional<doz::files::FileHandle> handle = file();
    if (!handle) return "";
    try {
        const std::string path = handle->file();
        // A regular file within the cap only: a pipe is not waited on, a device or a huge file is
        // not read, and each is kept aside as the preferences keep theirs.
        const doz::io::RegularFileContents contents = doz::io::readRegularFile(path, MAX_FILE_BYTES);
        switch (contents.outcome) {
            case doz::io::RegularFileContents::Outcome::Read: return std::string(contents.data.begin(), contents.data.end());
            case doz::io::RegularFileContents::Outcome::Missing: return "";
            // Any other outcome falls through to the attempt to move the file aside. If that
            // works, the path is free and the store counts as empty.
            default: break;
        }
        std::string why;
        if (const std::optional<std::string> aside = doz::io::keepAside(path, &why)) {
            Log::e("Credentials. " + path + " " + contents.problem + "; kept as " + *aside + ", signed out");
            return "";
        }
        Log::e("Credentials. " + path + " " + contents.problem + " and cannot be moved aside (" + why +
               "); it will not be written over");
    } catch (const std::exception& failure) {
        Log::e(std::string("Credentials. Cannot read: ") + failure.what());
    }
    // Reached when the file could not be moved aside and when an exception was caught.
    return std::nullopt;
}

// Callers cannot tell an unreadable file from a missing token here; the difference matters only to
// saveToken().
std::string CredentialStore::loadToken() const { return stored().value_or(""); }

bool CredentialStore::saveToken(const std::string& token) const {
    const std::optional<doz::files::FileHandle> handle = file();
    if (!handle) {
        Log::e("Credentials. No storage");
        return false;
    }
    // A token of exactly 65536 bytes still passes and one of 65537 is refused, so what is written
    // can be read back under the same cap.
    if (static_cast<int64_t>(token.size()) > MAX_FILE_BYTES) {
        Log::e("Credentials. Not written: the token is larger than " + doz::io::sizeText(MAX_FILE_BYTES));
        return false;
    }
    // The text read is not used. The call matters for its effect, since it may move an unreadable
    // file out of the way, and for nullopt, which means the file is still there.
    if (!stored()) {
        Log::e("Credentials. Not written: the file that cannot be read stays as it is");
        return false;
    }
    try {
        // Removing a token that has no file counts as success, so signing out twice is no error.
        if (token.empty()) {
            if (handle->exists() && !handle->deleteFile()) {
                Log::e("Credentials. Cannot remove " + handle->path());
                return false;
            }
            return true;
        }
        global::writeWholeFile(*handle, token, global::FileAccess::OwnerOnly);
        return true;
    } catch (const std::exception& failure) {
        Log::e(std::string("Credentials. Cannot write: ") + failure.what());
        return false;
    }
}

}  // namespace brisora::gamesettings

#include "brisora/gamesettings/CredentialStore.h"

#include <cstdint>
#include <exception>
#include <vector>

#include "brisora/global/PrivateFiles.h"
#include "brisora/global/Zindo.h"
#include "doz/files/FileHandle.h"
#include "nubo/core/logger/Log.h"

namespace brisora::gamesettings {

using nubo::core::logger::Log;

std::optional<doz::files::FileHandle> CredentialStore::file() const {
    return global::Zindo::getStorageFileHandle(global::Zindo::getStoragePath() + storeName + ".credentials");
}

std::string CredentialStore::loadToken() const {
    const std::optional<doz::files::FileHandle> handle = file();
    try {
        if (!handle || !handle->exists()) return "";
        const std::vector<uint8_t> bytes = handle->readBytes();
        return std::string(bytes.begin(), bytes.end());
    } catch (const std::exception& failure) {
        Log::e(std::string("Credentials. Cannot read: ") + failure.what());
        return "";
    }
}

bool CredentialStore::saveToken(const std::string& token) const {
    const std::optional<doz::files::FileHandle> handle = file();
    if (!handle) {
        Log::e("Credentials. No storage");
        return false;
    }
    try {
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

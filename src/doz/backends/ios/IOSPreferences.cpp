#include "doz/backends/ios/IOSPreferences.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <span>
#include <string_view>

#include "doz/Application.h"
#include "doz/io/FileStreams.h"
#include "doz/io/IOException.h"
#include "doz/io/RegularFile.h"
#include "doz/utils/JavaNumbers.h"

namespace doz::backends::ios {

namespace {

constexpr const char* PREFERENCES_TAG = "IOSPreferences";

bool exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// The folders up to the file's, private to the user when new.
void makeParentFolders(const std::string& file) {
    const size_t last = file.rfind('/');
    if (last == std::string::npos || last == 0) return;
    const std::string folder = file.substr(0, last);
    for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = slash == std::string::npos ? folder : folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            throw io::IOException(io::errnoMessage("Cannot create folder " + part, errno));
        }
        if (slash == std::string::npos) return;
    }
}

}  // namespace

IOSPreferences::IOSPreferences(std::string file, Application* logTo) : file(std::move(file)), logTo(logTo) {
    // A regular file within the cap only: a pipe is not waited on, a device or a huge file is not
    // read, and each is kept aside as a damaged file is.
    const io::RegularFileContents contents = io::readRegularFile(this->file, MAX_FILE_BYTES);
    if (contents.outcome == io::RegularFileContents::Outcome::Missing) {
        write();
        return;
    }
    std::string problem = contents.problem;
    if (contents.outcome == io::RegularFileContents::Outcome::Read) {
        std::string why;
        const std::string_view bytes(reinterpret_cast<const char*>(contents.data.data()), contents.data.size());
        if (auto dictionary = platform::uikit::PropertyList::parse(bytes, &why)) {
            nsDictionary = std::move(*dictionary);
            return;
        }
        problem = "cannot be read (" + why + ")";
    }
    keepBadFileAside(problem);
    if (!badFilePending) write();
}

void IOSPreferences::keepBadFileAside(const std::string& problem) {
    std::string aside = file + ".corrupt";
    for (int32_t n = 1; exists(aside); ++n) aside = file + ".corrupt." + std::to_string(n);
    if (std::rename(file.c_str(), aside.c_str()) == 0) {
        badFilePending = false;
        logError("Preferences file " + file + " " + problem + "; kept as " + aside + ", starting empty");
        return;
    }
    badFilePending = true;
    logError("Preferences file " + file + " " + problem + " and cannot be moved aside; it will not be overwritten");
}

void IOSPreferences::logError(const std::string& message, std::exception_ptr cause) {
    if (logTo != nullptr) {
        logTo->error(PREFERENCES_TAG, message, std::move(cause));
    } else {
        std::fprintf(stderr, "[error] %s: %s\n", PREFERENCES_TAG, message.c_str());
    }
}

Preferences& IOSPreferences::putBoolean(const std::string& key, bool value) {
    nsDictionary.insert_or_assign(key, value);
    return *this;
}

Preferences& IOSPreferences::putInteger(const std::string& key, int32_t value) {
    nsDictionary.insert_or_assign(key, static_cast<int64_t>(value));
    return *this;
}

Preferences& IOSPreferences::putLong(const std::string& key, int64_t value) {
    nsDictionary.insert_or_assign(key, value);
    return *this;
}

Preferences& IOSPreferences::putFloat(const std::string& key, float value) {
    nsDictionary.insert_or_assign(key, static_cast<double>(value));
    return *this;
}

Preferences& IOSPreferences::putString(const std::string& key, const std::string& value) {
    nsDictionary.insert_or_assign(key, value);
    return *this;
}

Preferences& IOSPreferences::put(const std::map<std::string, PreferenceValue>& values) {
    for (const auto& [key, value] : values) {
        switch (value.index()) {
            case 0: putBoolean(key, std::get<bool>(value)); break;
            case 1: putInteger(key, std::get<int32_t>(value)); break;
            case 2: putLong(key, std::get<int64_t>(value)); break;
            case 3: putFloat(key, std::get<float>(value)); break;
            default: putString(key, std::get<std::string>(value)); break;
        }
    }
    return *this;
}

bool IOSPreferences::getBoolean(const std::string& key, bool defValue) {
    const auto found = nsDictionary.find(key);
    if (found == nsDictionary.end()) return defValue;
    if (const bool* value = std::get_if<bool>(&found->second)) return *value;
    if (const int64_t* value = std::get_if<int64_t>(&found->second)) return *value != 0;
    if (const double* value = std::get_if<double>(&found->second)) return *value != 0;
    return defValue;
}

int32_t IOSPreferences::getInteger(const std::string& key, int32_t defValue) {
    const auto found = nsDictionary.find(key);
    if (found == nsDictionary.end()) return defValue;
    if (const bool* value = std::get_if<bool>(&found->second)) return *value ? 1 : 0;
    if (const int64_t* value = std::get_if<int64_t>(&found->second)) return static_cast<int32_t>(*value);
    if (const double* value = std::get_if<double>(&found->second)) return utils::d2i(*value);
    return defValue;
}

int64_t IOSPreferences::getLong(const std::string& key, int64_t defValue) {
    const auto found = nsDictionary.find(key);
    if (found == nsDictionary.end()) return defValue;
    if (const bool* value = std::get_if<bool>(&found->second)) return *value ? 1 : 0;
    if (const int64_t* value = std::get_if<int64_t>(&found->second)) return *value;
    if (const double* value = std::get_if<double>(&found->second)) return utils::d2l(*value);
    return defValue;
}

float IOSPreferences::getFloat(const std::string& key, float defValue) {
    const auto found = nsDictionary.find(key);
    if (found == nsDictionary.end()) return defValue;
    if (const bool* value = std::get_if<bool>(&found->second)) return *value ? 1.0f : 0.0f;
    if (const int64_t* value = std::get_if<int64_t>(&found->second)) return static_cast<float>(*value);
    if (const double* value = std::get_if<double>(&found->second)) return static_cast<float>(*value);
    return defValue;
}

std::string IOSPreferences::getString(const std::string& key, const std::string& defValue) {
    const auto found = nsDictionary.find(key);
    if (found == nsDictionary.end()) return defValue;
    if (const std::string* value = std::get_if<std::string>(&found->second)) return *value;
    return defValue;
}

std::map<std::string, PreferenceValue> IOSPreferences::get() {
    std::map<std::string, PreferenceValue> entries;
    for (const auto& [key, value] : nsDictionary) {
        switch (value.index()) {
            case 0: entries.emplace(key, std::get<bool>(value)); break;
            case 1: entries.emplace(key, std::get<int64_t>(value)); break;
            case 2: entries.emplace(key, static_cast<float>(std::get<double>(value))); break;
            default: entries.emplace(key, std::get<std::string>(value)); break;
        }
    }
    return entries;
}

void IOSPreferences::flush() {
    if (badFilePending) {
        keepBadFileAside("is still the unreadable one");
        if (badFilePending) return;
    }
    write();
}

bool IOSPreferences::write() {
    try {
        makeParentFolders(file);
        const std::string text = platform::uikit::PropertyList::toXml(nsDictionary);
        // A file the next start would refuse to read loses every entry: the one on disk stays.
        if (text.size() > static_cast<size_t>(MAX_FILE_BYTES)) {
            throw io::IOException("the entries take " + std::to_string(text.size()) + " bytes, more than the " +
                                  io::sizeText(MAX_FILE_BYTES) + " a store reads");
        }
        io::AtomicFileOutputStream out(file);
        out.write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0,
                  static_cast<int32_t>(text.size()));
        out.close();
        ::chmod(file.c_str(), 0600);
        return true;
    } catch (...) {
        logError("Failed to write NSDictionary to file " + file, std::current_exception());
        return false;
    }
}

}  // namespace doz::backends::ios

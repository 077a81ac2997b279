#include "doz/backends/ios/IOSPreferences.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <span>
#include <variant>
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

// What the setting adds to the file: its key and value as written, with the few bytes by which a
// dictionary with entries is written longer than an empty one. A value that takes more than any
// setting at the least (a text before it is escaped, a value of another kind) is not written out
// to be measured: writing only adds to it.
size_t settingBytes(const std::string& key, const platform::uikit::PropertyValue& value) {
    size_t least = key.size();
    if (const std::string* text = std::get_if<std::string>(&value)) least += text->size();
    if (const auto* other = std::get_if<platform::uikit::OtherValue>(&value)) least += other->leastXmlBytes();
    if (least > static_cast<size_t>(IOSPreferences::MAX_SETTING_BYTES)) return least;
    static const size_t emptyFileBytes = platform::uikit::PropertyList::toXml({}).size();
    return platform::uikit::PropertyList::toXml({{key, value}}).size() - emptyFileBytes;
}

}  // namespace

IOSPreferences::IOSPreferences(std::string file, Application* logTo, KeepAside keepAside)
    : file(std::move(file)), logTo(logTo), keepAside(std::move(keepAside)) {
    if (!this->keepAside) this->keepAside = [](const std::string& path, std::string* problem) { return io::keepAside(path, problem); };
    // A regular file within the cap only: a pipe is not waited on, a device or a huge file is not
    // read, and each is kept aside as a damaged file is.
    const io::RegularFileContents contents = io::readRegularFile(this->file, MAX_FILE_BYTES);
    if (contents.outcome == io::RegularFileContents::Outcome::Missing) {
        write();
        return;
    }
    std::string problem = contents.problem;
    std::string goingOn = "starting empty";
    if (contents.outcome == io::RegularFileContents::Outcome::Read) {
        std::string why;
        const std::string_view bytes(reinterpret_cast<const char*>(contents.data.data()), contents.data.size());
        std::optional<platform::uikit::PropertyDictionary> read = platform::uikit::PropertyList::parse(bytes, &why);
        if (!read) {
            problem = "cannot be read (" + why + ")";
        } else {
            // Only what the store can write back: a file of another writer may hold a text that
            // grows in XML past what a setting may take, more settings than a store holds, or a
            // value XML cannot hold unchanged (a text with a NUL, a date finer than a second).
            // Entries of every kind are kept, those the game does not read too.
            for (auto& [key, value] : *read) {
                if (!refusal(key, value)) nsDictionary.emplace(key, std::move(value));
            }
            if (nsDictionary.size() == read->size()) return;
            problem = "has " + std::to_string(read->size() - nsDictionary.size()) + " of its " +
                      std::to_string(read->size()) + " settings past what a store writes back (at most " +
                      io::sizeText(MAX_SETTING_BYTES) + " each, at most " + std::to_string(MAX_SETTINGS) +
                      " of them, each unchanged in XML)";
            goingOn = "going on with the other " + std::to_string(nsDictionary.size());
        }
    }
    keepBadFileAside(problem, goingOn);
    if (!badFilePending) write();
}

void IOSPreferences::keepBadFileAside(const std::string& problem, const std::string& goingOn) {
    if (const std::optional<std::string> aside = keepAside(file, nullptr)) {
        badFilePending = false;
        logError("Preferences file " + file + " " + problem + "; kept as " + *aside + ", " + goingOn);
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

Preferences& IOSPreferences::putBoolean(const std::string& key, bool value) { return store(key, value); }

Preferences& IOSPreferences::putInteger(const std::string& key, int32_t value) {
    return store(key, static_cast<int64_t>(value));
}

Preferences& IOSPreferences::putLong(const std::string& key, int64_t value) { return store(key, value); }

Preferences& IOSPreferences::putFloat(const std::string& key, float value) {
    return store(key, static_cast<double>(value));
}

Preferences& IOSPreferences::putString(const std::string& key, const std::string& value) { return store(key, value); }

Preferences& IOSPreferences::store(const std::string& key, platform::uikit::PropertyValue value) {
    if (const std::optional<std::string> problem = refusal(key, value)) {
        logError("Setting \"" + key.substr(0, 64) + (key.size() > 64 ? "...\"" : "\"") + " not stored: " + *problem +
                 "; it keeps what it held");
        return *this;
    }
    nsDictionary.insert_or_assign(key, std::move(value));
    return *this;
}

std::optional<std::string> IOSPreferences::refusal(const std::string& key,
                                                   const platform::uikit::PropertyValue& value) const {
    if (settingBytes(key, value) > static_cast<size_t>(MAX_SETTING_BYTES)) {
        return "it takes more than the " + io::sizeText(MAX_SETTING_BYTES) + " a setting may take in the file";
    }
    if (nsDictionary.size() >= static_cast<size_t>(MAX_SETTINGS) && !nsDictionary.contains(key)) {
        return "the store holds " + std::to_string(MAX_SETTINGS) + " settings, the most it holds";
    }
    if (!platform::uikit::PropertyList::writesBack(key, value)) {
        const std::string* text = std::get_if<std::string>(&value);
        if (text != nullptr && text->find('\0') != std::string::npos) return "it holds a NUL character, which the file cannot hold";
        return "the file cannot hold it unchanged";
    }
    return std::nullopt;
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
            case 3: entries.emplace(key, std::get<std::string>(value)); break;
            default: break;  // a value of another kind has no preference value
        }
    }
    return entries;
}

void IOSPreferences::flush() {
    // A bad file that someone moved or removed meanwhile needs keeping aside no more.
    if (badFilePending && exists(file)) {
        keepBadFileAside("is still the unreadable one", "writing what the store holds now");
        if (badFilePending) return;
    }
    badFilePending = false;
    write();
}

bool IOSPreferences::write() {
    try {
        makeParentFolders(file);
        // Within the cap by construction: every setting was measured as it was stored.
        const std::string text = platform::uikit::PropertyList::toXml(nsDictionary);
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

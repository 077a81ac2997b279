#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "doz/Preferences.h"
#include "platform/uikit/PropertyList.h"

namespace doz {
class Application;
}

namespace doz::backends::ios {

/// A preferences store over one XML property-list file (a dictionary: booleans, integers, reals
/// and texts, beside whatever else another writer left there). A number stored by one numeric
/// setter reads through any numeric getter; for a value of the other kind, or of a kind the store
/// does not read (an array, a date, data, a dictionary), a getter gives its default, and such a
/// value is kept and written back unchanged. The file is written whole through a temporary file
/// renamed over it, readable by the user only. A file that cannot be read (not a regular file,
/// larger than MAX_FILE_BYTES, not a property list, or nested too deep) is kept aside
/// (".corrupt", then ".corrupt.1", ...) and the store starts empty; a file that cannot be moved
/// aside is never overwritten. Whatever the store holds it can write back unchanged: a setting
/// takes at most MAX_SETTING_BYTES in the file, a store holds at most MAX_SETTINGS, and a text
/// holds no NUL (XML cannot hold one), so a put past these is refused, and a file holding
/// settings past them is kept aside while the store goes on with the others. Failures and
/// refusals are logged at error level through `logTo` (borrowed, may be null: then on stderr).
/// Render thread.
class IOSPreferences : public Preferences {
public:
    /// The largest file a store reads, and so the most it writes: a game's settings take a few KiB.
    static constexpr int64_t MAX_FILE_BYTES = 1024 * 1024;
    /// The most one setting takes in the file, its key and its value as written: a setting is a
    /// short value (the account's token has a store of its own).
    static constexpr int64_t MAX_SETTING_BYTES = 4 * 1024;
    /// The most settings a store holds: as many of the largest as fit in a file it reads, with a
    /// KiB left for the file's own frame.
    static constexpr int64_t MAX_SETTINGS = (MAX_FILE_BYTES - 1024) / MAX_SETTING_BYTES;
    static_assert(MAX_SETTINGS * MAX_SETTING_BYTES + 1024 <= MAX_FILE_BYTES, "a full store fits in a file it reads");

    /// Keeps an unreadable file aside under a free name: that name, or nullopt with the reason.
    using KeepAside = std::function<std::optional<std::string>(const std::string& path, std::string* problem)>;

    /// Reads the file; a missing or unreadable one is replaced at once by an empty dictionary.
    /// `keepAside` is `io::keepAside` by default.
    IOSPreferences(std::string file, Application* logTo, KeepAside keepAside = nullptr);

    Preferences& putBoolean(const std::string& key, bool value) override;
    Preferences& putInteger(const std::string& key, int32_t value) override;
    Preferences& putLong(const std::string& key, int64_t value) override;
    Preferences& putFloat(const std::string& key, float value) override;
    Preferences& putString(const std::string& key, const std::string& value) override;
    Preferences& put(const std::map<std::string, PreferenceValue>& values) override;

    bool getBoolean(const std::string& key) override { return getBoolean(key, false); }
    int32_t getInteger(const std::string& key) override { return getInteger(key, 0); }
    int64_t getLong(const std::string& key) override { return getLong(key, 0); }
    float getFloat(const std::string& key) override { return getFloat(key, 0.0f); }
    std::string getString(const std::string& key) override { return getString(key, ""); }
    bool getBoolean(const std::string& key, bool defValue) override;
    int32_t getInteger(const std::string& key, int32_t defValue) override;
    int64_t getLong(const std::string& key, int64_t defValue) override;
    float getFloat(const std::string& key, float defValue) override;
    std::string getString(const std::string& key, const std::string& defValue) override;

    /// Booleans, integers (64-bit), reals (as floats) and texts; values of other kinds are left out.
    std::map<std::string, PreferenceValue> get() override;
    bool contains(const std::string& key) override { return nsDictionary.count(key) != 0; }
    void clear() override { nsDictionary.clear(); }
    void remove(const std::string& key) override { nsDictionary.erase(key); }
    /// Writes the whole dictionary, within MAX_FILE_BYTES; a failure is logged at error level,
    /// the file keeps what it held, and the entries stay in memory for the next flush.
    void flush() override;

    const std::string& getFile() const { return file; }

private:
    /// Stores the value unless the store could not write it back (logged).
    Preferences& store(const std::string& key, platform::uikit::PropertyValue value);
    /// Why the store would not hold the value under the key; none when it would.
    std::optional<std::string> refusal(const std::string& key, const platform::uikit::PropertyValue& value) const;
    /// Writes the dictionary; false (logged) when it could not.
    bool write();
    /// Moves the unreadable file aside, logging why ("is a pipe", "cannot be read (...)") and
    /// what the store goes on with.
    void keepBadFileAside(const std::string& problem, const std::string& goingOn);
    void logError(const std::string& message, std::exception_ptr cause = nullptr);

    platform::uikit::PropertyDictionary nsDictionary;
    std::string file;
    Application* logTo;
    KeepAside keepAside;
    bool badFilePending = false;
};

}  // namespace doz::backends::ios

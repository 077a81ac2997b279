#pragma once

#include <cstdint>
#include <exception>
#include <map>
#include <string>
#include <string_view>

#include "doz/Preferences.h"

namespace doz {
class Application;
}

namespace doz::backends::headless {

/// A preferences store kept in memory and written whole, atomically, to one file by flush().
///
/// File format, UTF-8, one entry per line after the header line "doz-preferences 1":
/// a kind letter (b boolean, i int, l long, f float, s text), a space, the key, a tab, the value.
/// Keys and values escape "\\" as "\\\\", newline as "\\n", carriage return as "\\r" and tab as "\\t".
/// Floats are written in their shortest round-trip text.
///
/// A file that cannot be read or parsed (also one that is not a regular file, or larger than
/// MAX_FILE_BYTES) is reported through `logTo` (borrowed, may be null), renamed aside with the
/// suffix ".corrupt" and the store starts empty, so nothing is lost; a flush whose file would be
/// larger writes nothing. Not safe for concurrent use.
class HeadlessPreferences : public Preferences {
public:
    /// The largest file a store reads, and so the most it writes.
    static constexpr int64_t MAX_FILE_BYTES = 1024 * 1024;

    /// Reads `filePath` when it exists. The folder is created at the first flush.
    HeadlessPreferences(std::string filePath, Application* logTo);

    /// Whether `name` can name a store: not empty, no "/", no "..", no NUL, not ".".
    static bool isValidName(std::string_view name);

    Preferences& putBoolean(const std::string& key, bool value) override;
    Preferences& putInteger(const std::string& key, int32_t value) override;
    Preferences& putLong(const std::string& key, int64_t value) override;
    Preferences& putFloat(const std::string& key, float value) override;
    Preferences& putString(const std::string& key, const std::string& value) override;
    Preferences& put(const std::map<std::string, PreferenceValue>& values) override;

    bool getBoolean(const std::string& key) override;
    int32_t getInteger(const std::string& key) override;
    int64_t getLong(const std::string& key) override;
    float getFloat(const std::string& key) override;
    std::string getString(const std::string& key) override;

    bool getBoolean(const std::string& key, bool defValue) override;
    int32_t getInteger(const std::string& key, int32_t defValue) override;
    int64_t getLong(const std::string& key, int64_t defValue) override;
    float getFloat(const std::string& key, float defValue) override;
    std::string getString(const std::string& key, const std::string& defValue) override;

    std::map<std::string, PreferenceValue> get() override;
    bool contains(const std::string& key) override;
    void clear() override;
    void remove(const std::string& key) override;
    /// Writes every entry; a failure is logged and the values stay in memory for the next flush.
    void flush() override;

    const std::string& getFilePath() const { return filePath; }

    /// The file text of a set of entries, and its reader (invalid-argument error naming the
    /// first bad line).
    static std::string serialize(const std::map<std::string, PreferenceValue>& values);
    static std::map<std::string, PreferenceValue> parse(std::string_view text);

private:
    void load();
    /// Renames the unreadable file aside; while that fails, flush() does not overwrite it.
    void keepBadFileAside();
    void logError(const std::string& message, std::exception_ptr cause);

    std::string filePath;
    Application* logTo;
    std::map<std::string, PreferenceValue> values;
    std::exception_ptr badFileFailure;
    bool badFilePending = false;
};

}  // namespace doz::backends::headless

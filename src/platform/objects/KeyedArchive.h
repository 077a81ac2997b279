#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/objects/NativeObject.h"

namespace platform::objects {

/// An archive that cannot be read or written: damaged, hostile or too large. The message says
/// where and why, never what the archive holds (archives carry secrets such as token texts).
class ArchiveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The values an archive holds under its keys.
using ArchiveValue = std::variant<std::string, int64_t, bool, std::set<std::string>>;

/// The coder: an object archives itself by naming its class and encoding its values under keys;
/// `encodedData()` gives the bytes. The bytes may hold secrets: they are never logged, and the
/// holder keeps them where secrets go. Thread-safe.
class KeyedArchiver : public NativeObject {
public:
    /// No archive is larger: a reader refuses a bigger one, and a writer never makes one.
    static constexpr size_t MAX_ARCHIVE_BYTES = 64 * 1024;

    KeyedArchiver() : NativeObject("NSKeyedArchiver") {}

    void setArchivedClassName(std::string className);
    void encodeString(const std::string& key, std::string value);
    void encodeInt64(const std::string& key, int64_t value);
    void encodeBool(const std::string& key, bool value);
    void encodeStringSet(const std::string& key, std::set<std::string> value);
    /// The archive; ArchiveError when it would pass MAX_ARCHIVE_BYTES.
    std::vector<uint8_t> encodedData() const;

private:
    mutable std::mutex lock;
    std::string archivedClass;
    std::map<std::string, ArchiveValue> values;
};

/// The decoder over one archive's bytes, read whole at construction: a damaged or hostile
/// archive (bad header, truncated, a length past its end, an unknown value type, a repeated key,
/// trailing bytes, too large) is refused there with ArchiveError. A value asked for under a key
/// it does not hold, or of another type, is none.
class KeyedUnarchiver : public NativeObject {
public:
    explicit KeyedUnarchiver(const std::vector<uint8_t>& data);

    const std::string& archivedClassName() const { return archivedClass; }
    std::optional<std::string> decodeString(const std::string& key) const;
    std::optional<int64_t> decodeInt64(const std::string& key) const;
    std::optional<bool> decodeBool(const std::string& key) const;
    std::optional<std::set<std::string>> decodeStringSet(const std::string& key) const;

private:
    std::string archivedClass;
    std::map<std::string, ArchiveValue> values;
};

}  // namespace platform::objects

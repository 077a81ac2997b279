#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace doz {

/// One stored value; the alternative is the value's kind.
using PreferenceValue = std::variant<bool, int32_t, int64_t, float, std::string>;

/// A named key/value store. Changes live in memory until flush(). Not safe for concurrent use.
class Preferences {
public:
    virtual ~Preferences() = default;

    /// Each put stores in memory and returns this store for chaining.
    virtual Preferences& putBoolean(const std::string& key, bool value) = 0;
    virtual Preferences& putInteger(const std::string& key, int32_t value) = 0;
    virtual Preferences& putLong(const std::string& key, int64_t value) = 0;
    virtual Preferences& putFloat(const std::string& key, float value) = 0;
    virtual Preferences& putString(const std::string& key, const std::string& value) = 0;
    /// Stores every entry, each by its value's kind.
    virtual Preferences& put(const std::map<std::string, PreferenceValue>& values) = 0;

    /// The stored value; false, 0 or the empty text when the key is absent.
    virtual bool getBoolean(const std::string& key) = 0;
    virtual int32_t getInteger(const std::string& key) = 0;
    virtual int64_t getLong(const std::string& key) = 0;
    virtual float getFloat(const std::string& key) = 0;
    virtual std::string getString(const std::string& key) = 0;

    /// The stored value, or the default when the key is absent.
    virtual bool getBoolean(const std::string& key, bool defValue) = 0;
    virtual int32_t getInteger(const std::string& key, int32_t defValue) = 0;
    virtual int64_t getLong(const std::string& key, int64_t defValue) = 0;
    virtual float getFloat(const std::string& key, float defValue) = 0;
    virtual std::string getString(const std::string& key, const std::string& defValue) = 0;

    /// A copy of all entries.
    virtual std::map<std::string, PreferenceValue> get() = 0;
    virtual bool contains(const std::string& key) = 0;
    virtual void clear() = 0;
    virtual void remove(const std::string& key) = 0;
    /// Writes the store to persistent storage; later changes are lost if the program ends first.
    virtual void flush() = 0;
};

}  // namespace doz

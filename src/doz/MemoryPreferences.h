/*
 * Holds typed values in one map, with the public puts and gets funnelling into two private
 * templates. The template argument, deduced from the value or the default, picks the variant
 * alternative to store or look for. A read therefore has to ask for the kind that was stored,
 * since numbers are not converted between kinds.
 */
#pragma once

#include <map>
#include <string>
#include <variant>

#include "doz/Preferences.h"

namespace doz {

/// Preferences kept in memory only: nothing is read or written on disk; flush() only counts.
/// For values that must not outlive the process, and for tests.
class MemoryPreferences : public Preferences {
public:
    Preferences& putBoolean(const std::string& key, bool value) override { return set(key, value); }
    Preferences& putInteger(const std::string& key, int32_t value) override { return set(key, value); }
    Preferences& putLong(const std::string& key, int64_t value) override { return set(key, value); }
    Preferences& putFloat(const std::string& key, float value) override { return set(key, value); }
    Preferences& putString(const std::string& key, const std::string& value) override { return set(key, value); }
    // Merges into the store: keys missing from `entries` keep their values, and shared keys take
    // the new value and kind.
    Preferences& put(const std::map<std::string, doz::PreferenceValue>& entries) override {
        for (const auto& [key, value] : entries) values[key] = value;
        return *this;
    }
    bool getBoolean(const std::string& key) override { return getBoolean(key, false); }
    int32_t getInteger(const std::string& key) override { return getInteger(key, 0); }
    // The literal 0 becomes int64_t in the two-argument overload, so read() looks for a long and
    // not an int32_t.
    int64_t getLong(const std::string& key) override { return getLong(key, 0); }
    float getFloat(const std::string& key) override { return getFloat(key, 0); }
    std::string getString(const std::string& key) override { return getString(key, ""); }
    bool getBoolean(const std::string& key, bool defValue) override { return read(key, defValue); }
    int32_t getInteger(const std::string& key, int32_t defValue) override { return read(key, defValue); }
    int64_t getLong(const std::string& key, int64_t defValue) override { return read(key, defValue); }
    float getFloat(const std::string& key, float defValue) override { return read(key, defValue); }
    std::string getString(const std::string& key, const std::string& defValue) override { return read(key, defValue); }
    std::map<std::string, doz::PreferenceValue> get() override { return values; }
    bool contains(const std::string& key) override { return values.count(key) != 0; }
    void clear() override { values.clear(); }
    void remove(const std::string& key) override { values.erase(key); }
    void flush() override { ++flushes; }
    int flushes = 0;

private:
    template <class T>
    Preferences& set(const std::string& key, T value) {
        // Replaces the kind along with the value: putInteger and then putString under one key
        // leaves only the text.
        values[key] = value;
        return *this;
    }
    template <class T>
    T read(const std::string& key, T defValue) {
        // find() rather than operator[], which would insert an entry for an absent key and make
        // contains() true after a mere read.
        const auto found = values.find(key);
        // A value of another kind counts as absent: after putInteger("a", 5), getLong("a", 7)
        // returns 7 while getInteger("a", 7) returns 5.
        if (found == values.end() || !std::holds_alternative<T>(found->second)) return defValue;
        return std::get<T>(found->second);
    }
    std::map<std::string, doz::PreferenceValue> values;
};

}  // namespace doz

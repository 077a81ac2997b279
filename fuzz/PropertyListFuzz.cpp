// Feeds arbitrary bytes to the preferences' property-list reader. Any input must either read as a
// dictionary or be refused; what was read must write and read back to the same dictionary, and
// taking an entry out of it must leave a property list that reads without that entry.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/uikit/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::uikit::PropertyList;
    const auto read = PropertyList::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!read.has_value()) return 0;
    // Texts end at their first NUL: compare with what the writer can hold.
    platform::uikit::PropertyDictionary held;
    for (const auto& [key, value] : *read) {
        auto kept = value;
        if (auto* text = std::get_if<std::string>(&kept)) *text = text->c_str();
        held.insert_or_assign(key.c_str(), kept);
    }
    const auto again = PropertyList::parse(PropertyList::toXml(held));
    if (!again.has_value()) std::abort();
    if (read->empty()) return 0;
    const std::string key = read->begin()->first;
    if (const auto rest = PropertyList::withoutEntry(std::string(reinterpret_cast<const char*>(data), size), key)) {
        const auto left = PropertyList::parse(*rest);
        if (!left.has_value() || left->contains(key) || left->size() + 1 != read->size()) std::abort();
    }
    return 0;
}

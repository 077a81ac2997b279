// Feeds arbitrary bytes to the preferences' property-list reader. Any input must either read as a
// dictionary or be refused; the entries read that the writer says it holds must write and read
// back as they were, the others must be written without harm, and taking an entry out of it must
// leave a property list that reads without that entry.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/uikit/PropertyList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::uikit::PropertyList;
    const auto read = PropertyList::parse(std::string(reinterpret_cast<const char*>(data), size));
    if (!read.has_value()) return 0;
    // Every entry the writer says it holds reads back as it was; the others are written safely.
    platform::uikit::PropertyDictionary held;
    for (const auto& [key, value] : *read) {
        if (PropertyList::writesBack(key, value)) held.insert_or_assign(key, value);
    }
    if (PropertyList::parse(PropertyList::toXml(held)) != held) std::abort();
    // Written whole, where XML may nest them past what is read back.
    (void)PropertyList::toXml(*read);
    if (read->empty()) return 0;
    const std::string key = read->begin()->first;
    if (const auto rest = PropertyList::withoutEntry(std::string(reinterpret_cast<const char*>(data), size), key)) {
        const auto left = PropertyList::parse(*rest);
        if (!left.has_value() || left->contains(key) || left->size() + 1 != read->size()) std::abort();
    }
    return 0;
}

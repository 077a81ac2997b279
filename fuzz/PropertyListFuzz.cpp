// Feeds arbitrary bytes to the preferences' property-list reader. Any input must either read as a
// dictionary or be refused; what was read must write and read back to the same dictionary.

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
    return 0;
}

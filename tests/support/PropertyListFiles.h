#pragma once

// Property-list files laid out byte by byte, for the tests of what the reader refuses: nesting
// in XML and in the binary form, and binary values that refer to each other in ways no writer
// produces (a value holding itself, a ladder of shared references, a reference to nothing).

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace doz::support {

/// A store holding 7 under "n" and, under "deep", `arrays` arrays each inside the one before, in
/// XML: the innermost array is `arrays` + 2 elements deep (under the plist and dictionary
/// elements). 200,000 arrays take 3 MB.
inline std::string nestedXmlPropertyList(size_t arrays, std::string_view innermost = "") {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                       "<key>n</key><integer>7</integer><key>deep</key>";
    text.reserve(text.size() + arrays * 15 + 32);
    for (size_t i = 0; i < arrays; ++i) text += "<array>";
    text += innermost;
    for (size_t i = 0; i < arrays; ++i) text += "</array>";
    return text + "</dict></plist>\n";
}

/// A binary property list built value by value: offsets of four bytes, references of four (or
/// of `referenceWidth`) bytes.
class BinaryPropertyList {
public:
    explicit BinaryPropertyList(size_t referenceWidth = 4) : referenceWidth(referenceWidth) {}

    /// Adds a value's bytes; its index.
    size_t add(std::string bytes) {
        values.push_back(std::move(bytes));
        return values.size() - 1;
    }
    /// The bytes of an ASCII text, a UTF-16 one, an integer, an array and a dictionary.
    static std::string text(std::string_view ascii) { return withCount(0x50, ascii.size()) + std::string(ascii); }
    static std::string utf16Text(std::u16string_view units) {
        std::string bytes = withCount(0x60, units.size());
        for (const char16_t unit : units) bytes += bigEndian(unit, 2);
        return bytes;
    }
    static std::string integer(int64_t value) { return std::string(1, '\x13') + bigEndian(static_cast<uint64_t>(value), 8); }
    /// A date, in seconds since 2001-01-01 UTC; data; a keyed archive's reference.
    static std::string date(double seconds) {
        uint64_t bits = 0;
        std::memcpy(&bits, &seconds, sizeof bits);
        return std::string(1, '\x33') + bigEndian(bits, 8);
    }
    static std::string data(std::string_view bytes) { return withCount(0x40, bytes.size()) + std::string(bytes); }
    static std::string uid(uint8_t value) { return std::string(1, '\x80') + static_cast<char>(value); }
    std::string array(const std::vector<size_t>& items) const {
        std::string bytes = withCount(0xA0, items.size());
        for (const size_t item : items) bytes += bigEndian(item, referenceWidth);
        return bytes;
    }
    std::string dictionary(const std::vector<size_t>& keys, const std::vector<size_t>& items) const {
        std::string bytes = withCount(0xD0, keys.size());
        for (const size_t key : keys) bytes += bigEndian(key, referenceWidth);
        for (const size_t item : items) bytes += bigEndian(item, referenceWidth);
        return bytes;
    }

    /// The file: header, values, offset table and trailer, with `top` as its top value.
    std::string file(size_t top) const {
        std::string bytes = "bplist00";
        std::vector<size_t> offsets;
        for (const std::string& value : values) {
            offsets.push_back(bytes.size());
            bytes += value;
        }
        const size_t table = bytes.size();
        for (const size_t offset : offsets) bytes += bigEndian(offset, kOffsetWidth);
        bytes += std::string(6, '\0');
        bytes += static_cast<char>(kOffsetWidth);
        bytes += static_cast<char>(referenceWidth);
        bytes += bigEndian(values.size(), 8) + bigEndian(top, 8) + bigEndian(table, 8);
        return bytes;
    }

    /// A store holding 7 under "n" and, under "deep", `arrays` arrays each inside the one before:
    /// the innermost is `arrays` + 1 values deep (under the top dictionary), and holds the 7 too
    /// when `sevenInside`. 116,000 arrays take 1,044,000 bytes.
    static std::string nested(size_t arrays, bool sevenInside = false) {
        BinaryPropertyList list;
        list.add("");  // the top dictionary, written once the indices are known
        const size_t n = list.add(text("n"));
        const size_t seven = list.add(integer(7));
        const size_t deep = list.add(text("deep"));
        const size_t first = list.values.size();
        for (size_t i = 0; i < arrays; ++i) {
            list.add(i + 1 < arrays ? list.array({first + i + 1}) : sevenInside ? list.array({seven}) : list.array({}));
        }
        list.values[0] = list.dictionary({n, deep}, {seven, arrays > 0 ? first : seven});
        return list.file(0);
    }

private:
    static constexpr size_t kOffsetWidth = 4;

    static std::string bigEndian(uint64_t value, size_t width) {
        std::string bytes(width, '\0');
        for (size_t i = 0; i < width; ++i) bytes[width - 1 - i] = static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    }
    // A marker with its count: in the low four bits below 15, else as an integer value after it.
    static std::string withCount(uint8_t marker, size_t count) {
        if (count < 15) return std::string(1, static_cast<char>(marker | count));
        return std::string(1, static_cast<char>(marker | 0x0F)) + '\x13' + bigEndian(count, 8);
    }

    size_t referenceWidth;
    std::vector<std::string> values;
};

}  // namespace doz::support

#include "platform/uikit/detail/PropertyListShape.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace platform::uikit::detail {

namespace {

std::string tooDeep() { return "nested deeper than " + std::to_string(kMaxPropertyListDepth) + " levels"; }

bool startsAt(std::string_view bytes, size_t at, std::string_view prefix) {
    return bytes.substr(at, prefix.size()) == prefix;
}

// The binary form: "bplist00", the values, the table of their offsets, and a trailer of 32 bytes
// that gives the widths of an offset and of a reference, the number of values, the top value and
// where the table starts. Numbers are big-endian.
constexpr size_t kBinaryHeaderBytes = 8;
constexpr size_t kBinaryTrailerBytes = 32;

uint64_t bigEndian(std::string_view bytes, size_t at, size_t width) {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) value = (value << 8) | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

struct BinaryLayout {
    std::string_view bytes;
    size_t offsetWidth = 0;
    size_t referenceWidth = 0;
    uint64_t valueCount = 0;
    uint64_t topValue = 0;
    size_t tableStart = 0;
};

// The trailer's numbers, when they describe a table and values that lie in the file.
std::optional<BinaryLayout> binaryLayoutOf(std::string_view bytes) {
    if (bytes.size() < kBinaryHeaderBytes + kBinaryTrailerBytes) return std::nullopt;
    const size_t trailer = bytes.size() - kBinaryTrailerBytes;
    BinaryLayout layout;
    layout.bytes = bytes;
    layout.offsetWidth = static_cast<uint8_t>(bytes[trailer + 6]);
    layout.referenceWidth = static_cast<uint8_t>(bytes[trailer + 7]);
    layout.valueCount = bigEndian(bytes, trailer + 8, 8);
    layout.topValue = bigEndian(bytes, trailer + 16, 8);
    const uint64_t tableStart = bigEndian(bytes, trailer + 24, 8);
    if (layout.offsetWidth < 1 || layout.offsetWidth > 8 || layout.referenceWidth < 1 || layout.referenceWidth > 8) {
        return std::nullopt;
    }
    if (tableStart < kBinaryHeaderBytes || tableStart > trailer) return std::nullopt;
    layout.tableStart = static_cast<size_t>(tableStart);
    // Every offset lies before the trailer: the walk's own records, a few bytes per value, stay
    // within a few times the file's size.
    if (layout.valueCount > (trailer - layout.tableStart) / layout.offsetWidth) return std::nullopt;
    if (layout.topValue >= layout.valueCount) return std::nullopt;
    return layout;
}

// Where the value at `offset` has its count and what follows it: the count in the marker's low
// four bits, or when those say 15 in an integer value of 1, 2, 4 or 8 bytes after the marker.
struct BinaryCount {
    size_t after = 0;
    uint64_t count = 0;
};

std::optional<BinaryCount> binaryCountAt(const BinaryLayout& layout, size_t offset) {
    const std::string_view bytes = layout.bytes;
    const size_t end = layout.tableStart;
    BinaryCount found{offset + 1, static_cast<uint8_t>(bytes[offset]) & 0x0Fu};
    if (found.count != 0x0F) return found;
    const auto countMarker = static_cast<uint8_t>(bytes[found.after]);
    if ((countMarker >> 4) != 0x1 || (countMarker & 0x0F) > 3) return std::nullopt;
    const size_t width = size_t{1} << (countMarker & 0x0F);
    if (width >= end - found.after) return std::nullopt;
    found.count = bigEndian(bytes, found.after + 1, width);
    found.after += 1 + width;
    return found;
}

// The offset of a value, when it lies among the values.
std::optional<size_t> binaryOffsetOf(const BinaryLayout& layout, uint64_t index) {
    const uint64_t offset = bigEndian(layout.bytes, layout.tableStart + static_cast<size_t>(index) * layout.offsetWidth,
                                      layout.offsetWidth);
    if (offset < kBinaryHeaderBytes || offset >= layout.tableStart) return std::nullopt;
    return static_cast<size_t>(offset);
}

// A value as the walk sees it: a container (an array, a set or a dictionary, whose keys come
// first among its references) with where its references lie, any other value, or bytes that are
// no value (its offset, its count or its references outside the values).
struct BinaryValue {
    enum class Kind { Leaf, Container, Broken };
    Kind kind = Kind::Broken;
    size_t firstReference = 0;
    uint64_t references = 0;
    uint64_t keys = 0;
};

BinaryValue binaryValueAt(const BinaryLayout& layout, uint64_t index) {
    const std::optional<size_t> offset = binaryOffsetOf(layout, index);
    if (!offset) return {};
    const uint8_t type = static_cast<uint8_t>(layout.bytes[*offset]) >> 4;
    const bool dictionary = type == 0xD;
    if (type != 0xA && type != 0xB && type != 0xC && !dictionary) return {BinaryValue::Kind::Leaf};
    const std::optional<BinaryCount> found = binaryCountAt(layout, *offset);
    if (!found) return {};
    uint64_t references = found->count;
    if (dictionary) {
        if (references > UINT64_MAX / 2) return {};
        references *= 2;
    }
    if (references > (layout.tableStart - found->after) / layout.referenceWidth) return {};
    return {BinaryValue::Kind::Container, found->after, references, dictionary ? found->count : 0};
}

// Whether the value, used as a dictionary's key, is a text holding a NUL: the library takes such
// a key and then aborts the process when it is read. Texts are ASCII (a byte per character) or
// UTF-16 (two); anything else is the library's to refuse.
bool binaryKeyHoldsNul(const BinaryLayout& layout, uint64_t index) {
    const std::optional<size_t> offset = binaryOffsetOf(layout, index);
    if (!offset) return false;
    const uint8_t type = static_cast<uint8_t>(layout.bytes[*offset]) >> 4;
    if (type != 0x5 && type != 0x6) return false;
    const std::optional<BinaryCount> found = binaryCountAt(layout, *offset);
    if (!found) return false;
    const size_t unit = type == 0x5 ? 1 : 2;
    // Only the bytes among the values: a text that runs past them is the library's to refuse.
    const uint64_t available = (layout.tableStart - found->after) / unit;
    const size_t characters = static_cast<size_t>(std::min(found->count, available));
    for (size_t i = 0; i < characters; ++i) {
        const std::string_view character = layout.bytes.substr(found->after + i * unit, unit);
        if (character.find_first_not_of('\0') == std::string_view::npos) return true;
    }
    return false;
}

// A container on the path from the top value, with what its references visited so far hold.
struct BinaryFrame {
    uint64_t index = 0;
    size_t firstReference = 0;
    uint64_t references = 0;
    uint64_t keys = 0;      // how many of the first references are a dictionary's keys
    uint64_t next = 0;
    size_t tallest = 0;     // the height of its tallest reference so far
    uint64_t unrolled = 0;  // the values its references unroll into so far
};

}  // namespace

std::optional<std::string> xmlShapeProblem(std::string_view bytes) {
    size_t depth = 0;
    for (size_t at = bytes.find('<'); at != std::string_view::npos; at = bytes.find('<', at)) {
        // Comments, character data and instructions are skipped to their own end marks.
        struct Skipped {
            std::string_view open;
            std::string_view close;
            const char* what;
        };
        bool skipped = false;
        for (const Skipped& kind : {Skipped{"<!--", "-->", "a comment"}, Skipped{"<![CDATA[", "]]>", "a character data section"},
                                    Skipped{"<?", "?>", "an instruction"}}) {
            if (!startsAt(bytes, at, kind.open)) continue;
            const size_t close = bytes.find(kind.close, at + kind.open.size());
            if (close == std::string_view::npos) return std::string(kind.what) + " is never closed";
            at = close + kind.close.size();
            skipped = true;
            break;
        }
        if (skipped) continue;
        // A tag or a declaration ends at its first '>'. Where a reader could see it end elsewhere
        // (a '>' inside a quoted value, a '<' before it), the file is not read at all: elements
        // counted here must be the elements the reader nests.
        const size_t close = bytes.find('>', at + 1);
        if (close == std::string_view::npos) return std::string("a tag is never closed");
        const std::string_view tag = bytes.substr(at + 1, close - at - 1);
        if (tag.find('<') != std::string_view::npos || std::count(tag.begin(), tag.end(), '"') % 2 != 0 ||
            std::count(tag.begin(), tag.end(), '\'') % 2 != 0) {
            return std::string("a tag whose end is unclear");
        }
        at = close + 1;
        if (!tag.empty() && tag.front() == '!') {
            // A document type with declarations of its own ends where they end, not at its first '>'.
            if (tag.find('[') != std::string_view::npos) return std::string("a document type with declarations of its own");
            continue;
        }
        if (!tag.empty() && tag.front() == '/') {
            if (depth > 0) --depth;
            continue;
        }
        if (depth + 1 > kMaxPropertyListDepth) return tooDeep();
        if (tag.empty() || tag.back() != '/') ++depth;
    }
    return std::nullopt;
}

std::optional<std::string> binaryShapeProblem(std::string_view bytes) {
    const std::optional<BinaryLayout> found = binaryLayoutOf(bytes);
    if (!found) return std::string("not a property list");
    const BinaryLayout& layout = *found;
    // Per value: 0 while unseen, kOnPath while its references are walked, then its height (a leaf
    // is 1), with the number of values it unrolls into.
    constexpr uint8_t kOnPath = 0xFF;
    std::vector<uint8_t> heights(static_cast<size_t>(layout.valueCount), 0);
    std::vector<uint32_t> unrolledSizes(static_cast<size_t>(layout.valueCount), 0);
    // Per value, once it was looked at as a key: 1 a key the library reads, 2 one holding a NUL.
    std::vector<uint8_t> keyVerdicts(static_cast<size_t>(layout.valueCount), 0);
    // A file holds at most one value per byte: a value referred to from many places is copied for
    // each of them, and more copies than that are a ladder of references, not settings.
    const uint64_t maxUnrolled = std::min<uint64_t>(bytes.size(), UINT32_MAX);
    std::vector<BinaryFrame> path;
    path.reserve(kMaxPropertyListDepth);

    // What a value of that height and size adds to the container on top of the path.
    const auto addToTop = [&](size_t height, uint64_t unrolled) -> std::optional<std::string> {
        if (path.empty()) return std::nullopt;
        BinaryFrame& top = path.back();
        if (path.size() + height > kMaxPropertyListDepth) return tooDeep();
        top.tallest = std::max(top.tallest, height);
        top.unrolled += unrolled;
        if (top.unrolled + 1 > maxUnrolled) return std::string("refers to its values more often than its size allows");
        return std::nullopt;
    };
    // A value reached: one seen before adds what it holds, a leaf holds itself, a container goes
    // onto the path.
    const auto visit = [&](uint64_t index) -> std::optional<std::string> {
        if (index >= layout.valueCount) return std::string("refers to a value it does not have");
        uint8_t& height = heights[static_cast<size_t>(index)];
        if (height == kOnPath) return std::string("a value holds itself");
        if (height != 0) return addToTop(height, unrolledSizes[static_cast<size_t>(index)]);
        const BinaryValue value = binaryValueAt(layout, index);
        if (value.kind == BinaryValue::Kind::Broken) return std::string("a value runs past the values");
        if (value.kind == BinaryValue::Kind::Leaf) {
            height = 1;
            unrolledSizes[static_cast<size_t>(index)] = 1;
            return addToTop(1, 1);
        }
        if (path.size() >= kMaxPropertyListDepth) return tooDeep();
        height = kOnPath;
        path.push_back({index, value.firstReference, value.references, value.keys});
        return std::nullopt;
    };

    if (auto problem = visit(layout.topValue)) return problem;
    while (!path.empty()) {
        BinaryFrame& frame = path.back();
        if (frame.next < frame.references) {
            const size_t at = frame.firstReference + static_cast<size_t>(frame.next) * layout.referenceWidth;
            const bool key = frame.next < frame.keys;
            ++frame.next;
            const uint64_t index = bigEndian(bytes, at, layout.referenceWidth);
            if (auto problem = visit(index)) return problem;
            if (key) {
                uint8_t& verdict = keyVerdicts[static_cast<size_t>(index)];
                if (verdict == 0) verdict = binaryKeyHoldsNul(layout, index) ? 2 : 1;
                if (verdict == 2) return std::string("a key holds a NUL");
            }
            continue;
        }
        const BinaryFrame done = frame;
        path.pop_back();
        const size_t height = done.tallest + 1;
        const uint64_t unrolled = done.unrolled + 1;
        heights[static_cast<size_t>(done.index)] = static_cast<uint8_t>(height);
        unrolledSizes[static_cast<size_t>(done.index)] = static_cast<uint32_t>(unrolled);
        if (auto problem = addToTop(height, unrolled)) return problem;
    }
    return std::nullopt;
}

}  // namespace platform::uikit::detail

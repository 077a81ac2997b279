#include "platform/uikit/detail/PropertyListShape.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <iterator>
#include <map>
#include <utility>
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

// Whether the value is the text `text` of ASCII characters: an ASCII text of its bytes, or a
// UTF-16 one whose units are those characters.
bool binaryTextIs(const BinaryLayout& layout, uint64_t index, std::string_view text) {
    const std::optional<size_t> offset = binaryOffsetOf(layout, index);
    if (!offset) return false;
    const uint8_t type = static_cast<uint8_t>(layout.bytes[*offset]) >> 4;
    if (type != 0x5 && type != 0x6) return false;
    const std::optional<BinaryCount> found = binaryCountAt(layout, *offset);
    if (!found || found->count != text.size()) return false;
    const size_t unit = type == 0x5 ? 1 : 2;
    if (text.size() > (layout.tableStart - found->after) / unit) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const std::string_view character = layout.bytes.substr(found->after + i * unit, unit);
        if (character.back() != text[i] || (unit == 2 && character.front() != '\0')) return false;
    }
    return true;
}

void appendBigEndian(std::string& out, uint64_t value, size_t width) {
    for (size_t i = width; i-- > 0;) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A dictionary's bytes: its marker with the number of pairs (in the marker below 15, else in an
// integer of `countWidth` bytes after it), the keys' references, then the values'.
std::string binaryDictionary(const std::vector<uint64_t>& keys, const std::vector<uint64_t>& values, size_t width,
                             size_t countWidth) {
    std::string out;
    const uint64_t count = keys.size();
    if (count < 0x0F) {
        out += static_cast<char>(0xD0 | count);
    } else {
        out += static_cast<char>(0xDF);
        out += static_cast<char>(0x10 | std::countr_zero(countWidth));
        appendBigEndian(out, count, countWidth);
    }
    for (const uint64_t key : keys) appendBigEndian(out, key, width);
    for (const uint64_t value : values) appendBigEndian(out, value, width);
    return out;
}

// The markup of an XML file tag by tag, as the reader will nest it: comments, character data and
// instructions are stepped over to their own end marks, and a tag or a declaration ends at its
// first '>'. Where a reader could see a tag end elsewhere (a '>' inside a quoted value, a '<'
// before it, a document type with declarations of its own), the walk stops with a problem: the
// elements walked here must be the elements the reader nests.
class XmlTags {
public:
    struct Tag {
        size_t begin = 0;         // its '<'
        size_t end = 0;           // just after its '>'
        std::string_view inside;  // between the two

        bool declaration() const { return !inside.empty() && inside.front() == '!'; }
        bool closing() const { return !inside.empty() && inside.front() == '/'; }
        bool selfClosing() const { return !inside.empty() && inside.back() == '/'; }
        std::string_view name() const {
            const std::string_view rest = closing() ? inside.substr(1) : inside;
            return rest.substr(0, rest.find_first_of(" \t\r\n/"));
        }
    };

    explicit XmlTags(std::string_view bytes) : bytes(bytes), at(bytes.find('<')) {}

    /// The next tag; none at the end, or where the walk stopped (problem() says why).
    std::optional<Tag> next();
    const std::optional<std::string>& problem() const { return trouble; }

private:
    std::optional<Tag> stop(std::string why) {
        trouble = std::move(why);
        return std::nullopt;
    }

    std::string_view bytes;
    size_t at;
    std::optional<std::string> trouble;
};

std::optional<XmlTags::Tag> XmlTags::next() {
    struct Skipped {
        std::string_view open;
        std::string_view close;
        const char* what;
    };
    static constexpr Skipped kSkipped[] = {{"<!--", "-->", "a comment"},
                                           {"<![CDATA[", "]]>", "a character data section"},
                                           {"<?", "?>", "an instruction"}};
    while (at != std::string_view::npos && !trouble) {
        const auto skipped = std::find_if(std::begin(kSkipped), std::end(kSkipped),
                                          [&](const Skipped& kind) { return startsAt(bytes, at, kind.open); });
        if (skipped != std::end(kSkipped)) {
            const size_t close = bytes.find(skipped->close, at + skipped->open.size());
            if (close == std::string_view::npos) return stop(std::string(skipped->what) + " is never closed");
            at = bytes.find('<', close + skipped->close.size());
            continue;
        }
        const size_t close = bytes.find('>', at + 1);
        if (close == std::string_view::npos) return stop("a tag is never closed");
        const Tag tag{at, close + 1, bytes.substr(at + 1, close - at - 1)};
        const std::string_view inside = tag.inside;
        if (inside.find('<') != std::string_view::npos || std::count(inside.begin(), inside.end(), '"') % 2 != 0 ||
            std::count(inside.begin(), inside.end(), '\'') % 2 != 0) {
            return stop("a tag whose end is unclear");
        }
        // A document type with declarations of its own ends where they end, not at its first '>'.
        if (tag.declaration() && inside.find('[') != std::string_view::npos) {
            return stop("a document type with declarations of its own");
        }
        at = bytes.find('<', tag.end);
        return tag;
    }
    return std::nullopt;
}

bool onlyBlanks(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

}  // namespace

std::optional<std::string> xmlShapeProblem(std::string_view bytes) {
    XmlTags tags(bytes);
    size_t depth = 0;
    while (const std::optional<XmlTags::Tag> tag = tags.next()) {
        if (tag->declaration()) continue;
        if (tag->closing()) {
            if (depth > 0) --depth;
            continue;
        }
        if (depth + 1 > kMaxPropertyListDepth) return tooDeep();
        if (!tag->selfClosing()) ++depth;
    }
    return tags.problem();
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

std::optional<std::string> xmlWithoutEntry(std::string_view bytes, std::string_view key) {
    // The top dictionary is the root element, or the one element of the plist element; its
    // entries are a key and a value each, one level inside it.
    enum class Step { BeforeTop, Key, KeyText, Value, InValue };
    Step step = Step::BeforeTop;
    XmlTags tags(bytes);
    size_t depth = 0;
    size_t entryDepth = 0;
    bool inPlist = false;
    size_t previousEnd = 0;
    size_t entryStart = 0;
    size_t keyTextStart = 0;
    bool matched = false;
    std::vector<std::pair<size_t, size_t>> cuts;
    while (const std::optional<XmlTags::Tag> tag = tags.next()) {
        const size_t markupBefore = previousEnd;
        previousEnd = tag->end;
        if (tag->declaration()) continue;
        if (tag->closing()) {
            if (depth == 0) return std::nullopt;
            --depth;
            if (step == Step::BeforeTop) continue;
            if (depth < entryDepth) break;  // the top dictionary's end
            if (step == Step::KeyText) {
                matched = bytes.substr(keyTextStart, tag->begin - keyTextStart) == key;
                step = Step::Value;
            } else if (step == Step::InValue && depth == entryDepth) {
                if (matched) cuts.emplace_back(entryStart, tag->end);
                step = Step::Key;
            }
            continue;
        }
        const bool opens = !tag->selfClosing();
        if (step == Step::BeforeTop) {
            if (depth == 0 && tag->name() == "plist" && opens) inPlist = true;
            if (tag->name() == "dict" && depth == (inPlist ? 1u : 0u)) {
                step = Step::Key;
                entryDepth = depth + 1;
            }
        } else if (step == Step::Key) {
            if (tag->name() != "key") return std::nullopt;
            // The entry goes with the blanks before it, so that the lines around it stay as they were.
            entryStart = onlyBlanks(bytes.substr(markupBefore, tag->begin - markupBefore)) ? markupBefore : tag->begin;
            keyTextStart = tag->end;
            matched = key.empty();
            step = opens ? Step::KeyText : Step::Value;
        } else if (step == Step::KeyText) {
            return std::nullopt;  // markup inside a key
        } else if (step == Step::Value) {
            if (!opens) {
                if (matched) cuts.emplace_back(entryStart, tag->end);
                step = Step::Key;
            } else {
                step = Step::InValue;
            }
        }
        if (opens) ++depth;
    }
    if (tags.problem() || step == Step::BeforeTop) return std::nullopt;
    std::string out;
    out.reserve(bytes.size());
    size_t from = 0;
    for (const auto& [start, end] : cuts) {
        out += bytes.substr(from, start - from);
        from = end;
    }
    out += bytes.substr(from);
    return out;
}

std::optional<std::string> binaryWithoutEntry(std::string_view bytes, std::string_view key) {
    const std::optional<BinaryLayout> found = binaryLayoutOf(bytes);
    if (!found) return std::nullopt;
    const BinaryLayout& layout = *found;
    const size_t width = layout.referenceWidth;
    const auto referenceAt = [&](size_t at) { return bigEndian(bytes, at, width); };
    const std::optional<size_t> topOffset = binaryOffsetOf(layout, layout.topValue);
    const BinaryValue top = binaryValueAt(layout, layout.topValue);
    if (!topOffset || top.kind != BinaryValue::Kind::Container || (static_cast<uint8_t>(bytes[*topOffset]) >> 4) != 0xD) {
        return std::nullopt;
    }
    std::vector<uint64_t> keptKeys;
    std::vector<uint64_t> keptValues;
    std::vector<uint64_t> removed;
    for (uint64_t pair = 0; pair < top.keys; ++pair) {
        const uint64_t name = referenceAt(top.firstReference + static_cast<size_t>(pair) * width);
        const uint64_t value = referenceAt(top.firstReference + static_cast<size_t>(top.keys + pair) * width);
        if (binaryTextIs(layout, name, key)) {
            removed.push_back(value);
        } else {
            keptKeys.push_back(name);
            keptValues.push_back(value);
        }
    }
    if (removed.empty()) return std::string(bytes);

    // Every value's offset, in the order they lie in.
    std::vector<std::pair<size_t, uint64_t>> byOffset;
    byOffset.reserve(static_cast<size_t>(layout.valueCount));
    for (uint64_t index = 0; index < layout.valueCount; ++index) {
        const std::optional<size_t> offset = binaryOffsetOf(layout, index);
        if (!offset) return std::nullopt;
        byOffset.emplace_back(*offset, index);
    }
    std::sort(byOffset.begin(), byOffset.end());
    const auto sharing = [&](size_t offset) {
        const auto range = std::equal_range(byOffset.begin(), byOffset.end(), std::pair<size_t, uint64_t>(offset, 0),
                                            [](const auto& a, const auto& b) { return a.first < b.first; });
        return static_cast<size_t>(range.second - range.first);
    };
    // The new top dictionary takes the old one's place: no other value may lie there.
    if (sharing(*topOffset) != 1) return std::nullopt;

    // How often the values of the removed entries are referred to from the top down: one that
    // only those entries refer to has its bytes (a secret, say) replaced by an empty text.
    std::map<uint64_t, size_t> uses;
    for (const uint64_t value : removed) uses.emplace(value, 0);
    std::vector<bool> seen(static_cast<size_t>(layout.valueCount), false);
    std::vector<uint64_t> pending{layout.topValue};
    seen[static_cast<size_t>(layout.topValue)] = true;
    while (!pending.empty()) {
        const BinaryValue value = binaryValueAt(layout, pending.back());
        pending.pop_back();
        if (value.kind != BinaryValue::Kind::Container) continue;
        for (uint64_t i = 0; i < value.references; ++i) {
            const uint64_t index = referenceAt(value.firstReference + static_cast<size_t>(i) * width);
            if (index >= layout.valueCount) return std::nullopt;
            if (const auto use = uses.find(index); use != uses.end()) ++use->second;
            if (!seen[static_cast<size_t>(index)]) {
                seen[static_cast<size_t>(index)] = true;
                pending.push_back(index);
            }
        }
    }
    std::vector<size_t> blanked;
    for (const auto& [value, count] : uses) {
        const auto offset = binaryOffsetOf(layout, value);
        const size_t byEntries = static_cast<size_t>(std::count(removed.begin(), removed.end(), value));
        if (offset && count == byEntries && sharing(*offset) == 1) blanked.push_back(*offset);
    }

    // The values in their order, each as it was but for the top dictionary and the blanked ones;
    // then the offset table and the trailer with the new offsets.
    std::string out(bytes.substr(0, byOffset.front().first));
    std::vector<size_t> moved(static_cast<size_t>(layout.valueCount));
    for (size_t i = 0; i < byOffset.size();) {
        const size_t offset = byOffset[i].first;
        size_t next = i;
        while (next < byOffset.size() && byOffset[next].first == offset) ++next;
        const size_t end = next < byOffset.size() ? byOffset[next].first : layout.tableStart;
        const size_t at = out.size();
        if (offset == *topOffset) {
            // Its count as wide as it was: a count after the marker is a marker and its bytes.
            const size_t countBytes = top.firstReference - *topOffset - 1;
            out += binaryDictionary(keptKeys, keptValues, width, countBytes > 0 ? countBytes - 1 : 0);
        } else if (std::find(blanked.begin(), blanked.end(), offset) != blanked.end()) {
            out += '\x50';
        } else {
            out += bytes.substr(offset, end - offset);
        }
        for (; i < next; ++i) moved[static_cast<size_t>(byOffset[i].second)] = at;
    }
    const size_t table = out.size();
    if (layout.offsetWidth < 8 && table >> (8 * layout.offsetWidth) != 0) return std::nullopt;
    for (const size_t offset : moved) appendBigEndian(out, offset, layout.offsetWidth);
    const size_t trailer = bytes.size() - kBinaryTrailerBytes;
    out += bytes.substr(trailer, 8);
    appendBigEndian(out, layout.valueCount, 8);
    appendBigEndian(out, layout.topValue, 8);
    appendBigEndian(out, table, 8);
    return out;
}

}  // namespace platform::uikit::detail

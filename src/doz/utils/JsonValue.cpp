/*
 * Holds a JSON tree in fixed-size nodes and provides lookup, conversion, editing and printing. A
 * node's type says what value it is, its form how the body bytes hold it; takeStorage and
 * putStorage carry a value between forms, and JsonWide takes what fits no compact one. Children
 * lie side by side in one block per container, with an index in each node and a parent pointer in
 * each block, so code that moves nodes must renumber them and repoint the blocks below. References
 * to children therefore last only until their list is edited. Copying, releasing and printing use
 * loops, so deep nesting does not use up the call stack.
 */
#include "doz/utils/JsonValue.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>
#include <vector>

#include "doz/io/Writer.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/JsonBlocks.h"
#include "doz/utils/detail/JsonTreeBuilder.h"
#include "doz/utils/detail/ShortestText.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace {

using ValueType = JsonValue::ValueType;

// An absent text is reported with the bare message "null", a present one in quotes.
[[noreturn]] void throwNumberFormat(const std::optional<std::string_view>& text) {
    throwNumberFormatException(text ? "For input string: \"" + std::string(*text) + "\"" : std::string("null"));
}

double textToDouble(const std::optional<std::string_view>& text) {
    if (text) {
        if (auto value = parseDouble(*text)) return *value;
    }
    throwNumberFormat(text);
}

float textToFloat(const std::optional<std::string_view>& text) {
    if (text) {
        if (auto value = parseFloat(*text)) return *value;
    }
    throwNumberFormat(text);
}

int64_t textToLong(const std::optional<std::string_view>& text) {
    if (text) {
        if (auto value = parseLong(*text)) return *value;
    }
    throwNumberFormat(text);
}

// Fails in two ways: for a byte range, "300" fits an int and gets the out of range message, while
// "3000000000" does not and gets the number format message.
int64_t textToRange(const std::optional<std::string_view>& text, int64_t min, int64_t max) {
    const int64_t value = textToLong(text);
    if (value < INT32_MIN || value > INT32_MAX) throwNumberFormat(text);
    if (value < min || value > max) {
        // Dereferencing is fine here, since textToLong has thrown already for an absent text.
        throwNumberFormatException("Value out of range. Value:\"" + std::string(*text) + "\" Radix:10");
    }
    return value;
}

/// ASCII-only texts compare by folding letters; anything else unit by unit as the platform's
/// case-insensitive comparison does (upper case, then lower case of the upper case).
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    // The byte-wise path needs both texts to be ASCII, because some other characters fold onto
    // ASCII letters.
    bool ascii = true;
    for (const char c : a) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    for (const char c : b) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            char x = a[i];
            char y = b[i];
            if (x == y) continue;
            if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
            if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
            if (x != y) return false;
        }
        return true;
    }
    const std::u16string x = utf8ToUtf16(a);
    const std::u16string y = utf8ToUtf16(b);
    // Folding works unit for unit, so texts of different UTF-16 length cannot match: "ß" does not
    // equal "SS".
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (x[i] == y[i]) continue;
        const UChar32 upperX = u_toupper(x[i]);
        const UChar32 upperY = u_toupper(y[i]);
        if (upperX == upperY) continue;
        // The second step catches letters whose upper cases differ. The Kelvin sign U+212A is its
        // own upper case, but its lower case is k, so it matches K.
        if (u_tolower(upperX) != u_tolower(upperY)) return false;
    }
    return true;
}

/// The first UTF-16 code unit of a UTF-8 text; 0 for the empty text.
char16_t firstUnit(std::string_view text) {
    if (text.empty()) return 0;
    // No UTF-8 sequence is longer than four bytes, so this prefix holds the first character
    // complete. Bytes of a following character may come along, but only the first unit is used;
    // U+1F600 gives 0xD83D.
    const size_t length = static_cast<unsigned char>(text[0]) < 0x80 ? 1 : std::min<size_t>(text.size(), 4);
    const std::u16string units = utf8ToUtf16(text.substr(0, length));
    return units.empty() ? char16_t(0) : units[0];
}

std::string kindName(ValueType type) { return std::string(enumName(type)); }

[[noreturn]] void throwCannotConvert(const char* target, ValueType type) {
    throwIllegalStateException(std::string("Value cannot be converted to ") + target + ": " + kindName(type));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Number texts kept as a form instead of bytes

namespace detail {

/// A double's own storage with every field, for the rare nodes no compact form fits (a number
/// read as 1e5, a scalar given children, a kind changed by setType over other storage).
struct JsonWide {
    // Both numbers are kept apart because a type change may leave them unrelated to each other.
    double number = 0;
    int64_t whole = 0;
    // Deleting a JsonWide does not release this block. Whoever deletes one has to fetch the
    // pointer first and destroy or rehome the children.
    JsonChildren* children = nullptr;
    std::optional<std::string> text;
};

namespace {

/// Writes the plain text of `value` rounded to `fraction` digits after the point (at least one
/// digit before it); the length written. The value is one that roundsTo found to fit.
size_t writeFixed(char* out, double value, uint16_t fraction) {
    char* at = out;
    // Tests the sign bit rather than value < 0, so negative zero keeps its minus sign.
    if (std::signbit(value)) *at++ = '-';
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, scaledDigits(value, fraction).value_or(0));
    // For -0.05 with two fraction digits the scaled digits are "5": shown becomes 3, the padding
    // makes "005", and the point after the first digit gives "-0.05", five characters.
    const auto length = static_cast<size_t>(written.ptr - digits);
    // Leading zeros up to one digit before the point.
    const size_t shown = std::max<size_t>(length, size_t{fraction} + 1);
    std::memset(at, '0', shown - length);
    std::memcpy(at + (shown - length), digits, length);
    const size_t before = shown - fraction;
    if (fraction > 0) {
        // Source and target overlap by all but one byte, hence memmove; the shift opens the gap
        // for the point.
        std::memmove(at + before + 1, at + before, fraction);
        at[before] = '.';
        return static_cast<size_t>(at - out) + shown + 1;
    }
    return static_cast<size_t>(at - out) + shown;
}

// Characters below '0' wrap to huge unsigned values, so a single comparison checks both ends of
// the range.
inline bool isDigitByte(char c) { return static_cast<unsigned>(c - '0') <= 9; }

}  // namespace

// Compares with the one spelling to_chars produces. "007", "+7" and "-0" do not match, so such
// texts must be stored to be given back unchanged.
bool isDecimalOf(std::string_view text, int64_t value) {
    char digits[24];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, value);
    return text == std::string_view(digits, static_cast<size_t>(written.ptr - digits));
}

// Accepts an optional minus, a whole part without extra leading zeros, a point and at least one
// digit, up to the end of the text. "-12.50" gives digits 1250 and fraction 2; "1e5", "05.0", "5."
// and ".5" give nullopt. The minus is not part of the result, so the caller has to compare signs.
std::optional<FixedDigits> fixedDigitsOf(std::string_view text) {
    size_t at = !text.empty() && text[0] == '-' ? 1 : 0;
    const size_t first = at;
    uint64_t digits = 0;
    for (; at < text.size() && isDigitByte(text[at]); ++at) digits = digits * 10 + static_cast<uint64_t>(text[at] - '0');
    const size_t whole = at - first;
    if (whole == 0 || (whole > 1 && text[first] == '0') || at == text.size() || text[at] != '.') return std::nullopt;
    const size_t point = at++;
    for (; at < text.size() && isDigitByte(text[at]); ++at) digits = digits * 10 + static_cast<uint64_t>(text[at] - '0');
    const size_t fraction = at - point - 1;
    // The sum may have wrapped for a long text, which is harmless for an unsigned type because the
    // result is dropped here. Nineteen digits fit: 9999999999999999999 is below 2^64.
    if (fraction == 0 || at != text.size() || whole + fraction > 19) return std::nullopt;
    return FixedDigits{digits, static_cast<uint16_t>(fraction)};
}

}  // namespace detail

namespace {

using detail::JsonChildren;

/// Texts kept apart: their length, then their bytes.
char* newText(std::string_view text) {
    // The length in front is what lets freeText hand back the same byte count that was allocated.
    const auto length = static_cast<uint32_t>(text.size());
    auto* block = static_cast<char*>(detail::json_blocks::allocate(sizeof length + text.size()));
    std::memcpy(block, &length, sizeof length);
    if (!text.empty()) std::memcpy(block + sizeof length, text.data(), text.size());
    return block;
}

// The view points into the block and ends with it.
std::string_view textAt(const char* block) {
    uint32_t length = 0;
    std::memcpy(&length, block, sizeof length);
    return {block + sizeof length, length};
}

void freeText(char* block) noexcept {
    // The length is read as an argument, before the block is released.
    detail::json_blocks::release(block, sizeof(uint32_t) + textAt(block).size());
}

// The item places are raw memory; size tells how many hold a node. The parent stays null until
// setBlock attaches the block to its owner.
JsonChildren* newChildren(uint32_t capacity) {
    auto* children = static_cast<JsonChildren*>(detail::json_blocks::allocate(JsonChildren::bytesFor(capacity)));
    children->parent = nullptr;
    children->size = 0;
    children->capacity = capacity;
    return children;
}

void freeChildren(JsonChildren* children) noexcept {
    // The byte count is worked out from capacity, which must therefore keep the value the block
    // was allocated with.
    detail::json_blocks::release(children, JsonChildren::bytesFor(children->capacity));
}

/// The block a node with a parent lies in.
JsonChildren* blockHolding(JsonValue* node, uint32_t index) {
    // Going back index nodes reaches the first item, and the header lies directly before it. The
    // index must be the node's real place; for a node standing alone the result would be
    // meaningless.
    return reinterpret_cast<JsonChildren*>(node - index) - 1;
}

// Compares bits, so -0.0 does not count as zero; a form that drops the number would lose its sign.
// sameBits follows the same rule and also finds a NaN equal to itself when the bits agree.
bool isZero(double value) { return std::bit_cast<uint64_t>(value) == 0; }
bool sameBits(double a, double b) { return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// Storage

detail::JsonChildren* JsonValue::blockOfWide() const { return load<detail::JsonWide*>()->children; }

// Attaches a block, or detaches with null; an earlier block is not released here. Container and
// wide forms have a place for the pointer. The others do not, so the value is taken out and stored
// again with its children, which makes a string given a child wide.
void JsonValue::setBlock(detail::JsonChildren* children) {
    if (children != nullptr) children->parent = this;
    switch (form()) {
        case Form::container: store(children); return;
        case Form::wide: load<detail::JsonWide*>()->children = children; return;
        default: {
            Storage storage = takeStorage();
            storage.children = children;
            putStorage(std::move(storage));
        }
    }
}

// The length shares a byte with the form: the low four bits hold the form, the high four the
// length, so five bytes of text add 5 << 4 = 80. A length above 15 could not be represented.
void JsonValue::setInlineText(std::string_view text) {
    if (!text.empty()) std::memcpy(body_, text.data(), text.size());
    form_ = static_cast<uint8_t>(static_cast<uint8_t>(Form::inlineText) | text.size() << 4);
}

// Overwrites the body without releasing what it pointed to, so the node must not own a text or a
// JsonWide at this point.
void JsonValue::setHeapText(std::string_view text) {
    store(newText(text));
    form_ = static_cast<uint8_t>(Form::heapText);
}

// Fixed doubles and decimal longs have no stored text; it is written into room on each call. Other
// views point into the node or its text block. The result must not outlive room or a change or
// move of the node.
std::optional<std::string_view> JsonValue::text(NumberText& room) const {
    switch (form()) {
        case Form::inlineText: return std::string_view(reinterpret_cast<const char*>(body_), form_ >> 4);
        case Form::heapText: return textAt(load<const char*>());
        case Form::fixedDouble: return std::string_view(room.bytes, detail::writeFixed(room.bytes, load<double>(), extra()));
        case Form::decimalLong: {
            const std::to_chars_result written = std::to_chars(room.bytes, room.bytes + sizeof room.bytes, load<int64_t>());
            return std::string_view(room.bytes, static_cast<size_t>(written.ptr - room.bytes));
        }
        case Form::wide: {
            const std::optional<std::string>& kept = load<const detail::JsonWide*>()->text;
            return kept ? std::optional<std::string_view>(*kept) : std::nullopt;
        }
        default: return std::nullopt;
    }
}

// Where a compact form keeps no number the answer is 0, also for booleans. putStorage checks for
// exactly this before it chooses such a form.
double JsonValue::storedNumber() const {
    if (form() == Form::wide) return load<const detail::JsonWide*>()->number;
    if (type_ == ValueType::doubleValue) return load<double>();
    if (type_ == ValueType::longValue) return static_cast<double>(load<int64_t>());
    return 0;
}

int64_t JsonValue::storedWhole() const {
    if (form() == Form::wide) return load<const detail::JsonWide*>()->whole;
    // A compact double stores no separate whole number; putStorage has made sure that deriving it
    // gives the same value.
    if (type_ == ValueType::doubleValue) return d2l(load<double>());
    if (type_ == ValueType::longValue || type_ == ValueType::booleanValue) return load<int64_t>();
    return 0;
}

// Empties the node into a Storage and leaves it bare with a zeroed body and an unchanged type. The
// children are handed over, not released, so the caller has to put them back or destroy them.
JsonValue::Storage JsonValue::takeStorage() {
    Storage storage;
    NumberText room;
    const std::optional<std::string_view> kept = text(room);
    // Copied now because the view may point into the text block or JsonWide freed further down.
    if (kept) storage.text.emplace(*kept);
    storage.number = storedNumber();
    storage.whole = storedWhole();
    storage.children = block();
    if (form() == Form::heapText) freeText(load<char*>());
    if (form() == Form::wide) delete load<detail::JsonWide*>();
    std::memset(body_, 0, sizeof body_);
    form_ = static_cast<uint8_t>(Form::bare);
    return storage;
}

// Chooses the smallest form from which each field can be read back as it was, and falls through to
// JsonWide when none can. It goes by type_, so a caller changing the type must set that first.
void JsonValue::putStorage(Storage storage) {
    const bool numbersZero = isZero(storage.number) && storage.whole == 0;
    std::memset(body_, 0, sizeof body_);
    switch (type_) {
        case ValueType::object:
        case ValueType::array:
            // A container form holds just the block pointer. A string turned into an array still
            // has its text and therefore becomes wide.
            if (!storage.text && numbersZero) {
                form_ = static_cast<uint8_t>(Form::container);
                store(storage.children);
                return;
            }
            break;
        case ValueType::stringValue:
            if (storage.children == nullptr && storage.text && numbersZero) {
                if (storage.text->size() <= kInlineText) setInlineText(*storage.text);
                else setHeapText(*storage.text);
                return;
            }
            break;
        case ValueType::doubleValue:
            // The whole number has to be the one derived from the double, or the compact form
            // would lose it.
            if (storage.children == nullptr && storage.whole == d2l(storage.number)) {
                if (!storage.text) {
                    form_ = static_cast<uint8_t>(Form::bare);
                    store(storage.number);
                    return;
                }
                // The text "2.50" of 2.5 gives digits 250 and fraction 2; if the value rounds to
                // those digits, the double and the fraction are enough to write the text again. A
                // text such as "1e5" has no such form and goes to JsonWide.
                const std::optional<detail::FixedDigits> fixed = detail::fixedDigitsOf(*storage.text);
                // The digits carry no sign, so it is compared separately: "-0.0" matches negative
                // zero but not positive zero. A result from fixedDigitsOf also means the text is
                // not empty.
                if (fixed && ((*storage.text)[0] == '-') == std::signbit(storage.number) &&
                    detail::roundsTo(storage.number, fixed->digits, fixed->fraction)) {
                    form_ = static_cast<uint8_t>(Form::fixedDouble);
                    store(storage.number);
                    setExtra(fixed->fraction);
                    return;
                }
            }
            break;
        case ValueType::longValue:
            // 42 with the text "42" needs only the integer, while "042" has to keep its text. A
            // double 2.5 whose type is changed to long fails the bit comparison, so it turns wide
            // and keeps 2.5.
            if (storage.children == nullptr && sameBits(storage.number, static_cast<double>(storage.whole)) &&
                (!storage.text || detail::isDecimalOf(*storage.text, storage.whole))) {
                form_ = static_cast<uint8_t>(storage.text ? Form::decimalLong : Form::bare);
                store(storage.whole);
                return;
            }
            break;
        case ValueType::booleanValue:
            // A boolean lives in whole alone. A text or number left from an earlier value sends it
            // to JsonWide.
            if (storage.children == nullptr && !storage.text && isZero(storage.number)) {
                form_ = static_cast<uint8_t>(Form::bare);
                store(storage.whole);
                return;
            }
            break;
        case ValueType::nullValue:
            if (storage.children == nullptr && !storage.text && numbersZero) {
                form_ = static_cast<uint8_t>(Form::bare);
                return;
            }
            break;
    }
    auto* wide = new detail::JsonWide{storage.number, storage.whole, storage.children, std::move(storage.text)};
    form_ = static_cast<uint8_t>(Form::wide);
    store(wide);
}

// Frees a text block or JsonWide but not the children. After this the block pointer is gone, so
// callers read block() first.
void JsonValue::releaseOwnStorage() noexcept {
    if (form() == Form::heapText) freeText(load<char*>());
    else if (form() == Form::wide) delete load<detail::JsonWide*>();
    form_ = static_cast<uint8_t>(Form::bare);
    std::memset(body_, 0, sizeof body_);
}

// Runs on a node whose body was copied byte for byte and still shares pointers with the source.
// Texts and JsonWide get their own copy, the block pointer becomes null for copyChildren to fill,
// and inline texts and plain numbers are complete already.
void JsonValue::duplicateOwnStorage() {
    switch (form()) {
        case Form::container: store(static_cast<JsonChildren*>(nullptr)); return;
        case Form::heapText: store(newText(textAt(load<const char*>()))); return;
        case Form::wide: {
            const detail::JsonWide& from = *load<const detail::JsonWide*>();
            store(new detail::JsonWide{from.number, from.whole, nullptr, from.text});
            return;
        }
        default: return;
    }
}

// ---------------------------------------------------------------------------------------------
// Construction, copy, destruction

JsonValue::JsonValue(ValueType type) : body_{}, type_(type), form_(0), index_(kStandingAlone) {
    // A new object or array has a null block pointer; the first child added brings the block.
    form_ = static_cast<uint8_t>(type == ValueType::object || type == ValueType::array ? Form::container : Form::bare);
}

// Writes the text directly, since a new node has no earlier storage to carry over.
JsonValue::JsonValue(std::string value) : JsonValue(ValueType::stringValue) {
    if (value.size() <= kInlineText) setInlineText(value);
    else setHeapText(value);
}
// Begins as null and leaves the type to set, so a null pointer gives a null value instead of a
// string.
JsonValue::JsonValue(const char* value) : JsonValue(ValueType::nullValue) { set(value); }
JsonValue::JsonValue(std::optional<std::string> value) : JsonValue(ValueType::nullValue) { set(std::move(value)); }
JsonValue::JsonValue(double value) : JsonValue(ValueType::doubleValue) { store(value); }
JsonValue::JsonValue(int64_t value) : JsonValue(ValueType::longValue) { store(value); }
JsonValue::JsonValue(double value, std::optional<std::string> text) : JsonValue(ValueType::doubleValue) {
    set(value, std::move(text));
}
JsonValue::JsonValue(int64_t value, std::optional<std::string> text) : JsonValue(ValueType::longValue) {
    set(value, std::move(text));
}
JsonValue::JsonValue(bool value) : JsonValue(ValueType::booleanValue) { store(int64_t{value ? 1 : 0}); }

// The copy stands alone even when the source is a child: it gets the name, but no parent and no
// place in a list.
JsonValue::JsonValue(const JsonValue& other)
    : name(other.name), body_{}, type_(other.type_), form_(other.form_), index_(kStandingAlone) {
    std::memcpy(body_, other.body_, sizeof body_);
    duplicateOwnStorage();
    try {
        copyChildren(other);
    } catch (...) {
        // The destructor does not run for a constructor that throws, so the partial tree is
        // released by hand, the children before the storage that points to them.
        destroyChildren(block());
        releaseOwnStorage();
        throw;
    }
}

void JsonValue::copyChildren(const JsonValue& from) {
    // Block by block with an explicit list, so neither long lists nor deep nesting recurse.
    std::vector<std::pair<const JsonChildren*, JsonValue*>> pending;
    // Containers without children are not queued, so an empty block in the source has no
    // counterpart in the copy.
    const JsonChildren* first = from.block();
    if (first != nullptr && first->size > 0) pending.emplace_back(first, this);
    while (!pending.empty()) {
        // The pair is copied out, since the emplace_back below may move the elements of the list.
        const auto [source, target] = pending.back();
        pending.pop_back();
        // Sized to the source exactly and not grown during the copy, so the addresses of copies
        // put on the list stay valid.
        JsonChildren* copies = newChildren(source->size);
        // Attached before it is filled, so a failure part way leaves the nodes finished so far
        // reachable from the root for cleanup.
        target->setBlock(copies);
        for (uint32_t i = 0; i < source->size; ++i) {
            const JsonValue& item = source->items()[i];
            JsonValue* copy = copies->items() + i;
            ::new (static_cast<void*>(copy)) JsonValue(item.type_, Form::bare, detail::JsonName(item.name), i);
            std::memcpy(copy->body_, item.body_, sizeof body_);
            copy->form_ = item.form_;
            copy->duplicateOwnStorage();
            // Counted only once the item has its own storage. Before that its body still holds the
            // source's pointers, and a cleanup that saw it would free them.
            ++copies->size;
            const JsonChildren* below = item.block();
            if (below != nullptr && below->size > 0) pending.emplace_back(below, copy);
        }
    }
}

namespace detail {

/// While one lives, the names of the nodes this thread destroys are not released one by one:
/// the references are counted per shared text and given back together (when the table of texts
/// is full and at the end), so tearing down a document costs one atomic update per distinct
/// name, not one per member.
class JsonNameReleases {
public:
    // Scopes may nest on a thread; the counts are given back when the outermost one ends.
    JsonNameReleases() noexcept { ++state.depth; }
    ~JsonNameReleases() {
        if (--state.depth == 0) flush();
    }
    JsonNameReleases(const JsonNameReleases&) = delete;
    JsonNameReleases& operator=(const JsonNameReleases&) = delete;

    /// Takes the name's reference over while releases are being gathered on this thread.
    static void take(JsonName& name) noexcept {
        State& held = state;
        // Outside a scope the name is left alone and keeps its reference for its own release.
        if (held.depth == 0 || name.shared == nullptr) return;
        // Emptying the name here prevents the same reference from being given back a second time.
        JsonName::Shared* const shared = std::exchange(name.shared, nullptr);
        // One place per text, chosen by its address; a text found in another's place sends
        // that one's count back first.
        const auto place = static_cast<uint32_t>((reinterpret_cast<uintptr_t>(shared) >> 4) % kHeld);
        // Example: a text at 0x1230 has 0x123 = 291 after the shift, and 291 % 32 puts it in place
        // 3.
        Held& slot = held.held[place];
        if (slot.shared == shared) {
            ++slot.count;
            return;
        }
        if (slot.shared != nullptr) giveBack(slot);
        slot = {shared, 1};
        // One bit per place, so the 32 places fill the mask exactly.
        held.used |= 1u << place;
    }

private:
    static constexpr uint32_t kHeld = 32;

    // A text and the number of its references taken over but not yet subtracted; a null text marks
    // a free place.
    struct Held {
        JsonName::Shared* shared;
        int64_t count;
    };
    /// Plain data, usable at any time in the thread's life.
    struct State {
        Held held[kHeld];
        /// The places holding a text, one bit each.
        uint32_t used = 0;
        int32_t depth = 0;
    };
    // Each thread gathers on its own, so the table needs no locking.
    static thread_local State state;

    static void giveBack(const Held& held) noexcept {
        // fetch_sub returns the count before the subtraction; if that equals what is given back,
        // these were the last references and the text goes. The acquire-release order makes other
        // threads' earlier use of it visible before the delete.
        if (held.shared->references.fetch_sub(held.count, std::memory_order_acq_rel) == held.count) delete held.shared;
    }

    static void flush() noexcept {
        // Clearing the lowest set bit each round visits just the places in use: 0b1010 handles
        // place 1, then place 3.
        for (uint32_t used = state.used; used != 0; used &= used - 1) {
            Held& slot = state.held[std::countr_zero(used)];
            giveBack(slot);
            slot = {};
        }
        state.used = 0;
    }
};

thread_local JsonNameReleases::State JsonNameReleases::state;

}  // namespace detail

JsonValue::~JsonValue() {
    // Read first, because releaseOwnStorage wipes the body that holds the pointer.
    JsonChildren* children = block();
    releaseOwnStorage();
    destroyChildren(children);
}

// Nodes made with new and the shells built by hand in takeOut and finish use the same allocator,
// so a unique_ptr can delete either kind.
void* JsonValue::operator new(std::size_t size) { return detail::json_blocks::allocate(size); }

void JsonValue::operator delete(void* block, std::size_t size) noexcept {
    if (block != nullptr) detail::json_blocks::release(block, size);
}

// Moves a node by its bytes. The target is overwritten without being destroyed, so it must be raw
// memory or hold nothing that needs releasing. The source ends as a bare node without a name,
// which can be destroyed or dropped as plain memory.
void JsonValue::relocate(JsonValue& from, JsonValue* to, uint32_t index) noexcept {
    std::memcpy(static_cast<void*>(to), static_cast<const void*>(&from), sizeof(JsonValue));
    to->index_ = index;
    // The block came along by pointer but still names the old address as its parent.
    if (JsonChildren* children = to->block()) children->parent = to;
    // `from` gives its name, text and children up without releasing them.
    ::new (static_cast<void*>(&from.name)) detail::JsonName();
    from.form_ = static_cast<uint8_t>(Form::bare);
    std::memset(from.body_, 0, sizeof from.body_);
}

// Releases what the node holds and leaves the place empty, ready for adopt to write another node
// over it. The block's size and the neighbours are untouched.
void JsonValue::destroyInPlace(JsonValue& node) noexcept {
    JsonChildren* children = node.block();
    node.releaseOwnStorage();
    node.name.reset();
    destroyChildren(children);
}

void JsonValue::destroyChildren(JsonChildren* top) noexcept {
    if (top == nullptr) return;
    // Releases are applied per chunk and per name, not per node.
    const detail::json_blocks::ReleaseBatch batch;
    const detail::JsonNameReleases names;
    // Depth first without a stack: a block's parent and each node's place lead back up.
    JsonChildren* current = top;
    // For [1,[2],3] the loop stops at index 1, frees the inner block, and climbs back through its
    // parent, whose index_ of 1 makes it resume at 2.
    uint32_t next = 0;
    while (true) {
        JsonChildren* below = nullptr;
        for (; next < current->size; ++next) {
            JsonValue& item = current->items()[next];
            detail::JsonNameReleases::take(item.name);
            // The node goes with its block: only what it holds apart is released.
            switch (item.form()) {
                case Form::container: below = item.load<JsonChildren*>(); break;
                case Form::heapText: freeText(item.load<char*>()); break;
                case Form::wide: {
                    const auto* wide = item.load<detail::JsonWide*>();
                    // Taken out before the delete, after which the wide storage can no longer be
                    // read.
                    below = wide->children;
                    delete wide;
                    break;
                }
                default: break;
            }
            if (below != nullptr) {
                // Set again right before the descent, because the way back up depends on it.
                below->parent = &item;
                break;
            }
        }
        if (below != nullptr) {
            current = below;
            next = 0;
            continue;
        }
        // Read before the block is freed. For the top block it is not followed, so the owner may
        // be gone already.
        JsonValue* up = current->parent;
        freeChildren(current);
        if (current == top) return;
        // The parent node lies in the enclosing block, which is still allocated; its own text or
        // wide storage may be freed, but its index_ remains.
        next = up->index_ + 1;
        current = blockHolding(up, up->index_);
    }
}

// ---------------------------------------------------------------------------------------------
// The tree of a parse

namespace detail {

// Gives the list 64 places, then doubles it. Moving the nodes leaves the blocks beneath them with
// an old parent address, which close and relocate correct when a node leaves the list.
void JsonTreeBuilder::grow() {
    const uint32_t more = capacity == 0 ? 64 : capacity * 2;
    // Nodes move by their bytes; nothing points into the list.
    void* moved = std::realloc(static_cast<void*>(slots), size_t{more} * sizeof(JsonValue));
    // A failed realloc keeps the old list allocated, and slots still points to it.
    if (moved == nullptr) throw std::bad_alloc();
    slots = static_cast<JsonValue*>(moved);
    capacity = more;
}

// Open containers and their finished children share one flat list; each entry in starts is the
// place of a container's first child, so the container is at start - 1. For [1,[2,3]] starts is 1,
// 3. Closing the inner array moves places 3 and 4 into a block and leaves count 3; closing the
// outer moves places 1 and 2 and leaves the root alone.
void JsonTreeBuilder::close() {
    if (starts.empty()) return;
    const uint32_t start = starts.back();
    starts.pop_back();
    JsonValue& container = slots[start - 1];
    const uint32_t children = count - start;
    if (children > 0) {
        JsonChildren* block = newChildren(children);
        // The block takes the nodes over by their bytes; lowering count below makes the old places
        // raw again, so nothing is destroyed twice.
        std::memcpy(static_cast<void*>(block->items()), static_cast<const void*>(slots + start), children * sizeof(JsonValue));
        block->size = children;
        // Only parent links need repair. The index_ a node brings along must already be its place
        // among its siblings.
        for (uint32_t i = 0; i < children; ++i) {
            if (JsonChildren* below = block->items()[i].block()) below->parent = block->items() + i;
        }
        container.setBlock(block);
    }
    count = start;
    // An enclosing container closes later and replaces this, so at the end of a complete document
    // it is the root. After an early stop it is the last container that was closed.
    result = start - 1;
}

void JsonTreeBuilder::add(std::unique_ptr<JsonValue> node, std::optional<JsonName> newName) {
    // An absent newName keeps the name the node already has; a present one replaces it, even with
    // an empty name.
    if (newName) node->name = std::move(*newName);
    // The place is reserved before the node is released from its pointer, so on a null place or an
    // exception the node is still owned and gets destroyed normally.
    JsonValue* slot = place(JsonName(), ValueType::nullValue, JsonValue::Form::bare);
    if (slot == nullptr) return;
    // Saved because relocate copies the shell's bytes over the slot, index_ included.
    const uint32_t index = slot->index_;
    JsonValue* shell = node.release();
    JsonValue::relocate(*shell, slot, index);
    // relocate has emptied the shell, so only its memory goes back and no destructor has to run.
    JsonValue::operator delete(shell, sizeof(JsonValue));
}

void JsonTreeBuilder::open(std::unique_ptr<JsonValue> container) {
    JsonValue* slot = place(JsonName(), container->type(), JsonValue::Form::container);
    if (slot == nullptr) return;
    const uint32_t index = slot->index_;
    JsonValue* shell = container.release();
    JsonValue::relocate(*shell, slot, index);
    JsonValue::operator delete(shell, sizeof(JsonValue));
    // Pushed after the container took its place, so count is where its first child will go and
    // close finds the container one before it.
    starts.push_back(count);
}

// Moves the result into a node of its own before clearing, which leaves an empty slot behind and
// keeps clear from releasing the returned tree. Without a result the answer is null.
std::unique_ptr<JsonValue> JsonTreeBuilder::finish() {
    std::unique_ptr<JsonValue> root;
    if (result >= 0) {
        void* shell = JsonValue::operator new(sizeof(JsonValue));
        JsonValue::relocate(slots[result], static_cast<JsonValue*>(shell), JsonValue::kStandingAlone);
        root.reset(static_cast<JsonValue*>(shell));
    }
    clear();
    return root;
}

// Releases the nodes still listed and resets the state for another document. The list's memory is
// kept.
void JsonTreeBuilder::clear() noexcept {
    if (count > 0) {
        const json_blocks::ReleaseBatch batch;
        for (uint32_t i = 0; i < count; ++i) {
            // The children of open containers are still in the list: no block holds them yet.
            JsonValue& node = slots[i];
            JsonChildren* children = node.block();
            node.releaseOwnStorage();
            node.name.~JsonName();
            JsonValue::destroyChildren(children);
        }
    }
    count = 0;
    starts.clear();
    result = -1;
}

}  // namespace detail

// ---------------------------------------------------------------------------------------------
// Navigation

JsonValue* JsonValue::get(int32_t index) { return const_cast<JsonValue*>(std::as_const(*this).get(index)); }

// A negative index means the first child, one past the end gives null. With three children,
// get(-5) is child 0 and get(3) is null; without children the answer is null for any index.
const JsonValue* JsonValue::get(int32_t index) const {
    const JsonChildren* children = block();
    if (children == nullptr || children->size == 0) return nullptr;
    if (index < 0) index = 0;
    return static_cast<uint32_t>(index) < children->size ? children->items() + index : nullptr;
}

// Scans from the front, so among names that differ only in case, or not at all, the first one
// wins.
const JsonValue* JsonValue::findIgnoringCase(std::string_view wanted) const {
    for (const JsonValue& item : *this) {
        if (item.name && equalsIgnoreCase(*item.name, wanted)) return &item;
    }
    return nullptr;
}

JsonValue* JsonValue::get(std::string_view wanted) { return const_cast<JsonValue*>(findIgnoringCase(wanted)); }
const JsonValue* JsonValue::get(std::string_view wanted) const { return findIgnoringCase(wanted); }

// Follows the rule of get, so a negative index fails only when there are no children.
const JsonValue& JsonValue::require(int32_t index) const {
    const JsonValue* found = get(index);
    if (found == nullptr) throwIllegalArgumentException("Child not found with index: " + std::to_string(index));
    return *found;
}
JsonValue& JsonValue::require(int32_t index) { return const_cast<JsonValue&>(std::as_const(*this).require(index)); }

const JsonValue& JsonValue::require(std::string_view wanted) const {
    const JsonValue* found = get(wanted);
    if (found == nullptr) throwIllegalArgumentException("Child not found with name: " + std::string(wanted));
    return *found;
}
JsonValue& JsonValue::require(std::string_view wanted) {
    return const_cast<JsonValue&>(std::as_const(*this).require(wanted));
}

std::unique_ptr<JsonValue> JsonValue::remove(int32_t index) {
    JsonValue* found = get(index);
    // Uses the index of the node found, because the one passed in may be negative and mean the
    // first child.
    return found != nullptr ? takeOut(found->index_) : nullptr;
}

std::unique_ptr<JsonValue> JsonValue::remove(std::string_view wanted) {
    JsonValue* found = get(wanted);
    return found != nullptr ? takeOut(found->index_) : nullptr;
}

std::unique_ptr<JsonValue> JsonValue::remove() {
    JsonValue* owner = parent();
    if (owner == nullptr) throwIllegalStateException();
    // The siblings after this node move down over it, so afterwards this address no longer holds
    // the node; callers go on with the returned one.
    return owner->takeOut(index_);
}

// Moves the child into a node of its own and closes the gap. Removing index 1 of a, b, c, d moves
// c and d down by one and renumbers them 1 and 2. The block keeps its capacity, and references to
// later siblings are no longer valid.
std::unique_ptr<JsonValue> JsonValue::takeOut(uint32_t index) {
    JsonChildren& children = *block();
    JsonValue* items = children.items();
    // The allocation may throw, so it comes before any change to the list.
    void* shell = operator new(sizeof(JsonValue));
    relocate(items[index], static_cast<JsonValue*>(shell), kStandingAlone);
    std::unique_ptr<JsonValue> removed(static_cast<JsonValue*>(shell));
    const uint32_t later = children.size - index - 1;
    std::memmove(static_cast<void*>(items + index), static_cast<const void*>(items + index + 1), later * sizeof(JsonValue));
    --children.size;
    for (uint32_t i = index; i < children.size; ++i) {
        items[i].index_ = i;
        // The node's address changed, so the block beneath it needs the new one.
        if (JsonChildren* below = items[i].block()) below->parent = items + i;
    }
    return removed;
}

// Takes one node out and slides those between the two places by one: from 0 to 2 turns a, b, c
// into b, c, a.
void JsonValue::moveWithin(JsonChildren& children, uint32_t from, uint32_t to) noexcept {
    if (from == to) return;
    JsonValue* items = children.items();
    // Plain bytes, so no constructor or destructor touches the node while it is held aside.
    alignas(JsonValue) unsigned char moving[sizeof(JsonValue)];
    std::memcpy(moving, static_cast<const void*>(items + from), sizeof(JsonValue));
    if (from < to) {
        std::memmove(static_cast<void*>(items + from), static_cast<const void*>(items + from + 1), (to - from) * sizeof(JsonValue));
    } else {
        std::memmove(static_cast<void*>(items + to + 1), static_cast<const void*>(items + to), (from - to) * sizeof(JsonValue));
    }
    std::memcpy(static_cast<void*>(items + to), moving, sizeof(JsonValue));
    // Nodes outside the two places did not move and keep their index and links.
    for (uint32_t i = std::min(from, to), last = std::max(from, to); i <= last; ++i) {
        items[i].index_ = i;
        if (JsonChildren* below = items[i].block()) below->parent = items + i;
    }
}

// Returns the block both nodes share, or throws. The null case has to be handled by the caller,
// since other is dereferenced.
JsonChildren& JsonValue::siblingBlock(const JsonValue* other, const char* message) const {
    if (index_ == kStandingAlone || other == this || other->index_ == kStandingAlone) throwIllegalArgumentException(message);
    JsonChildren* children = blockHolding(const_cast<JsonValue*>(this), index_);
    // An equal index is not enough, as a node under another parent may have the same one; the
    // address decides.
    if (other->index_ >= children->size || other != children->items() + other->index_) throwIllegalArgumentException(message);
    return *children;
}

JsonValue& JsonValue::setNext(JsonValue* next) {
    // Without a next node this one becomes the last child. A node standing alone has no list and
    // stays as it is.
    if (next == nullptr) {
        if (index_ == kStandingAlone) return *this;
        JsonChildren* children = blockHolding(this, index_);
        const uint32_t last = children->size - 1;
        moveWithin(*children, index_, last);
        return children->items()[last];
    }
    // In a, b, c, d, b.setNext(d) has self 1 and other 3: d moves to 2 and gives a, b, d, c. With
    // c.setNext(a), self is 2 and other 0: a moves to 2 and gives b, c, a, d.
    JsonChildren& children = siblingBlock(next, "next is not a sibling of this node.");
    const uint32_t self = index_, other = next->index_;
    // Moving `next` from before this node lets this node move up one place.
    const uint32_t to = other > self ? self + 1 : self;
    moveWithin(children, other, to);
    // The move can put another node at this address, so callers must continue with the returned
    // reference.
    return children.items()[other > self ? self : self - 1];
}

JsonValue& JsonValue::setPrev(JsonValue* prev) {
    // Without a previous node this one becomes the first child.
    if (prev == nullptr) {
        if (index_ == kStandingAlone) return *this;
        JsonChildren* children = blockHolding(this, index_);
        moveWithin(*children, index_, 0);
        return children->items()[0];
    }
    // In a, b, c, d, b.setPrev(d) moves d to place 1 and gives a, d, b, c with this node at 2.
    // d.setPrev(a) moves a to place 2 and gives b, c, a, d with this node still at 3.
    JsonChildren& children = siblingBlock(prev, "prev is not a sibling of this node.");
    const uint32_t self = index_, other = prev->index_;
    // Moving `prev` from after this node pushes this node down one place.
    const uint32_t to = other < self ? self - 1 : self;
    moveWithin(children, other, to);
    return children.items()[other < self ? self : self + 1];
}

JsonValue* JsonValue::getChild(std::string_view wanted) {
    JsonValue* found = get(wanted);
    // Null has two meanings here: no child of that name, or one without children of its own.
    return found != nullptr ? found->child() : nullptr;
}

const JsonValue* JsonValue::getChild(std::string_view wanted) const {
    const JsonValue* found = get(wanted);
    return found != nullptr ? found->child() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Scalar conversions

std::optional<std::string> JsonValue::asString() const {
    // A number read from text returns that text, so 1.50 stays 1.50; without one the text is made
    // from the value. A node turned into a string by setType may have no text and gives nullopt,
    // as null does. Containers throw.
    NumberText room;
    const std::optional<std::string_view> kept = text(room);
    switch (type_) {
        case ValueType::stringValue: return kept ? std::optional<std::string>(*kept) : std::nullopt;
        case ValueType::doubleValue: return kept ? std::string(*kept) : doubleToString(storedNumber());
        case ValueType::longValue: return kept ? std::string(*kept) : std::to_string(storedWhole());
        case ValueType::booleanValue: return std::string(storedWhole() != 0 ? "true" : "false");
        case ValueType::nullValue: return std::nullopt;
        default: throwCannotConvert("string", type_);
    }
}

float JsonValue::asFloat() const {
    NumberText room;
    switch (type_) {
        // Parsed as a float directly, which avoids rounding twice by way of double.
        case ValueType::stringValue: return textToFloat(text(room));
        case ValueType::doubleValue: return static_cast<float>(storedNumber());
        case ValueType::longValue: return static_cast<float>(storedWhole());
        case ValueType::booleanValue: return storedWhole() != 0 ? 1.0f : 0.0f;
        default: throwCannotConvert("float", type_);
    }
}

double JsonValue::asDouble() const {
    NumberText room;
    switch (type_) {
        case ValueType::stringValue: return textToDouble(text(room));
        case ValueType::doubleValue: return storedNumber();
        case ValueType::longValue: return static_cast<double>(storedWhole());
        case ValueType::booleanValue: return storedWhole() != 0 ? 1.0 : 0.0;
        default: throwCannotConvert("double", type_);
    }
}

int64_t JsonValue::asLong() const {
    NumberText room;
    switch (type_) {
        case ValueType::stringValue: return textToLong(text(room));
        case ValueType::doubleValue: return d2l(storedNumber());
        case ValueType::longValue: return storedWhole();
        case ValueType::booleanValue: return storedWhole() != 0 ? 1 : 0;
        default: throwCannotConvert("long", type_);
    }
}

// Strings and numbers differ on overflow: a string beyond the int range throws, while a long keeps
// its low 32 bits, so 4294967297 gives 1.
int32_t JsonValue::asInt() const {
    NumberText room;
    switch (type_) {
        case ValueType::stringValue: return static_cast<int32_t>(textToRange(text(room), INT32_MIN, INT32_MAX));
        case ValueType::doubleValue: return d2i(storedNumber());
        case ValueType::longValue: return static_cast<int32_t>(storedWhole());
        case ValueType::booleanValue: return storedWhole() != 0 ? 1 : 0;
        default: throwCannotConvert("int", type_);
    }
}

bool JsonValue::asBoolean() const {
    NumberText room;
    switch (type_) {
        case ValueType::stringValue: {
            const std::optional<std::string_view> kept = text(room);
            // Any other text is false, "1" and "yes" included.
            return kept && equalsIgnoreCase(*kept, "true");
        }
        // Both comparisons fail for NaN, which is therefore false like zero.
        case ValueType::doubleValue: return storedNumber() > 0 || storedNumber() < 0;
        case ValueType::longValue: return storedWhole() != 0;
        case ValueType::booleanValue: return storedWhole() != 0;
        default: throwCannotConvert("boolean", type_);
    }
}

// The string "300" throws, while the long 300 keeps its low eight bits and gives 44.
int8_t JsonValue::asByte() const {
    NumberText room;
    switch (type_) {
        case ValueType::stringValue: return static_cast<int8_t>(textToRange(text(room), INT8_MIN, INT8_MAX));
        case ValueType::doubleValue: return static_cast<int8_t>(d2i(storedNumber()));
        case ValueType::longValue: return static_cast<int8_t>(storedWhole());
        case ValueType::booleanValue: return storedWhole() != 0 ? 1 : 0;
        default: throwCannotConvert("byte", type_);
    }
}

// A string outside the short range throws; the long 70000 keeps its low 16 bits and gives 4464.
int16_t JsonValue::asShort() const {
    NumberText room;
    switch (type_) {
        case ValueType::stringValue: return static_cast<int16_t>(textToRange(text(room), INT16_MIN, INT16_MAX));
        case ValueType::doubleValue: return static_cast<int16_t>(d2i(storedNumber()));
        case ValueType::longValue: return static_cast<int16_t>(storedWhole());
        case ValueType::booleanValue: return storedWhole() != 0 ? 1 : 0;
        default: throwCannotConvert("short", type_);
    }
}

// A string gives its first UTF-16 unit and a number is taken as the code itself: "7" gives the
// digit character, the long 7 gives U+0007. An empty or absent text gives 0.
char16_t JsonValue::asChar() const {
    NumberText room;
    switch (type_) {
        case ValueType::stringValue: return text(room) ? firstUnit(*text(room)) : char16_t(0);
        case ValueType::doubleValue: return static_cast<char16_t>(d2i(storedNumber()));
        case ValueType::longValue: return static_cast<char16_t>(storedWhole());
        case ValueType::booleanValue: return storedWhole() != 0 ? 1 : 0;
        default: throwCannotConvert("char", type_);
    }
}

// ---------------------------------------------------------------------------------------------
// Array conversions

namespace {

template <typename T, typename Convert>
std::vector<T> convertChildren(const JsonValue& array, Convert convert) {
    // Objects are refused although they have children too.
    if (array.type() != ValueType::array) {
        throwIllegalStateException("Value is not an array: " + kindName(array.type()));
    }
    std::vector<T> result;
    result.reserve(static_cast<size_t>(array.size()));
    // The first child that cannot be converted throws, and the values gathered so far are dropped.
    for (const JsonValue& item : array) result.push_back(convert(item));
    return result;
}

}  // namespace

// Null elements become nullopt here, while the numeric and boolean arrays below throw on them
// because those conversions have no case for null.
std::vector<std::optional<std::string>> JsonValue::asStringArray() const {
    return convertChildren<std::optional<std::string>>(*this, [](const JsonValue& v) { return v.asString(); });
}
std::vector<float> JsonValue::asFloatArray() const {
    return convertChildren<float>(*this, [](const JsonValue& v) { return v.asFloat(); });
}
std::vector<double> JsonValue::asDoubleArray() const {
    return convertChildren<double>(*this, [](const JsonValue& v) { return v.asDouble(); });
}
std::vector<int64_t> JsonValue::asLongArray() const {
    return convertChildren<int64_t>(*this, [](const JsonValue& v) { return v.asLong(); });
}
std::vector<int32_t> JsonValue::asIntArray() const {
    return convertChildren<int32_t>(*this, [](const JsonValue& v) { return v.asInt(); });
}
std::vector<bool> JsonValue::asBooleanArray() const {
    return convertChildren<bool>(*this, [](const JsonValue& v) { return v.asBoolean(); });
}
std::vector<int8_t> JsonValue::asByteArray() const {
    return convertChildren<int8_t>(*this, [](const JsonValue& v) { return v.asByte(); });
}
std::vector<int16_t> JsonValue::asShortArray() const {
    return convertChildren<int16_t>(*this, [](const JsonValue& v) { return v.asShort(); });
}
std::vector<char16_t> JsonValue::asCharArray() const {
    return convertChildren<char16_t>(*this, [](const JsonValue& v) { return v.asChar(); });
}

// ---------------------------------------------------------------------------------------------
// Typed getters

namespace {

template <typename T, typename Convert>
T withDefault(const JsonValue& container, std::string_view name, T defaultValue, Convert convert) {
    const JsonValue* found = container.get(name);
    // The default stands in for a missing, null or container child. A string that does not parse
    // still throws: getInt on "abc" does not fall back.
    if (found == nullptr || !found->isValue() || found->isNull()) return defaultValue;
    return convert(*found);
}

// Checks only that the child exists; whether its type fits is left to the conversion that follows.
const JsonValue& named(const JsonValue& container, std::string_view name) {
    const JsonValue* found = container.get(name);
    if (found == nullptr) throwIllegalArgumentException("Named value not found: " + std::string(name));
    return *found;
}

// Goes through get, so a negative index reads the first child. The message gives the container's
// name, not the index.
const JsonValue& indexed(const JsonValue& container, int32_t index) {
    const JsonValue* found = container.get(index);
    if (found == nullptr) {
        throwIllegalArgumentException("Indexed value not found: " + container.name.value_or("null"));
    }
    return *found;
}

}  // namespace

std::string JsonValue::getString(std::string_view n, std::string_view defaultValue) const {
    const JsonValue* found = get(n);
    if (found == nullptr || !found->isValue() || found->isNull()) return std::string(defaultValue);
    std::optional<std::string> text = found->asString();
    // Covers a child of string type that has no text.
    return text ? std::move(*text) : std::string(defaultValue);
}
float JsonValue::getFloat(std::string_view n, float d) const {
    return withDefault(*this, n, d, [](const JsonValue& v) { return v.asFloat(); });
}
double JsonValue::getDouble(std::string_view n, double d) const {
    return withDefault(*this, n, d, [](const JsonValue& v) { return v.asDouble(); });
}
int64_t JsonValue::getLong(std::string_view n, int64_t d) const {
    return withDefault(*this, n, d, [](const JsonValue& v) { return v.asLong(); });
}
int32_t JsonValue::getInt(std::string_view n, int32_t d) const {
    return withDefault(*this, n, d, [](const JsonValue& v) { return v.asInt(); });
}
bool JsonValue::getBoolean(std::string_view n, bool d) const {
    return withDefault(*this, n, d, [](const JsonValue& v) { return v.asBoolean(); });
}
int8_t JsonValue::getByte(std::string_view n, int8_t d) const {
    return withDefault(*this, n, d, [](const JsonValue& v) { return v.asByte(); });
}
int16_t JsonValue::getShort(std::string_view n, int16_t d) const {
    return withDefault(*this, n, d, [](const JsonValue& v) { return v.asShort(); });
}
char16_t JsonValue::getChar(std::string_view n, char16_t d) const {
    return withDefault(*this, n, d, [](const JsonValue& v) { return v.asChar(); });
}

// For a child that is null this returns nullopt, while the numeric and boolean getters without a
// default throw.
std::optional<std::string> JsonValue::getString(std::string_view n) const { return named(*this, n).asString(); }
float JsonValue::getFloat(std::string_view n) const { return named(*this, n).asFloat(); }
double JsonValue::getDouble(std::string_view n) const { return named(*this, n).asDouble(); }
int64_t JsonValue::getLong(std::string_view n) const { return named(*this, n).asLong(); }
int32_t JsonValue::getInt(std::string_view n) const { return named(*this, n).asInt(); }
bool JsonValue::getBoolean(std::string_view n) const { return named(*this, n).asBoolean(); }
int8_t JsonValue::getByte(std::string_view n) const { return named(*this, n).asByte(); }
int16_t JsonValue::getShort(std::string_view n) const { return named(*this, n).asShort(); }
char16_t JsonValue::getChar(std::string_view n) const { return named(*this, n).asChar(); }

std::optional<std::string> JsonValue::getString(int32_t i) const { return indexed(*this, i).asString(); }
float JsonValue::getFloat(int32_t i) const { return indexed(*this, i).asFloat(); }
double JsonValue::getDouble(int32_t i) const { return indexed(*this, i).asDouble(); }
int64_t JsonValue::getLong(int32_t i) const { return indexed(*this, i).asLong(); }
int32_t JsonValue::getInt(int32_t i) const { return indexed(*this, i).asInt(); }
bool JsonValue::getBoolean(int32_t i) const { return indexed(*this, i).asBoolean(); }
int8_t JsonValue::getByte(int32_t i) const { return indexed(*this, i).asByte(); }
int16_t JsonValue::getShort(int32_t i) const { return indexed(*this, i).asShort(); }
char16_t JsonValue::getChar(int32_t i) const { return indexed(*this, i).asChar(); }

// ---------------------------------------------------------------------------------------------
// Modification

detail::JsonChildren& JsonValue::reserve(uint32_t count) {
    // Makes room for count children and returns the block. Growing moves the children to another
    // block, so earlier references to them are lost; size is not raised here.
    JsonChildren* children = block();
    if (children != nullptr && children->capacity >= count) return *children;
    // Starts with at least 4 places and then at least doubles, so adding children one at a time
    // does not move the list each time.
    const uint32_t grown = children != nullptr ? std::max(count, children->capacity * 2) : std::max<uint32_t>(count, 4);
    JsonChildren* fresh = newChildren(grown);
    if (children != nullptr) {
        std::memcpy(static_cast<void*>(fresh->items()), static_cast<const void*>(children->items()),
                    children->size * sizeof(JsonValue));
        fresh->size = children->size;
        for (uint32_t i = 0; i < fresh->size; ++i) {
            if (JsonChildren* below = fresh->items()[i].block()) below->parent = fresh->items() + i;
        }
        // The nodes now live in the new block, so the old one goes as plain memory without
        // destroying them.
        freeChildren(children);
    }
    // On a scalar this also switches the node to wide storage, which has a place for children
    // beside the value.
    setBlock(fresh);
    return *fresh;
}

// Writes the node into a place that is raw or was emptied by destroyInPlace, and frees the shell.
// Size is left to the caller, because replacing a child must not raise it.
JsonValue& JsonValue::adopt(detail::JsonChildren& children, uint32_t index, std::unique_ptr<JsonValue> value) {
    JsonValue* shell = value.release();
    JsonValue& placed = children.items()[index];
    relocate(*shell, &placed, index);
    operator delete(shell, sizeof(JsonValue));
    return placed;
}

JsonValue& JsonValue::setChild(std::string childName, std::unique_ptr<JsonValue> value) {
    value->name = std::move(childName);
    return setChild(std::move(value));
}

JsonValue& JsonValue::setChild(std::unique_ptr<JsonValue> value) {
    // Checked before anything is changed, so a refused value leaves the children as they were.
    if (!value->name) throwIllegalStateException("An object child requires a name: " + value->toString());
    if (JsonChildren* children = block()) {
        for (uint32_t i = 0; i < children->size; ++i) {
            JsonValue& current = children->items()[i];
            // Names must match exactly here, unlike in get. With a child "Name", setting "name"
            // appends a second child, and get("name") still finds the first.
            if (!current.name || *current.name != *value->name) continue;
            // The new node takes over the old one's position. If the name occurs more than once,
            // only the first is replaced.
            destroyInPlace(current);
            return adopt(*children, i, std::move(value));
        }
    }
    // Reserved before the value is handed over, and size is raised after it is in place, so a
    // failed allocation leaves the list as it was.
    JsonChildren& children = reserve(static_cast<uint32_t>(size()) + 1);
    JsonValue& placed = adopt(children, children.size, std::move(value));
    ++children.size;
    return placed;
}

JsonValue& JsonValue::addChild(std::string childName, std::unique_ptr<JsonValue> value) {
    value->name = std::move(childName);
    return addChild(std::move(value));
}

// Appends without looking for an equal name, so duplicates can arise. Only an object insists on a
// name.
JsonValue& JsonValue::addChild(std::unique_ptr<JsonValue> value) {
    if (type_ == ValueType::object && !value->name) {
        throwIllegalStateException("An object child requires a name: " + value->toString());
    }
    // size() is an int32_t, so the limit is tested before one is added.
    if (size() == INT32_MAX) throwIllegalStateException("A container holds at most 2147483647 children.");
    JsonChildren& children = reserve(static_cast<uint32_t>(size()) + 1);
    JsonValue& placed = adopt(children, children.size, std::move(value));
    ++children.size;
    return placed;
}

// Changes the type and carries the fields over without converting them. The string "5" turned into
// a long has the whole number 0, so asLong gives 0 while asString still gives 5.
void JsonValue::setType(ValueType type) {
    if (type == type_) return;
    Storage storage = takeStorage();
    type_ = type;
    putStorage(std::move(storage));
}

// Numbers and children from before stay in the node; if there are any, the string is held in wide
// storage.
void JsonValue::set(std::string value) {
    Storage storage = takeStorage();
    storage.text = std::move(value);
    type_ = ValueType::stringValue;
    putStorage(std::move(storage));
}

void JsonValue::set(const char* value) {
    // Kept apart because a std::string must not be built from a null pointer.
    if (value == nullptr) set(std::optional<std::string>());
    else set(std::string(value));
}

void JsonValue::set(std::optional<std::string> value) {
    Storage storage = takeStorage();
    type_ = value ? ValueType::stringValue : ValueType::nullValue;
    storage.text = std::move(value);
    putStorage(std::move(storage));
}

void JsonValue::set(double value, std::optional<std::string> text) {
    Storage storage = takeStorage();
    storage.number = value;
    // Set together with the number, so a plain double passes the check in putStorage and stays
    // compact.
    storage.whole = d2l(value);
    storage.text = std::move(text);
    type_ = ValueType::doubleValue;
    putStorage(std::move(storage));
}

void JsonValue::set(int64_t value, std::optional<std::string> text) {
    Storage storage = takeStorage();
    storage.whole = value;
    // Converted the same way putStorage compares it, which keeps a plain long compact.
    storage.number = static_cast<double>(value);
    storage.text = std::move(text);
    type_ = ValueType::longValue;
    putStorage(std::move(storage));
}

// Leaves the number and text of an earlier value in place, so a node that held 2.5 becomes wide,
// while a fresh one stays bare.
void JsonValue::set(bool value) {
    Storage storage = takeStorage();
    storage.whole = value ? 1 : 0;
    type_ = ValueType::booleanValue;
    putStorage(std::move(storage));
}

// ---------------------------------------------------------------------------------------------
// Text output

namespace {

using OutputType = JsonWriter::OutputType;

// With buffer the printer may take back a line that grew too wide; with sink it decides from the
// children's kinds and number before writing and does not go back.
enum class Layout { buffer, sink };

/// UTF-16 code units of a UTF-8 text: one per sequence, two for a sequence beyond U+FFFF.
int64_t countUnits(std::string_view text) {
    int64_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes add nothing, lead bytes one, and a four-byte lead one more: the two
        // bytes of é count 1, the four bytes of U+1F600 count 2.
        if ((byte & 0xC0) != 0x80) ++units;
        if (byte >= 0xF0) ++units;
    }
    return units;
}

/// Non-finite numbers are not JSON: the json dialect writes them as null, as the writer does.
void appendDouble(std::string& out, double value, OutputType type) {
    if (!std::isfinite(value) && type == OutputType::json) out += "null";
    else detail::appendShortestText(out, value);
}

}  // namespace

/// What the printers read of a node: its text and numbers as stored, without the copies and
/// checks of the conversions.
struct detail::JsonValueText {
    // Meant for string nodes. The text of a number may be written into the local buffer, and the
    // returned view would then outlive it.
    static std::optional<std::string_view> text(const JsonValue& value) {
        JsonValue::NumberText unused;
        return value.text(unused);  // a string's text is never made from a number
    }
    static double doubleOf(const JsonValue& value) { return value.storedNumber(); }
    static int64_t longOf(const JsonValue& value) { return value.storedWhole(); }
};

namespace {

void appendScalar(std::string& out, const JsonValue& value, OutputType type) {
    using Stored = detail::JsonValueText;
    switch (value.type()) {
        case ValueType::stringValue: {
            const std::optional<std::string_view> text = Stored::text(value);
            if (text) appendQuotedValue(out, type, *text);
            else out += "null";
            return;
        }
        case ValueType::doubleValue: {
            // A whole double prints through its long (so -0.0 prints 0.0); NaN keeps its name
            // instead of turning into 0.0, so it reads back as NaN.
            const double d = Stored::doubleOf(value);
            const auto l = static_cast<double>(Stored::longOf(value));
            appendDouble(out, std::isnan(d) || d > l || d < l ? d : l, type);
            return;
        }
        case ValueType::longValue: {
            char digits[24];
            out.append(digits, std::to_chars(digits, digits + sizeof digits, Stored::longOf(value)).ptr);
            return;
        }
        case ValueType::booleanValue: out += value.asBoolean() ? "true" : "false"; return;
        case ValueType::nullValue: out += "null"; return;
        // Containers end here; callers pass values only.
        default: throw SerializationException("Unknown object type: " + std::to_string(ordinal(value.type())));
    }
}

/// The compact text of a container. Most pieces are a few bytes long: they gather in a small
/// stage that goes into the string a few kilobytes at a time. Containers open are kept on an
/// explicit stack, so no nesting depth can exhaust the call stack.
class CompactPrinter {
public:
    CompactPrinter(std::string& out, OutputType type) : out(out), type(type) {}

    // The root has to be a container, as it goes straight to openContainer. An empty one pushes no
    // frame, and the loop is skipped.
    void print(const JsonValue& root) {
        std::vector<Frame> frames;
        openContainer(root, frames);
        while (!frames.empty()) {
            Frame& frame = frames.back();
            if (frame.next == frame.end) {
                put(frame.object ? '}' : ']');
                frames.pop_back();
                continue;
            }
            // The frame steps on before the child is opened, so it is ready for the next sibling
            // when that child's own frame is gone.
            const JsonValue& item = *frame.next++;
            if (&item != frame.first) put(',');
            if (frame.object) name(item);
            if (item.isValue()) scalar(item);
            else openContainer(item, frames);  // may move `frame`: not used after this
        }
        // The last bytes are still in the stage and would be missing without this.
        flush();
    }

private:
    struct Frame {
        // Remembered so that a comma goes before each child except this one.
        const JsonValue* first;
        const JsonValue* next;
        const JsonValue* end;
        bool object;
    };
    /// A name's text and whether it goes into quotes as it is.
    struct KnownName {
        // The address of the text, not its content, identifies a name; null marks an unused place.
        const char* text = nullptr;
        bool plain = false;
    };
    static constexpr size_t kStage = 4096;
    /// Longer pieces go to the string directly.
    static constexpr size_t kLongPiece = 1024;
    static constexpr size_t kKnownNames = 64;

    // Returns a place with at least the given number of free bytes. A request must not exceed
    // kStage, since an empty stage offers no more.
    char* room(size_t bytes) {
        if (static_cast<size_t>(stage + kStage - at) < bytes) flush();
        return at;
    }
    void flush() {
        // Has to run before anything is appended to the string directly, or the staged bytes would
        // end up behind it.
        out.append(stage, static_cast<size_t>(at - stage));
        at = stage;
    }
    void put(char c) {
        *room(1) = c;
        ++at;
    }
    void put(std::string_view text) {
        if (text.size() > kLongPiece) {
            flush();
            out.append(text);
            return;
        }
        std::memcpy(room(text.size()), text.data(), text.size());
        at += text.size();
    }
    void quoted(std::string_view text) {
        put('"');
        put(text);
        put('"');
    }

    void openContainer(const JsonValue& node, std::vector<Frame>& frames) {
        const bool object = node.isObject();
        // Empty containers are written whole and need no frame.
        if (node.child() == nullptr) {
            put(object ? std::string_view("{}") : std::string_view("[]"));
            return;
        }
        put(object ? '{' : '[');
        frames.push_back(Frame{node.begin(), node.begin(), node.end(), object});
    }

    void name(const JsonValue& item) {
        // A child without a name is written with an empty one.
        const std::string_view text = item.name ? std::string_view(*item.name) : std::string_view();
        if (type != OutputType::json) {
            flush();
            appendQuotedName(out, type, text);
            put(':');
            return;
        }
        // Documents repeat a few names: whether one needs escapes is found once per print.
        KnownName& known = knownNames[(reinterpret_cast<uintptr_t>(text.data()) >> 3) % kKnownNames];
        // The null test keeps a name without text from matching an unused place, whose plain flag
        // says nothing about it.
        if (known.text != text.data() || text.data() == nullptr) {
            known.text = text.data();
            known.plain = detail::plainLength(text) == text.size();
        }
        if (known.plain) {
            quoted(text);
        } else {
            flush();
            appendQuotedName(out, type, text);
        }
        put(':');
    }

    void scalar(const JsonValue& value) {
        using Stored = detail::JsonValueText;
        switch (value.type()) {
            case ValueType::stringValue: {
                const std::optional<std::string_view> text = Stored::text(value);
                if (!text) {
                    put("null");
                } else if (type == OutputType::json && detail::plainLength(*text) == text->size()) {
                    quoted(*text);
                } else {
                    // The quoting function appends to the string itself, so the stage is emptied
                    // first to keep the order.
                    flush();
                    appendQuotedValue(out, type, *text);
                }
                return;
            }
            case ValueType::doubleValue: {
                // As appendScalar does.
                const double d = Stored::doubleOf(value);
                const auto l = static_cast<double>(Stored::longOf(value));
                const double shown = std::isnan(d) || d > l || d < l ? d : l;
                // The number is written straight into the stage. The right side of += is evaluated
                // first, so if room flushes and resets at, the length is added to the new
                // position.
                if (!std::isfinite(shown) && type == OutputType::json) put("null");
                else at += detail::writeShortestText(room(detail::kShortestTextCapacity), shown);
                return;
            }
            case ValueType::longValue: {
                // 24 bytes are enough for the longest long, which takes 20 characters with its
                // sign.
                char* digits = room(24);
                at = std::to_chars(digits, digits + 24, Stored::longOf(value)).ptr;
                return;
            }
            case ValueType::booleanValue: put(value.asBoolean() ? std::string_view("true") : std::string_view("false")); return;
            case ValueType::nullValue: put("null"); return;
            default: throw SerializationException("Unknown object type: " + std::to_string(ordinal(value.type())));
        }
    }

    std::string& out;
    OutputType type;
    char stage[kStage];
    char* at = stage;
    KnownName knownNames[kKnownNames];
};

/// Writes a tree with an explicit stack of open containers, so no nesting depth can exhaust the
/// call stack.
class Printer {
public:
    Printer(std::string& out, Layout layout, OutputType type, int32_t columns, bool wrapNumericArrays)
        : out(out), layout(layout), type(type), columns(columns), wrapNumericArrays(wrapNumericArrays) {}

    void print(const JsonValue& root) {
        open(root, 0);
        while (!frames.empty()) {
            Frame& frame = frames.back();
            // Set once a child has been written together with everything in it, since its own
            // frames are gone when this frame is on top again.
            if (frame.childDone) {
                frame.childDone = false;
                // The container starts over with its first child, so current must not step on.
                if (afterChild(frame)) continue;
                ++frame.current;
            }
            if (frame.current == frame.end) {
                close(frame);
                frames.pop_back();
                continue;
            }
            beforeChild(frame);
            // Set before open, which may push a frame and move this one in memory.
            frame.childDone = true;
            const JsonValue& item = *frame.current;
            const int32_t level = frame.level + 1;
            open(item, level);  // may push a frame: `frame` is not used after this
        }
    }

private:
    struct Frame {
        const JsonValue* node;
        const JsonValue* current;
        const JsonValue* end;
        // Where the opening bracket stands in the output; a restart cuts back to here.
        size_t start;
        // The output up to here is included in units already.
        size_t counted;
        int64_t units;
        int32_t level;
        bool multiLine;
        // Whether the container may be started over on several lines when it gets too wide.
        bool mayWrap;
        bool childDone;
    };

    void open(const JsonValue& node, int32_t level) {
        if (node.isValue()) {
            // A scalar pushes no frame, so as the root it is the whole output.
            appendScalar(out, node, type);
            return;
        }
        const bool object = node.isObject();
        if (node.child() == nullptr) {
            out += object ? "{}" : "[]";
            return;
        }
        bool flat = true;
        bool numeric = true;
        int32_t count = 0;
        for (const JsonValue& item : node) {
            flat = flat && !item.isObject() && !item.isArray();
            numeric = numeric && item.isNumber();
            ++count;
        }
        bool multiLine = false;
        bool mayWrap = false;
        if (layout == Layout::buffer) {
            // A container with containers inside takes several lines from the start; a flat one
            // begins on a single line. Arrays of numbers stay there whatever their width unless
            // wrapNumericArrays is set.
            multiLine = !flat;
            mayWrap = object || wrapNumericArrays || !numeric;
        } else if (layout == Layout::sink) {
            // Decided by shape alone: nested containers or an object of more than six members take
            // several lines, a flat array one.
            multiLine = !flat || (object && count > 6);
        }
        frames.push_back(Frame{&node, node.begin(), node.end(), out.size(), out.size(), 0, level, multiLine, mayWrap, false});
        writeOpening(frames.back());
    }

    void writeOpening(const Frame& frame) {
        out += frame.node->isObject() ? '{' : '[';
        out += frame.multiLine ? '\n' : ' ';
    }

    void beforeChild(const Frame& frame) {
        // The root has level 0, so its children are not indented; those of a container at level 1
        // get one tab.
        if (frame.multiLine) out.append(static_cast<size_t>(frame.level), '\t');
        if (!frame.node->isObject()) return;
        appendQuotedName(out, type, frame.current->name ? std::string_view(*frame.current->name) : std::string_view());
        out += ": ";
    }

    /// Separator after a child; true when the container restarts on several lines.
    bool afterChild(Frame& frame) {
        const bool last = frame.current + 1 == frame.end;
        // In the minimal dialect a line break separates children by itself, so the comma is left
        // out.
        if (!last && !(frame.multiLine && type == OutputType::minimal)) out += ',';
        out += frame.multiLine ? '\n' : ' ';
        if (layout != Layout::buffer || frame.multiLine || !frame.mayWrap) return false;
        // Adds only what was written since the last child, which avoids counting the line from its
        // start each time.
        frame.units += countUnits(std::string_view(out).substr(frame.counted));
        frame.counted = out.size();
        // The width includes the opening bracket but not a name in front of it. With columns 0, as
        // toString passes, the first child is already too much.
        if (frame.units <= columns) return false;
        // Drops the line back to the bracket and writes it again on several lines. This happens at
        // most once per container, since multiLine then ends the check above.
        out.resize(frame.start);
        frame.multiLine = true;
        frame.current = frame.node->begin();
        writeOpening(frame);
        return true;
    }

    void close(const Frame& frame) {
        // The line that opened this container was indented by its parent's level, one less than
        // its own, and the closing bracket lines up with it.
        if (frame.multiLine && frame.level > 1) out.append(static_cast<size_t>(frame.level - 1), '\t');
        out += frame.node->isObject() ? '}' : ']';
    }

    std::string& out;
    Layout layout;
    OutputType type;
    int64_t columns;
    bool wrapNumericArrays;
    std::vector<Frame> frames;
};

}  // namespace

// A scalar comes back as its bare text, so a string has no quotes or escapes and null gives
// nullopt. Only containers are written as JSON text.
std::optional<std::string> JsonValue::toJson(JsonWriter::OutputType outputType) const {
    if (isValue()) return asString();
    std::string out;
    CompactPrinter(out, outputType).print(*this);
    return out;
}

std::string JsonValue::toString() const {
    if (isValue()) {
        std::string text = asString().value_or("null");
        return name ? *name + ": " + text : text;
    }
    // Column limit 0 makes a flat object with members spread over several lines.
    return (name ? *name + ": " : std::string()) + prettyPrint(JsonWriter::OutputType::minimal, 0);
}

// Collects one piece per level on the way up and joins them in reverse. The member x of the second
// element of items, under an object root, gives {}.items[1].x.
std::string JsonValue::trace() const {
    std::vector<std::string> pieces;
    const JsonValue* node = this;
    for (; node->parent() != nullptr; node = node->parent()) {
        const JsonValue& owner = *node->parent();
        if (owner.isArray()) {
            pieces.push_back(std::string("[").append(std::to_string(node->index_)).append("]"));
            continue;
        }
        const std::string itemName = node->name.value_or("null");
        // A name containing a dot would read like two steps, so it is quoted: a.b becomes ."a.b".
        // Quotation marks inside such a name are escaped.
        if (itemName.find('.') == std::string::npos) {
            pieces.push_back("." + itemName);
            continue;
        }
        std::string quoted = ".\"";
        for (const char c : itemName) {
            if (c == '"') quoted += '\\';
            quoted += c;
        }
        quoted += '"';
        pieces.push_back(std::move(quoted));
    }
    std::string result = node->isArray() ? "[]" : node->isObject() ? "{}" : "";
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) result += *piece;
    return result;
}

std::string JsonValue::prettyPrint(JsonWriter::OutputType outputType, int32_t singleLineColumns) const {
    PrettyPrintSettings settings;
    settings.outputType = outputType;
    settings.singleLineColumns = singleLineColumns;
    return prettyPrint(settings);
}

std::string JsonValue::prettyPrint(const PrettyPrintSettings& settings) const {
    std::string out;
    out.reserve(512);
    Printer(out, Layout::buffer, settings.outputType, settings.singleLineColumns, settings.wrapNumericArrays)
        .print(*this);
    return out;
}

// The complete text is built in memory and handed over in one write; the writer is neither flushed
// nor closed here.
void JsonValue::prettyPrint(JsonWriter::OutputType outputType, io::Writer& writer) const {
    std::string out;
    out.reserve(512);
    Printer(out, Layout::sink, outputType, 0, false).print(*this);
    writer.write(out);
}

// ---------------------------------------------------------------------------------------------
// Iteration

JsonValue::JsonIterator JsonValue::iterator() { return JsonIterator(this); }

// Walks the children of the child with this name; without a match the iterator is given null.
JsonValue::JsonIterator JsonValue::iterator(std::string_view wanted) { return JsonIterator(get(wanted)); }

JsonValue& JsonValue::JsonIterator::next() {
    if (!hasNext()) throwNoSuchElementException();
    // Remembers the place just returned for remove and steps past it.
    current = entry++;
    return *container->get(current);
}

void JsonValue::JsonIterator::remove() {
    if (current < 0) throwIllegalStateException("next() must come before each remove().");
    container->takeOut(static_cast<uint32_t>(current));
    // The later children moved down by one: after removing index 1 the former child 2 is at 1, so
    // the iteration goes on there.
    entry = current;
    // Makes a second remove without next() in between fail.
    current = -1;
}

}  // namespace doz::utils

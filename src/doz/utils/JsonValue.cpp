#include "doz/utils/JsonValue.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "doz/io/Writer.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/JsonBlocks.h"
#include "doz/utils/detail/ShortestText.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace {

using ValueType = JsonValue::ValueType;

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

int64_t textToRange(const std::optional<std::string_view>& text, int64_t min, int64_t max) {
    const int64_t value = textToLong(text);
    if (value < INT32_MIN || value > INT32_MAX) throwNumberFormat(text);
    if (value < min || value > max) {
        throwNumberFormatException("Value out of range. Value:\"" + std::string(*text) + "\" Radix:10");
    }
    return value;
}

/// ASCII-only texts compare by folding letters; anything else unit by unit as the platform's
/// case-insensitive comparison does (upper case, then lower case of the upper case).
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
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
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
        if (x[i] == y[i]) continue;
        const UChar32 upperX = u_toupper(x[i]);
        const UChar32 upperY = u_toupper(y[i]);
        if (upperX == upperY) continue;
        if (u_tolower(upperX) != u_tolower(upperY)) return false;
    }
    return true;
}

/// The first UTF-16 code unit of a UTF-8 text; 0 for the empty text.
char16_t firstUnit(std::string_view text) {
    if (text.empty()) return 0;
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
// Construction, copy, destruction

JsonValue::JsonValue(ValueType type) : type_(type) {}
JsonValue::JsonValue(std::string value) : type_(ValueType::stringValue) { set(std::move(value)); }
JsonValue::JsonValue(const char* value) : type_(ValueType::nullValue) { set(value); }
JsonValue::JsonValue(std::optional<std::string> value) : type_(ValueType::nullValue) { set(std::move(value)); }
JsonValue::JsonValue(double value) : type_(ValueType::doubleValue) { set(value, std::nullopt); }
JsonValue::JsonValue(int64_t value) : type_(ValueType::longValue) { set(value, std::nullopt); }
JsonValue::JsonValue(double value, std::optional<std::string> text) : type_(ValueType::doubleValue) {
    set(value, std::move(text));
}
JsonValue::JsonValue(int64_t value, std::optional<std::string> text) : type_(ValueType::longValue) {
    set(value, std::move(text));
}
JsonValue::JsonValue(bool value) : type_(ValueType::booleanValue) { set(value); }

JsonValue::JsonValue(const JsonValue& other)
    : name(other.name), size(other.size), type_(other.type_), doubleValue(other.doubleValue), longValue(other.longValue) {
    setText(other.text());
    // Level by level with an explicit list, so neither long sibling lists nor deep nesting
    // recurse.
    std::vector<std::pair<const JsonValue*, JsonValue*>> pending;
    if (other.child) pending.emplace_back(&other, this);
    while (!pending.empty()) {
        const auto [source, target] = pending.back();
        pending.pop_back();
        JsonValue* last = nullptr;
        for (const JsonValue* from = source->child.get(); from != nullptr; from = from->next.get()) {
            std::unique_ptr<JsonValue> copy = make(from->type_, detail::JsonName(), from->text());
            copy->name = from->name;
            copy->size = from->size;
            copy->doubleValue = from->doubleValue;
            copy->longValue = from->longValue;
            copy->parent = target;
            copy->prev = last;
            JsonValue* raw = copy.get();
            if (last == nullptr) target->child = std::move(copy);
            else last->next = std::move(copy);
            last = raw;
            if (from->child) pending.emplace_back(from, raw);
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
    JsonNameReleases() noexcept { ++state.depth; }
    ~JsonNameReleases() {
        if (--state.depth == 0) flush();
    }
    JsonNameReleases(const JsonNameReleases&) = delete;
    JsonNameReleases& operator=(const JsonNameReleases&) = delete;

    /// Takes the name's reference over while releases are being gathered on this thread.
    static void take(JsonName& name) noexcept {
        State& held = state;
        if (held.depth == 0 || name.shared == nullptr) return;
        JsonName::Shared* const shared = std::exchange(name.shared, nullptr);
        // One place per text, chosen by its address; a text found in another's place sends
        // that one's count back first.
        const auto place = static_cast<uint32_t>((reinterpret_cast<uintptr_t>(shared) >> 4) % kHeld);
        Held& slot = held.held[place];
        if (slot.shared == shared) {
            ++slot.count;
            return;
        }
        if (slot.shared != nullptr) giveBack(slot);
        slot = {shared, 1};
        held.used |= 1u << place;
    }

private:
    static constexpr uint32_t kHeld = 32;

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
    static thread_local State state;

    static void giveBack(const Held& held) noexcept {
        if (held.shared->references.fetch_sub(held.count, std::memory_order_acq_rel) == held.count) delete held.shared;
    }

    static void flush() noexcept {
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
    detail::JsonNameReleases::take(name);
    destroyChain(std::move(child));
    destroyChain(std::move(next));
    if (textHome == TextHome::heap) ::operator delete(textData);
}

void* JsonValue::operator new(std::size_t size) { return detail::json_blocks::allocate(size); }

void JsonValue::operator delete(void* block, std::size_t) noexcept {
    if (block != nullptr) detail::json_blocks::release(block);
}

namespace {

/// Texts longer than this are kept apart from their node's block.
constexpr size_t kLongestTextInBlock = detail::json_blocks::kLargestBlock - sizeof(JsonValue) - sizeof(uint32_t);

/// Writes the text's length and bytes at `at`.
void storeText(char* at, std::string_view text) {
    const auto length = static_cast<uint32_t>(text.size());
    std::memcpy(at, &length, sizeof length);
    if (!text.empty()) std::memcpy(at + sizeof length, text.data(), text.size());
}

}  // namespace

std::unique_ptr<JsonValue> JsonValue::make(ValueType type, detail::JsonName name, std::optional<std::string_view> text) {
    const bool inBlock = text && text->size() <= kLongestTextInBlock;
    void* block = detail::json_blocks::allocate(sizeof(JsonValue) + (inBlock ? sizeof(uint32_t) + text->size() : 0));
    std::unique_ptr<JsonValue> node(::new (block) JsonValue(type));
    node->name = std::move(name);
    if (inBlock) {
        node->textData = static_cast<char*>(block) + sizeof(JsonValue);
        storeText(node->textData, *text);
        node->textHome = TextHome::block;
    } else if (text) {
        node->setText(text);
    }
    return node;
}

std::optional<std::string_view> JsonValue::text() const {
    if (textHome == TextHome::none) return std::nullopt;
    uint32_t length = 0;
    std::memcpy(&length, textData, sizeof length);
    return std::string_view(textData + sizeof length, length);
}

void JsonValue::setText(std::optional<std::string_view> value) {
    // The new text is copied before the old one goes: it may be a view of it.
    char* const old = textHome == TextHome::heap ? textData : nullptr;
    if (value) {
        char* fresh = static_cast<char*>(::operator new(sizeof(uint32_t) + value->size()));
        storeText(fresh, *value);
        textData = fresh;
        textHome = TextHome::heap;
    } else {
        textData = nullptr;
        textHome = TextHome::none;
    }
    ::operator delete(old);
}

void JsonValue::destroyChain(std::unique_ptr<JsonValue> head) {
    if (!head) return;
    // Releases are applied per chunk and per name, not per node.
    const detail::json_blocks::ReleaseBatch batch;
    const detail::JsonNameReleases names;
    // A node with children first hands its first child to the front of the chain (the node
    // itself following it), so every node is destroyed with empty links, nothing recurses and
    // each node moves once.
    while (head) {
        if (head->child) {
            std::unique_ptr<JsonValue> first = std::move(head->child);
            head->child = std::move(first->next);
            first->next = std::move(head);
            head = std::move(first);
            continue;
        }
        head = std::move(head->next);
    }
}

// ---------------------------------------------------------------------------------------------
// Navigation

JsonValue* JsonValue::get(int32_t index) { return const_cast<JsonValue*>(std::as_const(*this).get(index)); }

const JsonValue* JsonValue::get(int32_t index) const {
    const JsonValue* current = child.get();
    while (current != nullptr && index > 0) {
        --index;
        current = current->next.get();
    }
    return current;
}

const JsonValue* JsonValue::findIgnoringCase(std::string_view wanted) const {
    for (const JsonValue* current = child.get(); current != nullptr; current = current->next.get()) {
        if (current->name && equalsIgnoreCase(*current->name, wanted)) return current;
    }
    return nullptr;
}

JsonValue* JsonValue::get(std::string_view wanted) { return const_cast<JsonValue*>(findIgnoringCase(wanted)); }
const JsonValue* JsonValue::get(std::string_view wanted) const { return findIgnoringCase(wanted); }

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
    return found != nullptr ? unlink(*found) : nullptr;
}

std::unique_ptr<JsonValue> JsonValue::remove(std::string_view wanted) {
    JsonValue* found = get(wanted);
    return found != nullptr ? unlink(*found) : nullptr;
}

std::unique_ptr<JsonValue> JsonValue::remove() {
    if (parent == nullptr) throwIllegalStateException();
    return parent->unlink(*this);
}

std::unique_ptr<JsonValue> JsonValue::unlink(JsonValue& node) {
    // The owning link must really hold the node: links written directly may disagree.
    std::unique_ptr<JsonValue>& owner = node.prev != nullptr ? node.prev->next : child;
    if (owner.get() != &node) throwIllegalStateException("The node is not linked into its container's child list.");
    std::unique_ptr<JsonValue> removed = std::move(owner);
    owner = std::move(removed->next);
    if (owner) owner->prev = removed->prev;
    --size;
    removed->parent = nullptr;
    removed->prev = nullptr;
    return removed;
}

JsonValue* JsonValue::getChild(std::string_view wanted) {
    JsonValue* found = get(wanted);
    return found != nullptr ? found->child.get() : nullptr;
}

const JsonValue* JsonValue::getChild(std::string_view wanted) const {
    const JsonValue* found = get(wanted);
    return found != nullptr ? found->child.get() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Scalar conversions

std::optional<std::string> JsonValue::asString() const {
    switch (type_) {
        case ValueType::stringValue: return text() ? std::optional<std::string>(*text()) : std::nullopt;
        case ValueType::doubleValue: return text() ? std::string(*text()) : doubleToString(doubleValue);
        case ValueType::longValue: return text() ? std::string(*text()) : std::to_string(longValue);
        case ValueType::booleanValue: return std::string(longValue != 0 ? "true" : "false");
        case ValueType::nullValue: return std::nullopt;
        default: throwCannotConvert("string", type_);
    }
}

float JsonValue::asFloat() const {
    switch (type_) {
        case ValueType::stringValue: return textToFloat(text());
        case ValueType::doubleValue: return static_cast<float>(doubleValue);
        case ValueType::longValue: return static_cast<float>(longValue);
        case ValueType::booleanValue: return longValue != 0 ? 1.0f : 0.0f;
        default: throwCannotConvert("float", type_);
    }
}

double JsonValue::asDouble() const {
    switch (type_) {
        case ValueType::stringValue: return textToDouble(text());
        case ValueType::doubleValue: return doubleValue;
        case ValueType::longValue: return static_cast<double>(longValue);
        case ValueType::booleanValue: return longValue != 0 ? 1.0 : 0.0;
        default: throwCannotConvert("double", type_);
    }
}

int64_t JsonValue::asLong() const {
    switch (type_) {
        case ValueType::stringValue: return textToLong(text());
        case ValueType::doubleValue: return d2l(doubleValue);
        case ValueType::longValue: return longValue;
        case ValueType::booleanValue: return longValue != 0 ? 1 : 0;
        default: throwCannotConvert("long", type_);
    }
}

int32_t JsonValue::asInt() const {
    switch (type_) {
        case ValueType::stringValue: return static_cast<int32_t>(textToRange(text(), INT32_MIN, INT32_MAX));
        case ValueType::doubleValue: return d2i(doubleValue);
        case ValueType::longValue: return static_cast<int32_t>(longValue);
        case ValueType::booleanValue: return longValue != 0 ? 1 : 0;
        default: throwCannotConvert("int", type_);
    }
}

bool JsonValue::asBoolean() const {
    switch (type_) {
        case ValueType::stringValue: return text() && equalsIgnoreCase(*text(), "true");
        case ValueType::doubleValue: return doubleValue > 0 || doubleValue < 0;
        case ValueType::longValue: return longValue != 0;
        case ValueType::booleanValue: return longValue != 0;
        default: throwCannotConvert("boolean", type_);
    }
}

int8_t JsonValue::asByte() const {
    switch (type_) {
        case ValueType::stringValue: return static_cast<int8_t>(textToRange(text(), INT8_MIN, INT8_MAX));
        case ValueType::doubleValue: return static_cast<int8_t>(d2i(doubleValue));
        case ValueType::longValue: return static_cast<int8_t>(longValue);
        case ValueType::booleanValue: return longValue != 0 ? 1 : 0;
        default: throwCannotConvert("byte", type_);
    }
}

int16_t JsonValue::asShort() const {
    switch (type_) {
        case ValueType::stringValue: return static_cast<int16_t>(textToRange(text(), INT16_MIN, INT16_MAX));
        case ValueType::doubleValue: return static_cast<int16_t>(d2i(doubleValue));
        case ValueType::longValue: return static_cast<int16_t>(longValue);
        case ValueType::booleanValue: return longValue != 0 ? 1 : 0;
        default: throwCannotConvert("short", type_);
    }
}

char16_t JsonValue::asChar() const {
    switch (type_) {
        case ValueType::stringValue: return text() ? firstUnit(*text()) : char16_t(0);
        case ValueType::doubleValue: return static_cast<char16_t>(d2i(doubleValue));
        case ValueType::longValue: return static_cast<char16_t>(longValue);
        case ValueType::booleanValue: return longValue != 0 ? 1 : 0;
        default: throwCannotConvert("char", type_);
    }
}

// ---------------------------------------------------------------------------------------------
// Array conversions

namespace {

template <typename T, typename Convert>
std::vector<T> convertChildren(const JsonValue& array, Convert convert) {
    if (array.type() != ValueType::array) {
        throwIllegalStateException("Value is not an array: " + kindName(array.type()));
    }
    std::vector<T> result(static_cast<size_t>(std::max(array.size, 0)));
    size_t i = 0;
    for (const JsonValue* item = array.child.get(); item != nullptr && i < result.size(); item = item->next.get()) {
        result[i++] = convert(*item);
    }
    return result;
}

}  // namespace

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
    if (found == nullptr || !found->isValue() || found->isNull()) return defaultValue;
    return convert(*found);
}

const JsonValue& named(const JsonValue& container, std::string_view name) {
    const JsonValue* found = container.get(name);
    if (found == nullptr) throwIllegalArgumentException("Named value not found: " + std::string(name));
    return *found;
}

const JsonValue& indexed(const JsonValue& container, int32_t index) {
    const JsonValue* found = container.get(index);
    if (found == nullptr) {
        throwIllegalArgumentException("Indexed value not found: " + container.name.value_or("null") + ", index " +
                                      std::to_string(index));
    }
    return *found;
}

}  // namespace

std::string JsonValue::getString(std::string_view n, std::string_view defaultValue) const {
    const JsonValue* found = get(n);
    if (found == nullptr || !found->isValue() || found->isNull()) return std::string(defaultValue);
    std::optional<std::string> text = found->asString();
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

void JsonValue::setNext(std::unique_ptr<JsonValue> newNext) {
    std::unique_ptr<JsonValue> old = std::move(next);
    next = std::move(newNext);
    destroyChain(std::move(old));
}

JsonValue& JsonValue::setChild(std::string childName, std::unique_ptr<JsonValue> value) {
    value->name = std::move(childName);
    return setChild(std::move(value));
}

JsonValue& JsonValue::setChild(std::unique_ptr<JsonValue> value) {
    if (!value->name) throwIllegalStateException("An object child requires a name: " + value->toString());
    JsonValue* last = nullptr;
    for (JsonValue* current = child.get(); current != nullptr; current = current->next.get()) {
        last = current;
        if (!current->name || *current->name != *value->name) continue;
        JsonValue& placed = *value;
        placed.parent = this;
        placed.prev = current->prev;
        placed.next = std::move(current->next);
        if (placed.next) placed.next->prev = &placed;
        std::unique_ptr<JsonValue>& owner = current->prev != nullptr ? current->prev->next : child;
        owner = std::move(value);  // destroys the replaced child
        return placed;
    }
    return linkAfter(last, std::move(value));
}

JsonValue& JsonValue::addChild(std::string childName, std::unique_ptr<JsonValue> value) {
    value->name = std::move(childName);
    return addChild(std::move(value));
}

JsonValue& JsonValue::addChild(std::unique_ptr<JsonValue> value) {
    if (type_ == ValueType::object && !value->name) {
        throwIllegalStateException("An object child requires a name: " + value->toString());
    }
    JsonValue* last = child.get();
    if (last != nullptr) {
        while (last->next) last = last->next.get();
    }
    return linkAfter(last, std::move(value));
}

JsonValue& JsonValue::linkAfter(JsonValue* last, std::unique_ptr<JsonValue> value) {
    JsonValue& placed = *value;
    placed.parent = this;
    placed.prev = last;
    placed.setNext(nullptr);
    if (last == nullptr) {
        child = std::move(value);
    } else {
        last->next = std::move(value);
    }
    ++size;
    return placed;
}

void JsonValue::set(std::string value) {
    setText(value);
    type_ = ValueType::stringValue;
}

void JsonValue::set(const char* value) {
    if (value == nullptr) set(std::optional<std::string>());
    else set(std::string(value));
}

void JsonValue::set(std::optional<std::string> value) {
    type_ = value ? ValueType::stringValue : ValueType::nullValue;
    setText(value);
}

void JsonValue::set(double value, std::optional<std::string> text) {
    doubleValue = value;
    longValue = d2l(value);
    setText(text);
    type_ = ValueType::doubleValue;
}

void JsonValue::set(int64_t value, std::optional<std::string> text) {
    longValue = value;
    doubleValue = static_cast<double>(value);
    setText(text);
    type_ = ValueType::longValue;
}

void JsonValue::set(bool value) {
    longValue = value ? 1 : 0;
    type_ = ValueType::booleanValue;
}

// ---------------------------------------------------------------------------------------------
// Text output

namespace {

using OutputType = JsonWriter::OutputType;

enum class Layout { compact, buffer, sink };

/// UTF-16 code units of a UTF-8 text: one per sequence, two for a sequence beyond U+FFFF.
int64_t countUnits(std::string_view text) {
    int64_t units = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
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
    static std::optional<std::string_view> text(const JsonValue& value) { return value.text(); }
    static double doubleOf(const JsonValue& value) { return value.doubleValue; }
    static int64_t longOf(const JsonValue& value) { return value.longValue; }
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
        default: throw SerializationException("Unknown object type: " + std::to_string(ordinal(value.type())));
    }
}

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
            if (frame.childDone) {
                frame.childDone = false;
                if (afterChild(frame)) continue;
                frame.current = frame.current->next.get();
            }
            if (frame.current == nullptr) {
                close(frame);
                frames.pop_back();
                continue;
            }
            beforeChild(frame);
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
        size_t start;
        size_t counted;
        int64_t units;
        int32_t level;
        bool multiLine;
        bool mayWrap;
        bool childDone;
    };

    void open(const JsonValue& node, int32_t level) {
        if (node.isValue()) {
            appendScalar(out, node, type);
            return;
        }
        const bool object = node.isObject();
        if (!node.child) {
            out += object ? "{}" : "[]";
            return;
        }
        if (layout == Layout::compact) {
            // One line whatever the children are: nothing to look ahead at.
            frames.push_back(Frame{&node, node.child.get(), 0, 0, 0, level, false, false, false});
            out += object ? '{' : '[';
            return;
        }
        bool flat = true;
        bool numeric = true;
        int32_t count = 0;
        for (const JsonValue* item = node.child.get(); item != nullptr; item = item->next.get()) {
            flat = flat && !item->isObject() && !item->isArray();
            numeric = numeric && item->isNumber();
            ++count;
        }
        bool multiLine = false;
        bool mayWrap = false;
        if (layout == Layout::buffer) {
            multiLine = !flat;
            mayWrap = object || wrapNumericArrays || !numeric;
        } else if (layout == Layout::sink) {
            multiLine = !flat || (object && count > 6);
        }
        frames.push_back(Frame{&node, node.child.get(), out.size(), out.size(), 0, level, multiLine, mayWrap, false});
        writeOpening(frames.back());
    }

    void writeOpening(const Frame& frame) {
        out += frame.node->isObject() ? '{' : '[';
        if (layout != Layout::compact) out += frame.multiLine ? '\n' : ' ';
    }

    void beforeChild(const Frame& frame) {
        if (frame.multiLine) out.append(static_cast<size_t>(frame.level), '\t');
        if (!frame.node->isObject()) return;
        appendQuotedName(out, type, frame.current->name ? std::string_view(*frame.current->name) : std::string_view());
        out += layout == Layout::compact ? ":" : ": ";
    }

    /// Separator after a child; true when the container restarts on several lines.
    bool afterChild(Frame& frame) {
        const bool last = frame.current->next == nullptr;
        if (layout == Layout::compact) {
            if (!last) out += ',';
            return false;
        }
        if (!last && !(frame.multiLine && type == OutputType::minimal)) out += ',';
        out += frame.multiLine ? '\n' : ' ';
        if (layout != Layout::buffer || frame.multiLine || !frame.mayWrap) return false;
        frame.units += countUnits(std::string_view(out).substr(frame.counted));
        frame.counted = out.size();
        if (frame.units <= columns) return false;
        out.resize(frame.start);
        frame.multiLine = true;
        frame.current = frame.node->child.get();
        writeOpening(frame);
        return true;
    }

    void close(const Frame& frame) {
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

std::optional<std::string> JsonValue::toJson(JsonWriter::OutputType outputType) const {
    if (isValue()) return asString();
    std::string out;
    out.reserve(512);
    Printer(out, Layout::compact, outputType, 0, false).print(*this);
    return out;
}

std::string JsonValue::toString() const {
    if (isValue()) {
        std::string text = asString().value_or("null");
        return name ? *name + ": " + text : text;
    }
    return (name ? *name + ": " : std::string()) + prettyPrint(JsonWriter::OutputType::minimal, 0);
}

std::string JsonValue::trace() const {
    std::vector<std::string> pieces;
    const JsonValue* node = this;
    for (; node->parent != nullptr; node = node->parent) {
        const JsonValue& owner = *node->parent;
        if (owner.isArray()) {
            int32_t position = 0;
            const JsonValue* item = owner.child.get();
            for (; item != nullptr && item != node; item = item->next.get()) ++position;
            pieces.push_back(item != nullptr ? std::string("[").append(std::to_string(position)).append("]")
                                             : std::string("[]"));
            continue;
        }
        const std::string itemName = node->name.value_or("null");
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

void JsonValue::prettyPrint(JsonWriter::OutputType outputType, io::Writer& writer) const {
    std::string out;
    out.reserve(512);
    Printer(out, Layout::sink, outputType, 0, false).print(*this);
    writer.write(out);
}

// ---------------------------------------------------------------------------------------------
// Iteration

JsonValue::JsonIterator JsonValue::iterator() { return JsonIterator(this); }

JsonValue::JsonIterator JsonValue::iterator(std::string_view wanted) { return JsonIterator(get(wanted)); }

JsonValue::JsonIterator::JsonIterator(JsonValue* container)
    : entry(container != nullptr ? container->child.get() : nullptr), container(container) {}

JsonValue& JsonValue::JsonIterator::next() {
    current = entry;
    if (current == nullptr) throwNoSuchElementException();
    entry = current->next.get();
    return *current;
}

void JsonValue::JsonIterator::remove() {
    if (current == nullptr) throwIllegalStateException("next() must come before each remove().");
    JsonValue* removed = current;
    current = nullptr;
    container->unlink(*removed);
}

}  // namespace doz::utils

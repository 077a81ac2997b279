#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "doz/utils/Enums.h"
#include "doz/utils/Iteration.h"
#include "doz/utils/JsonWriter.h"
#include "doz/utils/detail/JsonName.h"

namespace doz::io {
class Writer;
}

namespace doz::utils {

namespace detail {
template <bool kBuildsInPlace>
class JsonParser;
struct JsonChildren;
struct JsonWide;
struct JsonValueText;
class JsonTreeBuilder;
}  // namespace detail

/// One node of a JSON document: an object, an array or a scalar, in 24 bytes. A container owns
/// its children, kept side by side in one block (in order, with the container's address and the
/// child count); a child knows its place in the block, so its parent and its neighbours are found
/// from it. Short strings and numbers whose text follows from their value (a number read as
/// 1.50 or 7) are kept in the node itself; other texts in a block of their own.
///
/// A child's address stays valid until its container's children change (a child added, set or
/// removed): they may then move. Removing or replacing a child hands it back detached or destroys
/// it, so no node is ever reachable from two containers. Copying and destroying walk the tree
/// without recursion, so arbitrarily long or deep documents are safe. Nodes are neither movable
/// nor copy-assignable. Not thread-safe.
class JsonValue {
public:
    enum class ValueType : uint8_t { object, array, stringValue, doubleValue, longValue, booleanValue, nullValue };

    class JsonIterator;

    /// Layout of prettyPrint.
    struct PrettyPrintSettings {
        JsonWriter::OutputType outputType = JsonWriter::OutputType::json;
        /// A container is first tried on one line, abandoned once its text exceeds this many
        /// UTF-16 code units.
        int32_t singleLineColumns = 0;
        /// When false, an array of numbers only never leaves the single-line layout.
        bool wrapNumericArrays = false;
    };

    // Construction: only the kind, or the value as the matching set(...) stores it.
    explicit JsonValue(ValueType type);
    explicit JsonValue(std::string value);
    /// Null gives a nullValue node.
    explicit JsonValue(const char* value);
    explicit JsonValue(std::optional<std::string> value);
    explicit JsonValue(double value);
    JsonValue(double value, std::optional<std::string> text);
    explicit JsonValue(int64_t value);
    JsonValue(int64_t value, std::optional<std::string> text);
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, int64_t>)
    explicit JsonValue(I value) : JsonValue(static_cast<int64_t>(value)) {}
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, int64_t>)
    JsonValue(I value, std::optional<std::string> text) : JsonValue(static_cast<int64_t>(value), std::move(text)) {}
    explicit JsonValue(bool value);
    /// Deep copy of the value and its whole subtree, as a root: no parent, no siblings, no name
    /// change (the name is copied).
    JsonValue(const JsonValue& other);
    JsonValue& operator=(const JsonValue&) = delete;
    ~JsonValue();

    /// Nodes standing alone (roots, and nodes made to be added to a container) are cut from
    /// chunks of the thread that makes them (detail/JsonBlocks.h), as the blocks of children are.
    /// A node may be destroyed on any thread.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // Navigation. Names compare ignoring case; the first match in order wins.

    /// The child at that position (a negative index gives the first child); null when there are
    /// fewer children.
    JsonValue* get(int32_t index);
    const JsonValue* get(int32_t index) const;
    /// The first child whose name equals `name` ignoring case; null when none does.
    JsonValue* get(std::string_view name);
    const JsonValue* get(std::string_view name) const;
    bool has(std::string_view name) const { return get(name) != nullptr; }
    /// As get; a missing child fails with IllegalArgumentException "Child not found with index: n"
    /// or "Child not found with name: name".
    JsonValue& require(int32_t index);
    const JsonValue& require(int32_t index) const;
    JsonValue& require(std::string_view name);
    const JsonValue& require(std::string_view name) const;
    /// Takes the child found as by get out of this container and hands it back detached; null
    /// when none is found. The children after it move up one place.
    std::unique_ptr<JsonValue> remove(int32_t index);
    std::unique_ptr<JsonValue> remove(std::string_view name);
    /// Takes this node out of its parent and hands it back detached (this node is then gone: use
    /// the node handed back). A node without parent fails with IllegalStateException.
    std::unique_ptr<JsonValue> remove();
    /// Number of children.
    int32_t size() const;
    bool notEmpty() const { return size() > 0; }
    bool isEmpty() const { return size() == 0; }

    // Links, found from the node's place among its parent's children.

    /// The first child; null without children.
    JsonValue* child() { return const_cast<JsonValue*>(std::as_const(*this).child()); }
    const JsonValue* child() const;
    /// The container this node belongs to; null for a node standing alone.
    JsonValue* parent() { return const_cast<JsonValue*>(std::as_const(*this).parent()); }
    const JsonValue* parent() const;
    /// The next sibling; null for the last child and for a node standing alone.
    JsonValue* next() { return const_cast<JsonValue*>(std::as_const(*this).next()); }
    const JsonValue* next() const;
    /// The previous sibling; null for the first child and for a node standing alone.
    JsonValue* prev() { return const_cast<JsonValue*>(std::as_const(*this).prev()); }
    const JsonValue* prev() const;
    /// Makes `next` the sibling that follows this node: `next` moves to the place after this
    /// node, the children between them moving one place over. Null moves this node to the end
    /// of its parent's children (a node standing alone stays as it is). The children's addresses
    /// change: this node is then the one handed back, whose next() is the moved node. `next`
    /// must be another child of this node's parent: anything else fails with
    /// IllegalArgumentException "next is not a sibling of this node." and changes nothing.
    JsonValue& setNext(JsonValue* next);
    /// Makes `prev` the sibling before this node, as setNext does: `prev` moves to the place
    /// before this node; null moves this node to the front. Anything but another child of the
    /// parent fails with IllegalArgumentException "prev is not a sibling of this node.".
    JsonValue& setPrev(JsonValue* prev);

    // Scalar conversions. A kind that cannot convert fails with IllegalStateException
    // "Value cannot be converted to <target>: <kind>"; unreadable number text with
    // NumberFormatException.

    /// The text (a number's source text when it has one); nullopt for a nullValue node.
    std::optional<std::string> asString() const;
    float asFloat() const;
    double asDouble() const;
    int64_t asLong() const;
    int32_t asInt() const;
    bool asBoolean() const;
    int8_t asByte() const;
    int16_t asShort() const;
    /// The first UTF-16 code unit of the text (0 for empty text).
    char16_t asChar() const;

    // Array conversions of an array node, child by child; any other kind fails with
    // IllegalStateException "Value is not an array: <kind>".
    std::vector<std::optional<std::string>> asStringArray() const;
    std::vector<float> asFloatArray() const;
    std::vector<double> asDoubleArray() const;
    std::vector<int64_t> asLongArray() const;
    std::vector<int32_t> asIntArray() const;
    std::vector<bool> asBooleanArray() const;
    std::vector<int8_t> asByteArray() const;
    std::vector<int16_t> asShortArray() const;
    std::vector<char16_t> asCharArray() const;

    /// The first child of the named child (not the named child itself); null when the named
    /// child is missing or has no children.
    JsonValue* getChild(std::string_view name);
    const JsonValue* getChild(std::string_view name) const;
    bool hasChild(std::string_view name) const { return getChild(name) != nullptr; }

    // Typed getters. With a default: the default for a missing child, a container child or a
    // nullValue child. By name: a missing child fails with IllegalArgumentException "Named value
    // not found: name". By index: a missing child fails with IllegalArgumentException "Indexed
    // value not found: <this node's name or null>, index n".
    std::string getString(std::string_view name, std::string_view defaultValue) const;
    float getFloat(std::string_view name, float defaultValue) const;
    double getDouble(std::string_view name, double defaultValue) const;
    int64_t getLong(std::string_view name, int64_t defaultValue) const;
    int32_t getInt(std::string_view name, int32_t defaultValue) const;
    bool getBoolean(std::string_view name, bool defaultValue) const;
    int8_t getByte(std::string_view name, int8_t defaultValue) const;
    int16_t getShort(std::string_view name, int16_t defaultValue) const;
    char16_t getChar(std::string_view name, char16_t defaultValue) const;

    /// nullopt for a nullValue child.
    std::optional<std::string> getString(std::string_view name) const;
    float getFloat(std::string_view name) const;
    double getDouble(std::string_view name) const;
    int64_t getLong(std::string_view name) const;
    int32_t getInt(std::string_view name) const;
    bool getBoolean(std::string_view name) const;
    int8_t getByte(std::string_view name) const;
    int16_t getShort(std::string_view name) const;
    char16_t getChar(std::string_view name) const;

    std::optional<std::string> getString(int32_t index) const;
    float getFloat(int32_t index) const;
    double getDouble(int32_t index) const;
    int64_t getLong(int32_t index) const;
    int32_t getInt(int32_t index) const;
    bool getBoolean(int32_t index) const;
    int8_t getByte(int32_t index) const;
    int16_t getShort(int32_t index) const;
    char16_t getChar(int32_t index) const;

    // Kind.
    ValueType type() const { return type_; }
    /// Changes only the kind; the stored text and numbers stay as they are.
    void setType(ValueType type);
    bool isArray() const { return type_ == ValueType::array; }
    bool isObject() const { return type_ == ValueType::object; }
    bool isString() const { return type_ == ValueType::stringValue; }
    bool isNumber() const { return type_ == ValueType::doubleValue || type_ == ValueType::longValue; }
    bool isDouble() const { return type_ == ValueType::doubleValue; }
    bool isLong() const { return type_ == ValueType::longValue; }
    bool isBoolean() const { return type_ == ValueType::booleanValue; }
    bool isNull() const { return type_ == ValueType::nullValue; }
    bool isValue() const { return !isObject() && !isArray(); }

    void setName(std::optional<std::string> newName) { name = std::move(newName); }

    // Children. The forms with a name store it in the value first.

    /// Stores the name in the value and continues as the one-argument form.
    JsonValue& setChild(std::string childName, std::unique_ptr<JsonValue> value);
    /// Replaces, in place, the first child whose name equals the value's name exactly
    /// (case-sensitive; the replaced child is destroyed), or appends the value when none does.
    /// An unnamed value fails with IllegalStateException "An object child requires a name: "
    /// followed by the value's text form. Returns the child the value became.
    JsonValue& setChild(std::unique_ptr<JsonValue> value);
    JsonValue& addChild(std::string childName, std::unique_ptr<JsonValue> value);
    /// Appends the value as the last child. An unnamed value added to an object fails with
    /// IllegalStateException "An object child requires a name: " followed by its text form.
    /// Returns the child the value became.
    JsonValue& addChild(std::unique_ptr<JsonValue> value);

    // Setters; each also sets the kind.
    /// Kind stringValue.
    void set(std::string value);
    /// Kind stringValue, or nullValue for a null text.
    void set(const char* value);
    void set(std::optional<std::string> value);
    /// Kind doubleValue: the double, its long conversion and the source text (none without).
    void set(double value) { set(value, std::nullopt); }
    void set(double value, std::optional<std::string> text);
    /// Kind longValue: the long, its double conversion and the source text (none without).
    void set(int64_t value) { set(value, std::nullopt); }
    void set(int64_t value, std::optional<std::string> text);
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, int64_t>)
    void set(I value) {
        set(static_cast<int64_t>(value), std::nullopt);
    }
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, int64_t>)
    void set(I value, std::optional<std::string> text) {
        set(static_cast<int64_t>(value), std::move(text));
    }
    /// Kind booleanValue: 1 or 0 as the long.
    void set(bool value);

    // Text output.

    /// Compact text of a container; a scalar gives its asString() unquoted (nullopt for a
    /// nullValue node).
    std::optional<std::string> toJson(JsonWriter::OutputType outputType) const;
    /// Debugging form: "name: " before a named node, a scalar's asString ("null" for a nullValue
    /// node), a container's prettyPrint in dialect minimal with 0 single-line columns.
    std::string toString() const;
    /// The path of this node from its root: "{}" or "[]" for the root, ".name", "."name"" for a
    /// name holding a dot, "[i]" for an array element.
    std::string trace() const;
    std::string prettyPrint(JsonWriter::OutputType outputType, int32_t singleLineColumns) const;
    std::string prettyPrint(const PrettyPrintSettings& settings) const;
    /// Writes the indented text to the sink: objects of 7 or more members, and containers
    /// holding containers, go multi-line. Failures of the sink reach the caller.
    void prettyPrint(JsonWriter::OutputType outputType, io::Writer& writer) const;

    // Iteration over the children.

    /// A Java-style iterator whose remove() takes out the child handed out last.
    JsonIterator iterator();
    /// Over the children of the named child; yields nothing when no child has that name.
    JsonIterator iterator(std::string_view name);

    /// Range-for over the children (no change to them inside the loop: use iterator() to remove).
    JsonValue* begin() { return const_cast<JsonValue*>(std::as_const(*this).begin()); }
    JsonValue* end() { return const_cast<JsonValue*>(std::as_const(*this).end()); }
    const JsonValue* begin() const;
    const JsonValue* end() const;

    /// Member name inside an object (absent at the root and in arrays). Reads like a
    /// std::optional<std::string>; the nodes a parse names alike share one text.
    detail::JsonName name;

private:
    friend class JsonReader;
    template <bool>
    friend class detail::JsonParser;
    friend class detail::JsonTreeBuilder;
    /// The printers read the stored text and numbers directly.
    friend struct detail::JsonValueText;

    /// How the node keeps its value (the low four bits of `form_`; an inline text's length is in
    /// the high four). Each form but `wide` leaves the storage it does not hold at what a fresh
    /// node of its kind has (no text, numbers 0, a double's long its conversion and the reverse).
    enum class Form : uint8_t {
        /// Object or array: the body holds the block of children (null for none).
        container,
        /// A number, boolean or null without text: the body holds the double or the long.
        bare,
        /// A string of at most kInlineText bytes, in the body.
        inlineText,
        /// A string: the body points to its length and bytes.
        heapText,
        /// A double whose text is its value rounded to `extra` fraction digits ("1.50").
        fixedDouble,
        /// A long whose text is its decimal form.
        decimalLong,
        /// Anything else: the body points to a detail::JsonWide holding every field.
        wide,
    };
    static constexpr size_t kInlineText = 10;
    static constexpr uint32_t kStandingAlone = UINT32_MAX;

    /// Everything a node may store, for the setters that change one part and keep the rest.
    struct Storage {
        std::optional<std::string> text;
        double number = 0;
        int64_t whole = 0;
        detail::JsonChildren* children = nullptr;
    };

    /// Room for a text made from a number.
    struct NumberText {
        char bytes[48];
    };

    /// A node of the kind in the form, named, at `index` among its parent's children; the body is
    /// zero.
    JsonValue(ValueType type, Form kept, detail::JsonName&& name, uint32_t index) noexcept
        : name(std::move(name)), body_{}, type_(type), form_(static_cast<uint8_t>(kept)), index_(index) {}

    /// Moves the node's bytes to `to` (which holds nothing), at `index` among its parent's
    /// children; `from` is left holding nothing that is released.
    static void relocate(JsonValue& from, JsonValue* to, uint32_t index) noexcept;
    /// Destroys a node that lives among its parent's children (whose block is not changed).
    static void destroyInPlace(JsonValue& node) noexcept;

    Form form() const { return static_cast<Form>(form_ & 0x0F); }
    template <typename T>
    T load() const {
        T value;
        std::memcpy(&value, body_, sizeof value);
        return value;
    }
    template <typename T>
    void store(T value) {
        std::memcpy(body_, &value, sizeof value);
    }
    uint16_t extra() const { return static_cast<uint16_t>(body_[8] | body_[9] << 8); }
    void setExtra(uint16_t value) {
        body_[8] = static_cast<unsigned char>(value);
        body_[9] = static_cast<unsigned char>(value >> 8);
    }
    /// The block of children, or null.
    detail::JsonChildren* block() const {
        const Form kept = form();
        if (kept == Form::container) return load<detail::JsonChildren*>();
        return kept == Form::wide ? blockOfWide() : nullptr;
    }
    detail::JsonChildren* blockOfWide() const;
    void setBlock(detail::JsonChildren* children);
    /// The text: a string's value, a number's source text; nullopt when there is none. A text made
    /// from a number is written into `room`.
    std::optional<std::string_view> text(NumberText& room) const;
    /// The double and long storage fields.
    double storedNumber() const;
    int64_t storedWhole() const;

    /// Takes the node's storage out (the node keeps only its kind and name) and puts it back in
    /// the most compact form that keeps every field.
    Storage takeStorage();
    void putStorage(Storage storage);
    /// Frees what the node holds apart from its children: a text block or a wide record.
    void releaseOwnStorage() noexcept;
    void setInlineText(std::string_view text);
    void setHeapText(std::string_view text);

    /// The container's block with room for `count` children.
    detail::JsonChildren& reserve(uint32_t count);
    /// Moves the value into the slot at `index` of `children`, and frees its own node.
    static JsonValue& adopt(detail::JsonChildren& children, uint32_t index, std::unique_ptr<JsonValue> value);
    /// Takes the child at `index` out, the later ones moving up.
    std::unique_ptr<JsonValue> takeOut(uint32_t index);
    /// Moves the child at `from` to the place `to` among the children, those between moving one
    /// place towards `from`.
    static void moveWithin(detail::JsonChildren& children, uint32_t from, uint32_t to) noexcept;
    /// The block holding this node and its sibling `other`; fails with the message when `other`
    /// is not another child of this node's parent.
    detail::JsonChildren& siblingBlock(const JsonValue* other, const char* message) const;
    const JsonValue* findIgnoringCase(std::string_view name) const;
    /// Makes this node's own storage (a text block or a wide record) its own copy, after its bytes
    /// were copied from another node; the copy has no children.
    void duplicateOwnStorage();
    /// Copies the children of `from` into this node (which has none) and all their descendants.
    void copyChildren(const JsonValue& from);
    /// Destroys a block of children and everything below it, without recursion.
    static void destroyChildren(detail::JsonChildren* children) noexcept;

    /// Eight bytes of number, pointer or text, then two bytes of `extra` or text.
    unsigned char body_[10];
    ValueType type_;
    uint8_t form_;
    /// The place among the parent's children; kStandingAlone for a node of its own.
    uint32_t index_;
};

namespace detail {

/// The children of a container, side by side after this header.
struct JsonChildren {
    JsonValue* parent;
    uint32_t size;
    uint32_t capacity;

    JsonValue* items() { return reinterpret_cast<JsonValue*>(this + 1); }
    const JsonValue* items() const { return reinterpret_cast<const JsonValue*>(this + 1); }
    static size_t bytesFor(uint32_t capacity) { return sizeof(JsonChildren) + size_t{capacity} * sizeof(JsonValue); }
};
static_assert(sizeof(JsonChildren) == 16);

}  // namespace detail

inline int32_t JsonValue::size() const {
    const detail::JsonChildren* children = block();
    return children != nullptr ? static_cast<int32_t>(children->size) : 0;
}

inline const JsonValue* JsonValue::begin() const {
    const detail::JsonChildren* children = block();
    return children != nullptr ? children->items() : nullptr;
}

inline const JsonValue* JsonValue::end() const {
    const detail::JsonChildren* children = block();
    return children != nullptr ? children->items() + children->size : nullptr;
}

inline const JsonValue* JsonValue::child() const {
    const detail::JsonChildren* children = block();
    return children != nullptr && children->size > 0 ? children->items() : nullptr;
}

inline const JsonValue* JsonValue::parent() const {
    if (index_ == kStandingAlone) return nullptr;
    const auto* children = reinterpret_cast<const detail::JsonChildren*>(this - index_) - 1;
    return children->parent;
}

inline const JsonValue* JsonValue::next() const {
    if (index_ == kStandingAlone) return nullptr;
    const auto* children = reinterpret_cast<const detail::JsonChildren*>(this - index_) - 1;
    return index_ + 1 < children->size ? this + 1 : nullptr;
}

inline const JsonValue* JsonValue::prev() const { return index_ != kStandingAlone && index_ > 0 ? this - 1 : nullptr; }

/// Iterates the children of a container; remove() takes out (and destroys) the child handed out by
/// the last next(), after which the walk continues with the child after it.
class JsonValue::JsonIterator : public SelfIterable<JsonValue::JsonIterator> {
public:
    /// Over the children of `container`; null iterates nothing.
    explicit JsonIterator(JsonValue* container) : container(container) {}

    bool hasNext() const { return container != nullptr && entry < container->size(); }
    /// Fails with NoSuchElementException when nothing is left.
    JsonValue& next();
    /// Fails with IllegalStateException when no child was handed out since the last remove.
    void remove();
    JsonIterator& iterator() { return *this; }

private:
    JsonValue* container;
    /// The place of the next child to hand out.
    int32_t entry = 0;
    /// The place of the child handed out last; -1 for none.
    int32_t current = -1;
};

template <>
struct EnumTraits<JsonValue::ValueType> {
    static constexpr std::string_view typeName = "JsonValue.ValueType";
    static constexpr std::array<std::string_view, 7> names{"object",      "array",        "stringValue", "doubleValue",
                                                           "longValue",   "booleanValue", "nullValue"};
};

}  // namespace doz::utils

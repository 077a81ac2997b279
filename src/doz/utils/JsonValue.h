#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
struct JsonValueText;
}  // namespace detail

/// One node of a JSON document: an object, an array or a scalar. A container owns its children,
/// held as a singly owned list (`child`, then each child's `next`) with raw back links (`prev`,
/// `parent`) and a child count (`size`). Removing or replacing a child hands it back detached
/// (its links cleared) or destroys it, so no node is ever reachable from two lists. Copying and
/// destroying walk the tree without recursion, so arbitrarily long or deep documents are safe.
/// Nodes are neither movable nor copy-assignable: a node's address is what its children point
/// back to. Not thread-safe.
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
    /// change (the name is copied). `size` is copied, not recounted.
    JsonValue(const JsonValue& other);
    JsonValue& operator=(const JsonValue&) = delete;
    ~JsonValue();

    /// Nodes live in blocks cut in order from chunks of the thread that makes them
    /// (detail/JsonBlocks.h): documents are built and dropped node by node, and a
    /// general-purpose allocation per node costs more than parsing it. A node may be destroyed
    /// on any thread.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    // Navigation. Names compare ignoring case; the first match in list order wins.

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
    /// Unlinks the child found as by get and hands it back detached; null when none is found.
    std::unique_ptr<JsonValue> remove(int32_t index);
    std::unique_ptr<JsonValue> remove(std::string_view name);
    /// Unlinks this node from its parent and hands it back detached. A node without parent fails
    /// with IllegalStateException.
    std::unique_ptr<JsonValue> remove();
    bool notEmpty() const { return size > 0; }
    bool isEmpty() const { return size == 0; }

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
    void setType(ValueType type) { type_ = type; }
    bool isArray() const { return type_ == ValueType::array; }
    bool isObject() const { return type_ == ValueType::object; }
    bool isString() const { return type_ == ValueType::stringValue; }
    bool isNumber() const { return type_ == ValueType::doubleValue || type_ == ValueType::longValue; }
    bool isDouble() const { return type_ == ValueType::doubleValue; }
    bool isLong() const { return type_ == ValueType::longValue; }
    bool isBoolean() const { return type_ == ValueType::booleanValue; }
    bool isNull() const { return type_ == ValueType::nullValue; }
    bool isValue() const { return !isObject() && !isArray(); }

    // Links. The fields below are public and may be written directly; a direct write updates
    // nothing else.
    void setName(std::optional<std::string> newName) { name = std::move(newName); }
    /// Replaces `next` (the old chain is destroyed).
    void setNext(std::unique_ptr<JsonValue> newNext);
    void setPrev(JsonValue* newPrev) { prev = newPrev; }

    /// Stores the name in the value and continues as the one-argument form.
    JsonValue& setChild(std::string childName, std::unique_ptr<JsonValue> value);
    /// Replaces, in place, the first child whose name equals the value's name exactly
    /// (case-sensitive; the replaced child is destroyed), or appends the value when none does.
    /// An unnamed value fails with IllegalStateException "An object child requires a name: "
    /// followed by the value's text form. Returns the value, now owned by this node.
    JsonValue& setChild(std::unique_ptr<JsonValue> value);
    JsonValue& addChild(std::string childName, std::unique_ptr<JsonValue> value);
    /// Appends the value as the last child. An unnamed value added to an object fails with
    /// IllegalStateException "An object child requires a name: " followed by its text form.
    /// Returns the value, now owned by this node.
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

    /// A Java-style iterator whose remove() unlinks the child handed out last.
    JsonIterator iterator();
    /// Over the children of the named child; yields nothing when no child has that name.
    JsonIterator iterator(std::string_view name);

    /// Range-for over the children (no removal inside the loop: use iterator() for that).
    template <typename Node>
    class ChildCursor {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = JsonValue;
        using difference_type = std::ptrdiff_t;
        using pointer = Node*;
        using reference = Node&;

        ChildCursor() = default;
        explicit ChildCursor(Node* node) : node(node) {}
        Node& operator*() const { return *node; }
        Node* operator->() const { return node; }
        ChildCursor& operator++() {
            node = node->next.get();
            return *this;
        }
        ChildCursor operator++(int) {
            ChildCursor before = *this;
            ++*this;
            return before;
        }
        bool operator==(const ChildCursor& other) const { return node == other.node; }

    private:
        Node* node = nullptr;
    };
    ChildCursor<JsonValue> begin() { return ChildCursor<JsonValue>(child.get()); }
    ChildCursor<JsonValue> end() { return ChildCursor<JsonValue>(); }
    ChildCursor<const JsonValue> begin() const { return ChildCursor<const JsonValue>(child.get()); }
    ChildCursor<const JsonValue> end() const { return ChildCursor<const JsonValue>(); }

    /// Member name inside an object (absent at the root and in arrays). Reads like a
    /// std::optional<std::string>; the nodes a parse names alike share one text.
    detail::JsonName name;
    /// First child of a container.
    std::unique_ptr<JsonValue> child;
    /// The container this node belongs to (not owned).
    JsonValue* parent = nullptr;
    /// Next sibling (owned through the list).
    std::unique_ptr<JsonValue> next;
    /// Previous sibling (not owned; null for a first child).
    JsonValue* prev = nullptr;
    /// Number of children.
    int32_t size = 0;

private:
    friend class JsonReader;
    template <bool>
    friend class detail::JsonParser;
    /// The printers read the stored text and numbers directly.
    friend struct detail::JsonValueText;

    /// Where a node's text is kept.
    enum class TextHome : uint8_t { none, block, heap };

    /// A new node of the kind with copies of the name and the text, the text kept in the node's
    /// own block after the node (unless it is very long).
    static std::unique_ptr<JsonValue> make(ValueType type, detail::JsonName name, std::optional<std::string_view> text);
    /// The text: a string's value, a number's source text; nullopt when there is none.
    std::optional<std::string_view> text() const;
    /// Replaces the text by a copy kept on the heap, or by none.
    void setText(std::optional<std::string_view> value);

    /// Links `value` as the last child after `last` (null when there are no children yet).
    JsonValue& linkAfter(JsonValue* last, std::unique_ptr<JsonValue> value);
    /// Unlinks `node`, one of this container's children, and hands it back detached.
    std::unique_ptr<JsonValue> unlink(JsonValue& node);
    /// Destroys a chain of siblings and all their descendants without recursion.
    static void destroyChain(std::unique_ptr<JsonValue> head);
    const JsonValue* findIgnoringCase(std::string_view name) const;

    ValueType type_;
    TextHome textHome = TextHome::none;
    /// The text's length (4 bytes, unaligned) followed by its bytes, where textHome says.
    char* textData = nullptr;
    double doubleValue = 0;
    int64_t longValue = 0;
};

/// Iterates the children of a container; remove() unlinks (and destroys) the child handed out by
/// the last next(), after which the walk continues with the child after it.
class JsonValue::JsonIterator : public SelfIterable<JsonValue::JsonIterator> {
public:
    /// Over the children of `container`; null iterates nothing.
    explicit JsonIterator(JsonValue* container);

    bool hasNext() const { return entry != nullptr; }
    /// Fails with NoSuchElementException when nothing is left.
    JsonValue& next();
    /// Fails with IllegalStateException when no child was handed out since the last remove.
    void remove();
    JsonIterator& iterator() { return *this; }

    /// The next child to hand out.
    JsonValue* entry = nullptr;
    /// The child handed out last.
    JsonValue* current = nullptr;

private:
    JsonValue* container;
};

template <>
struct EnumTraits<JsonValue::ValueType> {
    static constexpr std::string_view typeName = "JsonValue.ValueType";
    static constexpr std::array<std::string_view, 7> names{"object",      "array",        "stringValue", "doubleValue",
                                                           "longValue",   "booleanValue", "nullValue"};
};

}  // namespace doz::utils

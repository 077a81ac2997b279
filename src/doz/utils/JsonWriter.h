#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/io/Writer.h"
#include "doz/utils/Enums.h"

namespace doz::utils {

/// Writes compact JSON text piece by piece into a borrowed text sink: callers open objects and
/// arrays, name members and write values; the writer places commas, colons and closing brackets
/// from its stack of open containers. Nothing is buffered. The sink must outlive the writer.
/// Not thread-safe.
class JsonWriter : public io::Writer {
public:
    /// The written dialect. `json`: every name and string quoted, control characters escaped by
    /// code and non-finite numbers written as null, so strict parsers accept it. `javascript`:
    /// identifier names unquoted. `minimal`: names and strings unquoted wherever the lenient
    /// reader still reads them back unchanged.
    enum class OutputType { json, javascript, minimal };

    /// Wraps `sink`: nothing open, no pending name, dialect `json`, long values unquoted.
    explicit JsonWriter(io::Writer& sink);

    io::Writer& getWriter() const { return *writer; }
    OutputType getOutputType() const { return outputType; }
    void setOutputType(OutputType type) { outputType = type; }
    /// When set, 64-bit integers and doubles are written as strings.
    void setQuoteLongValues(bool quote) { quoteLongValues = quote; }
    bool getQuoteLongValues() const { return quoteLongValues; }

    /// Writes the separator and the member name. Fails with IllegalStateException
    /// "Current item must be an object." at top level or inside an array.
    JsonWriter& name(std::string_view name);
    JsonWriter& object();
    JsonWriter& array();
    JsonWriter& object(std::string_view name) { return this->name(name).object(); }
    JsonWriter& array(std::string_view name) { return this->name(name).array(); }

    /// Values. Whole numbers are written without a fraction (2.0f as 2, -0.0 as 0); 64-bit
    /// integers and doubles become strings while long values are quoted.
    JsonWriter& value(std::nullptr_t);
    JsonWriter& value(bool value);
    JsonWriter& value(int32_t value);
    JsonWriter& value(int64_t value);
    JsonWriter& value(float value);
    JsonWriter& value(double value);
    /// One UTF-16 unit, written as a one-character string.
    JsonWriter& value(char16_t value);
    JsonWriter& value(std::string_view value);
    JsonWriter& value(const char* value) { return value ? this->value(std::string_view(value)) : this->value(nullptr); }
    JsonWriter& value(const std::string& value) { return this->value(std::string_view(value)); }
    template <std::integral I>
        requires(!std::same_as<I, bool> && !std::same_as<I, char16_t> && !std::same_as<I, char> &&
                 !std::same_as<I, int32_t> && !std::same_as<I, int64_t>)
    JsonWriter& value(I value) {
        if constexpr (sizeof(I) < 4 || (sizeof(I) == 4 && std::is_signed_v<I>)) return this->value(static_cast<int32_t>(value));
        else return this->value(static_cast<int64_t>(value));
    }

    /// Writes already-formed JSON text exactly as given, without any test: only for text this
    /// engine produced itself (never outside input, which could change the document's shape).
    JsonWriter& json(std::string_view json);
    JsonWriter& json(std::string_view name, std::string_view json) { return this->name(name).json(json); }

    template <typename V>
    JsonWriter& set(std::string_view name, V&& value) {
        return this->name(name).value(std::forward<V>(value));
    }

    /// Closes the innermost open container. Fails with IllegalStateException "Expected an
    /// object, array, or value since a name was set." while a name is pending, and "Array is
    /// empty." with nothing open.
    JsonWriter& pop();

    /// Text written as characters passes unchanged to the sink.
    using io::Writer::write;
    void write(std::string_view text) override { writer->write(text); }
    void flush() override { writer->flush(); }
    /// Pops every open container, innermost first, then closes the sink.
    void close() override;

    /// Number of open containers.
    size_t depth() const { return stack.size(); }

private:
    struct JsonObject {
        bool array;
        bool needsComma;
    };

    /// Most calls write a few bytes: they are put together in a piece on the stack and reach the
    /// sink in one write. Longer text, and text that needs escapes or a dialect's quoting rules,
    /// takes the buffer of `start`.
    static constexpr size_t kShortText = 64;

    /// The buffer a call writes into: the sink's own text when the sink keeps it in memory and
    /// `source` (text the call copies) does not lie in it, otherwise the scratch buffer, which
    /// `finish` passes to the sink.
    std::string& start(std::string_view source = {});
    void finish(const std::string& out);
    /// Writes a call's whole text to the sink.
    void emit(const char* text, size_t size);
    /// The separator, then the name or value quoted by the dialect's rules, through `start`.
    void writeQuotedName(std::string_view separator, std::string_view name);
    void writeQuotedValue(std::string_view separator, std::string_view value);
    /// The comma or pending name before a value: checks and settles them, and puts the comma at
    /// `at`; the end of what it put.
    char* requireCommaOrName(char* at);
    /// A 64-bit or narrower integer, never quoted.
    JsonWriter& integer(int64_t value);
    /// A double in its written form (whole ones as integers), never quoted.
    JsonWriter& number(double value);
    void push(bool array);

    io::Writer* writer;
    std::string* direct = nullptr;
    std::vector<JsonObject> stack;
    bool named = false;
    OutputType outputType = OutputType::json;
    bool quoteLongValues = false;
    std::string scratch;
};

// The quoting rules of the dialects, shared by the writer and the tree printer.

/// The text written for a member name.
std::string quoteName(JsonWriter::OutputType type, std::string_view name);
/// The text written for a string value.
std::string quoteValue(JsonWriter::OutputType type, std::string_view value);
inline std::string quoteValue(JsonWriter::OutputType type, const std::string& value) {
    return quoteValue(type, std::string_view(value));
}
/// Null gives "null".
std::string quoteValue(JsonWriter::OutputType type, const char* value);
/// Numbers and booleans as written: integers in decimal, floats and doubles in the shortest
/// round-trip form ("NaN" and "Infinity" outside `json`, null in it), booleans "true"/"false".
std::string quoteValue(JsonWriter::OutputType type, int64_t value);
std::string quoteValue(JsonWriter::OutputType type, double value);
std::string quoteValue(JsonWriter::OutputType type, float value);
std::string quoteValue(JsonWriter::OutputType type, bool value);
std::string quoteValue(JsonWriter::OutputType type, std::nullptr_t);

/// Appending forms of the two string rules, for printers that fill one buffer.
void appendQuotedName(std::string& out, JsonWriter::OutputType type, std::string_view name);
void appendQuotedValue(std::string& out, JsonWriter::OutputType type, std::string_view value);

namespace detail {
/// The length of the leading run of ASCII bytes that go into quotes as they are.
size_t plainLength(std::string_view text);
}  // namespace detail

template <>
struct EnumTraits<JsonWriter::OutputType> {
    static constexpr std::string_view typeName = "JsonWriter.OutputType";
    static constexpr std::array<std::string_view, 3> names{"json", "javascript", "minimal"};
};

}  // namespace doz::utils

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doz/utils/JsonValue.h"

namespace doz::io {
class InputStream;
class Reader;
}  // namespace doz::io

namespace doz::files {
class FileHandle;
}  // namespace doz::files

namespace doz::utils {

/// What the text and the binary JSON readers share: parsing a byte source into a value tree.
class BaseJsonReader {
public:
    virtual ~BaseJsonReader() = default;
    /// Reads the source to its end and closes it. Returns the root, or null for no value.
    virtual std::unique_ptr<JsonValue> parse(io::InputStream& input) = 0;
    /// Reads the whole file. Returns the root, or null for no value.
    virtual std::unique_ptr<JsonValue> parse(const files::FileHandle& file) = 0;
};

namespace detail {
template <bool kBuildsInPlace>
class JsonParser;
class JsonTreeBuilder;
}  // namespace detail

/// Reads JSON text, strict or lenient (unquoted names and values, comments, line breaks in
/// place of commas, leading and trailing commas), into a JsonValue tree. The text is UTF-8;
/// malformed UTF-8 in names and strings reads as U+FFFD, and positions in error messages count
/// UTF-16 code units. Every failure is a SerializationException; a document nested deeper than
/// `maxDepth` containers is rejected. This reader builds the tree in place; a reader that
/// consumes the document differently derives from JsonReader::Callbacks. One parse at a time per
/// reader; a reader can parse any number of documents in turn.
class JsonReader : public BaseJsonReader {
public:
    class Callbacks;

    /// Containers may nest this deep; one more is a failure.
    static constexpr int32_t maxDepth = 512;

    JsonReader() = default;
    JsonReader(const JsonReader&) = delete;
    JsonReader& operator=(const JsonReader&) = delete;
    ~JsonReader() override;

    /// Returns the root value, or null when the text holds no complete value.
    std::unique_ptr<JsonValue> parse(std::string_view json);
    /// Parses the text from `offset` up to, not including, `end`. Line numbers count from the
    /// start of `data`.
    virtual std::unique_ptr<JsonValue> parse(std::string_view data, int32_t offset, int32_t end);
    /// Reads the source to its end (failures: "Error reading input." with the cause), closes it
    /// in every case, then parses the text.
    virtual std::unique_ptr<JsonValue> parse(io::Reader& reader);
    /// The UTF-8 bytes of the source, as parse(Reader&).
    std::unique_ptr<JsonValue> parse(io::InputStream& input) override;
    /// The file's UTF-8 text. A file that cannot be opened fails with "Error reading file: " +
    /// its path, any failure of the parse with "Error parsing file: " + its path; both carry the
    /// failure as cause.
    std::unique_ptr<JsonValue> parse(const files::FileHandle& file) override;

    /// Asks a running parse to end after the current callback; the parse then returns what it
    /// has completed so far, without any end-of-input check.
    void stop() { stopped = true; }
    bool isStopped() const { return stopped; }

    /// The text with its backslash escapes resolved. "\u" takes exactly four hexadecimal digits;
    /// an escaped surrogate that is not part of a pair becomes U+FFFD. An unknown escape fails
    /// with "Illegal escaped character: \x".
    virtual std::string unescape(std::string_view text);

protected:
    /// For JsonReader::Callbacks: every value goes through the callbacks.
    struct ThroughCallbacks {};
    explicit JsonReader(ThroughCallbacks) : buildsInPlace(false) {}

    // The tree being built by the running parse (only during one).

    /// Adds a new node under the pending name: as the next child of the innermost open
    /// container, or as the document's root scalar when nothing is open.
    void addChild(std::optional<std::string> name, std::unique_ptr<JsonValue> child);
    /// Adds a new container as addChild does (or as the top-level node) and opens it.
    void openNode(std::unique_ptr<JsonValue> container);
    /// Closes the innermost open container.
    void closeNode();
    /// Whether a container is open.
    bool anyOpen() const;

private:
    template <bool>
    friend class detail::JsonParser;

    /// Hands back the value to return (the container most recently closed, or the root scalar)
    /// and drops everything else built.
    std::unique_ptr<JsonValue> finish();

    /// The tree of the running parse; null between parses.
    detail::JsonTreeBuilder* building = nullptr;
    bool stopped = false;
    /// Set by the constructor: false for Callbacks, whose parse goes through the callbacks.
    bool buildsInPlace = true;
};

/// A JSON reader whose parse reports the document through overridable callbacks, in the order
/// the text presents it. The callbacks build the same tree as JsonReader does; a subclass
/// overrides them to consume the document differently (and may stop() the parse).
class JsonReader::Callbacks : public JsonReader {
public:
    Callbacks() : JsonReader(ThroughCallbacks{}) {}

protected:
    // `name` is the pending member name (nullopt in arrays and at the root).
    virtual void startObject(std::optional<std::string> name);
    virtual void startArray(std::optional<std::string> name);
    /// The innermost open container ends.
    virtual void pop();
    /// A string value; nullopt for the unquoted word null.
    virtual void string(std::optional<std::string> name, std::optional<std::string> value);
    virtual void number(std::optional<std::string> name, double value, std::string text);
    virtual void number(std::optional<std::string> name, int64_t value, std::string text);
    virtual void boolean(std::optional<std::string> name, bool value);

private:
    template <bool>
    friend class detail::JsonParser;
};

}  // namespace doz::utils

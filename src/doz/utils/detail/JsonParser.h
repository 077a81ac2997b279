#pragma once

// The state machine of JsonReader, apart from the reader's public face.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/detail/JsonNameCache.h"
#include "doz/utils/detail/JsonTreeBuilder.h"

namespace doz::utils::detail {

/// One parse of one text into a reader. With kBuildsInPlace it links the nodes into the reader's
/// tree itself; otherwise every value goes through the callbacks of a JsonReader::Callbacks. The
/// text is walked once, byte by byte between the fast scans of strings and plain text, as a
/// machine whose states come in groups: before and after the root value, at the start of an
/// object member or array element (after the opening bracket, a comma or a line break), after a
/// member name, before a member value, and after a member or element.
template <bool kBuildsInPlace>
class JsonParser {
public:
    using Reader = std::conditional_t<kBuildsInPlace, JsonReader, JsonReader::Callbacks>;

    /// `offset` and `end` are already clamped to the text.
    JsonParser(Reader& reader, std::string_view data, int32_t offset, int32_t end);

    /// Parses the text; the reader's root, or null for no complete value.
    std::unique_ptr<JsonValue> run();

private:
    enum class State : uint8_t { beforeRoot, afterRoot, itemStart, afterName, beforeValue, afterItem };
    /// What came last at the start of an item: the opening bracket, a comma, a line break, or a
    /// line break and then a comma.
    enum class Separator : uint8_t { opening, comma, lineBreak, lineBreakComma };

    // One method per group of states; each looks at the byte at `at` and moves `at` on.
    void beforeRoot(char c);
    void afterRoot(char c);
    void itemStart(char c);
    void afterName(char c);
    void beforeValue(char c);
    void afterItem(char c);

    /// A value where one may start (the root, a member value or an array element).
    void startValue(char c);
    void startName(char c);
    void openContainer(bool object);
    void closeContainer();
    /// The state after a complete value: after the root, or after an item of the open container.
    State afterValue() const { return open.empty() ? State::afterRoot : State::afterItem; }

    /// Emits one value; `failAt` is where a failure of its callback is reported.
    void emitValue(std::string_view raw, bool quoted, bool escaped, size_t failAt);
    void emitText(std::string_view raw, bool escaped);
    void emitBoolean(bool value);
    void emitNull();
    /// `digits` and `places`: the text's plain form, when it has one (else `places` is negative).
    void emitDouble(std::string_view raw, double value, uint64_t digits, int32_t places);
    /// `decimal`: the text is the value's decimal form.
    void emitLong(std::string_view raw, int64_t value, bool decimal);
    /// The pending name for a callback, which then has none.
    std::optional<std::string> takeName();
    /// The pending name for the in-place build, its text shared with the nodes named alike; then
    /// there is none.
    JsonName takeSharedName();

    /// Scans a quoted string whose opening quote is at `at`. False when the input ends inside it;
    /// else [begin, stop) is its raw text and `at` is past the closing quote.
    bool scanQuoted();
    /// Scans unquoted text from `at` up to one of `stops`, trimmed at its end; `at` moves to the
    /// byte after the trimmed text.
    void scanUnquoted(const bool* stops);
    /// Reads the commonest unquoted values at once: a number in plain JSON form or true, false,
    /// null, when the unquoted text ends right after it. Emits it as scanUnquoted and emitValue
    /// would and moves `at` past it; false (nothing changed) for any other text.
    bool scanPlainValue(char c);
    /// Whether unquoted text that reached `q` ends there (trailing blanks aside).
    bool endsUnquoted(size_t q) const;
    /// The text just scanned, with malformed UTF-8 read as U+FFFD (kept in `repaired`).
    std::string_view scanned();
    /// Skips a comment at `at` ("/" seen).
    void skipComment();

    /// A failure inside the machine: positioned while there is text left, else judged at the end.
    void fail(size_t position, std::exception_ptr cause);
    [[noreturn]] void syntaxError(size_t position) const;

    Reader& reader;
    const std::string_view data;
    const char* const text;
    const size_t offset;
    const size_t end;
    /// The byte being looked at.
    size_t at;
    State state = State::beforeRoot;
    Separator separator = Separator::opening;
    /// Kinds of the open containers, innermost last: true for an object.
    std::vector<bool> open;
    /// The member name waiting for its value: a view of the text, or of `unescapedName`.
    bool hasName = false;
    std::string_view pendingName;
    std::string unescapedName;
    std::string repairedName;
    /// The last scan: [begin, stop) of the text, whether it holds escapes and bytes past ASCII.
    size_t begin = 0;
    size_t stop = 0;
    bool escaped = false;
    bool beyondAscii = false;
    /// Scanned text whose malformed UTF-8 was replaced.
    std::string repaired;
    std::exception_ptr failureAtEnd;
    /// The member names of the in-place build, each text shared by the nodes named alike.
    JsonNameCache names;
};

extern template class JsonParser<true>;
extern template class JsonParser<false>;

}  // namespace doz::utils::detail

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The shape of a property list, checked before the library reads it: the library descends once
// per level of nesting and copies a value once for each place that refers to it, so a file nested
// a few hundred thousand levels deep overflows the stack, and a binary one whose values refer to
// each other in a ladder unrolls into billions. Both checks take one pass over the bytes and hold
// at most a few words per value; neither descends.

namespace platform::uikit::detail {

/// How deep a property list may nest. A store is three levels (in XML the plist element, the
/// dictionary, a value); an earlier install's defaults nest a few more.
inline constexpr size_t kMaxPropertyListDepth = 32;

/// Why the XML property list `bytes` is not given to the library: its elements nest deeper than
/// kMaxPropertyListDepth, or its markup leaves unclear where an element begins or ends (a tag with
/// an odd number of quote marks, a '<' inside a tag, a document type with declarations of its
/// own, a comment, section or instruction that is never closed). nullopt when it may be read.
std::optional<std::string> xmlShapeProblem(std::string_view bytes);

/// Why the binary property list `bytes` is not given to the library: walked from its top value,
/// a value nests deeper than kMaxPropertyListDepth, holds itself, refers to a value or to bytes
/// the file does not have, a dictionary's key is a text holding a NUL (which the library takes,
/// then aborts on), or the values unrolled (a copy for each reference) would be more than the
/// file has bytes. nullopt when it may be read.
std::optional<std::string> binaryShapeProblem(std::string_view bytes);

/// The XML property list `bytes`, whose shape was checked, without the top dictionary's entries
/// under `key` (its key element, its value element and the blanks before them); every other byte
/// as it was, `bytes` themselves when there is no such entry. nullopt when the top dictionary's
/// entries cannot be told apart (markup inside a key, an element where a key belongs).
std::optional<std::string> xmlWithoutEntry(std::string_view bytes, std::string_view key);

/// The binary property list `bytes`, whose shape was checked, without the top dictionary's
/// entries under `key` (a text of ASCII characters): the top dictionary is written anew without
/// them, a value that only they refer to becomes an empty text, and every other value keeps its
/// bytes and its place in the offset table. `bytes` themselves when there is no such entry;
/// nullopt when the top value is no dictionary or shares its bytes with another value.
std::optional<std::string> binaryWithoutEntry(std::string_view bytes, std::string_view key);

}  // namespace platform::uikit::detail

#pragma once

// Properties text (key=value lines) read into and written from a map of strings. The reader
// works on UTF-16 code units, as "\uXXXX" escapes produce them; a pair of escaped surrogates
// joins into one character and an unpaired one becomes U+FFFD in the map's UTF-8 text.

#include <optional>
#include <string>
#include <string_view>

namespace doz::io {
class Reader;
class Writer;
}  // namespace doz::io

namespace doz::utils {

template <typename K, typename V>
class ObjectMap;
template <typename K, typename V>
class OrderedMap;

class PropertiesUtils {
public:
    /// Written between the date line and each entry by store.
    static constexpr std::string_view LINE_SEPARATOR = "\n";

    /// Reads every key/value pair of the text into `properties`; a key read again replaces the
    /// earlier value. The reader is read to its end and not closed. A malformed "\u" escape fails
    /// with IllegalArgumentException; the pairs put before it stay. Reader failures pass through.
    static void load(ObjectMap<std::string, std::string>& properties, io::Reader& reader);

    /// Writes the comment (if any) as a comment block, a date line and every entry in the map's
    /// iteration order (an OrderedMap's key order, whichever reference it is passed through),
    /// then flushes the writer (which stays open). The map's iterators are not used, so
    /// iterations in progress over it stay valid.
    static void store(const ObjectMap<std::string, std::string>& properties, io::Writer& writer,
                      std::optional<std::string_view> comment);
    /// The same, for an insertion-ordered map: the entries go out in its key order.
    static void store(const OrderedMap<std::string, std::string>& properties, io::Writer& writer,
                      std::optional<std::string_view> comment);

    PropertiesUtils() = delete;
};

}  // namespace doz::utils

#pragma once

#include <string>

#include "doz/utils/ObjectMap.h"

namespace doz::net {

/// Form encoding (application/x-www-form-urlencoded) of query strings and bodies.
class HttpParametersUtils {
public:
    HttpParametersUtils() = delete;

    static inline const std::string defaultEncoding = "UTF-8";
    static inline const std::string nameValueSeparator = "=";
    static inline const std::string parameterSeparator = "&";

    /// "k1=v1&k2=v2" in the map's key iteration order (an OrderedMap keeps insertion order),
    /// names and values encoded in UTF-8; "" for an empty map.
    static std::string convertHttpParameters(utils::ObjectMap<std::string, std::string>& parameters);

    /// Letters, digits and ".-*_" stay, a space becomes "+", every other byte of the text in the
    /// named charset becomes "%XX" (upper-case hex). An unknown charset is an
    /// IllegalArgumentException nesting the io::IOException that names it.
    static std::string encode(const std::string& content, const std::string& encoding);
};

}  // namespace doz::net

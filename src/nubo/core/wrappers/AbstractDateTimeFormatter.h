#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace nubo::core::wrappers {

/// Writes and reads dates with date patterns ("yyyy-MM-dd'T'HH:mm:ssZ"): the letters y, M, d, H,
/// k, K, h, m, s, S, E, a, D, G, z, Z and X, text in single quotes, anything else literal. A date
/// is a count of milliseconds since 1970-01-01T00:00:00Z. Made fresh for each use; never shared
/// between threads.
class AbstractDateTimeFormatter {
public:
    virtual ~AbstractDateTimeFormatter() = default;

    /// The date written with the pattern. A letter outside the list is an invalid-argument error
    /// "Illegal pattern character 'q'".
    virtual std::string format(int64_t date, const std::string& pattern) = 0;
    /// The date the text gives, read with the pattern; nullopt when it does not match.
    virtual std::optional<int64_t> parse(const std::string& text, const std::string& pattern) = 0;
};

}  // namespace nubo::core::wrappers

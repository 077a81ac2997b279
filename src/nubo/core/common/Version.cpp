#include "nubo/core/common/Version.h"

#include <charconv>
#include <vector>

#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"
#include "nubo/core/common/Utility.h"

namespace nubo::core::common {
namespace {

using doz::utils::throwIllegalArgumentException;
using doz::utils::throwNumberFormatException;

// An optional "-" then decimal digits, within 32 bits; nothing else.
int32_t parsePart(const std::string& part) {
    int32_t value = 0;
    const char* begin = part.data();
    const char* end = begin + part.size();
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Checking the stop position rejects trailing characters, as in "1a"; a value beyond 32 bits
    // sets the error code instead. A leading "+" or space fails too.
    if (error != std::errc() || stop != end || part.empty()) {
        throwNumberFormatException("For input string: \"" + part + "\"");
    }
    return value;
}

}  // namespace

Version Version::createFromString(const std::optional<std::string>& text) {
    if (!text) throwIllegalArgumentException("Null string");
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t dot = text->find('.', start);
        parts.push_back(text->substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    // Empty parts at the end are dropped, as a split at "." drops them; a text without "." is one part.
    if (text->find('.') != std::string::npos) {
        while (!parts.empty() && parts.back().empty()) parts.pop_back();
    }
    // "1.2.3.4." passes with four parts, while "..." has lost all its parts and fails here. Empty
    // text still counts as one part and fails in parsePart, as does the gap in "1..2".
    if (parts.empty() || parts.size() > 4) throwIllegalArgumentException("There must be between 1 and 4 subparts");
    int32_t values[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < parts.size(); ++i) {
        values[i] = parsePart(parts[i]);
        // parsePart lets a minus sign through, so "-1" gets this message rather than a
        // number-format error; "-0" reads as 0 and is accepted.
        if (values[i] < 0) throwIllegalArgumentException("Negative numbers not allowed");
    }
    return Version(values[0], values[1], values[2], values[3]);
}

int32_t Version::compareTo(const Version& other) const {
    if (this == &other) return 0;
    for (const auto& [mine, theirs] : {std::pair{mMajor, other.mMajor}, std::pair{mMinor, other.mMinor},
                                       std::pair{mPatch, other.mPatch}, std::pair{mBuild, other.mBuild}}) {
        // The first differing part decides, compared as a number: 1.10 is above 1.9.
        const int32_t order = Utility::compare(mine, theirs);
        if (order != 0) return order;
    }
    return 0;
}

int32_t Version::hashCode() const {
    int32_t hash = 17;
    for (int32_t part : {mMajor, mMinor, mPatch, mBuild}) hash = doz::utils::wrapAdd(doz::utils::wrapMul(hash, 31), part);
    return hash;
}

std::string Version::toString(bool withBuild) const {
    std::string text = std::to_string(mMajor) + "." + std::to_string(mMinor) + "." + std::to_string(mPatch);
    if (withBuild) text.append(".").append(std::to_string(mBuild));
    return text;
}

}  // namespace nubo::core::common

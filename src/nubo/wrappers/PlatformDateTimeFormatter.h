#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "nubo/core/wrappers/AbstractDateTimeFormatter.h"

namespace nubo::wrappers {

/// Dates in the US locale and the device's time zone (the TZ setting). Reading is lenient: a field
/// past its range rolls over (month 13 is January of the next year), adjacent numeric fields take
/// as many digits as the pattern has letters, a two-digit year lands within 80 years before and
/// 20 after today, and text after the pattern's last field is ignored. "Z" reads "+0100" or
/// "GMT+01:00"; "X" reads "Z" or the offset form of its length.
class PlatformDateTimeFormatter : public core::wrappers::AbstractDateTimeFormatter {
public:
    std::string format(int64_t date, const std::string& pattern) override;
    std::optional<int64_t> parse(const std::string& text, const std::string& pattern) override;
};

}  // namespace nubo::wrappers

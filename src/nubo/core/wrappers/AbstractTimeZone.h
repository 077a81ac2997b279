#pragma once

#include <cstdint>
#include <string>

namespace nubo::core::wrappers {

/// The device's time zone.
class AbstractTimeZone {
public:
    virtual ~AbstractTimeZone() = default;
    /// The zone's short name as it stands now ("CET" in winter, "CEST" in summer); "" without a zone.
    virtual std::string getLocalTimeZoneDisplayName() = 0;
    /// The offset from UTC now, in hours (5.5 for +05:30).
    virtual float getLocalTimeZoneUTCOffsetInHours() = 0;
    /// The offset from UTC now, daylight saving included, in whole minutes.
    virtual int32_t getLocalTimeZoneUTCOffsetInMinutes() = 0;
};

}  // namespace nubo::core::wrappers

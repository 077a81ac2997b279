#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "nubo/core/wrappers/AbstractTimeZone.h"

namespace nubo::wrappers {

/// The time zone of the TZ setting, read at the clock's current instant: the name and offset in
/// force then, daylight saving included only while it is in effect.
class PlatformTimeZone : public core::wrappers::AbstractTimeZone {
public:
    /// The system clock.
    PlatformTimeZone();
    /// A clock of milliseconds since the epoch.
    explicit PlatformTimeZone(std::function<int64_t()> clock);

    std::string getLocalTimeZoneDisplayName() override;
    float getLocalTimeZoneUTCOffsetInHours() override;
    int32_t getLocalTimeZoneUTCOffsetInMinutes() override;

private:
    std::function<int64_t()> clock_;
};

}  // namespace nubo::wrappers

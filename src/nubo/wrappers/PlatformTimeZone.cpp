/*
 * Takes a fresh clock reading for each query and converts it to local calendar fields, from which
 * the zone's name and offset are read. Nothing is cached between calls, and a failed conversion
 * yields an empty name or a zero offset.
 */
#include "nubo/wrappers/PlatformTimeZone.h"

#include <ctime>

#include "doz/utils/TimeUtils.h"

namespace nubo::wrappers {
namespace {

bool localTime(int64_t millis, tm& local) {
    const time_t seconds = static_cast<time_t>(millis / 1000);
    return localtime_r(&seconds, &local) != nullptr;
}

}  // namespace

PlatformTimeZone::PlatformTimeZone() : PlatformTimeZone(&doz::utils::TimeUtils::millis) {}

PlatformTimeZone::PlatformTimeZone(std::function<int64_t()> clock) : clock_(std::move(clock)) {}

std::string PlatformTimeZone::getLocalTimeZoneDisplayName() {
    tm local{};
    if (!localTime(clock_(), local) || local.tm_zone == nullptr) return "";
    return local.tm_zone;
}

int32_t PlatformTimeZone::getLocalTimeZoneUTCOffsetInMinutes() {
    tm local{};
    if (!localTime(clock_(), local)) return 0;
    return static_cast<int32_t>(local.tm_gmtoff / 60);
}

float PlatformTimeZone::getLocalTimeZoneUTCOffsetInHours() {
    // Dividing as float keeps part hours: 330 minutes give 5.5.
    return static_cast<float>(getLocalTimeZoneUTCOffsetInMinutes()) / 60.0f;
}

}  // namespace nubo::wrappers

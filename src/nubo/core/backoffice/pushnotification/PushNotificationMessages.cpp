// Key tables of the push-registration service's replies and the device description.

#include "nubo/core/backoffice/pushnotification/PushNotificationRegisterRequest.h"
#include "nubo/core/backoffice/pushnotification/PushNotificationRegisterResponse.h"
#include "nubo/core/backoffice/pushnotification/PushNotificationUnregisterResponse.h"
#include "nubo/core/packets/WireKeys.h"

namespace nubo::core::backoffice::pushnotification {

using core::packets::WireKey;
using core::packets::WireSchema;
using namespace core::packets::wire;

namespace {

using Device = PushNotificationRegisterRequest::Parameters;
constexpr WireKey deviceKeys[] = {
    key<&Device::isDebug>("IsDebug"),
    key<&Device::platformType>("PlatformType"),
    key<&Device::osVersion>("OSVersion"),
    key<&Device::language>("Language"),
    key<&Device::localTimeZoneDisplayName>("LocalTimeZoneDisplayName"),
    key<&Device::localTimeBaseUTCOffsetHours>("LocalTimeBaseUTCOffsetHours"),
    key<&Device::clientVersion>("ClientVersion"),
    key<&Device::pluginVersion>("PluginVersion"),
};

}  // namespace

constinit const WireSchema PushNotificationRegisterRequest::Parameters::wireSchema{"PushNotificationRegisterRequest.Parameters",
                                                                                  nullptr, deviceKeys};
constinit const WireSchema PushNotificationRegisterResponse::wireSchema{"PushNotificationRegisterResponse"};
constinit const WireSchema PushNotificationUnregisterResponse::wireSchema{"PushNotificationUnregisterResponse"};

}  // namespace nubo::core::backoffice::pushnotification

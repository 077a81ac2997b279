#pragma once

#include <optional>
#include <string>

#include "nubo/core/backoffice/packets/PushNotificationRequest.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/packets/WireRecord.h"

namespace nubo::core::backoffice::pushnotification {

/// Registers the device's push token on a channel. The query travels in the URL; the body is the
/// device description as an array of eight Key/Value text pairs.
class PushNotificationRegisterRequest : public packets::PushNotificationRequest {
public:
    /// The device's description. Its own flat JSON form (with "IsDebug" a boolean) is not what
    /// the registration sends.
    class Parameters : public core::packets::WireRecord {
    public:
        // User-provided: the request holds it in std::optional before its members are complete.
        Parameters() {}

        bool isDebug = false;
        std::optional<std::string> platformType;
        std::optional<std::string> osVersion;
        std::optional<std::string> language;
        std::optional<std::string> localTimeZoneDisplayName;
        std::optional<std::string> localTimeBaseUTCOffsetHours;
        std::optional<std::string> clientVersion;
        std::optional<std::string> pluginVersion;

        static const core::packets::WireSchema wireSchema;
        const core::packets::WireSchema& schema() const override { return wireSchema; }
    };

    PushNotificationRegisterRequest() : PushNotificationRequest(enums::PushNotificationMethod::Register) {}

    std::optional<std::string> uri;
    std::optional<std::string> channel;
    std::optional<std::string> token;
    std::optional<core::enums::TokenProvider> provider;
    std::optional<Parameters> parameters;
};

}  // namespace nubo::core::backoffice::pushnotification

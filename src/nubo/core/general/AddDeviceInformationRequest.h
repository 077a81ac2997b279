#pragma once

#include <optional>

#include "nubo/core/DeviceInfo.h"
#include "nubo/core/packets/GeneralRequest.h"

namespace nubo::core::general {

/// The device's description.
class AddDeviceInformationRequest : public packets::GeneralRequest {
public:
    AddDeviceInformationRequest() : GeneralRequest(enums::GeneralRequestType::AddDeviceInformation) {}

    std::optional<core::DeviceInfo> deviceInfo;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general

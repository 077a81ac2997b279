#pragma once

#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The answer to the device information; the caller reads its status.
class AddDeviceInformationResponse : public packets::GeneralResponse {
public:
    AddDeviceInformationResponse() : GeneralResponse(enums::GeneralRequestType::AddDeviceInformation) {}
};

}  // namespace nubo::core::general

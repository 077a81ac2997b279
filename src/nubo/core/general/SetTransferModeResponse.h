/*
 * Holds the mode named by the answer to a transfer mode request. The optional is empty on a new
 * object and stays so under a status other than OK.
 */
#pragma once

#include <optional>

#include "nubo/core/enums/TransferMode.h"
#include "nubo/core/packets/GeneralResponse.h"

namespace nubo::core::general {

/// The channel's transfer mode; required under status OK.
class SetTransferModeResponse : public packets::GeneralResponse {
public:
    SetTransferModeResponse() : GeneralResponse(enums::GeneralRequestType::SetTransferMode) {}

    std::optional<enums::TransferMode> transferMode;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::general

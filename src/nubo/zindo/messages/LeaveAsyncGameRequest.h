#pragma once

#include "nubo/zindo/messages/ZindoNetRequest.h"

namespace nubo::zindo::messages {

/// Leave a play-and-wait game, and with "hide" (always written, required on reading) hide it
/// from the player's list.
class LeaveAsyncGameRequest : public ZindoNetRequest {
public:
    LeaveAsyncGameRequest() : LeaveAsyncGameRequest(false) {}
    explicit LeaveAsyncGameRequest(bool hide) : ZindoNetRequest(enums::ZindoNetRequestType::LeaveAsyncGame), hide(hide) {}

    bool hide;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::messages

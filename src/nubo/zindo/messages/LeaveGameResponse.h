#pragma once

#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::messages {

/// The answer to the leave game request; the caller reads its status.
class LeaveGameResponse : public ZindoNetResponse {
public:
    LeaveGameResponse() : ZindoNetResponse(enums::ZindoNetRequestType::LeaveGame) {}
};

}  // namespace nubo::zindo::messages

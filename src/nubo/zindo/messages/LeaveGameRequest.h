#pragma once

#include "nubo/zindo/messages/ZindoNetRequest.h"

namespace nubo::zindo::messages {

/// Leave the running game. No keys of its own.
class LeaveGameRequest : public ZindoNetRequest {
public:
    LeaveGameRequest() : ZindoNetRequest(enums::ZindoNetRequestType::LeaveGame) {}
};

}  // namespace nubo::zindo::messages

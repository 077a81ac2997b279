#pragma once

#include "nubo/zindo/messages/ZindoNetRequest.h"

namespace nubo::zindo::messages {

/// The client is ready for the game to start (not the nearby-play message of that name). No keys of its own.
class ReadyToStartRequest : public ZindoNetRequest {
public:
    ReadyToStartRequest() : ZindoNetRequest(enums::ZindoNetRequestType::ReadyToStart) {}
};

}  // namespace nubo::zindo::messages

#pragma once

#include "nubo/zindo/messages/ZindoNetRequest.h"

namespace nubo::zindo::messages {

/// Ask for the full state of the running game. No keys of its own.
class GameStateRequest : public ZindoNetRequest {
public:
    GameStateRequest() : ZindoNetRequest(enums::ZindoNetRequestType::GameState) {}
};

}  // namespace nubo::zindo::messages

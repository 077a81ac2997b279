#pragma once

#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::messages {

/// The answer to the start game request; the caller reads its status.
class StartGameResponse : public ZindoNetResponse {
public:
    StartGameResponse() : ZindoNetResponse(enums::ZindoNetRequestType::StartGame) {}
};

}  // namespace nubo::zindo::messages

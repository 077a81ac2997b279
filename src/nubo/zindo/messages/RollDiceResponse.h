#pragma once

#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::messages {

/// The answer to the roll dice request; the caller reads its status.
class RollDiceResponse : public ZindoNetResponse {
public:
    RollDiceResponse() : ZindoNetResponse(enums::ZindoNetRequestType::RollDice) {}
};

}  // namespace nubo::zindo::messages

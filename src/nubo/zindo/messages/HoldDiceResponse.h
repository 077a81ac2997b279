#pragma once

#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::messages {

/// The answer to the hold dice request; the caller reads its status.
class HoldDiceResponse : public ZindoNetResponse {
public:
    HoldDiceResponse() : ZindoNetResponse(enums::ZindoNetRequestType::HoldDice) {}
};

}  // namespace nubo::zindo::messages

#pragma once

#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::messages {

/// The answer to the unhold dice request; the caller reads its status.
class UnholdDiceResponse : public ZindoNetResponse {
public:
    UnholdDiceResponse() : ZindoNetResponse(enums::ZindoNetRequestType::UnholdDice) {}
};

}  // namespace nubo::zindo::messages

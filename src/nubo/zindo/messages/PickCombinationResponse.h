#pragma once

#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::messages {

/// The answer to the pick combination request; the caller reads its status.
class PickCombinationResponse : public ZindoNetResponse {
public:
    PickCombinationResponse() : ZindoNetResponse(enums::ZindoNetRequestType::PickCombination) {}
};

}  // namespace nubo::zindo::messages

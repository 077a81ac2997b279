#pragma once

#include <cstdint>

#include "nubo/zindo/messages/ZindoNetRequest.h"

namespace nubo::zindo::messages {

/// Release the die at a 0-based position; the key is "dieIndex" (-1 until set).
class UnholdDiceRequest : public ZindoNetRequest {
public:
    UnholdDiceRequest() : UnholdDiceRequest(-1) {}
    explicit UnholdDiceRequest(int32_t dieIndex) : ZindoNetRequest(enums::ZindoNetRequestType::UnholdDice), diceIndex(dieIndex) {}

    int32_t diceIndex;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::messages

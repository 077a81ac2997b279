#pragma once

#include <cstdint>

#include "nubo/zindo/messages/ZindoNetRequest.h"

namespace nubo::zindo::messages {

/// Hold the die at a 0-based position; the key is "dieIndex" (-1 until set).
class HoldDiceRequest : public ZindoNetRequest {
public:
    HoldDiceRequest() : HoldDiceRequest(-1) {}
    explicit HoldDiceRequest(int32_t dieIndex) : ZindoNetRequest(enums::ZindoNetRequestType::HoldDice), diceIndex(dieIndex) {}

    int32_t diceIndex;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::messages

#pragma once

#include "nubo/zindo/messages/ZindoNetRequest.h"

namespace nubo::zindo::messages {

/// Roll the dice that are not held; "useJoker" (written only when true) spends the extra-roll
/// joker on this roll.
class RollDiceRequest : public ZindoNetRequest {
public:
    RollDiceRequest() : RollDiceRequest(false) {}
    explicit RollDiceRequest(bool useJoker) : ZindoNetRequest(enums::ZindoNetRequestType::RollDice), useJoker(useJoker) {}

    bool useJoker;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::messages

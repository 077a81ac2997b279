#pragma once

#include <cstdint>
#include <optional>

#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::messages {

/// Whose turn it is ("curPlayerId", decimal text) and the seconds left for the turn and for a
/// disconnected player to come back; a time is taken only when it is a whole JSON number.
class TimerInfoResponse : public ZindoNetResponse {
public:
    TimerInfoResponse() : ZindoNetResponse(enums::ZindoNetRequestType::TimerInfo) {}

    int64_t curPlayerId = 0;
    std::optional<int32_t> secondsLeftForTurn;
    std::optional<int32_t> secondsLeftForReconnect;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::messages

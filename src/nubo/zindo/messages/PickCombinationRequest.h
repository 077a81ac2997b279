#pragma once

#include <cstdint>
#include <optional>

#include "nubo/zindo/enums/ScoringSequenceOrder.h"
#include "nubo/zindo/messages/ZindoNetRequest.h"

namespace nubo::zindo::messages {

/// Score a combination (its id, 1 to 21) in a column ("scoringSequence", the order's id; null
/// until the sender sets it). Both keys are always written.
class PickCombinationRequest : public ZindoNetRequest {
public:
    PickCombinationRequest() : ZindoNetRequest(enums::ZindoNetRequestType::PickCombination) {}

    int32_t combinationId = 0;
    std::optional<enums::ScoringSequenceOrder> scoringSequenceOrder;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::messages

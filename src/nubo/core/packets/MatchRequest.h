/*
 * Adds the "request" id to a tournament request: the protected constructor fixes the tournament
 * type to Match, so a derived class supplies only its own request type.
 */
#pragma once

#include "nubo/core/enums/MatchRequestType.h"
#include "nubo/core/packets/TournamentRequest.h"

namespace nubo::core::packets {

/// A match request: "category" 2, "code" 1, "request" its type.
class MatchRequest : public TournamentRequest {
public:
    enums::MatchRequestType requestType;

    static const WireSchema wireSchema;
    const WireSchema& schema() const override { return wireSchema; }

protected:
    explicit MatchRequest(enums::MatchRequestType type) : TournamentRequest(enums::TournamentType::Match), requestType(type) {}
};

}  // namespace nubo::core::packets

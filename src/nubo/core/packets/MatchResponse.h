#pragma once

#include "nubo/core/enums/MatchRequestType.h"
#include "nubo/core/packets/TournamentResponse.h"

namespace nubo::core::packets {

/// The answer to a match request: "category" 2, "status", "code" 1, "request" its type.
class MatchResponse : public TournamentResponse {
public:
    enums::MatchRequestType requestType;

    static const WireSchema wireSchema;
    const WireSchema& schema() const override { return wireSchema; }

protected:
    explicit MatchResponse(enums::MatchRequestType type) : TournamentResponse(enums::TournamentType::Match), requestType(type) {}
};

}  // namespace nubo::core::packets

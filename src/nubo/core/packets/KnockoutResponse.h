#pragma once

#include "nubo/core/enums/KnockoutRequestType.h"
#include "nubo/core/packets/TournamentResponse.h"

namespace nubo::core::packets {

/// A knockout-tournament answer: "category" 2, "status", "code" 2, "request" its type. The
/// system sends no knockout request; it only reads these.
class KnockoutResponse : public TournamentResponse {
public:
    enums::KnockoutRequestType requestType;

    static const WireSchema wireSchema;
    const WireSchema& schema() const override { return wireSchema; }

protected:
    explicit KnockoutResponse(enums::KnockoutRequestType type) : TournamentResponse(enums::TournamentType::Knockout), requestType(type) {}
};

}  // namespace nubo::core::packets

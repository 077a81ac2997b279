#pragma once

#include "nubo/core/enums/TournamentType.h"
#include "nubo/core/packets/PlatformResponse.h"

namespace nubo::core::packets {

/// The answer to a tournament request: "category" 2, "status", "code" the tournament type.
class TournamentResponse : public PlatformResponse {
public:
    enums::TournamentType code;

    static const WireSchema wireSchema;
    const WireSchema& schema() const override { return wireSchema; }

protected:
    explicit TournamentResponse(enums::TournamentType code) : PlatformResponse(enums::Category::Tournament), code(code) {}
};

}  // namespace nubo::core::packets

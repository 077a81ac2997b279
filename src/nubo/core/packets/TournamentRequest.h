/*
 * Serves as the base of tournament requests: the constructor sets the category to Tournament and
 * stores the given code, and being protected it leaves creation to derived classes.
 */
#pragma once

#include "nubo/core/enums/TournamentType.h"
#include "nubo/core/packets/PlatformRequest.h"

namespace nubo::core::packets {

/// A tournament request: "category" 2, "code" the tournament type.
class TournamentRequest : public PlatformRequest {
public:
    enums::TournamentType code;

    static const WireSchema wireSchema;
    const WireSchema& schema() const override { return wireSchema; }

protected:
    explicit TournamentRequest(enums::TournamentType code) : PlatformRequest(enums::Category::Tournament), code(code) {}
};

}  // namespace nubo::core::packets

#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The type of a match message: the envelope's "request" under tournament code `Match`. Travels by its wire id.
enum class MatchRequestType {
    AvailableMatches,
    Register,
    Unregister,
    Join,
    ChallengeAnswer,
    AsyncActiveMatches,
    AsyncClientRequests,
    AsyncHideRequests,
    AsyncNudgeClient,
    AsyncCancelRequest,
    AsyncJoinGame,
};

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::MatchRequestType> {
    static constexpr std::string_view typeName = "MatchRequestType";
    static constexpr std::array<std::string_view, 11> names{
        "AvailableMatches",
        "Register",
        "Unregister",
        "Join",
        "ChallengeAnswer",
        "AsyncActiveMatches",
        "AsyncClientRequests",
        "AsyncHideRequests",
        "AsyncNudgeClient",
        "AsyncCancelRequest",
        "AsyncJoinGame",
    };
    static constexpr std::array<int32_t, 11> ids{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
};

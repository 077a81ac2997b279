#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "doz/utils/Enums.h"
#include "nubo/zindo/common/MatchConfig.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace brisora {

/// One row of the play-and-wait list: an active match or a game request reduced to what the list
/// shows, with its state and its texts in the current language. The list fills the fields.
class PlayAndWaitGameData {
public:
    /// The row's state, with the id each carries.
    enum class State {
        GameRequestReceived,
        GameRequestRejected,
        MatchCanceled,
        WaitingOnLocalPlayerMove,
        Won,
        Lost,
        NudgeOpponent,
        WaitingOnOpponentMove,
        GameRequestSent,
    };

    /// The opponent's name, or "".
    std::string getOpponentName() const { return opponentName.value_or(""); }
    /// The stake of an active match, the stake range of a request.
    std::string getStakeString() const;
    bool isActiveMatch() const;
    bool isClientRequest() const;
    /// The text of "AMERICAN_ZINDO", "ZINDO" or "MAXI_ZINDO"; "" without a variant.
    std::string getTranslatedVariation() const;
    /// The text of the state's action ("PLAY", "WON", ...); "" without a state or an action.
    std::string getTranslatedAction() const;
    /// "ROUND_X_OF_Y" filled with the current and total rounds; "" when either is 0.
    std::string getTranslatedRound() const;
    /// Seconds left for the turn of an active match (0 below 1), or until a sent request is
    /// cancelled (at least 1 while any time is left); 0 otherwise. `nowMillis`: the wall clock.
    int32_t getActionRemainingTimeInSeconds(int64_t nowMillis) const;
    int32_t getActionRemainingTimeInSeconds() const;
    /// The remaining time as whole days, one day or hours with their texts, nothing between number
    /// and text; "" below one second.
    std::string getTranslatedRemainingTime(int64_t nowMillis) const;
    std::string getTranslatedRemainingTime() const;

    /// When the request was made, in milliseconds since 1970 (requests only).
    std::optional<int64_t> dateCreated;
    std::string gameSessionId;
    std::optional<std::string> opponentName;
    std::string stake;
    std::string stakesRange;
    std::optional<nubo::zindo::common::MatchConfig::StakesType> stakesType;
    std::optional<State> state;
    std::optional<nubo::zindo::enums::ZindoVariation> variation;
    /// Seconds after dateCreated at which an unanswered sent request is cancelled.
    int64_t autoCancelTimeoutSeconds = 0;
    int64_t matchId = 0;
    int64_t opponentId = 0;
    /// 0 when unknown.
    int32_t currentRound = 0;
    int32_t matchConfigId = 0;
    int32_t opponentRank = 0;
    /// 0 when unknown.
    int32_t totalRounds = 0;
    int32_t turnExpirationSeconds = 0;
};

}  // namespace brisora

template <>
struct doz::utils::EnumTraits<brisora::PlayAndWaitGameData::State> {
    static constexpr std::string_view typeName = "PlayAndWaitGameData.State";
    static constexpr std::array<std::string_view, 9> names{
        "GameRequestReceived", "GameRequestRejected", "MatchCanceled",         "WaitingOnLocalPlayerMove", "Won",
        "Lost",                "NudgeOpponent",       "WaitingOnOpponentMove", "GameRequestSent",
    };
    static constexpr std::array<int32_t, 9> ids{1, 2, 3, 4, 5, 6, 7, 8, 9};
};

/*
 * Turns the plain fields of a list row into what the list shows. The optional state steers nearly
 * everything: it picks the stake text, the action text and the source of the remaining time, and a
 * row without a state gives empty texts and 0 seconds. The remaining-time text is built from the
 * seconds method, and the overloads without an argument pass the wall clock to those that take the
 * time.
 */
#include "brisora/PlayAndWaitGameData.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

#include "brisora/detail/WallClock.h"
#include "brisora/global/Zindo.h"
#include "doz/utils/CheckedArithmetic.h"

namespace brisora {

using global::Zindo;
using nubo::zindo::enums::ZindoVariation;

std::string PlayAndWaitGameData::getStakeString() const { return isActiveMatch() ? stake : stakesRange; }

bool PlayAndWaitGameData::isActiveMatch() const {
    if (!state) return false;
    switch (*state) {
        case State::WaitingOnLocalPlayerMove:
        case State::WaitingOnOpponentMove:
        case State::NudgeOpponent:
        case State::Lost:
        case State::Won: return true;
        default: return false;
    }
}

bool PlayAndWaitGameData::isClientRequest() const {
    if (!state) return false;
    switch (*state) {
        case State::GameRequestReceived:
        case State::GameRequestRejected:
        case State::MatchCanceled:
        case State::GameRequestSent: return true;
        default: return false;
    }
}

std::string PlayAndWaitGameData::getTranslatedVariation() const {
    if (!variation) return "";
    switch (*variation) {
        case ZindoVariation::American: return Zindo::getText("AMERICAN_ZINDO");
        case ZindoVariation::Standard: return Zindo::getText("ZINDO");
        case ZindoVariation::Maxi: return Zindo::getText("MAXI_ZINDO");
    }
    // Reached when the stored value matches none of the cases, so an unexpected variant shows as
    // empty text.
    return "";
}

std::string PlayAndWaitGameData::getTranslatedAction() const {
    if (!state) return "";
    switch (*state) {
        case State::WaitingOnLocalPlayerMove: return Zindo::getText("PLAY");
        case State::Won: return Zindo::getText("WON");
        case State::GameRequestRejected: return Zindo::getText("REJECTED");
        case State::MatchCanceled: return Zindo::getText("CANCELLED");
        case State::NudgeOpponent: return Zindo::getText("NUDGE");
        case State::WaitingOnOpponentMove:
        case State::GameRequestSent: return Zindo::getText("WAIT");
        case State::Lost: return Zindo::getText("LOST");
        case State::GameRequestReceived: return "";
    }
    return "";
}

std::string PlayAndWaitGameData::getTranslatedRound() const {
    if (currentRound == 0 || totalRounds == 0) return "";
    return Zindo::getFormattedText("ROUND_X_OF_Y", currentRound, totalRounds);
}

int32_t PlayAndWaitGameData::getActionRemainingTimeInSeconds(int64_t nowMillis) const {
    if (!state) return 0;
    switch (*state) {
        case State::WaitingOnLocalPlayerMove:
        case State::NudgeOpponent:
        // Already a count of seconds left, so nowMillis plays no part here; a negative value
        // becomes 0.
        case State::WaitingOnOpponentMove: return std::max(turnExpirationSeconds, 0);
        case State::GameRequestSent: {
            if (!dateCreated || autoCancelTimeoutSeconds <= 0) return 0;
            // Times from the server: an end beyond the clock's range is as far as it gets.
            const std::optional<int64_t> span = doz::utils::checkedMul<int64_t>(autoCancelTimeoutSeconds, 1000);
            const std::optional<int64_t> end = span ? doz::utils::checkedAdd<int64_t>(*dateCreated, *span) : std::nullopt;
            // An end too large for 64 bits counts as the longest time, not as expired.
            if (!end) return INT32_MAX;
            const std::optional<int64_t> left = doz::utils::checkedAdd<int64_t>(*end, -nowMillis);
            // The subtraction can leave the range on either side: a negative end means the moment
            // is far past, a positive one that it is far ahead.
            if (!left) return *end < 0 ? 0 : INT32_MAX;
            if (*left <= 0) return 0;
            // Whole seconds, rounded down but kept at 1 while time is left: 90500 ms gives 90 and
            // 400 ms gives 1, not 0, which would read as expired. The upper bound keeps the cast
            // within 32 bits.
            return static_cast<int32_t>(std::clamp<int64_t>(*left / 1000, 1, INT32_MAX));
        }
        default: return 0;
    }
}

int32_t PlayAndWaitGameData::getActionRemainingTimeInSeconds() const {
    return getActionRemainingTimeInSeconds(wallClockMillis());
}

std::string PlayAndWaitGameData::getTranslatedRemainingTime(int64_t nowMillis) const {
    const int32_t seconds = getActionRemainingTimeInSeconds(nowMillis);
    if (seconds < 1) return "";
    // Two full days or more, rounded down: 200000 seconds gives 2. From 86400 to 172799 the next
    // line writes the singular text with a fixed 1.
    if (seconds >= 172800) return std::to_string(seconds / 86400) + Zindo::getText("TIME_DAYS");
    if (seconds >= 86400) return std::string("1").append(Zindo::getText("TIME_DAY"));
    // Less than a day is left here. 1800 seconds divides to 0 and is raised to 1 hour; 7199 still
    // gives 1, and 7200 is the first to take the plural text.
    const int32_t hours = std::max(1, seconds / 3600);
    return std::to_string(hours) + Zindo::getText(hours >= 2 ? "TIME_HOURS" : "TIME_HOUR");
}

std::string PlayAndWaitGameData::getTranslatedRemainingTime() const { return getTranslatedRemainingTime(wallClockMillis()); }

}  // namespace brisora

// The facade's ranks, levels and look-ups in the server data, and the rules that decide whether a
// game may start now.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "brisora/AsyncGameManager.h"
#include "brisora/User.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/ServerNotificationPopup.h"
#include "brisora/ui/popups/ZindoPopup.h"
#include "nubo/core/common/LevelInfo.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/enums/ZindoGameMode.h"

namespace brisora::global {

namespace {

// Shows the message popup of a refused game start.
void rulesRefuse(const std::string& text) {
    // This goes through the class's showPopup by its full name, so callers with a local of that
    // name can still use it.
    Zindo::showPopup(ui::popups::ZindoPopup::create<ui::popups::MessagePopup>(text));
}

}  // namespace

// Returns a copy of the first match in its own shared pointer, so the caller can keep it after the
// game data is replaced or cleared. The result is null without game data or a config list, or when
// no entry has the variation.
std::shared_ptr<const nubo::zindo::common::GameConfig> Zindo::getGameConfig(nubo::zindo::enums::ZindoVariation variation) {
    const auto data = getGameData();
    if (data == nullptr || !data->gameConfigs) return nullptr;
    for (const auto& config : *data->gameConfigs) {
        if (config.variation == variation) return std::make_shared<const nubo::zindo::common::GameConfig>(config);
    }
    return nullptr;
}

// The first entry that matches all three keys is returned by value. An empty variation ends the
// search at once instead of being compared.
std::optional<nubo::zindo::common::MatchConfig> Zindo::getH2HConfig(int32_t leid, std::optional<nubo::zindo::enums::ZindoVariation> variation,
                                                                    nubo::zindo::common::MatchConfig::StakesType stakes) {
    if (!variation) return std::nullopt;
    for (const auto& config : getH2HConfigs()) {
        if (config.leid == leid && config.getVariation() == variation && config.getStakesType() == stakes) return config;
    }
    return std::nullopt;
}

// The pointer leads into the game data's own list, not to a copy as in getGameConfig, so it may be
// used only while that list exists.
const nubo::zindo::common::Level* Zindo::getLevel(int32_t id) {
    const auto data = getGameData();
    if (data == nullptr || !data->levels) return nullptr;
    for (const auto& level : *data->levels) {
        if (level.id == id) return &level;
    }
    return nullptr;
}

// Accepts a null level, so the result of a failed getLevel can be passed straight on.
const nubo::zindo::common::Level::Bet* Zindo::getLevelBet(const nubo::zindo::common::Level* level, int32_t betId) {
    if (level == nullptr || !level->bets) return nullptr;
    for (const auto& bet : *level->bets) {
        if (bet.id == betId) return &bet;
    }
    return nullptr;
}

const nubo::zindo::common::Level::Multiplier* Zindo::getLevelMultiplier(const nubo::zindo::common::Level* level,
                                                                       int32_t multiplierId) {
    if (level == nullptr || !level->multipliers) return nullptr;
    for (const auto& multiplier : *level->multipliers) {
        if (multiplier.id == multiplierId) return &multiplier;
    }
    return nullptr;
}

// One level must offer both the bet and the multiplier; the first in list order wins. If bet 3 is
// on levels 1 and 2 but multiplier 5 only on level 2, the pair gives level 2.
const nubo::zindo::common::Level* Zindo::getLevelForBetAndMultiplier(int32_t betId, int32_t multiplierId) {
    const auto data = getGameData();
    if (data == nullptr || !data->levels) return nullptr;
    for (const auto& level : *data->levels) {
        if (getLevelBet(&level, betId) != nullptr && getLevelMultiplier(&level, multiplierId) != nullptr) return &level;
    }
    return nullptr;
}

// Works in two stages: the mode's settings are turned into a required level and balance, then
// connection, user, level and balance are checked in that order. The first failed check shows its
// popup and returns false, so the player sees one reason at a time. Training and Nearby games skip
// it all and never read the settings.
bool Zindo::canStartGame(nubo::zindo::enums::ZindoGameMode mode, const gamesettings::GameSettings* settings,
                         const std::shared_ptr<ui::popups::ChipsNeededPopup>& chipsNeeded) {
    using nubo::core::logger::Log;
    using nubo::zindo::enums::ZindoGameMode;
    if (mode == ZindoGameMode::Training || mode == ZindoGameMode::Nearby) return true;
    int64_t requiredBalance = 0;
    int32_t requiredLevel = 0;
    if (mode == ZindoGameMode::Bet) {
        // The cast gives null for null settings as well as for settings of another type; both end
        // in the refusal below, with 0 logged for the ids.
        const auto* bet = dynamic_cast<const gamesettings::BetGameSettings*>(settings);
        const int32_t betId = bet != nullptr && bet->bet ? bet->bet->id : 0;
        const int32_t multiplierId = bet != nullptr && bet->multiplier ? bet->multiplier->id : 0;
        const auto* level = bet != nullptr && bet->bet && bet->multiplier ? getLevelForBetAndMultiplier(betId, multiplierId) : nullptr;
        if (level == nullptr) {
            Log::e("No level found. BID: " + std::to_string(betId) + ". MID: " + std::to_string(multiplierId));
            rulesRefuse(getGeneralErrorText(enums::ErrorCode::StartGameNoBetLevel));
            return false;
        }
        // A found level implies that bet and bet->bet are set, so both can be read here. The bet's
        // value alone is the required balance; the multiplier only helps to pick the level.
        requiredBalance = bet->bet->value;
        requiredLevel = level->id;
    } else {
        const auto* h2h = dynamic_cast<const gamesettings::H2HGameSettings*>(settings);
        const int32_t mcid = h2h != nullptr ? h2h->matchConfigId : 0;
        const auto config = h2h != nullptr ? getH2HConfig(mcid) : std::nullopt;
        if (!config) {
            Log::e("No h2h config found. MCID: " + std::to_string(mcid));
            rulesRefuse(getGeneralErrorText(enums::ErrorCode::StartGameNoH2HConfig));
            return false;
        }
        // The larger fee decides: entryFee 0 with entryFeeFrom 500 requires 500.
        requiredBalance = std::max(config->entryFee, config->entryFeeFrom);
        requiredLevel = config->leid;
    }
    if (!getReadyOnlineState()) {
        Log::e("Not ready");
        rulesRefuse(getText("CONNECTION_ERROR_GENERAL"));
        return false;
    }
    const auto user = getUser();
    if (user == nullptr) {
        Log::e("No user");
        rulesRefuse(getGeneralErrorText(enums::ErrorCode::StartGameNoUser));
        return false;
    }
    if (requiredLevel == 0) {
        Log::e("No level");
        rulesRefuse(getGeneralErrorText(enums::ErrorCode::StartGameNoLevel));
        return false;
    }
    const auto info = getLevelInfo(requiredLevel);
    if (!info) {
        Log::e("No level info. ID: " + std::to_string(requiredLevel));
        rulesRefuse(getGeneralErrorText(enums::ErrorCode::StartGameNoLevelInfo));
        return false;
    }
    if (isLevelLocked(&*info, user.get())) {
        Log::i("UserLevel: " + std::to_string(user->leid) + ". RequiredLevel: " + std::to_string(requiredLevel));
        rulesRefuse(getText("PLAY_AGAIN_LOCKED_LEVEL"));
        return false;
    }
    // A balance equal to the requirement is enough: 500 against 500 starts, 499 brings up the
    // chips popup.
    if (user->balance < requiredBalance) {
        Log::i("UserBalance: " + std::to_string(user->balance) + ". RequiredBalance: " + std::to_string(requiredBalance));
        showPopup(chipsNeeded != nullptr ? chipsNeeded : ui::popups::ZindoPopup::create<ui::popups::ChipsNeededPopup>());
        return false;
    }
    Log::d("UserLevel: " + std::to_string(user->leid) + ". UserBalance: " + std::to_string(user->balance) +
           ". MinLevel: " + std::to_string(requiredLevel) + ". MinBalance: " + std::to_string(requiredBalance));
    return true;
}

// Here showPopup is the flag and hides the method of that name, so the popups go through
// rulesRefuse. With the flag off the answer is the same, only silent.
bool Zindo::canStartNewAsyncGame(bool showPopup) {
    using nubo::core::logger::Log;
    const auto data = getGameData();
    if (data == nullptr) {
        Log::w("No game data");
        if (showPopup) rulesRefuse(getGeneralErrorText(enums::ErrorCode::CanStartAsyncGameNoGameData));
        return false;
    }
    const AsyncGameManager& games = AsyncGameManager::getInstance();
    const auto& requests = games.getClientRequests();
    // Requests in either direction take up places like active matches. With a limit of 5, 2
    // matches, 1 incoming and 1 outgoing request make 4 and allow another game; at 5 it is
    // refused.
    const size_t count = games.getActiveMatches().size() + (requests.incoming ? requests.incoming->size() : 0) +
                         (requests.outgoing ? requests.outgoing->size() : 0);
    // The limit is raised to at least 0 before the cast, since a negative number would become a
    // huge unsigned one and lift the limit.
    if (count < static_cast<size_t>(std::max(data->maxStartedAsyncGames, 0))) return true;
    if (showPopup) rulesRefuse(getText("PAW_GAME_LIMIT_REACHED"));
    return false;
}

}  // namespace brisora::global

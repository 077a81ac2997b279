// Writes every view of the main screen and one popup of each family, in every language and both
// orientations, as PNG files for a person to look at: brisora_screens <folder>. It draws on the
// headless context over the packaged assets, exactly as the screen tests do, and names the files
// <view>-<language>-<orientation>.png. Each picture's texts are checked too (too wide or tall for
// their labels, off the screen, glyphs the font lacks): every problem is printed, and the tool
// ends with status 1 when there is one.

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brisora/enums/Language.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/ui/popups/ChallengePopup.h"
#include "brisora/ui/popups/ChangeNicknamePopup.h"
#include "brisora/ui/popups/ChangePasswordPopup.h"
#include "brisora/ui/popups/CombinationHintPopup.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/CrossPromotionPopup.h"
#include "brisora/ui/popups/DeleteAccountPopup.h"
#include "brisora/ui/popups/ForgotPasswordPopup.h"
#include "brisora/ui/popups/LoginPlexaPopup.h"
#include "brisora/ui/popups/LoginSuggestionPopup.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/PlayAndWaitLeavePopup.h"
#include "brisora/ui/popups/ProgressiveDailyBonusPopup.h"
#include "brisora/ui/popups/RankPopups.h"
#include "brisora/ui/popups/ServerNotificationPopup.h"
#include "brisora/ui/popups/SupportTicketPopup.h"
#include "brisora/ui/popups/UpgradePlexaPopup.h"
#include "brisora/ui/popups/UserInfoPopup.h"
#include "brisora/ui/popups/VideoRewardOfferPopups.h"
#include "brisora/ui/popups/VideoRewardResultPopups.h"
#include "brisora/ui/screens/MainScreen.h"
#include "doz/utils/Enums.h"

namespace {

using brisora::ui::screens::MainScreen;

void settleScreens(brisora::testsupport::ScreenTestBed& bed, MainScreen& screen) {
    bed.framesUntil(200, [&] { return !screen.isAnimating(); }, 0.05f);
    bed.frames(8, 0.05f);
}

using PopupMaker = std::function<std::shared_ptr<brisora::ui::popups::ZindoPopup>()>;

/// One of each popup family, made afresh in the current language.
std::vector<std::pair<std::string, PopupMaker>> popupFamilies() {
    using brisora::global::Zindo;
    using brisora::ui::popups::ZindoPopup;
    namespace popups = brisora::ui::popups;
    using brisora::enums::VideoRewardType;
    return {
        {"popup-message", [] { return ZindoPopup::create<popups::MessagePopup>(Zindo::getText("UNFINISHED_GAME_NOTIFICATION")); }},
        {"popup-confirmation",
         [] {
             return ZindoPopup::create<popups::ConfirmationPopup>(Zindo::getText("ACCEPT_WILL_FORFEIT_CURRENT_MATCH"),
                                                                  popups::PlexaPopup::CancelStyle::Red);
         }},
        {"popup-challenge",
         [] {
             popups::ChallengePopup::Data data;
             data.matchId = 4711;
             data.challengerRank = 4;
             data.challengerName = "Ingrid";
             data.variation = nubo::zindo::enums::ZindoVariation::Maxi;
             data.stakesType = nubo::zindo::common::MatchConfig::StakesType::High;
             data.stakesString = "1,000 - 5,000";
             return ZindoPopup::create<popups::ChallengePopup>(data);
         }},
        {"popup-play-and-wait-leave", [] { return ZindoPopup::create<popups::PlayAndWaitLeavePopup>(nullptr); }},
        {"popup-login-suggestion", [] { return ZindoPopup::create<popups::LoginSuggestionPopup>(); }},
        {"popup-server-notice",
         [] { return ZindoPopup::create<popups::ServerNotificationPopup>(Zindo::getText("UPDATE_AVAILABLE"), Zindo::getText("OPEN"), std::string()); }},
        {"popup-chips-needed", [] { return ZindoPopup::create<popups::ChipsNeededPopup>(); }},
        {"popup-combination-hint", [] { return ZindoPopup::create<popups::CombinationHintPopup>(); }},
        {"popup-cross-promotion", [] { return ZindoPopup::create<popups::CrossPromotionPopup>(); }},
        {"popup-daily-bonus",
         [] {
             nubo::zindo::notifications::BonusNotification bonus;
             bonus.count = 3;
             bonus.award = 200;
             bonus.values = std::vector<int32_t>{50, 60};
             return ZindoPopup::create<popups::ProgressiveDailyBonusPopup>(popups::ProgressiveDailyBonusPopup::Day::DAY_3, bonus);
         }},
        {"popup-multiply-win", [] { return ZindoPopup::create<popups::MultiplyWinPopup>(500, VideoRewardType::TripleFirstDailyWin); }},
        {"popup-save-lost-chips", [] { return ZindoPopup::create<popups::SaveLostChipsPopup>(400, VideoRewardType::SaveHalfOfLostChips); }},
        {"popup-win-multiplied", [] { return ZindoPopup::create<popups::WinMultipliedPopup>(1500, VideoRewardType::TripleFirstDailyWin); }},
        {"popup-saved-lost-chips", [] { return ZindoPopup::create<popups::SavedLostChipsPopup>(200, VideoRewardType::SaveHalfOfLostChips); }},
        {"popup-login", [] { return ZindoPopup::create<popups::LoginPlexaPopup>(); }},
        {"popup-register", [] { return ZindoPopup::create<popups::UpgradePlexaPopup>(); }},
        {"popup-nickname", [] { return ZindoPopup::create<popups::ChangeNicknamePopup>(); }},
        {"popup-password", [] { return ZindoPopup::create<popups::ChangePasswordPopup>(); }},
        {"popup-password-reset", [] { return ZindoPopup::create<popups::ForgotPasswordPopup>(); }},
        {"popup-delete-account", [] { return ZindoPopup::create<popups::DeleteAccountPopup>(); }},
        {"popup-delete-account-final", [] { return ZindoPopup::create<popups::DeleteAccountFinalPopup>(); }},
        {"popup-support", [] { return ZindoPopup::create<popups::SupportTicketPopup>(); }},
        {"popup-rank-info", [] { return ZindoPopup::create<popups::RankInfoPopup>(2); }},
        {"popup-rank-up", [] { return ZindoPopup::create<popups::RankUpPopup>(3); }},
        {"popup-player-card",
         [] {
             nubo::core::common::BuddyInfoEx player;
             player.clid = 7;
             player.userName = "Bernadette";
             player.rank = 3;
             player.balance = 2500000;
             return ZindoPopup::create<popups::UserInfoPopup>(player);
         }},
        {"popup-daily-bonus-multiplied",
         [] { return ZindoPopup::create<popups::ProgressiveDailyBonusMultipliedPopup>(400, VideoRewardType::DoubleDailyBonus); }},
    };
}

/// Writes one orientation's pictures; `textProblems` counts what the text check found.
int writeScreens(bool landscape, size_t& textProblems) {
    brisora::testsupport::ScreenTestBed bed(landscape ? 1072 : 603, landscape ? 603 : 1072);
    if (!bed.ready()) {
        std::cerr << "No headless context or assets\n";
        return 1;
    }
    MainScreen screen(nullptr);
    bed.setScreen(&screen);
    screen.resize(bed.width(), bed.height());
    bed.framesUntil(200, [&] { return screen.isActivated(); }, 0.05f);
    const auto& views = screen.getViews();
    const std::vector<std::pair<std::string, MainScreen::ViewPtr>> named{
        {"main-menu", views.mainMenu},   {"user", views.mainUser},         {"training", views.training},
        {"nearby", views.nearby},        {"bet", views.bet},               {"online", views.online},
        {"with-buddies", views.withBuddies}, {"play-and-wait", views.playAndWait}, {"game", views.game},
        {"leaderboards", views.leaderboards}, {"history", views.history}, {"statistics", views.statistics},
        {"settings", views.settings},    {"player-search", views.playerSearch}, {"instructions", views.instructions}};
    int written = 0;
    for (const auto language : doz::utils::enumValues<brisora::enums::Language>()) {
        if (!brisora::enums::isLanguageSupported(language)) continue;
        brisora::global::Zindo::changeLanguage(language);
        bed.frames(2);
        for (const auto& [name, view] : named) {
            if (view == nullptr) continue;
            screen.setActiveView(view, false);
            settleScreens(bed, screen);
            const std::string file = name + "-" + std::string(brisora::enums::toStringISO_639_1(language)) + "-" +
                                     (landscape ? "landscape" : "portrait");
            if (!bed.screenshot(file).empty()) ++written;
            const auto problems = brisora::testsupport::findTextProblems(screen.getStage());
            if (!problems.empty()) std::cout << file << ":\n" << brisora::testsupport::describe(problems);
            textProblems += problems.size();
        }
        screen.setActiveView(views.mainMenu, false);
        settleScreens(bed, screen);
        for (const auto& [name, make] : popupFamilies()) {
            const auto popup = make();
            screen.showPopup(popup);
            settleScreens(bed, screen);
            const std::string file = name + "-" + std::string(brisora::enums::toStringISO_639_1(language)) + "-" +
                                     (landscape ? "landscape" : "portrait");
            if (!bed.screenshot(file).empty()) ++written;
            const auto problems = brisora::testsupport::findTextProblems(screen.getStage());
            if (!problems.empty()) std::cout << file << ":\n" << brisora::testsupport::describe(problems);
            textProblems += problems.size();
            screen.hidePopup(popup);
            settleScreens(bed, screen);
        }
    }
    bed.setScreen(nullptr);
    std::cout << written << " pictures " << (landscape ? "in landscape" : "in portrait") << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: brisora_screens <folder>\n";
        return 2;
    }
    setenv("BRISORA_SCREENSHOTS", argv[1], 1);
    size_t textProblems = 0;
    const int portrait = writeScreens(false, textProblems);
    const int landscape = writeScreens(true, textProblems);
    brisora::testsupport::ScreenTestBed::releaseSharedAssets();
    std::cout << textProblems << " text problems\n";
    if (portrait != 0 || landscape != 0) return portrait != 0 ? portrait : landscape;
    return textProblems == 0 ? 0 : 1;
}

// Writes every view of the main screen, one popup of each family, the training set-up with four
// seats and training tables (a pick offered to the player, an opponent's turn, the result), in
// every language and both orientations, as PNG files for a person to look at:
// brisora_screens [--window] <folder> [filter]. It draws on the headless context over the
// packaged assets, exactly as the screen tests do, and names the files
// <view>-<language>-<orientation>.png; with --window only portrait, at the size the desktop
// window opens with (390 x 844, where a design unit is about 0.65 pixels). Each
// picture's texts are checked too (too wide or tall for their labels, off the screen, glyphs the
// font lacks, words broken, hidden under a picture, over a picture's motif or edge, over another
// text): every problem is printed, and the tool ends with status 1 when there is one. With a
// filter (words separated by commas) only the pictures whose names hold one of the words are
// made: "settings-tr,-ru-portrait".

#include <cstdlib>
#include <functional>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "brisora/enums/Language.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamecontrollers/GameController.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/User.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/MainScreenRun.h"
#include "brisora/packaged/support/TextFitCheck.h"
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
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/widgets/game/GameWidget.h"
#include "brisora/ui/widgets/game/RollButton.h"
#include "brisora/ui/widgets/game/ScoringTableWidget.h"
#include "doz/math/MathUtils.h"
#include "doz/math/RandomXS128.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/Enums.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace {

using brisora::ui::screens::MainScreen;
using PopupMaker = std::function<std::shared_ptr<brisora::ui::popups::ZindoPopup>()>;

/// One of each popup family, made afresh in the current language.
std::vector<std::pair<std::string, PopupMaker>> popupFamilies() {
    using brisora::global::Zindo;
    using brisora::ui::popups::ZindoPopup;
    namespace popups = brisora::ui::popups;
    using brisora::enums::VideoRewardType;
    // Makers rather than finished popups: each body runs when shootPopups calls it, after the
    // language change, so Zindo::getText gives the words of the language being drawn. The string
    // beside each maker becomes the start of the file name and is what the filter is matched
    // against, so renaming an entry changes both.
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

/// A training table to show: its variant and seats, and whether the game is played to its result.
struct TableCase {
    // Part of every file name for the table: "maxi-4" gives "table-maxi-4-pick",
    // "table-maxi-4-opponent" and "result-maxi-4".
    std::string name;
    nubo::zindo::enums::ZindoVariation variation;
    // Counts the human too. playTable fills four names and four types, so 4 is the most it has
    // seats for; above 2, the set-up view gets a picture as well.
    int32_t players;
    // When false, playTable returns after the opponent's picture instead of playing the remaining
    // turns.
    bool toTheResult;
};

/// The pictures of one orientation, language after language, on one main screen.
class ScreenShots {
public:
    // The orientation comes from the size alone, and a square would count as portrait. In the
    // initializer the parameter hides the member of the same name, so the move takes from the
    // parameter.
    ScreenShots(int32_t width, int32_t height, std::vector<std::string> filter)
        : run(width, height), landscape(width > height), filter(std::move(filter)) {}

    /// False when the bed has no context or assets.
    bool shootAll() {
        // This must come first, since every step below goes through run.screen. On false, main
        // stops with status 1.
        if (!run.openMainScreen()) return false;
        // Chips in the top bar, so every language's grouped number is drawn and checked.
        brisora::global::Zindo::getUser()->balance = 25000;
        // The balance is a plain field, so the event announces the new value. Doing this once is
        // enough, as the loop below never changes the user.
        brisora::global::Zindo::getEventDispatcher()->publish(brisora::events::BalanceChangeEvent());
        for (const auto language : doz::utils::enumValues<brisora::enums::Language>()) {
            if (!brisora::enums::isLanguageSupported(language)) continue;
            // The language has to change before anything is drawn or any popup is made, because
            // popup texts are fetched at creation.
            brisora::global::Zindo::changeLanguage(language);
            // Set before the first call of wanted() or shoot(), which both append it: "settings"
            // becomes "settings-tr-portrait" for Turkish in portrait.
            suffix = "-" + std::string(brisora::enums::toStringISO_639_1(language)) + (landscape ? "-landscape" : "-portrait");
            // Two frames of 0.6 s advance 1.2 s; a single one would stop short of the refresh.
            run.frames(2, 0.6f);  // past the top bar's one-second refresh of the balance in the new language
            shootViews();
            shootPopups();
            shootTables();
        }
        run.screen->setActiveView(run.screen->getViews().mainMenu, false);
        run.settle();
        return true;
    }

    // Counts pictures for which the bed returned a non-empty result. The text check is independent
    // of it, so problems are counted even for a picture that wasn't written.
    size_t written = 0;
    size_t textProblems = 0;

private:
    // Plain, case-sensitive substring search on the full name with its suffix; one matching word
    // is enough. "popup-password" therefore also takes "popup-password-reset", and "-ru-portrait"
    // takes every portrait picture in Russian.
    bool wanted(const std::string& name) const {
        if (filter.empty()) return true;
        const std::string file = name + suffix;
        for (const auto& word : filter) {
            if (file.find(word) != std::string::npos) return true;
        }
        return false;
    }

    /// The picture and its texts' check.
    void shoot(const std::string& name) {
        const std::string file = name + suffix;
        if (!run.bed.screenshot(file).empty()) ++written;
        // The check reads the stage as it stands at this moment, so callers let the screen settle
        // or run some frames before calling shoot().
        const auto problems = brisora::testsupport::findTextProblems(run.screen->getStage());
        if (!problems.empty()) std::cout << file << ":\n" << brisora::testsupport::describe(problems);
        textProblems += problems.size();
    }

    MainScreen& screen() { return *run.screen; }

    void shootViews() {
        const auto& views = screen().getViews();
        // The names are fixed here and shared by all languages; a view that is null on this screen
        // is passed over in the loop.
        const std::vector<std::pair<std::string, MainScreen::ViewPtr>> named{
            {"main-menu", views.mainMenu},   {"user", views.mainUser},         {"training", views.training},
            {"nearby", views.nearby},        {"bet", views.bet},               {"online", views.online},
            {"with-buddies", views.withBuddies}, {"play-and-wait", views.playAndWait},
            {"leaderboards", views.leaderboards}, {"history", views.history}, {"statistics", views.statistics},
            {"settings", views.settings},    {"player-search", views.playerSearch}, {"instructions", views.instructions}};
        for (const auto& [name, view] : named) {
            // Tested before the view is activated, so a narrow filter doesn't spend frames on
            // views nobody asked for.
            if (view == nullptr || !wanted(name)) continue;
            screen().setActiveView(view, false);
            run.settle();
            shoot(name);
        }
    }

    void shootPopups() {
        // Every popup is shown over the main menu, whatever view shootViews ended on.
        screen().setActiveView(screen().getViews().mainMenu, false);
        run.settle();
        for (const auto& [name, make] : popupFamilies()) {
            if (!wanted(name)) continue;
            // Kept in a variable because hidePopup needs the same object that was shown. It is
            // hidden and the screen settled before the next one is made, so each picture starts
            // from the bare menu.
            const auto popup = make();
            screen().showPopup(popup);
            run.settle();
            shoot(name);
            screen().hidePopup(popup);
            run.settle();
        }
    }

    void shootTables() {
        using nubo::zindo::enums::ZindoVariation;
        for (const TableCase& table : {TableCase{"american-3", ZindoVariation::American, 3, false},
                                       TableCase{"maxi-4", ZindoVariation::Maxi, 4, true},
                                       TableCase{"standard-2", ZindoVariation::Standard, 2, true}}) {
            const std::string pick = "table-" + table.name + "-pick", opponent = "table-" + table.name + "-opponent";
            // Empty for a two-seat table, which has no set-up picture of its own here. The
            // emptiness must be tested before wanted(): an empty name still carries the suffix, so
            // a word such as "-tr-" would match it.
            const std::string result = "result-" + table.name;
            // The set-up view with more seats than its default two.
            const std::string seats = table.players > 2 ? "training-" + std::to_string(table.players) + "-players" : std::string();
            // A table is skipped when none of its pictures is wanted, which saves playing a whole
            // game. One wanted picture is enough to enter playTable, which then tests each name
            // again.
            if (!wanted(pick) && !wanted(opponent) && !wanted(result) && (seats.empty() || !wanted(seats))) continue;
            playTable(table, seats, pick, opponent, result);
        }
        screen().setActiveView(screen().getViews().mainMenu, false);
        run.settle();
        // Clears the tables after leaving them, so the next language begins without games from
        // this one. The game view can be null, for instance when the filter let no table start.
        if (auto* game = screen().getGameView()) game->clearGames();
    }

    // Needs a started game, as front() on an empty list is undefined; playTable calls
    // startTrainingGame before anything that reaches this. The widget is looked up on every call
    // and never stored.
    brisora::ui::widgets::game::GameWidget& table() { return *screen().getGameView()->getGameWidgets().front(); }
    brisora::gamecontrollers::GameController& controller() { return *table().getController(); }

    // True only at the start of the player's turn: rolls left must equal the initial number, so it
    // turns false once the first roll is spent. The current player is checked for null before its
    // type is read.
    bool humanCanRoll() {
        const auto current = controller().getCurrentPlayer();
        return current && current->type == brisora::enums::PlayerType::LocalHuman && controller().isGameInProgess() &&
               !table().getRollButton().isDisabled() &&
               controller().getNumberOfRollsLeft() == controller().getNumberOfInitialRolls();
    }

    /// The player's roll and the picks it offers; false when no turn came.
    bool rollForThePlayer() {
        // Up to 2000 steps of 0.05 s, or 100 s of game time, in which the opponents play their
        // turns. A finished game ends the wait early, and the next line then returns false.
        run.frames(2000, 0.05f, [&] { return humanCanRoll() || controller().isGameFinished(); });
        if (!humanCanRoll()) return false;
        run.tap(table().getRollButton());
        // At most 200 frames at 60 a second, about 3.3 s, for the dice to come to rest; the two
        // frames after it give the table time to show its picks.
        run.frames(200, 1.0f / 60.0f, [&] { return !table().isRolling(); });
        run.frames(2);
        // Also false when the roll left no bubbles, so a true result guarantees that pickTheFirst
        // has one to tap.
        return !table().getScoringTable().getBubbles().empty();
    }

    // Call only after rollForThePlayer returned true: front() on an empty list is undefined.
    void pickTheFirst() {
        run.bed.tap(*table().getScoringTable().getBubbles().front().topButton);
        run.frames(15);
    }

    void playTable(const TableCase& setUp, const std::string& seats, const std::string& pick,
                   const std::string& opponent, const std::string& result) {
        using brisora::enums::PlayerType;
        // Restarted from the same seed for each table, so what draws from this generator doesn't
        // depend on the tables or languages played before.
        doz::math::MathUtils::setGenerator(std::make_unique<doz::math::RandomXS128>(11));
        brisora::gamesettings::Settings::showGameHints = false;
        // A reference, so the object created on the next line is stored in Settings itself. Later
        // tables reuse that object, which is why every field is assigned anew.
        auto& training = brisora::gamesettings::Settings::training;
        if (training == nullptr) training = std::make_shared<brisora::gamesettings::Settings::TrainingSettings>();
        training->variation = setUp.variation;
        training->numberOfPlayers = setUp.players;
        training->playerNames = {"", "", "", ""};
        // The first seat is the human whose turn rollForThePlayer waits for; without a LocalHuman
        // seat that wait could never succeed.
        training->playerTypes = {PlayerType::LocalHuman, PlayerType::LocalBotEasy, PlayerType::LocalBotMedium, PlayerType::LocalBotHard};
        screen().setActiveView(screen().getViews().training, false);
        run.settle();
        if (!seats.empty() && wanted(seats)) shoot(seats);
        // With just the set-up picture wanted, no game is started.
        if (!wanted(pick) && !wanted(opponent) && !wanted(result)) return;
        screen().startTrainingGame();
        run.settle();
        if (!rollForThePlayer()) {
            std::cerr << pick << suffix << ": no turn for the player\n";
            return;
        }
        if (wanted(pick)) shoot(pick);
        // Made even when the pick picture isn't wanted, because the turn must pass on for the
        // opponent's picture and the result.
        pickTheFirst();
        // An opponent's turn once its roll has settled and its picks show.
        run.frames(2000, 1.0f / 20, [&] {
            const auto current = controller().getCurrentPlayer();
            // The end of the game also stops the wait, which otherwise lasts up to 2000 steps of
            // 1/20 s, or 100 s.
            return controller().isGameFinished() ||
                   (current && current->type != PlayerType::LocalHuman && !table().isRolling() &&
                    !table().getScoringTable().getBubbles().empty());
        });
        run.frames(2);
        if (wanted(opponent)) shoot(opponent);
        if (!setUp.toTheResult || !wanted(result)) return;
        // The player takes one roll and the first pick each turn, and the opponents move during
        // the wait inside rollForThePlayer. The limit of 100 keeps a game that doesn't finish from
        // looping forever.
        for (int32_t turn = 0; turn < 100 && !controller().isGameFinished(); ++turn) {
            if (rollForThePlayer()) pickTheFirst();
        }
        // Ten seconds of game time, 40 steps of 0.25 s, for the result to come up.
        run.frames(40, 0.25f);
        shoot(result);
    }

    brisora::testsupport::MainScreenRun run;
    bool landscape;
    std::vector<std::string> filter;
    std::string suffix;
};

// "settings-tr,-ru-portrait" gives two words; spaces are kept as part of a word. A null text gives
// an empty list, which wanted() takes as every picture.
std::vector<std::string> filterWords(const char* text) {
    std::vector<std::string> words;
    if (text == nullptr) return words;
    std::stringstream list(text);
    std::string word;
    while (std::getline(list, word, ',')) {
        // An empty piece, as in "a,,b", must be dropped: an empty word is found in every name and
        // would switch the filter off.
        if (!word.empty()) words.push_back(word);
    }
    return words;
}

}  // namespace

int main(int argc, char** argv) {
    // Recognised only as the first argument. The shift below moves the folder to argv[1] and the
    // filter to argv[2], so the rest of main reads both forms alike.
    const bool window = argc > 1 && std::string(argv[1]) == "--window";
    if (window) {
        --argc;
        ++argv;
    }
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: brisora_screens [--window] <folder> [filter]\n";
        return 2;
    }
    // Set before any ScreenShots exists. The folder isn't handed to the constructor, so this
    // variable is how it leaves main; the final 1 replaces a value already in the environment.
    setenv("BRISORA_SCREENSHOTS", argv[1], 1);
    const auto filter = filterWords(argc == 3 ? argv[2] : nullptr);
    using brisora::testsupport::ScreenTestBed;
    std::vector<std::pair<int32_t, int32_t>> sizes{{ScreenTestBed::kPhoneWidth, ScreenTestBed::kPhoneHeight},
                                                   {ScreenTestBed::kPhoneHeight, ScreenTestBed::kPhoneWidth}};
    if (window) sizes = {{ScreenTestBed::kWindowWidth, ScreenTestBed::kWindowHeight}};
    size_t textProblems = 0;
    int status = 0;
    for (const auto& [width, height] : sizes) {
        const bool landscape = width > height;
        // Made inside the loop, so each size gets its own main screen, destroyed before the next
        // is built and before the shared assets are released.
        ScreenShots shots(width, height, filter);
        if (!shots.shootAll()) {
            std::cerr << "No headless context or assets\n";
            status = 1;
            // Leaves the loop rather than main, so the release below still runs.
            break;
        }
        std::cout << shots.written << " pictures " << (landscape ? "in landscape" : "in portrait") << "\n";
        textProblems += shots.textProblems;
    }
    brisora::testsupport::ScreenTestBed::releaseSharedAssets();
    std::cout << textProblems << " text problems\n";
    if (status != 0) return status;
    return textProblems == 0 ? 0 : 1;
}

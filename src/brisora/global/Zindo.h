#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "brisora/ui/views/UserTabSection.h"
#include "doz/Input.h"
#include "doz/utils/TextFormatter.h"
#include "nubo/core/wrappers/AbstractFacebookManager.h"
#include "nubo/zindo/common/JokerExtraRoll.h"
#include "nubo/zindo/common/Level.h"
#include "nubo/zindo/common/MatchConfig.h"

namespace doz::audio {
class Sound;
}
namespace doz::files {
class FileHandle;
}
namespace nubo::core {
class DeviceInfo;
class PlatformHelper;
}  // namespace nubo::core
namespace nubo::core::enums {
enum class BuildFlavor;
}
namespace nubo::core::common {
class LeaderboardData;
class LeaderboardInfo;
class LevelInfo;
class PeriodicTaskManager;
}
namespace nubo::core::net {
class HostAndPort;
}
namespace nubo::core::p2p {
class P2PManager;
}
namespace nubo::core::backoffice::enums {
enum class ResponseStatus;
}
namespace nubo::zindo::common {
class GameData;
class Level;
class MatchConfig;
}  // namespace nubo::zindo::common
namespace brisora {
class PlayAndWaitGameData;
class Player;
class User;
}  // namespace brisora
namespace brisora::gamesettings {
class NearbyGameSettings;
}
namespace brisora::enums {
enum class ErrorCode;
enum class Language;
enum class VideoRewardType;
}  // namespace brisora::enums
namespace brisora::events {
class ZindoEventDispatcher;
}
namespace brisora::gamecontrollers {
class OnlineGameController;
}
namespace brisora::gamesettings {
class GameSettings;
}
namespace nubo::zindo::common {
class GameConfig;
}
namespace nubo::zindo::enums {
enum class ZindoGameMode;
enum class ZindoVariation;
}  // namespace nubo::zindo::enums
namespace brisora::ui::popups {
class ZindoPopup;
}

namespace nubo::core {
class EdgeInsets;
}
namespace brisora::ui::screens {
class MainScreen;
}
namespace nubo::core::plugin {
enum class ConnectionQuality;
}
namespace nubo::core::common {
class AppleSignInCallback;
class AppleSignInResult;
class GoogleSignInCallback;
class GoogleSignInResult;
class SocialShareObject;
}  // namespace nubo::core::common
namespace nubo::zindo::notifications {
class BonusNotification;
}
namespace nubo::core::notifications {
class MatchCanceledNotification;
class PluginDataChangedNotification;
}  // namespace nubo::core::notifications
namespace nubo::core::common {
class BuddyInfoEx;
}
namespace brisora::gamesettings {
class GameSettings;
}
namespace brisora::ui::popups {
class ChipsNeededPopup;
}

namespace brisora::global {

class Theme;
class Translator;

/// The game's static facade: the process-wide services and server data that game and interface
/// code reach through one place. Render thread only, except getPlatformHelper, getStoragePath,
/// getStorageFileHandle and getEventDispatcher, which any thread may call once the services are
/// made. initialize() runs once at the game's start before any other use (setPlatformHelper
/// excepted); resetForTests() puts everything back to the state before it.
class Zindo {
public:
    using Argument = doz::utils::TextFormatter::Argument;

    Zindo() = delete;

    /// Creates the services and clears the server data.
    static void initialize();
    /// Back to the state before initialize(), for the next test.
    static void resetForTests();

    /// The host interface, installed by the application before initialize(); null, with the
    /// error line "GetPlatformHelper: null", when none is installed.
    static void setPlatformHelper(std::shared_ptr<nubo::core::PlatformHelper> helper);
    static std::shared_ptr<nubo::core::PlatformHelper> getPlatformHelper();
    /// The game's publish/subscribe hub; null before initialize().
    static events::ZindoEventDispatcher* getEventDispatcher();
    /// The frame-driven timers of the whole game, ticked once per frame; null before initialize().
    static nubo::core::common::PeriodicTaskManager* getPeriodicTaskManager();
    /// The host's description of the device; null without a host.
    static std::shared_ptr<const nubo::core::DeviceInfo> getDeviceInfo();
    /// The platform helper's build flavour; Free without a helper.
    static nubo::core::enums::BuildFlavor getBuildFlavor();
    /// This game title's configuration id on the platform, which the platform requests carry.
    static std::string getGameConfigId();

    // The signed-in account.

    /// The current account: a new User after initialize(), replaced at sign-in; null before.
    static std::shared_ptr<User> getUser();
    /// Replaces the current account; null is a NullPointerException and keeps the account.
    static void setUser(std::shared_ptr<User> user);
    /// The current account's id; 0 with the warning "Null user" without one, and with the debug
    /// line "UserID: 0" when its id is 0.
    static int64_t getUserId();

    /// The rules data received from the server; null until received.
    static std::shared_ptr<nubo::zindo::common::GameData> getGameData();
    static void setGameData(std::shared_ptr<nubo::zindo::common::GameData> data);
    /// The packaged rules file, loaded at first use and kept once it loaded; null (asked again
    /// next time) while it cannot be loaded.
    static std::shared_ptr<const nubo::zindo::common::GameData> getEmbeddedGameData();
    /// The leaderboards the game server offers; null until received.
    static std::shared_ptr<const std::vector<nubo::core::common::LeaderboardInfo>> getLeaderboardInfos();
    static void setLeaderboardInfos(std::shared_ptr<const std::vector<nubo::core::common::LeaderboardInfo>> infos);
    /// The rules of the extra-roll joker in the server's game data; none when any part of it is
    /// missing.
    static std::optional<nubo::zindo::common::JokerExtraRoll> getJokerExtraRoll();
    /// The user's extra-roll jokers in the server's game data; 0 when any part of it is missing.
    static int32_t getExtraRollJokerCount();
    /// The head-to-head and bet match configurations of the platform's lobby; empty until received.
    static const std::vector<nubo::zindo::common::MatchConfig>& getH2HConfigs();
    static void setH2HConfigs(std::vector<nubo::zindo::common::MatchConfig> configs);
    /// The head-to-head configuration with that id; none when there is none.
    static std::optional<nubo::zindo::common::MatchConfig> getH2HConfig(int32_t mcid);
    /// The game server the platform announced for games that name none; an empty endpoint
    /// until announced.
    static nubo::core::net::HostAndPort getDefaultZindoEndpoint();
    static void setDefaultZindoEndpoint(const nubo::core::net::HostAndPort& endpoint);

    // Rewarded videos: the kind in progress and the amounts it reports, kept in the settings.

    static enums::VideoRewardType getVideoRewardType();
    static int64_t getCurrentRewardedVideoAmount();
    static int64_t getProgressiveDailyBonusAward();

    // Texts and languages, answered by the translator. Before initialize() the text lookups
    // fail with an IllegalStateException.

    /// The key's text in the current language (Translator::get).
    static std::string getText(const std::string& key);
    /// The key's text, or `defaultText` when it has none.
    static std::string getText(const std::string& key, const std::string& defaultText);
    /// The key's text with its placeholders filled from `args`.
    static std::string getFormattedText(const std::string& key, std::span<const Argument> args);
    template <typename... Args>
    static std::string getFormattedText(const std::string& key, const Args&... args) {
        const std::array<Argument, sizeof...(Args)> list{Argument(args)...};
        return getFormattedText(key, std::span<const Argument>(list));
    }
    /// The text of "GENERAL_ERROR" ("General error" when it has none), a blank line and
    /// "Code: " + the code's id.
    static std::string getGeneralErrorText(enums::ErrorCode code);
    /// What the player is shown for a back-office status: the text of its key, or the general
    /// error text with the status's error code (ResponseStatusUnhandled for a status without one).
    static std::string getStatusString(nubo::core::backoffice::enums::ResponseStatus status);
    /// The translator's language; Settings::language before initialize().
    static enums::Language getCurrentLanguage();
    /// Nothing when the settings and the translator already have the language; otherwise logs
    /// "Language: " + its name, switches the translator, stores its language in the settings,
    /// saves them and publishes a LanguageChangeEvent.
    static void changeLanguage(enums::Language language);
    /// Stores the server's texts of a language (Translator::updateLanguageData); when they were
    /// taken for the current language, publishes a LanguageChangeEvent. Whether they were taken.
    static bool updateLanguageData(enums::Language language, const std::map<std::string, std::string>& entries);
    static bool hasLanguageData(enums::Language language);

    // Themes, orientation and sign-in services.

    /// The current theme; null until the theme manager chose one.
    static std::shared_ptr<Theme> getTheme();
    /// With `save`, stores the theme's name in the setting `theme` and saves the settings; then
    /// logs "Theme: " + name, makes the theme current and publishes a ThemeChangeEvent.
    static void changeTheme(std::shared_ptr<Theme> theme, bool save);
    /// Landscape when the graphics service's width is at least its height, else portrait
    /// (portrait without a graphics service).
    static doz::Input::Orientation getOrientation();
    static doz::Input::Orientation getOrientation(float width, float height);
    /// Whether the host offers Sign in with Apple: a platform helper yields an Apple manager and
    /// that manager is available.
    static bool isAppleSignInAvailable();
    /// The same for Google sign-in; never on iOS.
    static bool isGoogleSignInAvailable();

    // Storage.

    /// The prefix of the game's private files: ".brisora/" on a desktop host, else "".
    static std::string getStoragePath();
    /// The private-storage handle of the path: internal in a browser, external on a desktop host,
    /// local elsewhere; nullopt without a file service.
    static std::optional<doz::files::FileHandle> getStorageFileHandle(const std::string& path);
    /// getStoragePath() + "history.json".
    static std::string getHistoryFilePath();

    // The main screen, its popups and the game's sounds. They do not exist yet: each request is
    // logged and recorded (getInterfaceRequests), and nothing is shown or played.

    /// The game sessions open on the main screen; empty without a main screen.
    static std::vector<std::string> getActiveGameSessions();
    /// Shows the green message popup with the text; without a main screen the error
    /// "ShowPopup. No main screen!". Recorded as "MessagePopup: " + text.
    static void showMessagePopup(const std::string& text);
    /// Invites a guest to sign in with an account, once the popup's images are loaded. Recorded
    /// as "LoginSuggestionPopup".
    static void showLoginSuggestionPopup();
    /// Hands a started online game to the main screen, whose game view then shows it; without a
    /// main screen the error "GameStarted. No main screen!". Recorded as "GameStarted: " + the
    /// game's session id.
    static void gameStarted(const std::shared_ptr<gamecontrollers::OnlineGameController>& controller);
    /// Plays the play-and-wait notification sound when sounds are on. Recorded, whether sounds
    /// are on or not, as "Sound: AsyncNotification".
    static void playSoundAsyncNotification();
    /// The most requests the record keeps: the oldest go first.
    static constexpr size_t INTERFACE_REQUEST_LIMIT = 4096;
    /// The requests above since initialize(), oldest first (the newest INTERFACE_REQUEST_LIMIT).
    static std::vector<std::string> getInterfaceRequests();
    /// Adds a request to that record.
    static void recordInterfaceRequest(std::string request);

    /// Plays the sound once while sounds are on (Settings::enableSounds); nothing for null. Every
    /// named sound below goes through it.
    static void playSound(const std::shared_ptr<doz::audio::Sound>& sound);
    /// Stops every playing instance of the sound; nothing for null.
    static void stopSound(const std::shared_ptr<doz::audio::Sound>& sound);

    // ---- table: the game table's sounds. Each is recorded as "Sound: " + its name (see
    // getInterfaceRequests) and played when sounds are on and the sound is loaded.

    static void playSoundRollDice();
    static void playSoundShakeDiceCup();
    static void stopSoundShakeDiceCup();
    static void playSoundDiceTap();
    static void playSoundBubbleTap();
    static void playSoundZindo();
    static void playSoundBonusWin();

    // ---- profile: the user area's lists and boards

    /// The text of "RANK_" + the rank in two digits; "Rank " + the rank when the key has no text.
    static std::string getRankName(int32_t rank);
    /// The first stored leaderboard descriptor named exactly `name`; null when none or no list.
    static std::shared_ptr<const nubo::core::common::LeaderboardInfo> getLeaderboardInfo(const std::string& name);
    /// The first stored leaderboard page with that index; null when none.
    static std::shared_ptr<nubo::core::common::LeaderboardData> getLeaderboardData(int32_t index);
    /// Stores a received page; it replaces the stored page with the same index and becomes the
    /// newest (null: nothing).
    static void setLeaderboardData(std::shared_ptr<nubo::core::common::LeaderboardData> data);
    /// Shows the player search view; without a main screen the error
    /// "ShowPlayerSearchView. No main screen!". Recorded as "PlayerSearchView".
    static void showPlayerSearchView();
    // ---- sheet: the table widgets' sounds and ready state.

    /// Plays the turn-timer beep while sounds are on. Recorded, whether sounds are on or not, as
    /// "Sound: TimerBeep".
    static void playSoundTimerBeep();
    /// Plays the rematch-request sound while sounds are on. Recorded as "Sound: RematchReceived".
    static void playSoundRematchReceived();
    // The application's state: the server's level ladder and counts, online readiness, the
    // connection policy around background periods.

    /// The leaderboard pages received, one per leaderboard index; empty until received.
    static const std::vector<std::shared_ptr<nubo::core::common::LeaderboardData>>& getLeaderboardDatas();
    /// Replaces the pages held, as they are.
    static void setLeaderboardDatas(std::vector<std::shared_ptr<nubo::core::common::LeaderboardData>> datas);
    /// The level ladder of the server; empty until received.
    static const std::vector<nubo::core::common::LevelInfo>& getLevelInfos();
    static void setLevelInfos(std::vector<nubo::core::common::LevelInfo> infos);
    /// The sit-and-go configurations of the platform's lobby, stored as received.
    static const std::vector<nubo::zindo::common::MatchConfig>& getSNGConfigs();
    static void setSNGConfigs(std::vector<nubo::zindo::common::MatchConfig> configs);
    static int64_t getOnlinePlayerCount();
    /// Stores a changed count and publishes an OnlinePlayerCountChangeEvent; an unchanged count
    /// does nothing.
    static void setOnlinePlayerCount(int64_t count);
    static bool getReadyOnlineState();
    /// Ready: an authenticated user, game data, and non-empty level infos, head-to-head
    /// configurations and leaderboard infos. A change is stored, logged ("OnlineStateReady: " +
    /// the state) and published as a ReadyOnlineStateChangeEvent.
    static void updateUserReadyOnlineState();
    /// The last rank known for the player; 0 when none.
    static int32_t getPlayerRank(int64_t playerId);
    /// Records the player's rank; for the current player also the user's rank, a
    /// UserDataChangeEvent, and when it rose from a known rank "Rank up. Prev: p. New: n" and the
    /// host's userRankIncreased and the rank-up popup (showRankUpPopup). Whether
    /// anything changed.
    static bool setPlayerRank(int64_t playerId, int32_t rank);
    /// Whether the bottom banner may be shown at all.
    static bool isShowBannerAdAllowed();
    static void setShowBannerAdAllowed(bool allowed);
    /// Close the connections when the game goes to the background: in a browser, without a main
    /// screen, or while an online game that is not finished is on it; otherwise they are paused.
    static bool shouldCloseConnectionsOnPause();
    static bool shouldPauseConnectionsOnPause();
    /// Nothing on a desktop, in a browser or on a phone; elsewhere logs "Exiting application..."
    /// and ends the application.
    static void stopApplication();

    // ---- popups: the popup host's forwards, until the main screen takes them
    /// Hands the popup to the main screen's popup host; without a main screen the error
    /// "ShowPopup. No main screen!".
    static void showPopup(const std::shared_ptr<ui::popups::ZindoPopup>& popup);
    /// Shows the popup as the child of `parent`, which stays underneath.
    static void showPopup(const std::shared_ptr<ui::popups::ZindoPopup>& popup,
                          const std::shared_ptr<ui::popups::ZindoPopup>& parent);
    /// Asks the host to hide the popup; without a main screen the error "HidePopup. No main screen!".
    static void hidePopup(const std::shared_ptr<ui::popups::ZindoPopup>& popup);
    /// The number with the current language's thousands separator between groups of three
    /// digits ("1,200" in English, "1.200" in German, "1\u00A0200" in French), for every
    /// amount of four digits or more.
    static std::string getFormattedNumber(int64_t number);
    /// Plays the incoming buddy-match sound when sounds are on. Recorded, whether sounds are on
    /// or not, as "Sound: ReceivedWithBuddyMatchRequest".
    static void playSoundReceivedWithBuddyMatchRequest();
    /// Whether a platform helper exists and supports rewarded videos of that kind.
    static bool supportsVideoAdvertisements(enums::VideoRewardType type);
    /// The cross-promotion address of the platform helper; none without a helper or address.
    static std::optional<std::string> getCrossPromotionUri();

    // ---- lobby: level infos, level names and locks, carousel sounds

    /// The first level info with that number; none when there is none.
    static std::optional<nubo::core::common::LevelInfo> getLevelInfo(int32_t number);
    /// The level info's name when it is not blank after trimming, else "Level " + id; a null level
    /// logs the error "Null level" and gives ""; a level without info logs the warning
    /// "No level info. ID: " + id.
    static std::string getLevelName(const nubo::zindo::common::Level* level);
    /// True when either is null, when the balance is below the level's minimum balance, or when
    /// the games played are below its minimum and the paid levels below its number.
    static bool isLevelLocked(const nubo::core::common::LevelInfo* info, const User* user);
    /// For a locked level whose minimum balance is above the balance, the difference; else 0.
    static int64_t chipsNeededToUnlockLevel(const nubo::core::common::LevelInfo* info, const User* user);
    /// For a locked level neither unlocked nor paid by the user whose games are below its minimum,
    /// the games missing; else 0.
    static int32_t gamesNeededToUnlockLevel(const nubo::core::common::LevelInfo* info, const User* user);
    /// For a locked level, the locked levels up to its number that still need games; else 0.
    static int32_t ticketsNeededToUnlockLevel(const nubo::core::common::LevelInfo* info, const User* user);
    /// The carousel's click and open sounds, when sounds are on. Recorded, whether sounds are on
    /// or not, as "Sound: CarouselClick" and "Sound: CarouselOpen".
    static void playSoundCarouselClick();
    static void playSoundCarouselOpen();

    // The platform's news about the player and the games on screen.

    /// Copies the player's new figures (balance, level id, paid levels, games played, then the
    /// rank) into the user and publishes a UserDataChangeEvent; another player's figures or no
    /// user change nothing but a log line.
    static void updatePluginData(const nubo::core::notifications::PluginDataChangedNotification& notification);
    /// Whether the main screen holds a game session.
    static bool hasActiveGameSession();

    /// Whether the session is one of the main screen's, ignoring case; a null id logs "Null GSID".
    static bool isGameSessionActive(const std::optional<std::string>& gameSessionId);
    /// Shows a buddy request of the player, with its answers. Recorded as "UserInfoPopup: " +
    /// the player's id.
    static void showBuddyRequestPopup(const nubo::core::common::BuddyInfoEx& buddy);
    /// A cancelled match: the main screen hides the challenge popups of that match; without a main
    /// screen the error "HandleMatchCanceledNotification. No main screen!".
    static void handleMatchCanceledNotification(const nubo::core::notifications::MatchCanceledNotification& notification);

    // Ranks, levels and the game-start rules.

    /// The first game configuration of the game data for the variation; null without one.
    static std::shared_ptr<const nubo::zindo::common::GameConfig> getGameConfig(nubo::zindo::enums::ZindoVariation variation);
    /// The first head-to-head configuration of the level, variation and stakes; none without one.
    static std::optional<nubo::zindo::common::MatchConfig> getH2HConfig(int32_t leid, std::optional<nubo::zindo::enums::ZindoVariation> variation,
                                                                        nubo::zindo::common::MatchConfig::StakesType stakes);
    /// The game data's level with that id; null without one.
    static const nubo::zindo::common::Level* getLevel(int32_t id);
    /// The level's bet or multiplier with that id; null for a null level or without one.
    static const nubo::zindo::common::Level::Bet* getLevelBet(const nubo::zindo::common::Level* level, int32_t betId);
    static const nubo::zindo::common::Level::Multiplier* getLevelMultiplier(const nubo::zindo::common::Level* level,
                                                                           int32_t multiplierId);
    /// The first level of the game data that has both the bet and the multiplier; null without one.
    static const nubo::zindo::common::Level* getLevelForBetAndMultiplier(int32_t betId, int32_t multiplierId);
    /// The one gate of every bet and online game start: training and nearby games always start;
    /// otherwise the game's level and configuration must be known, the game ready online, the
    /// user's level unlocked and the balance enough. A refusal shows one popup telling why (for
    /// missing chips `chipsNeeded` when given, else a new ChipsNeededPopup) and answers false.
    static bool canStartGame(nubo::zindo::enums::ZindoGameMode mode, const gamesettings::GameSettings* settings,
                             const std::shared_ptr<ui::popups::ChipsNeededPopup>& chipsNeeded = nullptr);
    /// Whether one more play-and-wait game may start: the active games and the incoming and
    /// outgoing requests together stay below the game data's limit. A refusal shows a message
    /// popup when `showPopup`.
    static bool canStartNewAsyncGame(bool showPopup);

    // Ads, rewarded videos, the daily bonus, sharing and storage.

    /// Whether the platform helper has an interstitial loaded and the build target shows ads.
    static bool canShowInterstitialAd();
    /// Asks the platform helper to show its interstitial, on a build target that shows ads.
    static void showInterstitialAd();
    /// Records the views' wish and shows or hides the bottom banner. On a build target that shows
    /// ads the banner shows whenever banners are allowed, whatever the wish, and keeps its state
    /// while they are not; on any other target a wish to show is ignored and a wish to hide hides.
    /// The platform helper hears only changes.
    static void showBannerAd(bool show);
    /// The views' last wish given to showBannerAd.
    static bool getShowBannerAdLastValue();
    /// showBannerAd with the views' last wish.
    static void checkShowAds();
    /// Whether another of the maker's games may be promoted: never, the game shows no cross
    /// promotion (its players have no ads), whatever the host offers.
    static bool shouldShowCrossPromotion();
    static void setCurrentRewardedVideoAmount(int64_t amount);
    /// Offers a rewarded video multiplying a win (`multiplyWin`) or saving lost chips: shows the
    /// offer 1 s later; the offer's button starts the video 0.3 s after it closed the offer, and
    /// only then stores the offer's amount as the current one, so that a later offer (another
    /// table's) cannot change what this video pays and shows.
    static void showGameVideoRewardPopup(int64_t amount, enums::VideoRewardType type, bool multiplyWin);
    static void showMultiplyWinPopup(int64_t amount, enums::VideoRewardType type);
    static void showSaveLostChipsPopup(int64_t amount, enums::VideoRewardType type);
    /// Stores the daily bonus and shows the popup of its day (days 1 to 5), holding the balance
    /// display until the popup closes; nothing is shown for no award or an unknown day. When the
    /// player multiplies it, the display stays held for the video's result, but at most
    /// kBonusVideoSeconds, and not at all once the video comes to nothing (rewardedVideoEnded).
    static void handleBonusNotification(const nubo::zindo::notifications::BonusNotification& notification);
    static constexpr float kBonusVideoSeconds = 120.0f;
    /// The ad layer's word that a rewarded video ended, or could not start: `paid` when it earned
    /// its reward. A balance display held for an unpaid video is released at once. Any thread.
    static void rewardedVideoEnded(bool paid);
    /// Releases the balance display held for the daily bonus (its popup or its multiplied result
    /// closed, or its video came to nothing) and ends any wait for a video's result.
    static void releaseDailyBonusBalance();
    /// Social and screenshot sharing are not offered.
    static bool canShareSocialData() { return false; }
    static bool canCaptureAndShareScreenshot() { return false; }
    /// Hands the object to the platform helper; false without one.
    static bool shareSocialData(const nubo::core::common::SocialShareObject& content);
    /// getStoragePath() + "logs/".
    static std::string getStoragePathForLogs();
    /// The platform helper's private folder without trailing slashes, + "/screenshots/"; none
    /// without a helper.
    static std::optional<std::string> getStoragePathForScreenshots();

    // Sign-in with an outside identity. The joined tokens and the provider tokens are credentials:
    // no log line carries them.

    /// Starts the social network's sign-in (ending an earlier social session first) with
    /// `callback`, or with the default handler, which signs in with the token on success. Whether
    /// it started.
    static bool launchFacebookLoginFlow(
        std::shared_ptr<nubo::core::wrappers::AbstractFacebookManager::Callback<
            nubo::core::wrappers::AbstractFacebookManager::SignInResult>> callback);
    /// Starts Sign in with Apple with `callback`, or with the default handler, which signs in
    /// with a valid result. Whether it started.
    static bool launchAppleLoginFlow(std::shared_ptr<nubo::core::common::AppleSignInCallback> callback);
    /// Starts Google sign-in with `callback`, or with the default handler, which signs in with a
    /// valid result. Whether it started (never on a host without a Google manager).
    static bool launchGoogleLoginFlow(std::shared_ptr<nubo::core::common::GoogleSignInCallback> callback);
    /// The trimmed nickname of a successful result when it is not blank; none otherwise.
    static std::optional<std::string> getGoogleUserName(const nubo::core::common::GoogleSignInResult* result);
    /// Whether the result has a user identifier and a user name.
    static bool isGoogleSignInResultValid(const nubo::core::common::GoogleSignInResult* result);
    static void loginWithGoogle(const std::string& userIdentifier, const std::string& userName);
    /// The user name to register for an Apple identity: the trimmed nickname, else given and
    /// family name joined by ".", else either one, else "ZindoPlayer"; none for a missing or
    /// failed result.
    static std::optional<std::string> getAppleUserName(const nubo::core::common::AppleSignInResult* result);
    /// Whether the result has a user identifier and a user name.
    static bool isAppleSignInResultValid(const nubo::core::common::AppleSignInResult* result);
    /// Completes a sign-in: the analytics event "login_finished", the host's loginFinished, the
    /// token stored with its provider, the game data dropped, a UserDataChangeEvent, and the
    /// platform channel restarted so that it signs in with the new credentials.
    static void loginWithFacebook(const std::string& accessToken);
    static void loginWithApple(const std::string& identityToken, const std::string& userName);
    /// The secrets no log report or support ticket may carry: the account token and the provider's
    /// token inside it (Apple, Google), the session's token, the push token and key, and the
    /// tokens this run's sign-ins received (social network, Apple, Google).
    static std::vector<std::string> getCredentialsToHide();
    /// Base64 of identity token + "##AA##" + user name.
    static std::string makeAppleToken(const std::string& token, const std::string& userName);
    /// Base64 of user identifier + "##GG##" + user name.
    static std::string makeGoogleToken(const std::string& token, const std::string& userName);

    // ---- views: the main screen and what is forwarded to it. Without a main screen each
    // forward logs an error ending in "No main screen!" and does nothing.

    /// The one main screen, registered by its constructor (borrowed; null before and after it).
    static void setMainScreen(ui::screens::MainScreen* screen);
    static ui::screens::MainScreen* getMainScreen();
    static void navigateBack();
    static void showLoadingView();
    static void hideLoadingView();
    static void handleTabKeyPress();
    static void activateMainScreen();
    /// The safe-area insets in pixels: the graphics service's when the settings say so, else the
    /// platform helper's, else all 0.
    static nubo::core::EdgeInsets getEdgeInsets();
    /// Plays the button click, while sounds are on.
    static void playSoundButtonClicked();
    /// Whether ads may be shown: a platform helper is installed and the build target shows them.
    static bool canShowAds();
    /// Whether a rewarded video of that kind is supported and ready.
    static bool canShowVideoAdvertisement(enums::VideoRewardType type);
    /// When a rewarded video of that kind is ready: stores the kind in the settings, saves them,
    /// gives the ad the user's id and starts it. Whether it started.
    static bool showVideoAdvertisement(enums::VideoRewardType type);
    /// Opens the platform's rating page ("No rate-us uri" / "Failed to open rate-us uri: "
    /// warnings); once opened, marks the game reviewed and saves the settings.
    static void startRateUsFlow();
    /// Whether the current player may upload logs; false while the facade has no log-report
    /// client.
    static bool isCurrentUserAllowedRestAccess();
    /// The user view on the given tab ("ShowMainUserView. No main screen!" without a main screen).
    static void showMainUserView(ui::views::UserTabSection section, bool animate);
    static void setConnectionQuality(nubo::core::plugin::ConnectionQuality quality);
    static void setPlayAndWaitNotificationCount(int32_t count);
    /// The nearby-play manager; null until the game sets one up (and after initialize()).
    static std::shared_ptr<nubo::core::p2p::P2PManager> getP2PManager();
    static void setP2PManager(std::shared_ptr<nubo::core::p2p::P2PManager> manager);

    // ---- account: the rank popups' texts and the rank-up popup

    /// The text of "RANK_UP_" + the rank in two digits; "Rank " + the rank + " unlocked!" when
    /// the key has no text.
    static std::string getRankUpText(int32_t rank);
    /// What the next rank needs: the text of "PROFILE_RANK_INFO_AND_" + the rank in two digits,
    /// else of "PROFILE_RANK_INFO_WP_" + those digits, filled with the chips (with their unit) and
    /// the games of the level numbered rank + 1 ("X" and "Y" without it); "" when neither key
    /// has a text.
    static std::string getProfileRankInfoText(int32_t rank);
    /// Shows the rank-up popup of the rank; recorded as "RankUpPopup: " + rank.
    static void showRankUpPopup(int32_t rank);

    // ---- gameview: the game view's sound and nearby rematch

    /// The collect sound, when sounds are on. Recorded as "Sound: Collect".
    static void playSoundCollect();
    /// Starts a nearby game of these settings and seats on the main screen (a nearby rematch);
    /// without a main screen the error "StartNearbyGame. No main screen!".
    static void startNearbyGame(std::shared_ptr<gamesettings::NearbyGameSettings> settings,
                                std::vector<std::shared_ptr<Player>> players);

    // ---- nearby: the nearby-play manager
    /// A new manager over the platform helper's adapters, in place of (and after disposing) the
    /// current one; initialize() makes it.
    static void createP2PManager();
    /// Disposes the manager's adapters and drops it; nothing without one.
    static void disposeP2PManager();
    /// Whether nearby play has a manager with an adapter; without one yet, the manager asks the
    /// platform for its adapters once more before the answer.
    static bool isNearbyReady();

    // ---- tableonline: the game table's end-of-game offers, chat sound and report
    /// The chat sound, while sounds are on. Recorded as "Sound: Chat".
    static void playSoundChat();
    /// The result panel's fanfare, while sounds are on. Recorded as "Sound: WinningScreen".
    static void playSoundWinningScreen();
    /// Uploads the text as a log report when the current player may use the back office;
    /// otherwise nothing. Recorded, when sent, as "LogReport".
    static void sendLogReport(const std::string& text);

    // ---- online: the with-buddies and play-and-wait lobby's sounds and view.

    static void playSoundStartMatchWithBuddy();
    static void playSoundMatchWithBuddyDeclined();
    static void playSoundRematchAccepted();
    /// The play-and-wait view on its games list; without a main screen the error
    /// "showPlayAndWaitView. No main screen!".
    static void showPlayAndWaitView(bool animate);
    /// The next play-and-wait game after `gameSessionId` in which it is the player's turn (a
    /// copy), or none; without a main screen it logs "GetNextWaitingPlayAndWaitGSID. No main
    /// screen!".
    static std::shared_ptr<const PlayAndWaitGameData> getNextWaitingPlayAndWaitGameData(const std::string& gameSessionId);
};

}  // namespace brisora::global

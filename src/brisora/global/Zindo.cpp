/*
 * Gathers the running game's shared state behind static calls: texts, settings-backed choices,
 * server data, the theme, sounds, ads and nearby play. Two things live outside the State struct,
 * the registered main screen and the nearby-play manager, each in a function-local static.
 * initialize() has to run before any text lookup, because the translator is made there and its
 * absence throws; setters that announce a change store the value first and publish afterwards, so
 * a listener that asks back sees the new one. View calls are forwarded to the registered main
 * screen and end in an error line while there is none. Several calls also leave a line in the
 * interface request record, written before the screen or the sound is checked, so the record tells
 * what was asked for rather than what was shown.
 */
#include "brisora/global/Zindo.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <string>
#include <utility>

#include "brisora/AsyncGameManager.h"
#include "brisora/Authenticator.h"
#include "brisora/BuddyManager.h"
#include "brisora/HistoryManager.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/User.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/enums/Language.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ThemeChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/Player.h"
#include "brisora/gamesettings/NearbyGameSettings.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/RewardedAdHost.h"
#include "brisora/global/Theme.h"
#include "brisora/global/Translator.h"
#include "brisora/net/ZindoConnectionManager.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/RankPopups.h"
#include "brisora/ui/popups/ServerNotificationPopup.h"
#include "brisora/PlayAndWaitGameData.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/gamesettings/NearbyGameSettings.h"
#include "brisora/Player.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/Graphics.h"
#include "doz/Net.h"
#include "doz/audio/Sound.h"
#include "doz/files/FileHandle.h"
#include "doz/utils/TextFormatter.h"
#include "doz/utils/detail/Throw.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/DeviceInfo.h"
#include "nubo/core/EdgeInsets.h"
#include "nubo/core/common/NumberFormatter.h"
#include "nubo/core/enums/BuildFlavor.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/p2p/P2PContext.h"
#include "nubo/core/p2p/P2PManager.h"
#include "nubo/core/p2p/bluetooth/NearbyRadio.h"
#include "nubo/core/wrappers/AbstractAppleSignInManager.h"
#include "nubo/core/wrappers/AbstractGoogleSignInManager.h"
#include "nubo/core/common/LeaderboardData.h"
#include "nubo/core/common/LeaderboardInfo.h"
#include "nubo/core/common/LevelInfo.h"
#include "brisora/detail/PublishEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ReadyOnlineStateChangeEvent.h"
#include "nubo/core/backoffice/enums/ResponseStatus.h"
#include "nubo/core/common/NuboInfo.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/common/RewardedAdHelper.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/logger/RestClient.h"
#include "nubo/core/net/HostAndPort.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/enums/ZindoGameMode.h"
#include "nubo/zindo/common/MatchConfig.h"
#include "nubo/core/common/LevelInfo.h"
#include "nubo/zindo/common/Level.h"
#include "doz/audio/Sound.h"

namespace brisora::global {

using enums::Language;
using events::ZindoEventDispatcher;
using gamesettings::Settings;
using nubo::core::PlatformHelper;
using nubo::core::common::LeaderboardInfo;
using nubo::core::common::PeriodicTaskManager;
using nubo::core::logger::Log;
using nubo::core::backoffice::enums::ResponseStatus;
using nubo::core::common::RewardedAdHelper;
using nubo::zindo::common::GameData;
using nubo::zindo::common::MatchConfig;

namespace {

// The record of interface requests: the newest ones only, so a long-running game does not grow
// it without end (a training game adds about 170).
class InterfaceRequestRecord {
public:
    template <typename... Args>
    void emplace_back(Args&&... args) {
        items.emplace_back(std::forward<Args>(args)...);
        // A call adds one entry, so dropping one from the front is enough to stay within the
        // limit. An entry point that added several at once would need a loop here.
        if (items.size() > Zindo::INTERFACE_REQUEST_LIMIT) items.pop_front();
    }
    void push_back(std::string request) { emplace_back(std::move(request)); }
    void clear() { items.clear(); }
    // A copy, oldest first, so the caller's list does not change when later requests push old ones
    // out.
    std::vector<std::string> list() const { return {items.begin(), items.end()}; }

private:
    std::deque<std::string> items;
};

// The facade's state, in one place.
struct State {
    std::unique_ptr<ZindoEventDispatcher> eventDispatcher;
    std::unique_ptr<Translator> translator;
    std::unique_ptr<PeriodicTaskManager> periodicTaskManager;
    std::shared_ptr<GameData> gameData;
    // Filled by getEmbeddedGameData() at its first use and dropped by initialize().
    std::shared_ptr<const GameData> embeddedGameData;
    std::shared_ptr<const std::vector<LeaderboardInfo>> leaderboardInfos;
    std::shared_ptr<User> user;
    std::vector<MatchConfig> h2hConfigs;
    nubo::core::net::HostAndPort defaultZindoEndpoint;
    InterfaceRequestRecord interfaceRequests;
    std::shared_ptr<Theme> theme;
    std::vector<nubo::core::common::LevelInfo> levelInfos;
    // Pages are found by their own index field, not by their position here; setLeaderboardData()
    // keeps one page for an index.
    std::vector<std::shared_ptr<nubo::core::common::LeaderboardData>> leaderboardDatas;
    std::vector<MatchConfig> sngConfigs;
    // Player id to rank. An absent player reads as rank 0, which setPlayerRank() takes to mean
    // that no rank was known before.
    std::map<int64_t, int32_t> playerRanks;
    int64_t onlinePlayerCount = 0;
    bool readyOnlineState = false;
    // The three banner flags differ: this one is the permission, the next is the last value a
    // caller asked for, and the third is what the platform helper was last told.
    bool showBannerAdAllowed = false;
    bool showBannerAdLastValue = false;
    bool showBannerAdActualValue = false;
    // Has to be disposed before it is replaced or dropped; both initialize() and resetForTests()
    // do so.
    std::shared_ptr<nubo::core::logger::RestClient> restClient;
};

/// The log-report client over the facade (defined with the report below).
std::shared_ptr<nubo::core::logger::RestClient> createFacadeRestClient();

// Built at the first call from anywhere, so getters work before initialize() and then give empty
// values. Nothing here locks; callers have to stay on one thread.
State& state() {
    static State instance;
    return instance;
}

// Turns a call made before initialize() or after resetForTests() into an IllegalStateException
// instead of a null access. getCurrentLanguage() and changeLanguage() read the pointer themselves
// because they have an answer for that case.
Translator& translator() {
    Translator* translator = state().translator.get();
    if (translator == nullptr) doz::utils::throwIllegalStateException("Zindo is not initialized");
    return *translator;
}

// Without an application the type reads as iOS. Callers lean on this: storage then uses local
// files without a folder, Google sign-in is unavailable and stopApplication() does nothing.
doz::Application::ApplicationType applicationType() {
    return doz::Doz::app != nullptr ? doz::Doz::app->getType() : doz::Application::ApplicationType::iOS;
}

}  // namespace

// May run again on a live facade: it makes new services and clears the server data. The theme and
// the registered main screen are left as they are. The translator loads its English bundle while
// it is being made, so the file service should be set by now; without it that bundle is left out
// and lookups fail.
void Zindo::initialize() {
    State& s = state();
    s.eventDispatcher = std::make_unique<ZindoEventDispatcher>();
    s.translator = std::make_unique<Translator>();
    s.periodicTaskManager = std::make_unique<PeriodicTaskManager>();
    s.gameData = nullptr;
    s.embeddedGameData = nullptr;
    s.leaderboardInfos = nullptr;
    // From here on there is a user object, since setUser() refuses null. Code that checks for a
    // missing user covers the time before this call and after resetForTests().
    s.user = std::make_shared<User>();
    // Nearby play knows this phone by the settings' device id, taken at its first use; a second
    // copy of the game on this machine plays under an id of its own for the run.
    nubo::core::p2p::P2PContext::process()->deviceId = [chosen = std::make_shared<std::string>()] {
        // The empty string marks that no id has been chosen yet. The string is shared, so copies
        // of this function give the same id; another initialize() starts with an empty one and
        // chooses again at the next use.
        if (chosen->empty()) {
            *chosen = nubo::core::p2p::NearbyRadio::deviceIdForThisRun(Settings::deviceID, [] {
                // With no platform helper the id is made from the clock, for example
                // "device-123456789" when nanoTime() gives 123456789.
                const auto helper = PlatformHelper::installed();
                return helper != nullptr ? helper->generateUUID() : std::string("device-") + std::to_string(doz::utils::TimeUtils::nanoTime());
            });
        }
        return *chosen;
    };
    // Its remembered names follow the server choice, as the game's other stores do.
    nubo::core::p2p::P2PContext::process()->usingProductionServers = [] { return Settings::isUsingProductionServers(); };
    s.h2hConfigs.clear();
    s.defaultZindoEndpoint = nubo::core::net::HostAndPort();
    s.interfaceRequests.clear();
    s.levelInfos.clear();
    s.leaderboardDatas.clear();
    s.sngConfigs.clear();
    s.playerRanks.clear();
    s.onlinePlayerCount = 0;
    s.readyOnlineState = false;
    s.showBannerAdAllowed = false;
    s.showBannerAdLastValue = false;
    s.showBannerAdActualValue = false;
    // The manager is built over the process context, so the context gets its two functions before
    // this call.
    createP2PManager();
    RewardedAdHelper::setHost(std::make_shared<RewardedAdHost>());
    if (s.restClient) s.restClient->dispose();
    // Made after the dispatcher because the client's host silently drops a listener that is
    // registered while no dispatcher exists.
    s.restClient = createFacadeRestClient();
}

// Services are shut down while the state still stands, since disposing them may call back into the
// facade, for example to take a listener off the dispatcher. Replacing the state therefore comes
// last. The registered main screen is not part of State and stays registered; texts throw until
// the next initialize().
void Zindo::resetForTests() {
    if (state().restClient) state().restClient->dispose();
    disposeP2PManager();
    net::ZindoConnectionManager::dispose();
    PlatformConnectionManager::dispose();
    Authenticator::resetForTests();
    BuddyManager::resetForTests();
    AsyncGameManager::resetForTests();
    HistoryManager::resetForTests();
    RewardedAdHelper::resetForTests();
    state() = State{};
}

void Zindo::setPlatformHelper(std::shared_ptr<PlatformHelper> helper) { PlatformHelper::install(std::move(helper)); }

std::shared_ptr<PlatformHelper> Zindo::getPlatformHelper() { return PlatformHelper::installed(); }

// Null before initialize(). The state owns the object, so a pointer kept by a caller dangles once
// initialize() or resetForTests() has run again.
ZindoEventDispatcher* Zindo::getEventDispatcher() { return state().eventDispatcher.get(); }

PeriodicTaskManager* Zindo::getPeriodicTaskManager() { return state().periodicTaskManager.get(); }

std::shared_ptr<const nubo::core::DeviceInfo> Zindo::getDeviceInfo() {
    const std::shared_ptr<PlatformHelper> helper = PlatformHelper::installed();
    return helper ? helper->getDeviceInfo() : nullptr;
}

// Without a platform helper the build counts as Free.
nubo::core::enums::BuildFlavor Zindo::getBuildFlavor() {
    const std::shared_ptr<PlatformHelper> helper = PlatformHelper::installed();
    return helper ? helper->getBuildFlavor() : nubo::core::enums::BuildFlavor::Free;
}

std::string Zindo::getGameConfigId() {
    return nubo::core::common::NuboInfo::getGameConfigId(nubo::core::common::NuboInfo::GameTitle::ZINDO);
}

std::shared_ptr<User> Zindo::getUser() { return state().user; }

// Replaces the object without publishing anything and without working out the ready state again; a
// caller that needs either has to follow up, for example with updateUserReadyOnlineState().
void Zindo::setUser(std::shared_ptr<User> user) {
    if (!user) doz::utils::throwNullPointerException("user");
    state().user = std::move(user);
}

// Gives 0 both for a missing user and for a user whose id is 0; the log level tells the two apart,
// a warning for the first and a debug line for the second.
int64_t Zindo::getUserId() {
    const std::shared_ptr<User>& user = state().user;
    if (!user) {
        Log::w("Null user");
        return 0;
    }
    if (user->id == 0) Log::d("UserID: 0");
    return user->id;
}

std::shared_ptr<GameData> Zindo::getGameData() { return state().gameData; }

void Zindo::setGameData(std::shared_ptr<GameData> data) { state().gameData = std::move(data); }

std::shared_ptr<const GameData> Zindo::getEmbeddedGameData() {
    State& s = state();
    // Loaded at most once after a success. If the assets give null, nothing is remembered and the
    // next call asks them again.
    if (s.embeddedGameData == nullptr) s.embeddedGameData = Assets::getGameData();
    return s.embeddedGameData;
}

std::shared_ptr<const std::vector<LeaderboardInfo>> Zindo::getLeaderboardInfos() { return state().leaderboardInfos; }

void Zindo::setLeaderboardInfos(std::shared_ptr<const std::vector<LeaderboardInfo>> infos) {
    state().leaderboardInfos = std::move(infos);
}

// Empty when there is no game data or when that data has no extra roll section, so a caller cannot
// tell these two cases apart.
std::optional<nubo::zindo::common::JokerExtraRoll> Zindo::getJokerExtraRoll() {
    const std::shared_ptr<GameData>& data = state().gameData;
    if (data == nullptr || !data->jokerExtraRollInfo) return std::nullopt;
    return data->jokerExtraRollInfo->config;
}

// Needs one level more than getJokerExtraRoll(): the section may be there with its config but
// without the player's data, and the count is then 0.
int32_t Zindo::getExtraRollJokerCount() {
    const std::shared_ptr<GameData>& data = state().gameData;
    if (data == nullptr || !data->jokerExtraRollInfo || !data->jokerExtraRollInfo->data) return 0;
    return data->jokerExtraRollInfo->data->count;
}

// A reference into the state: setH2HConfigs() or initialize() changes what it shows. Copy the list
// before doing anything that may replace it.
const std::vector<MatchConfig>& Zindo::getH2HConfigs() { return state().h2hConfigs; }

void Zindo::setH2HConfigs(std::vector<MatchConfig> configs) { state().h2hConfigs = std::move(configs); }

// The first config with that id wins if the list holds duplicates. The result is a copy and
// outlives a later setH2HConfigs().
std::optional<MatchConfig> Zindo::getH2HConfig(int32_t mcid) {
    for (const MatchConfig& config : state().h2hConfigs) {
        if (config.mcid == mcid) return config;
    }
    return std::nullopt;
}

nubo::core::net::HostAndPort Zindo::getDefaultZindoEndpoint() { return state().defaultZindoEndpoint; }

void Zindo::setDefaultZindoEndpoint(const nubo::core::net::HostAndPort& endpoint) { state().defaultZindoEndpoint = endpoint; }

enums::VideoRewardType Zindo::getVideoRewardType() { return Settings::videoRewardType; }

int64_t Zindo::getCurrentRewardedVideoAmount() { return Settings::currentRewardedVideoAmount; }

int64_t Zindo::getProgressiveDailyBonusAward() { return Settings::progressiveDailyBonusAward; }

// Throws MissingResourceException when neither the current language nor English has the key, and
// IllegalStateException before initialize().
std::string Zindo::getText(const std::string& key) { return translator().get(key); }

std::string Zindo::getText(const std::string& key, const std::string& defaultText) {
    // The default text covers a failing lookup only. translator() is called outside the
    // translator's own catch, so before initialize() this throws as well.
    return translator().get(key, defaultText);
}

std::string Zindo::getFormattedText(const std::string& key, std::span<const Argument> args) {
    return translator().format(key, args);
}

// Must give a text even when texts are what failed, so the English words are set first and a
// lookup failure of any kind leaves them. With the code id 12 and no translator the result is
// "General error", an empty line and "Code: 12".
std::string Zindo::getGeneralErrorText(enums::ErrorCode code) {
    std::string text = "General error";
    try {
        text = getText("GENERAL_ERROR");
    } catch (const std::exception&) {
        // The plain text stays.
    }
    return text + "\n\nCode: " + std::to_string(doz::utils::enumId(code));
}

std::string Zindo::getStatusString(ResponseStatus status) {
    using enums::ErrorCode;
    // There is no default case, so a compiler can warn when the enum gains a value; until it has a
    // case such a value ends at the return below the switch. The direct getText() cases can throw
    // for a missing key, while those going through getGeneralErrorText() survive one.
    switch (status) {
        case ResponseStatus::OK: return getText("OK");
        case ResponseStatus::UserNotFound: return getGeneralErrorText(ErrorCode::ResponseStatusUserNotFound);
        case ResponseStatus::InvalidUser: return getGeneralErrorText(ErrorCode::ResponseStatusInvalidUser);
        case ResponseStatus::TokenExpired: return getGeneralErrorText(ErrorCode::ResponseStatusTokenExpired);
        case ResponseStatus::InvalidToken: return getGeneralErrorText(ErrorCode::ResponseStatusInvalidToken);
        case ResponseStatus::SystemError: return getText("ERROR_TRY_AGAIN");
        case ResponseStatus::BadParameters: return getGeneralErrorText(ErrorCode::ResponseStatusBadParameters);
        case ResponseStatus::UserAlreadyExists: return getText("ACCOUNT_ALREADY_REGISTERED");
        case ResponseStatus::DuplicateUsername: return getText("DUPLICATE_USERNAME");
        case ResponseStatus::DuplicateNickname: return getText("DUPLICATE_NICKNAME");
        case ResponseStatus::DuplicateEmail: return getText("DUPLICATE_EMAIL");
        // The four blocked or inactive states share one text, so the player is not told which of
        // them applies.
        case ResponseStatus::IPBlocked:
        case ResponseStatus::AccountBlocked:
        case ResponseStatus::AccountInactive:
        case ResponseStatus::AccountLocked: return getText("ERROR_ACCOUNT_LOCKED");
        case ResponseStatus::InvalidCredentials: return getText("INVALID_CREDENTIALS");
    }
    return getGeneralErrorText(ErrorCode::ResponseStatusUnhandled);
}

// Before initialize() the saved setting answers, which lets number formatting work without a
// translator.
Language Zindo::getCurrentLanguage() {
    const Translator* translator = state().translator.get();
    return translator != nullptr ? translator->getCurrentLanguage() : Settings::language;
}

void Zindo::changeLanguage(Language language) {
    State& s = state();
    if (s.translator == nullptr || s.eventDispatcher == nullptr) {
        Log::e("ChangeLanguage. Not initialized");
        return;
    }
    // Both sides have to match before the call is skipped. A new translator starts in English
    // whatever the settings say: with German saved, changeLanguage(German) finds the setting equal
    // but the translator different, and goes on to load the German bundle.
    if (Settings::language == language && s.translator->getCurrentLanguage() == language) return;
    Log::i("Language: " + std::string(doz::utils::enumName(language)));
    s.translator->setCurrentLanguage(language);
    Settings::language = s.translator->getCurrentLanguage();
    Settings::save();
    // Published last, so a listener that asks for texts or reads the setting already gets the new
    // language. A bundle that could not be loaded still counts as a change; the lookups then fall
    // back to English.
    s.eventDispatcher->publish(events::LanguageChangeEvent(language));
}

bool Zindo::updateLanguageData(Language language, const std::map<std::string, std::string>& entries) {
    Translator& t = translator();
    if (!t.updateLanguageData(language, entries)) return false;
    // Storing texts for a language that is not on display publishes nothing. A failed store has
    // already returned false and publishes nothing either.
    if (language == t.getCurrentLanguage() && state().eventDispatcher != nullptr) {
        state().eventDispatcher->publish(events::LanguageChangeEvent(language));
    }
    return true;
}

bool Zindo::hasLanguageData(Language language) { return translator().hasLanguageData(language); }

std::shared_ptr<Theme> Zindo::getTheme() { return state().theme; }

// Applying the theme that is already current is not skipped: it is logged and published again.
// With save false the stored name stays, so the choice lasts only for this run.
void Zindo::changeTheme(std::shared_ptr<Theme> theme, bool save) {
    if (theme == nullptr) {
        Log::e("ChangeTheme. No theme");
        return;
    }
    if (save) {
        Settings::theme = theme->getName();
        Settings::save();
    }
    Log::i("Theme: " + theme->getName());
    State& s = state();
    s.theme = theme;
    // The state has its own copy by now, so the parameter can be moved into the event. Without a
    // dispatcher the theme is still set, just not announced.
    if (s.eventDispatcher != nullptr) s.eventDispatcher->publish(events::ThemeChangeEvent(std::move(theme)));
}

doz::Input::Orientation Zindo::getOrientation() {
    if (doz::Doz::graphics == nullptr) return doz::Input::Orientation::Portrait;
    return getOrientation(static_cast<float>(doz::Doz::graphics->getWidth()),
                          static_cast<float>(doz::Doz::graphics->getHeight()));
}

doz::Input::Orientation Zindo::getOrientation(float width, float height) {
    // A square counts as landscape: 800 by 800 gives Landscape, 799 by 800 gives Portrait.
    return width >= height ? doz::Input::Orientation::Landscape : doz::Input::Orientation::Portrait;
}

bool Zindo::isAppleSignInAvailable() {
    const auto helper = PlatformHelper::installed();
    if (helper == nullptr) return false;
    // Each question makes a manager through the helper just to ask it, and a null one means
    // unavailable. Avoid calling this every frame.
    const auto manager = helper->createAppleSignInManager();
    return manager != nullptr && manager->isAvailable();
}

bool Zindo::isGoogleSignInAvailable() {
    // Checked before the helper, so on iOS no Google manager is created at all.
    if (applicationType() == doz::Application::ApplicationType::iOS) return false;
    const auto helper = PlatformHelper::installed();
    if (helper == nullptr) return false;
    const auto manager = helper->createGoogleSignInManager();
    return manager != nullptr && manager->isAvailable();
}

// A relative prefix that callers put in front of their file names; getStorageFileHandle() does not
// add it.
std::string Zindo::getStoragePath() {
    return applicationType() == doz::Application::ApplicationType::Desktop ? ".brisora/" : "";
}

// Expects a path that already carries getStoragePath(). The history file, for example, is external
// ".brisora/history.json" on the desktop and local "history.json" on a phone. Empty means that
// there is no file service, not that the file is missing; the handle may name a file that does not
// exist.
std::optional<doz::files::FileHandle> Zindo::getStorageFileHandle(const std::string& path) {
    doz::Files* files = doz::Doz::files;
    if (files == nullptr) return std::nullopt;
    switch (applicationType()) {
        case doz::Application::ApplicationType::WebGL: return files->internal(path);
        case doz::Application::ApplicationType::Desktop: return files->external(path);
        default: return files->local(path);
    }
}

std::string Zindo::getHistoryFilePath() { return getStoragePath() + "history.json"; }

std::vector<std::string> Zindo::getActiveGameSessions() {
    if (const auto* screen = getMainScreen()) return screen->getActiveGameSessions();
    return {};
}

void Zindo::showMessagePopup(const std::string& text) {
    // Recorded ahead of the screen check, so the request shows up in the record even when no popup
    // can be made.
    state().interfaceRequests.push_back("MessagePopup: " + text);
    if (getMainScreen() == nullptr) {
        Log::e("ShowPopup. No main screen!");
        return;
    }
    showPopup(ui::popups::ZindoPopup::create<ui::popups::MessagePopup>(text));
}

void Zindo::gameStarted(const std::shared_ptr<gamecontrollers::OnlineGameController>& controller) {
    // A null controller is recorded as "null" and still handed on; the main screen has to cope
    // with it.
    state().interfaceRequests.push_back("GameStarted: " + (controller ? controller->getGameSessionId() : std::string("null")));
    if (auto* screen = getMainScreen()) return screen->gameStarted(controller);
    Log::e("GameStarted. No main screen!");
}

void Zindo::recordInterfaceRequest(std::string request) { state().interfaceRequests.push_back(std::move(request)); }


std::vector<std::string> Zindo::getInterfaceRequests() { return state().interfaceRequests.list(); }

namespace {

/// Records "Sound: " + the name, and plays the sound when sounds are on and it is loaded.
void playRecordedSound(const char* name, const Assets::SoundPtr& sound) {
    // Recorded even when sounds are switched off or the sound is not loaded, so the record does
    // not depend on the player's settings.
    state().interfaceRequests.push_back(std::string("Sound: ") + name);
    Zindo::playSound(sound);
}

}  // namespace

// Leaves no line in the record; the named sounds go through playRecordedSound() for that.
void Zindo::playSound(const Assets::SoundPtr& sound) {
    if (Settings::enableSounds && sound) sound->play();
}

void Zindo::stopSound(const Assets::SoundPtr& sound) {
    // The sound setting is not asked here: a sound started before the player switched sounds off
    // can still be stopped.
    if (sound) sound->stop();
}

// ---- table: the game table's sounds.

void Zindo::playSoundAsyncNotification() { playRecordedSound("AsyncNotification", Assets::sndAsyncNotification); }
void Zindo::playSoundRollDice() { playRecordedSound("RollDice", Assets::sndRollDice); }
void Zindo::playSoundShakeDiceCup() { playRecordedSound("ShakeDiceCup", Assets::sndShakeDiceCup); }
void Zindo::stopSoundShakeDiceCup() {
    state().interfaceRequests.emplace_back("Sound: StopShakeDiceCup");
    stopSound(Assets::sndShakeDiceCup);
}
void Zindo::playSoundDiceTap() { playRecordedSound("DiceTap", Assets::sndDiceTap); }
void Zindo::playSoundBubbleTap() { playRecordedSound("BubbleTap", Assets::sndBubbleTap); }
void Zindo::playSoundZindo() { playRecordedSound("Zindo", Assets::sndZindo); }
void Zindo::playSoundBonusWin() { playRecordedSound("BonusWin", Assets::sndBonusWin); }

// ---- profile: the user area's lists and boards

namespace {

// The rank of a text key: "0" before a rank up to 9 ("03", and "0-3" below zero), the rank itself
// from 10 on.
std::string twoDigitRank(int32_t rank) { return (rank <= 9 ? "0" : "") + std::to_string(rank); }

}  // namespace

std::string Zindo::getRankName(int32_t rank) {
    // Rank 3 looks up "RANK_03" and rank 12 "RANK_12"; without such a text the result is "Rank 3"
    // or "Rank 12".
    return getText("RANK_" + twoDigitRank(rank), "Rank " + std::to_string(rank));
}

std::shared_ptr<const LeaderboardInfo> Zindo::getLeaderboardInfo(const std::string& name) {
    const auto infos = state().leaderboardInfos;
    if (infos == nullptr) return nullptr;
    for (const LeaderboardInfo& info : *infos) {
        // The result points at one entry but shares ownership of the whole list, so it stays valid
        // after setLeaderboardInfos() puts another list in place. Copying only the address would
        // not give that. Entries without a name never match, and the comparison is exact.
        if (info.name && *info.name == name) return std::shared_ptr<const LeaderboardInfo>(infos, &info);
    }
    return nullptr;
}

std::shared_ptr<nubo::core::common::LeaderboardData> Zindo::getLeaderboardData(int32_t index) {
    for (const auto& page : state().leaderboardDatas) {
        if (page != nullptr && page->index == index) return page;
    }
    return nullptr;
}

// Replaces the page with the same index, or adds it. The new page goes to the end: with pages 1,
// 2, 3 held, setting page 2 leaves 1, 3, 2, so the order of the list carries no meaning. Null
// changes nothing.
void Zindo::setLeaderboardData(std::shared_ptr<nubo::core::common::LeaderboardData> data) {
    if (data == nullptr) return;
    std::vector<std::shared_ptr<nubo::core::common::LeaderboardData>> pages = getLeaderboardDatas();
    // Also clears out null entries. The lambda reads data->index, so data may be moved only after
    // this line.
    std::erase_if(pages, [&](const auto& held) { return held == nullptr || held->index == data->index; });
    pages.push_back(std::move(data));
    setLeaderboardDatas(std::move(pages));
}

// ---- sheet: the table widgets' sounds and ready state.

void Zindo::playSoundTimerBeep() {
    playRecordedSound("TimerBeep", Assets::sndTimerBeep);
}

// ---- the application's state

const std::vector<std::shared_ptr<nubo::core::common::LeaderboardData>>& Zindo::getLeaderboardDatas() {
    return state().leaderboardDatas;
}

void Zindo::setLeaderboardDatas(std::vector<std::shared_ptr<nubo::core::common::LeaderboardData>> datas) {
    state().leaderboardDatas = std::move(datas);
}

const std::vector<nubo::core::common::LevelInfo>& Zindo::getLevelInfos() { return state().levelInfos; }

void Zindo::setLevelInfos(std::vector<nubo::core::common::LevelInfo> infos) { state().levelInfos = std::move(infos); }

const std::vector<MatchConfig>& Zindo::getSNGConfigs() { return state().sngConfigs; }

void Zindo::setSNGConfigs(std::vector<MatchConfig> configs) { state().sngConfigs = std::move(configs); }

int64_t Zindo::getOnlinePlayerCount() { return state().onlinePlayerCount; }

void Zindo::setOnlinePlayerCount(int64_t count) {
    // An unchanged count returns early, so listeners are not woken when the same number arrives
    // again.
    if (state().onlinePlayerCount == count) return;
    state().onlinePlayerCount = count;
    publish(events::OnlinePlayerCountChangeEvent());
}

bool Zindo::getReadyOnlineState() { return state().readyOnlineState; }

void Zindo::playSoundRematchReceived() {
    playRecordedSound("RematchReceived", Assets::sndRematchReceived);
}

// Nothing here runs by itself: the setters of the user, game data, levels, configs and
// leaderboards do not call it, so whoever changes one of them has to. The state is ready when the
// user is authenticated, game data is present, and levels, head-to-head configs and leaderboard
// infos are all non-empty.
void Zindo::updateUserReadyOnlineState() {
    State& s = state();
    const bool ready = s.user && s.user->isAuthenticated && s.gameData && !s.levelInfos.empty() &&
                       !s.h2hConfigs.empty() && s.leaderboardInfos && !s.leaderboardInfos->empty();
    if (ready == s.readyOnlineState) return;
    // Set before the event goes out. A listener that calls this method again then finds nothing
    // changed and the events do not go round in circles.
    s.readyOnlineState = ready;
    Log::i(std::string("OnlineStateReady: ") + (ready ? "true" : "false"));
    publish(events::ReadyOnlineStateChangeEvent(ready));
}

int32_t Zindo::getPlayerRank(int64_t playerId) {
    const auto found = state().playerRanks.find(playerId);
    return found == state().playerRanks.end() ? 0 : found->second;
}

// Returns whether anything changed. For the signed-in player it also updates the user object,
// publishes the data change and celebrates a rise. Going from 3 to 4 shows the popup and tells the
// helper; from 0 to 4 is the first known rank and only publishes, as does a fall from 4 to 3.
bool Zindo::setPlayerRank(int64_t playerId, int32_t rank) {
    State& s = state();
    const bool current = s.user && s.user->id == playerId;
    // Read before the map is written below; afterwards the old rank would be gone and no rise
    // could be seen.
    const int32_t previous = getPlayerRank(playerId);
    Log::d("CurID: " + std::to_string(getUserId()) + ". ID: " + std::to_string(playerId) +
           ". Rank: " + std::to_string(rank) + ". IsCur: " + (current ? "true" : "false"));
    bool changed = false;
    if (current && s.user->rank != rank) {
        s.user->rank = rank;
        changed = true;
    }
    // The user object and the map can disagree, for instance after setUser() brought a user with
    // another rank. The call is a no-op only when neither has to change; if just the user object
    // was behind, the event is published but there is no rank-up, because previous equals rank.
    if (!changed && previous == rank) return false;
    // Stored for other players too, not just the signed-in one, and before the event so that a
    // listener calling getPlayerRank() gets the new value.
    s.playerRanks[playerId] = rank;
    if (!current) return true;
    publish(events::UserDataChangeEvent());
    if (previous != 0 && rank > previous) {
        Log::i("Rank up. Prev: " + std::to_string(previous) + ". New: " + std::to_string(rank));
        showRankUpPopup(rank);
        if (const auto helper = getPlatformHelper()) helper->userRankIncreased(playerId, previous, rank);
    }
    return true;
}

bool Zindo::isShowBannerAdAllowed() { return state().showBannerAdAllowed; }

void Zindo::setShowBannerAdAllowed(bool allowed) {
    if (state().showBannerAdAllowed == allowed) return;
    state().showBannerAdAllowed = allowed;
    // Repeats the last request under the new permission, so callers do not have to ask for the
    // banner again.
    checkShowAds();
}

void Zindo::showBannerAd(bool show) {
    State& s = state();
    // Remembered even without a helper, or when the request leads to nothing, because
    // checkShowAds() replays this value later.
    s.showBannerAdLastValue = show;
    const auto helper = PlatformHelper::installed();
    if (helper == nullptr) return;
    // Where ads can be shown and are allowed, the banner is wanted whatever was asked. Where ads
    // cannot be shown, a request to show changes nothing, and a request to hide goes through and
    // takes down a banner that is up.
    bool wanted = false;
    if (canShowAds()) {
        // A build that shows ads shows the banner whenever it is allowed.
        if (!s.showBannerAdAllowed) return;
        wanted = true;
    } else if (show) {
        return;
    }
    // The helper hears about the banner only when the wanted value differs from what it was last
    // told, so repeated calls do not reach the platform.
    if (wanted == s.showBannerAdActualValue) return;
    s.showBannerAdActualValue = wanted;
    helper->showBannerAd(wanted);
}

bool Zindo::getShowBannerAdLastValue() { return state().showBannerAdLastValue; }

void Zindo::checkShowAds() { showBannerAd(state().showBannerAdLastValue); }

bool Zindo::shouldCloseConnectionsOnPause() {
    if (applicationType() == doz::Application::ApplicationType::WebGL) return true;
    const ui::screens::MainScreen* screen = getMainScreen();
    // With no main screen the answer is to close, the same as with an online game running.
    // Otherwise connections close only when the screen reports active online sessions.
    return screen == nullptr || screen->hasActiveOnlineGameSessions();
}

bool Zindo::shouldPauseConnectionsOnPause() { return !shouldCloseConnectionsOnPause(); }

void Zindo::stopApplication() {
    // A missing application reads as iOS and returns with the others, so the quiet platforms and
    // the uninitialized case take the same way out.
    const auto type = applicationType();
    if (type == doz::Application::ApplicationType::Desktop || type == doz::Application::ApplicationType::WebGL ||
        type == doz::Application::ApplicationType::iOS) {
        return;
    }
    Log::i("Exiting application...");
    if (doz::Doz::app != nullptr) doz::Doz::app->exit();
}

// ---- popups: the popup host's forwards, until the main screen takes them

void Zindo::showPopup(const std::shared_ptr<ui::popups::ZindoPopup>& popup) { showPopup(popup, nullptr); }

void Zindo::showPopup(const std::shared_ptr<ui::popups::ZindoPopup>& popup,
                      const std::shared_ptr<ui::popups::ZindoPopup>& parent) {
    if (auto* screen = getMainScreen()) return screen->showPopup(popup, parent);
    Log::e("ShowPopup. No main screen!");
}

void Zindo::hidePopup(const std::shared_ptr<ui::popups::ZindoPopup>& popup) {
    if (auto* screen = getMainScreen()) return screen->hidePopup(popup);
    Log::e("HidePopup. No main screen!");
}

// ---- views: the main screen and its forwards

namespace {

// Kept apart from State, so resetting the state does not drop the manager; disposeP2PManager() has
// to be called for that, as resetForTests() does.
std::shared_ptr<nubo::core::p2p::P2PManager>& lobbyP2PManager() {
    static std::shared_ptr<nubo::core::p2p::P2PManager> manager;
    return manager;
}

// A plain pointer that owns nothing. Whoever registers a screen has to register null, or the next
// screen, before the old one is destroyed, since every forward below uses it unchecked beyond
// null.
ui::screens::MainScreen*& registeredMainScreen() {
    static ui::screens::MainScreen* screen = nullptr;
    return screen;
}

}  // namespace

void Zindo::setMainScreen(ui::screens::MainScreen* screen) { registeredMainScreen() = screen; }

ui::screens::MainScreen* Zindo::getMainScreen() { return registeredMainScreen(); }

void Zindo::navigateBack() {
    if (auto* screen = getMainScreen()) return screen->navigateBack();
    Log::e("NavigateBack. No main screen!");
}

void Zindo::showLoadingView() {
    if (auto* screen = getMainScreen()) return screen->showLoadingView();
    Log::e("showLoadingView. No main screen!");
}

void Zindo::hideLoadingView() {
    if (auto* screen = getMainScreen()) return screen->hideLoadingView();
    Log::e("hideLoadingView. No main screen!");
}

void Zindo::handleTabKeyPress() {
    if (auto* screen = getMainScreen()) return screen->handleTabKeyPress();
    Log::e("HandleTabKeyPress. No main screen!");
}

void Zindo::activateMainScreen() {
    if (auto* screen = getMainScreen()) return screen->activate();
    Log::e("ActivateMainScreen. No main screen!");
}

nubo::core::EdgeInsets Zindo::getEdgeInsets() {
    // One source is chosen, never a mix: when the settings pick the graphics insets and there are
    // no graphics, the result is zero-argument EdgeInsets and the helper is not asked. The values
    // go in the order top, right, bottom, left.
    if (Settings::useDozSafeInsets()) {
        if (auto* graphics = doz::Doz::graphics) {
            return {graphics->getSafeInsetTop(), graphics->getSafeInsetRight(), graphics->getSafeInsetBottom(),
                    graphics->getSafeInsetLeft()};
        }
        return {};
    }
    if (auto helper = PlatformHelper::installed()) return helper->getEdgeInsets();
    return {};
}

void Zindo::showPlayerSearchView() {
    state().interfaceRequests.emplace_back("PlayerSearchView");
    if (auto* screen = getMainScreen()) return screen->showPlayerSearchView();
    Log::e("ShowPlayerSearchView. No main screen!");
}

void Zindo::playSoundButtonClicked() {
    // Goes straight to playSound(), so button clicks leave no line in the interface request
    // record.
    playSound(Assets::sndButtonClick);
}

// A helper alone is not enough: the banner depends on the forced test ads setting. Rewarded videos
// do not ask this method; they go by the helper's support and readiness.
bool Zindo::canShowAds() { return PlatformHelper::installed() != nullptr && Settings::forceShowTestAds(); }

bool Zindo::canShowVideoAdvertisement(enums::VideoRewardType type) {
    const auto helper = PlatformHelper::installed();
    return helper != nullptr && helper->supportsRewardedAd(type) && helper->isRewardedAdReady(type);
}

bool Zindo::showVideoAdvertisement(enums::VideoRewardType type) {
    const auto helper = PlatformHelper::installed();
    if (helper == nullptr || !canShowVideoAdvertisement(type)) return false;
    // The type is saved before the ad starts, so that getVideoRewardType() already names this ad
    // while it runs. It stays saved even if showRewardedAd() then returns false.
    Settings::videoRewardType = type;
    Settings::save();
    // The helper gets the player's id ahead of showing the ad. With no signed-in player that id is
    // 0.
    helper->setRewardedAdUserId(type, getUserId());
    return helper->showRewardedAd(type);
}

void Zindo::startRateUsFlow() {
    const auto helper = PlatformHelper::installed();
    if (helper == nullptr) return;
    const auto uri = helper->getRateUri();
    // A uri made only of white space counts as none; find_first_not_of() gives npos for the empty
    // string too.
    if (!uri.has_value() || uri->find_first_not_of(" \t\r\n\f\v") == std::string::npos) {
        Log::w("No rate-us uri");
        return;
    }
    // A missing net service counts as a failure to open. The reviewed flag stays untouched then.
    if (doz::Doz::net == nullptr || !doz::Doz::net->openURI(*uri)) {
        Log::w("Failed to open rate-us uri: " + *uri);
        return;
    }
    // The flag records that the link was opened, not that a review was written. The check spares a
    // settings write when it is already set.
    if (!Settings::gameReviewed) {
        Settings::gameReviewed = true;
        Settings::save();
    }
}

bool Zindo::supportsVideoAdvertisements(enums::VideoRewardType type) {
    const auto helper = PlatformHelper::installed();
    return helper != nullptr && helper->supportsRewardedAd(type);
}

std::optional<std::string> Zindo::getCrossPromotionUri() {
    const auto helper = PlatformHelper::installed();
    if (helper == nullptr) return std::nullopt;
    return helper->getCrossPromotionUri();
}

void Zindo::playSoundReceivedWithBuddyMatchRequest() {
    playRecordedSound("ReceivedWithBuddyMatchRequest", Assets::sndReceivedWithBuddyMatchRequest);
}

bool Zindo::shouldShowCrossPromotion() { return false; }

std::string Zindo::getFormattedNumber(int64_t number) {
    return nubo::core::common::NumberFormatter::format(number, enums::getThousandSeparator(getCurrentLanguage()));
}

// ---- lobby: level infos, level names and locks, carousel sounds

namespace {

bool lobbyIsBlank(const std::string& text) {
    for (const char c : text) {
        // The cast matters for UTF-8 text: where char is signed, the bytes of a letter such as "é"
        // are negative and would compare below the space, so a name in such letters would read as
        // blank. Control characters count as blank, and so does an empty text.
        if (static_cast<unsigned char>(c) > ' ') return false;
    }
    return true;
}

}  // namespace

std::optional<nubo::core::common::LevelInfo> Zindo::getLevelInfo(int32_t number) {
    for (const auto& info : getLevelInfos()) {
        if (info.number == number) return info;
    }
    return std::nullopt;
}

// Always gives something to display for a level that exists: level 7 without an info, or with a
// missing or blank name, becomes "Level 7". A null level gives an empty string.
std::string Zindo::getLevelName(const nubo::zindo::common::Level* level) {
    if (level == nullptr) {
        Log::e("Null level");
        return "";
    }
    const auto info = getLevelInfo(level->id);
    if (!info) Log::w("No level info. ID: " + std::to_string(level->id));
    if (info && info->name && !lobbyIsBlank(*info->name)) return *info->name;
    return "Level " + std::to_string(level->id);
}

// The balance comes first and payment does not replace it; payment or enough games then opens the
// level. Take level 3 with a minimum of 1000 chips and 50 games: 500 chips is locked; 2000 chips
// with 10 games is locked while levelsPaid is 2 and open once it is 3. Unknown level or user
// counts as locked.
bool Zindo::isLevelLocked(const nubo::core::common::LevelInfo* info, const User* user) {
    if (info == nullptr || user == nullptr) return true;
    const auto conditions = info->conditions.value_or(nubo::core::common::LevelConditions());
    if (user->balance < conditions.minBalance) return true;
    return user->gameCount < conditions.minGamesPlayed && user->levelsPaid < info->number;
}

int64_t Zindo::chipsNeededToUnlockLevel(const nubo::core::common::LevelInfo* info, const User* user) {
    if (info == nullptr || user == nullptr || !isLevelLocked(info, user)) return 0;
    const auto conditions = info->conditions.value_or(nubo::core::common::LevelConditions());
    // A minimum of 1000 with a balance of 400 gives 600. A level locked only for want of games
    // gives 0, so 0 does not mean that the level is open.
    return conditions.minBalance > user->balance ? conditions.minBalance - user->balance : 0;
}

int32_t Zindo::gamesNeededToUnlockLevel(const nubo::core::common::LevelInfo* info, const User* user) {
    if (info == nullptr || user == nullptr || !isLevelLocked(info, user)) return 0;
    const auto conditions = info->conditions.value_or(nubo::core::common::LevelConditions());
    // Having the level unlocked or paid for drops the games requirement, so the result is 0 even
    // if the level stays locked over the balance.
    if (user->levelsUnlocked < info->number && user->levelsPaid < info->number &&
        user->gameCount < conditions.minGamesPlayed) {
        // Subtracted in 64 bits and capped before narrowing, so extreme counts cannot wrap into a
        // negative number. A minimum of 50 with 10 games played gives 40.
        const int64_t missing = static_cast<int64_t>(conditions.minGamesPlayed) - user->gameCount;
        return static_cast<int32_t>(std::min<int64_t>(missing, INT32_MAX));
    }
    return 0;
}

int32_t Zindo::ticketsNeededToUnlockLevel(const nubo::core::common::LevelInfo* info, const User* user) {
    if (info == nullptr || user == nullptr || !isLevelLocked(info, user)) return 0;
    int32_t count = 0;
    for (const auto& other : getLevelInfos()) {
        // Counts one for each listed level up to and including the target that still lacks games.
        // With target 4, level 1 open and levels 2, 3 and 4 short of games, the result is 3.
        // Levels held back only by the balance do not count, and the order of the list does not
        // matter.
        if (other.number <= info->number && isLevelLocked(&other, user) && gamesNeededToUnlockLevel(&other, user) > 0) {
            ++count;
        }
    }
    return count;
}

std::shared_ptr<nubo::core::p2p::P2PManager> Zindo::getP2PManager() { return lobbyP2PManager(); }

// Puts the manager in place without disposing the one it replaces; createP2PManager() disposes
// first.
void Zindo::setP2PManager(std::shared_ptr<nubo::core::p2p::P2PManager> manager) { lobbyP2PManager() = std::move(manager); }

void Zindo::playSoundCarouselClick() { playRecordedSound("CarouselClick", Assets::sndCarouselClick); }

void Zindo::playSoundCarouselOpen() { playRecordedSound("CarouselOpen", Assets::sndCarouselOpen); }

void Zindo::showMainUserView(ui::views::UserTabSection section, bool animate) {
    if (auto* screen = getMainScreen()) return screen->showMainUserView(section, animate);
    Log::e("ShowMainUserView. No main screen!");
}

void Zindo::setConnectionQuality(nubo::core::plugin::ConnectionQuality quality) {
    if (auto* screen = getMainScreen()) return screen->setConnectionQuality(quality);
    Log::e("SetConnectionQuality. No main screen!");
}

void Zindo::setPlayAndWaitNotificationCount(int32_t count) {
    if (auto* screen = getMainScreen()) return screen->setPlayAndWaitNotificationCount(count);
    Log::e("SetPlayAndWaitNotificationCount. No main screen!");
}

// ---- account: the rank popups' texts and the rank-up popup

std::string Zindo::getRankUpText(int32_t rank) {
    return getText("RANK_UP_" + twoDigitRank(rank), "Rank " + std::to_string(rank) + " unlocked!");
}

std::string Zindo::getProfileRankInfoText(int32_t rank) {
    // The letters stand in the text when the next level is not known, so the sentence still reads.
    std::string chips = "X";
    std::string games = "Y";
    // The text for a rank tells what the following one requires: rank 3 shows the minimum balance
    // and games of level 4.
    if (const auto info = getLevelInfo(rank + 1)) {
        const nubo::core::common::LevelConditions conditions = info->conditions.value_or(nubo::core::common::LevelConditions());
        chips = ui::Utility::getStringWithUnit(static_cast<double>(conditions.minBalance));
        games = std::to_string(conditions.minGamesPlayed);
    }
    for (const char* prefix : {"PROFILE_RANK_INFO_AND_", "PROFILE_RANK_INFO_WP_"}) {
        const std::string key = prefix + twoDigitRank(rank);
        // Empty is used as the sign of a missing key, so a key with an empty text is passed over
        // as well. The first prefix wins, "PROFILE_RANK_INFO_AND_03" before
        // "PROFILE_RANK_INFO_WP_03" for rank 3. Chips fill "{0}" and games "{1}".
        if (!getText(key, "").empty()) return getFormattedText(key, chips, games);
    }
    return "";
}

void Zindo::showRankUpPopup(int32_t rank) {
    state().interfaceRequests.push_back("RankUpPopup: " + std::to_string(rank));
    if (getMainScreen() == nullptr) {
        Log::e("ShowPopup. No main screen!");
        return;
    }
    showPopup(ui::popups::ZindoPopup::create<ui::popups::RankUpPopup>(rank));
}

// ---- gameview: the game view's sound and nearby rematch

void Zindo::playSoundCollect() { playRecordedSound("Collect", Assets::sndCollect); }

void Zindo::startNearbyGame(std::shared_ptr<gamesettings::NearbyGameSettings> settings,
                            std::vector<std::shared_ptr<Player>> players) {
    if (auto* screen = getMainScreen()) return screen->startNearbyGame(std::move(settings), std::move(players));
    Log::e("StartNearbyGame. No main screen!");
}

// ---- nearby: the nearby-play manager

void Zindo::createP2PManager() {
    // The old manager is shut down before the new one exists, so two never work over the same
    // process context. With none in place this does nothing.
    disposeP2PManager();
    setP2PManager(std::make_shared<nubo::core::p2p::P2PManager>(nubo::core::p2p::P2PContext::process()));
}

void Zindo::disposeP2PManager() {
    // Holds its own reference, which keeps the manager alive through dispose() and until the slot
    // has been cleared.
    if (auto manager = getP2PManager()) {
        manager->dispose();
        setP2PManager(nullptr);
    }
}

bool Zindo::isNearbyReady() {
    const auto manager = getP2PManager();
    if (manager == nullptr) return false;
    if (manager->hasAdapters()) return true;
    // The adapters are looked up again only when none are known, so the usual call stays cheap and
    // an adapter that appears later is still found.
    manager->updateAdapters();
    return manager->hasAdapters();
}

// ---- tableonline: the game table's end-of-game offers, chat sound and report

void Zindo::playSoundChat() { playRecordedSound("Chat", Assets::sndChat); }

void Zindo::playSoundWinningScreen() { playRecordedSound("WinningScreen", Assets::sndWinningScreen); }

bool Zindo::isCurrentUserAllowedRestAccess() {
    const auto& client = state().restClient;
    return client != nullptr && client->isCurrentUserAllowedAccess();
}

void Zindo::sendLogReport(const std::string& text) {
    // Also guards the client pointer used below, since the check is false when there is no client.
    // A refused report leaves no line in the record.
    if (!isCurrentUserAllowedRestAccess()) return;
    state().interfaceRequests.push_back("LogReport");
    state().restClient->sendLogReport(text);
}

namespace {

/// What the log-report client needs of the game: the signed-in player, the report address, the
/// game's events, its message popup and the credentials no report may carry.
class FacadeRestHost : public nubo::core::logger::RestClient::Host {
public:
    int64_t getUserId() override {
        // Reads the user directly instead of through Zindo::getUserId(), which would write a log
        // line for a missing user or an id of 0 each time the client asks.
        const auto user = Zindo::getUser();
        return user != nullptr ? user->id : 0;
    }
    std::optional<std::string> getRestReportUrl() override { return Settings::restReportUrl; }
    void publishRestAccessChanged() override { publish(events::RestAccessChangedEvent()); }
    void addUserDataChangeListener(nubo::core::logger::RestClient::UserDataChangeListener* listener) override {
        auto* dispatcher = Zindo::getEventDispatcher();
        if (dispatcher == nullptr || listener == nullptr) return;
        // The relay holds the bare listener pointer, so the listener has to be removed before it
        // is destroyed or the next user data event would call into freed memory.
        auto relay = events::LambdaEventListener<events::UserDataChangeEvent>::create(
            [listener](const events::UserDataChangeEvent&) { listener->userDataChanged(); });
        dispatcher->addListener(relay);
        // Kept so that removal can hand the dispatcher the very object it was given. The move
        // comes after addListener(), which still needs the pointer.
        relays.emplace_back(listener, std::move(relay));
    }
    void removeUserDataChangeListener(nubo::core::logger::RestClient::UserDataChangeListener* listener) override {
        auto* dispatcher = Zindo::getEventDispatcher();
        // Takes out every relay of the listener, in case it was added more than once. erase()
        // gives the next position, so the iterator advances by hand only in the branch that keeps
        // an entry. Without a dispatcher the relays are still forgotten.
        for (auto it = relays.begin(); it != relays.end();) {
            if (it->first != listener) {
                ++it;
                continue;
            }
            if (dispatcher != nullptr) dispatcher->removeListener(it->second);
            it = relays.erase(it);
        }
    }
    void showMessagePopup(const std::string& text) override {
        // Goes round Zindo::showMessagePopup(), so the client's messages do not appear in the
        // interface request record.
        Zindo::showPopup(ui::popups::ZindoPopup::create<ui::popups::MessagePopup>(text));
    }
    std::vector<std::string> getCredentials() override { return Zindo::getCredentialsToHide(); }

private:
    std::vector<std::pair<nubo::core::logger::RestClient::UserDataChangeListener*,
                          std::shared_ptr<events::EventListener<events::UserDataChangeEvent>>>>
        relays;
};

std::shared_ptr<nubo::core::logger::RestClient> createFacadeRestClient() {
    return nubo::core::logger::RestClient::create(std::make_shared<FacadeRestHost>());
}

}  // namespace

// ---- online: the with-buddies and play-and-wait lobby's sounds and view.

void Zindo::playSoundStartMatchWithBuddy() { playRecordedSound("StartMatchWithBuddy", Assets::sndStartMatchWithBuddy); }

void Zindo::playSoundMatchWithBuddyDeclined() {
    playRecordedSound("MatchWithBuddyDeclined", Assets::sndMatchWithBuddyDeclined);
}

void Zindo::playSoundRematchAccepted() { playRecordedSound("RematchAccepted", Assets::sndRematchAccepted); }

void Zindo::showPlayAndWaitView(bool animate) {
    if (auto* screen = getMainScreen()) return screen->showPlayAndWaitView(animate);
    Log::e("showPlayAndWaitView. No main screen!");
}

std::shared_ptr<const PlayAndWaitGameData> Zindo::getNextWaitingPlayAndWaitGameData(const std::string& gameSessionId) {
    const auto* screen = getMainScreen();
    if (screen == nullptr) {
        Log::e("GetNextWaitingPlayAndWaitGSID. No main screen!");
        return nullptr;
    }
    const PlayAndWaitGameData* next = screen->getNextWaitingPlayAndWaitGameData(gameSessionId);
    // The screen gives a pointer to its own data; the caller gets a copy that later changes on the
    // screen do not touch. Null means either no waiting game or no main screen, and only the
    // second is logged.
    return next != nullptr ? std::make_shared<const PlayAndWaitGameData>(*next) : nullptr;
}

}  // namespace brisora::global

/*
 * Drives the application from start to disposal: splash screen, settings, consent questions,
 * network connections, pause and resume. create() shows the splash and has loading posted to the
 * render thread; loading then picks a delay after which the main screen takes over, and the
 * network starts either during that wait or once the player has answered the questions. Work that
 * runs later holds the shared `alive` token and looks up the owner when it runs, so it does
 * nothing after destruction. The platform channel comes first: its Authenticated state triggers
 * the join request, the pending uploads and, after a closing pause, the reopening of the game
 * connections. Trouble on either channel leads to resetPlatformConnection, which closes both and
 * schedules a single restart.
 */
#include "brisora/Brisora.h"

#include <exception>
#include <utility>

#include "brisora/AsyncGameManager.h"
#include "brisora/BrisoraZindoConnection.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/PlatformConnectionState.h"
#include "brisora/User.h"
#include "brisora/detail/PublishEvent.h"
#include "brisora/events/PlatformConnectionStateChangedEvent.h"
#include "brisora/events/PlatformGeneralResponseEvent.h"
#include "brisora/events/PlatformMatchResponseEvent.h"
#include "brisora/events/PlatformNotificationEvent.h"
#include "brisora/events/ReadyOnlineStateChangeEvent.h"
#include "brisora/events/VideoRewardedEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/SosData.h"
#include "brisora/global/ThemeManager.h"
#include "brisora/global/Zindo.h"
#include "brisora/net/ZindoConnectionManager.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/screens/SplashScreen.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/files/FileHandle.h"
#include "doz/io/RegularFile.h"
#include "doz/Net.h"
#include "doz/net/HttpStatus.h"
#include "doz/utils/Enums.h"
#include "doz/utils/I18NBundle.h"
#include "doz/utils/Json.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/DeviceInfo.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/ScreenInfo.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/common/RewardedAdHelper.h"
#include "nubo/core/common/Version.h"
#include "nubo/core/general/AddApplicationNoteRequest.h"
#include "nubo/core/logger/FileLogger.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/plugin/AnnounceRequest.h"
#include "nubo/core/wrappers/AbstractThread.h"
#include "nubo/core/wrappers/ScreenshotHelper.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/enums/ConsentState.h"

namespace brisora {

using gamesettings::Settings;
using global::Zindo;
using nubo::core::common::PeriodicTask;
using nubo::core::logger::Log;

// Reduces the connection's states to connected or not, so every state other than CONNECTED reaches
// the owner as false. It holds a plain reference, so it has to be detached from the connection
// before the owner goes; closeZindoConnection does that.
class Brisora::ZindoStateListener : public nubo::core::net::AbstractNetConnection::StateChangedListener {
public:
    explicit ZindoStateListener(Brisora& owner) : owner(owner) {}
    void stateChanged(nubo::core::net::AbstractNetConnection::State newState) override {
        owner.onZindoConnectionStateChanged(newState == nubo::core::net::AbstractNetConnection::State::CONNECTED);
    }

private:
    Brisora& owner;
};

namespace {

// The first start's privacy question: accepting goes on to the personalisation question, the
// bottom button opens the privacy policy, closing the popup ends the application.
class BrisoraPrivacyPopup : public ui::popups::ConfirmationPopup {
public:
    BrisoraPrivacyPopup(std::function<void()> accepted)
        : ConfirmationPopup(Zindo::getText("CONFIRMATION") + "\n\n" + Zindo::getText("PRIVACY_POLICY_CONSENT_POPUP_MESSAGE")),
          accepted(std::move(accepted)) {
        setBottomButton1Enabled(Zindo::getText("PRIVACY_POLICY"));
        setAcceptButtonText(Zindo::getText("ACCEPT"));
        setButtonsFillWidthEnabled(true);
        setShowCancelButton(false);
    }
    // The callback runs while this popup is still open: acceptPrivacyPolicy stores the answer and
    // shows the personalisation question, and after that this popup closes itself.
    void onAccept() override {
        if (accepted) accepted();
        close();
    }
    // Does not close the popup, so the question is still waiting when the player comes back from
    // reading the policy.
    void onBottomButton1() override {
        if (doz::Doz::net != nullptr) doz::Doz::net->openURI(Settings::getBuildSettings().privacyPolicyUrl);
    }
    void onCancel() override {
        if (doz::Doz::app != nullptr) doz::Doz::app->exit();
        close();
    }

private:
    std::function<void()> accepted;
};

// The personalisation question: the player's choice is stored either way, and only an explicit
// accept counts as consent.
class BrisoraPersonalizationPopup : public ui::popups::ConfirmationPopup {
public:
    BrisoraPersonalizationPopup(std::function<void(bool)> answered)
        : ConfirmationPopup(Zindo::getText("PERSONALIZED_EXPERIENCE_TITLE") + "\n\n" + Zindo::getText("PERSONALIZED_EXPERIENCE_MESSAGE")),
          answered(std::move(answered)) {
        // Without the X the player is led to one of the two buttons; a cancel that arrives some
        // other way still counts as a refusal through onCancel.
        setShowCloseXButton(false);
        setAcceptButtonText(Zindo::getText("CONTINUE"));
        setCancelButtonText(Zindo::getText("NO"));
    }
    void onAccept() override { answer(true); }
    void onCancel() override { answer(false); }
    void onCancelFromButton() override { answer(false); }

private:
    // The callback is moved out before it is called, so the first answer wins. If a refusal were
    // reported through both onCancelFromButton and onCancel, the second call would find no
    // callback and would just close the popup, and the network start behind the answer would not
    // be asked for twice.
    void answer(bool accepted) {
        if (answered) std::exchange(answered, nullptr)(accepted);
        close();
    }
    std::function<void(bool)> answered;
};

// The update offer: accepting opens the store a moment later.
class BrisoraUpdatePopup : public ui::popups::ConfirmationPopup {
public:
    BrisoraUpdatePopup(const std::string& text, std::function<void()> accepted)
        : ConfirmationPopup(text), accepted(std::move(accepted)) {
        setAcceptButtonText(Zindo::getText("OK"));
        setCancelButtonText(Zindo::getText("CANCEL"));
    }
    // Opening the store is left to the callback, which delays it, so this popup is closed before
    // the player leaves the game.
    void onAccept() override {
        if (accepted) accepted();
        close();
    }

private:
    std::function<void()> accepted;
};

// Without a task manager the task is dropped silently. Callers that may need to cancel a task keep
// their own pointer to it, as restartTask and pingCheckTask do.
void addBrisoraTask(const std::shared_ptr<PeriodicTask>& task) {
    if (auto* tasks = Zindo::getPeriodicTaskManager()) tasks->add(task);
}

// Accepts a null task, so callers can cancel without first checking whether anything was
// scheduled.
void removeBrisoraTask(const std::shared_ptr<PeriodicTask>& task) {
    if (auto* tasks = Zindo::getPeriodicTaskManager(); tasks != nullptr && task) tasks->remove(task);
}

}  // namespace

// Creates the listeners but registers none of them: addPlatformListeners does that when the
// platform channel starts. Nothing is loaded or connected before create().
Brisora::Brisora(std::shared_ptr<nubo::core::PlatformHelper> helper) : alive(std::make_shared<Alive>()) {
    // The token is shared with each deferred callback. The destructor sets its owner to null,
    // which is how a callback that outlives this object finds out.
    alive->owner = this;
    Zindo::setPlatformHelper(std::move(helper));
    zindoConnectionStateChangedListener = std::make_shared<ZindoStateListener>(*this);
    // These listeners capture the raw `this`, unlike the deferred tasks with their token, so they
    // must leave the dispatcher before this object is destroyed. unInitialize sees to that through
    // closeNetworkConnections.
    platformConnectionStateChangedListener = events::LambdaEventListener<events::PlatformConnectionStateChangedEvent>::create(
        [this](const events::PlatformConnectionStateChangedEvent& event) { onPlatformConnectionStateChanged(event); });
    platformGeneralResponseListener = events::LambdaEventListener<events::PlatformGeneralResponseEvent>::create(
        [this](const events::PlatformGeneralResponseEvent& event) { onPlatformGeneralResponse(event); });
    platformMatchResponseListener = events::LambdaEventListener<events::PlatformMatchResponseEvent>::create(
        [this](const events::PlatformMatchResponseEvent& event) { onPlatformMatchResponse(event); });
    platformNotificationListener = events::LambdaEventListener<events::PlatformNotificationEvent>::create(
        [this](const events::PlatformNotificationEvent& event) { onPlatformNotification(event); });
    // This listener and the next three react to different data with the same step: each arrival
    // recomputes whether the user is ready for online play, so the order in which the data comes
    // in does not matter.
    userDataChangeListener = events::LambdaEventListener<events::UserDataChangeEvent>::create(
        [](const events::UserDataChangeEvent&) { Zindo::updateUserReadyOnlineState(); });
    levelInfosReceivedListener = events::LambdaEventListener<events::LevelInfosReceivedEvent>::create(
        [](const events::LevelInfosReceivedEvent&) { Zindo::updateUserReadyOnlineState(); });
    leaderboardInfosReceivedListener = events::LambdaEventListener<events::LeaderboardInfosReceivedEvent>::create(
        [](const events::LeaderboardInfosReceivedEvent&) { Zindo::updateUserReadyOnlineState(); });
    matchConfigsReceivedListener = events::LambdaEventListener<events::MatchConfigsReceivedEvent>::create(
        [](const events::MatchConfigsReceivedEvent&) { Zindo::updateUserReadyOnlineState(); });
    // The balance is requested when the online state becomes ready, not at sign-in, because
    // readiness also depends on the data the listeners above wait for.
    readyOnlineStateChangeListener = events::LambdaEventListener<events::ReadyOnlineStateChangeEvent>::create(
        [](const events::ReadyOnlineStateChangeEvent& event) {
            if (event.isOnlineStateReady()) net::ZindoConnectionManager::getInstance().sendVirtualMoneyBalanceRequest();
        });
}

Brisora::~Brisora() {
    // Comes first so that runnables and tasks still queued find no owner, even while dispose() is
    // running below.
    alive->owner = nullptr;
    if (created) {
        // An exception leaving a destructor would end the process, so a failing dispose is logged
        // instead.
        try {
            dispose();
        } catch (const std::exception& e) {
            Log::e(std::string("Dispose failed: ") + e.what());
        }
    }
    if (startupThread) startupThread.reset();
}

// Queues work for the render thread. The object is looked up through the token when the work runs,
// not when it is posted, so work left over after destruction is skipped. Without an application
// the work is dropped.
void Brisora::postToRenderThread(std::function<void(Brisora&)> work) {
    if (doz::Doz::app == nullptr) return;
    doz::Doz::app->postRunnable([token = alive, work = std::move(work)] {
        if (token->owner != nullptr) work(*token->owner);
    });
}

// ---- Lifecycle

void Brisora::create() {
    // Taken before anything else so that all start-up work counts towards the splash time that
    // initDuringSplashScreen computes.
    const int64_t startTime = doz::utils::TimeUtils::millis();
    // Clears what an earlier create() may have left behind. The argument false skips saving,
    // because the settings are not loaded until initDuringSplashScreen and a save here could write
    // unloaded values over the stored ones.
    unInitialize(false);
    // Set before the rest of the start-up, so that a failure further down still makes the
    // destructor run dispose().
    created = true;
    Zindo::initialize();
    const auto helper = Zindo::getPlatformHelper();
    Log::i("Create");
    if (helper) {
        Log::i("Version: " + helper->getVersion().toString());
        Log::i("Platform: " + helper->getPlatformDescription());
        if (const auto deviceInfo = helper->getDeviceInfo()) {
            doz::utils::Json json;
            json.setOutputType(doz::utils::JsonWriter::OutputType::json);
            Log::i("DeviceInfo: " + json.prettyPrint(*deviceInfo, 50));
        }
        if (const auto screenInfo = helper->getScreenInfo()) {
            Log::i(std::string("ScreenInfo. Tablet: ") + (screenInfo->isTablet ? "true" : "false"));
            Log::i("ScreenInfo. SizeQualifier: " + screenInfo->screenSizeQualifier);
            Log::i("ScreenInfo. SizeDescription: " + screenInfo->screenSizeDescription);
        }
    }
    doz::utils::I18NBundle::setSimpleFormatter(true);
    if (doz::Doz::gl != nullptr) {
        // A host that draws: the one batch, the start-up pictures and the splash screen, shown
        // until the main screen takes over.
        batcher = std::make_unique<doz::graphics::g2d::SpriteBatch>();
        global::Assets::loadInitial();
        splashScreen = std::make_unique<ui::screens::SplashScreen>(batcher.get());
        setScreen(splashScreen.get());
    }
    if (helper) {
        // The thread does not load the game itself. It hands initDuringSplashScreen to the render
        // thread, where the screens and assets are made, and then deletes old screenshots so that
        // this file work does not hold up a frame. Without a platform helper neither step is
        // started here.
        startupThread = helper->createThread([token = alive, startTime] {
            if (doz::Doz::app != nullptr) {
                doz::Doz::app->postRunnable([token, startTime] {
                    if (token->owner != nullptr) token->owner->initDuringSplashScreen(startTime);
                });
            }
            nubo::core::wrappers::ScreenshotHelper::deleteObsoleteScreenshots();
        });
        startupThread->start();
        helper->updateBadgeCount(0);
    }
}

void Brisora::render() {
    // The current screen draws before the tasks run, so a task that switches the screen, such as
    // the end of the splash, shows its effect from the next frame on.
    Game::render();
    update();
}

void Brisora::update() {
    if (auto* tasks = Zindo::getPeriodicTaskManager(); tasks != nullptr && doz::Doz::graphics != nullptr) {
        // Task delays advance by the frame's delta time, not by a clock: they stand still while no
        // frames are rendered, and a long frame can make several tasks due at once.
        tasks->update(doz::Doz::graphics->getDeltaTime());
    }
}

void Brisora::initDuringSplashScreen(int64_t startTime) {
    Log::i("Loading");
    // The settings come first because the start count, the consent questions and the game server
    // check below all read them.
    loadSettings();
    incrementGameStartCount();
    if (batcher) global::Assets::load();
    try {
        global::ThemeManager::getInstance().load();
    } catch (const std::exception& e) {
        // The game goes on with its built-in look.
        Log::e(std::string("Themes not loaded: ") + e.what());
    }
    Log::i("Creating main screen");
    // Made after the assets and the theme, and only where there is a batch to draw with. Without
    // drawing mainScreen stays null, which is why its users in this class check it.
    if (batcher) mainScreen = std::make_unique<ui::screens::MainScreen>(batcher.get());
    // At most one of the two flags is true. On a first start the policy is not accepted, so only
    // the privacy question is flagged, and its acceptance leads on to the second one. A player who
    // accepted but quit before answering the second question gets just that one.
    const bool showPrivacyPolicy = !Settings::privacyPolicyAccepted;
    const bool showPersonalizedExperience =
        Settings::privacyPolicyAccepted && Settings::personalizedAdsConsentState == nubo::zindo::enums::ConsentState::Unknown;
    int64_t elapsed = doz::utils::TimeUtils::millis() - startTime;
    Log::i("Elapsed: " + std::to_string(elapsed) + " ms");
    const bool iOS = doz::Doz::app != nullptr && doz::Doz::app->getType() == doz::Application::ApplicationType::iOS;
    // The delay is a minimum splash time from which the time already spent is taken off. With 1200
    // ms elapsed and a question pending, other platforms wait another 800 ms, while on iOS the
    // result is -1200 and the switch is immediate.
    int64_t baseDelay = iOS ? 0 : 2000;
    // Without a game server there is nothing to connect to while the splash waits.
    if (!showPrivacyPolicy && !showPersonalizedExperience && Settings::hasGameServer()) {
        // With nothing to ask, the connection is started behind the splash. The argument true
        // keeps start-up from being marked complete before the main screen is there.
        startNetworkComponents(true);
        baseDelay = 8000;
        // The wait is counted from the network start, so the full 8000 ms follow on every
        // platform, however long loading took.
        elapsed = 0;
    }
    const int64_t delay = baseDelay - elapsed;
    if (delay <= 0) {
        Log::i("Switching immediately");
        switchToMainScreen(showPrivacyPolicy, showPersonalizedExperience);
    } else {
        Log::i("Switching in " + std::to_string(delay) + " ms");
        // The task takes seconds, so a delay of 800 ms becomes 0.8.
        addBrisoraTask(std::make_shared<PeriodicTask>(
            [token = alive, showPrivacyPolicy, showPersonalizedExperience] {
                if (token->owner != nullptr) token->owner->switchToMainScreen(showPrivacyPolicy, showPersonalizedExperience);
            },
            static_cast<float>(delay) / 1000.0f));
    }
}

// Does nothing when the splash is already gone, so both switchToMainScreen and unInitialize can
// call it.
void Brisora::disposeSplashScreen() {
    if (splashScreen == nullptr) return;
    // The base class is given a raw pointer to the screen, so it has to let go of the splash
    // before the splash is destroyed. If the main screen is already current, it is left alone.
    if (getScreen() == splashScreen.get()) setScreen(nullptr);
    splashScreen->dispose();
    splashScreen.reset();
}

void Brisora::switchToMainScreen(bool showPrivacyPolicy, bool showPersonalizedExperience) {
    Log::i("Switching to main screen");
    // Set before the splash is disposed; the other way round disposeSplashScreen would first set
    // an empty screen.
    if (mainScreen) setScreen(mainScreen.get());
    disposeSplashScreen();
    // The start-up messages: each answers whether it showed a popup; the first that did ends them.
    if (!showWelcomeMessage() && !showWhatsNewMessage()) showCrossPromotionPopup();
    // Runs after the start-up messages, so while they are chosen the stored version is still that
    // of the previous run.
    updateLastStartedVersion();
    if (showPrivacyPolicy) {
        showPrivacyPolicyPopup();
    } else if (showPersonalizedExperience) {
        showPersonalizedAdsOrPersonalizedExperiencePopup();
    } else {
        // If the network was already started behind the splash, this call just marks start-up as
        // complete. When a question is shown instead, the answer makes this call.
        startNetworkComponents(false);
    }
}

void Brisora::acceptPrivacyPolicy() {
    Settings::privacyPolicyAccepted = true;
    // Saved before the next question appears, so quitting there does not bring the privacy
    // question back on the next start.
    Settings::save();
    showPersonalizedAdsOrPersonalizedExperiencePopup();
}

void Brisora::showPersonalizedAdsOrPersonalizedExperiencePopup() { showPersonalizedExperiencePopup(); }

// The questions wait for the player's answers (acceptPrivacyPolicy, answerPersonalizedExperience);
// the network waits with them. Without a main screen nothing can be asked.
void Brisora::showPrivacyPolicyPopup() {
    if (Zindo::getMainScreen() == nullptr) {
        Log::e("ShowPopup. No main screen!");
        return;
    }
    // The popup may be answered long after this method returns, so its callback goes through the
    // token and not through `this`.
    Zindo::showPopup(ui::popups::ZindoPopup::create<BrisoraPrivacyPopup>([token = alive] {
        if (token->owner != nullptr) token->owner->acceptPrivacyPolicy();
    }));
}

void Brisora::showPersonalizedExperiencePopup() {
    if (Zindo::getMainScreen() == nullptr) {
        Log::e("ShowPopup. No main screen!");
        return;
    }
    Zindo::showPopup(ui::popups::ZindoPopup::create<BrisoraPersonalizationPopup>([token = alive](bool accepted) {
        if (token->owner != nullptr) token->owner->answerPersonalizedExperience(accepted);
    }));
}

void Brisora::showUpdate(const std::string& textKey, const std::string& updateUri) {
    // An address outside the configured https hosts is never offered.
    if (isTrustedUpdateUri(updateUri)) {
        pendingUpdateUri = updateUri;
    } else {
        // Clearing the address also forgets one accepted earlier. The popup is still shown, and
        // accepting it then opens nothing, because openUpdateUri finds the address empty.
        pendingUpdateUri.clear();
        Log::w("Untrusted update url");
    }
    if (Zindo::getMainScreen() == nullptr) {
        Log::e("ShowPopup. No main screen!");
        return;
    }
    Zindo::showPopup(ui::popups::ZindoPopup::create<BrisoraUpdatePopup>(Zindo::getText(textKey), [token = alive] {
        if (token->owner != nullptr) token->owner->openUpdateUri();
    }));
}

void Brisora::openUpdateUri() {
    if (pendingUpdateUri.empty()) {
        Log::w("No update url");
        return;
    }
    // The address is copied into the task, so another showUpdate during the half second does not
    // change what is opened.
    addBrisoraTask(std::make_shared<PeriodicTask>(
        [uri = pendingUpdateUri] {
            if (doz::Doz::net != nullptr) doz::Doz::net->openURI(uri);
        },
        0.5f));
}

void Brisora::answerPersonalizedExperience(bool accepted) {
    // The choice is stored before the network starts, because startNetworkComponents also
    // initialises the ad services, which should find the consent already decided.
    updatePersonalizedAdsConsentState(accepted ? nubo::zindo::enums::ConsentState::Granted
                                               : nubo::zindo::enums::ConsentState::Declined);
    startNetworkComponents(false);
}

void Brisora::updatePersonalizedAdsConsentState(nubo::zindo::enums::ConsentState state) {
    // An unchanged state causes neither a save nor an event. For a new one the save comes before
    // the event, so listeners see a value that is already stored.
    if (Settings::personalizedAdsConsentState == state) return;
    Settings::personalizedAdsConsentState = state;
    Settings::save();
    publish(events::ConsentSettingChangeEvent());
}

// Can be called repeatedly: the flag is checked and set on the render thread, and a second call
// just logs a warning.
void Brisora::setStartupComplete() {
    postToRenderThread([](Brisora& game) {
        if (game.startupComplete) {
            Log::w("Startup: Already complete");
            return;
        }
        Log::i("Startup: Complete");
        game.startupComplete = true;
        game.updateShowBannerAdAllowed();
    });
}

// Banners need both a completed start-up and initialised ads, which can happen in either order.
// Each side calls this method after setting its own flag, so whichever comes last passes the
// check.
void Brisora::updateShowBannerAdAllowed() {
    if (!startupComplete || !adsInitialized) return;
    postToRenderThread([](Brisora&) {
        Log::i("Startup: Banner allowed");
        Zindo::setShowBannerAdAllowed(true);
    });
}

void Brisora::saveSettings() {
    // The main screen updates the settings first, so that what it changes is part of the save.
    if (mainScreen) mainScreen->updateSettings();
    Settings::save();
}

void Brisora::loadSettings() { Settings::load(); }

// Saved at once, so a run that ends abruptly during loading is still counted.
void Brisora::incrementGameStartCount() {
    ++Settings::gameStartCount;
    Settings::save();
}

void Brisora::updateLastStartedVersion() {
    const auto helper = Zindo::getPlatformHelper();
    if (!helper) return;
    const nubo::core::common::Version running = helper->getVersion();
    // A version that was never stored counts as different, so the first start stores one. Later
    // starts of the same version write nothing.
    if (Settings::lastStartedVersion && Settings::lastStartedVersion->equals(running)) return;
    Settings::lastStartedVersion = running;
    Settings::save();
}

void Brisora::pause() {
    Game::pause();
    Log::i("Pause");
    // Saved before anything else is torn down, because a mobile system may end a paused
    // application without further notice.
    saveSettings();
    // Closing takes precedence over pausing, and each branch sets both flags, so at most one is
    // true afterwards. resume() uses them to undo exactly what was done here, and
    // checkPlatformPing uses them to hold back its pings.
    if (Zindo::shouldCloseConnectionsOnPause()) {
        connectionsClosedOnPause = true;
        connectionsPausedOnPause = false;
        closeZindoConnection();
        closePlatformConnection();
        net::ZindoConnectionManager::getInstance().close();
        Log::i("Paused. Connections closed");
    } else {
        connectionsClosedOnPause = false;
        if (Zindo::shouldPauseConnectionsOnPause()) {
            connectionsPausedOnPause = true;
            net::ZindoConnectionManager::getInstance().pause();
            PlatformConnectionManager::getInstance().pause();
            Log::i("Paused. Connections paused");
        } else {
            connectionsPausedOnPause = false;
            Log::i("Paused. Connections left open");
        }
    }
}

void Brisora::resume() {
    Game::resume();
    Log::i("Resume");
    loadSettings();
    const bool closed = connectionsClosedOnPause;
    const bool paused = connectionsPausedOnPause;
    // Cleared before the early returns below, so a resume that stops there does not leave the ping
    // check believing the connections are still paused.
    connectionsClosedOnPause = false;
    connectionsPausedOnPause = false;
    if (closed && paused) Log::e("Resume. Connections closed and paused!");
    // When an update is required, the connections stay as pause() left them and nothing is
    // restarted.
    if (updateRequired) {
        Log::w("Update required");
        return;
    }
    if (!Settings::hasGameServer()) {
        Log::i("Resume. No game server");
        return;
    }
    if (closed) {
        // The connection manager closed by pause() is not reopened here. This flag carries the
        // wish over to the next Authenticated state, since the game connections are opened after
        // the platform sign-in.
        resumeZindoConnections = true;
        resetNetworkConnections();
    } else if (paused) {
        net::ZindoConnectionManager::getInstance().resume();
        PlatformConnectionManager::getInstance().resume();
    }
    retrieveSosData();
    handleCurrentPushNotification();
    Log::i(closed ? "Resume. Connections started" : paused ? "Resume. Connections resumed" : "Resume. Connections left open");
}

void Brisora::dispose() {
    // Makes a second call harmless. The flag is cleared before the work, so if something below
    // throws, the destructor does not repeat a half-finished disposal.
    if (!created) return;
    created = false;
    Game::dispose();
    Log::i("Disposing");
    unInitialize(true);
    Zindo::disposeP2PManager();
    // Dumped after unInitialize has taken this object's listeners off the dispatcher, so they do
    // not clutter the list.
    if (auto* dispatcher = Zindo::getEventDispatcher()) dispatcher->dumpListenerData();
    Zindo::stopApplication();
}

// Called with false from create() and with true from dispose(). Only the full form saves the
// settings and gives up the main screen; everything else is torn down in both cases, and each step
// copes with having nothing to do.
void Brisora::unInitialize(bool full) {
    removeAdsInitializedListeners(Zindo::getEventDispatcher());
    removePushNotificationsEventListeners(Zindo::getEventDispatcher());
    removeVideoRewardedListeners(Zindo::getEventDispatcher());
    if (full) {
        // Needs the main screen, which contributes its settings to the save, so it runs before the
        // screen is disposed.
        saveSettings();
        setScreen(nullptr);
        if (mainScreen) mainScreen->dispose();
        mainScreen.reset();
    }
    // The splash draws with the batch and the start-up pictures: it goes before them.
    disposeSplashScreen();
    if (batcher) {
        // The batch doubles as the sign that assets were loaded: without drawing there is neither,
        // and nothing to dispose of.
        global::Assets::disposeAll();
        batcher.reset();
    }
    global::ThemeManager::unInitialize();
    // A restart still waiting would otherwise open the platform channel again after it has been
    // closed below.
    cancelPendingRestart();
    removeBrisoraTask(pingCheckTask);
    pingCheckTask = nullptr;
    // Closing goes through getInstance() of both managers, so it has to happen before the managers
    // are disposed.
    closeNetworkConnections();
    net::ZindoConnectionManager::dispose();
    PlatformConnectionManager::dispose();
}

// ---- The network

void Brisora::startNetworkComponents(bool beforeMainScreen) {
    // The network part runs once, guarded by netInitialized, however often this method is called.
    // A typical start without questions calls it twice: with true behind the splash, which does
    // the work, and with false from switchToMainScreen, which just reaches the last line. The
    // parameter affects nothing but that last line.
    if (!netInitialized && !Settings::hasGameServer()) {
        // Nothing goes to the game's servers; nearby play and the ad services start as usual.
        netInitialized = true;
        Log::i("No game server: online play is off");
        addAdsInitializedListeners(Zindo::getEventDispatcher());
        addVideoRewardedListeners(Zindo::getEventDispatcher());
        if (mainScreen) mainScreen->initializeP2PManager();
        if (const auto helper = Zindo::getPlatformHelper()) {
            helper->initializeAds();
            helper->createFacebookManager();
        }
    }
    // The branch above sets the flag when it runs, so this block is reached only with a game
    // server configured.
    if (!netInitialized) {
        netInitialized = true;
        Log::i("Starting network components");
        // Registered before initializeAds below, so that the event reporting the ads as ready is
        // not missed.
        addAdsInitializedListeners(Zindo::getEventDispatcher());
        addVideoRewardedListeners(Zindo::getEventDispatcher());
        // Does not connect yet: it closes whatever is open and schedules the platform channel's
        // start after RESET_DELAY.
        resetNetworkConnections();
        retrieveSosData();
        retrieveVideoRewardsPerLevel();
        addBrisoraTask(std::make_shared<PeriodicTask>(
            [token = alive] {
                if (token->owner == nullptr) return;
                token->owner->initializePushNotifications();
                token->owner->handleCurrentPushNotification();
            },
            PUSH_START_DELAY));
        if (mainScreen) mainScreen->initializeP2PManager();
        if (const auto helper = Zindo::getPlatformHelper()) {
            helper->initializeAds();
            helper->createFacebookManager();
        }
        startPlatformConnectionPingCheck();
        handlePendingPushNotification();
    }
    if (!beforeMainScreen) setStartupComplete();
}

// Meant to be paired with removePlatformListeners. A restart through resetPlatformConnection
// closes the channel first, which removes the listeners, so they are not registered twice.
void Brisora::addPlatformListeners() {
    events::ZindoEventDispatcher* dispatcher = Zindo::getEventDispatcher();
    if (dispatcher == nullptr) return;
    dispatcher->addListener(platformConnectionStateChangedListener);
    dispatcher->addListener(platformGeneralResponseListener);
    dispatcher->addListener(platformMatchResponseListener);
    dispatcher->addListener(platformNotificationListener);
    dispatcher->addListener(userDataChangeListener);
    dispatcher->addListener(levelInfosReceivedListener);
    dispatcher->addListener(leaderboardInfosReceivedListener);
    dispatcher->addListener(matchConfigsReceivedListener);
    dispatcher->addListener(readyOnlineStateChangeListener);
}

// Has to name the same listeners as addPlatformListeners. One forgotten here would stay on the
// dispatcher, be registered again at the next restart and could be called after this object is
// gone.
void Brisora::removePlatformListeners() {
    events::ZindoEventDispatcher* dispatcher = Zindo::getEventDispatcher();
    if (dispatcher == nullptr) return;
    dispatcher->removeListener(platformConnectionStateChangedListener);
    dispatcher->removeListener(platformGeneralResponseListener);
    dispatcher->removeListener(platformMatchResponseListener);
    dispatcher->removeListener(platformNotificationListener);
    dispatcher->removeListener(userDataChangeListener);
    dispatcher->removeListener(levelInfosReceivedListener);
    dispatcher->removeListener(leaderboardInfosReceivedListener);
    dispatcher->removeListener(matchConfigsReceivedListener);
    dispatcher->removeListener(readyOnlineStateChangeListener);
}

void Brisora::addAdsInitializedListeners(events::ZindoEventDispatcher* dispatcher) {
    // Taking off the previous listener first keeps a single one registered, however often this is
    // called.
    removeAdsInitializedListeners(dispatcher);
    adsInitializedListener = events::LambdaEventListener<events::AdsInitializedEvent>::create(
        [this](const events::AdsInitializedEvent&) {
            adsInitialized = true;
            updateShowBannerAdAllowed();
        });
    if (dispatcher != nullptr) dispatcher->addListener(adsInitializedListener);
}

void Brisora::removeAdsInitializedListeners(events::ZindoEventDispatcher* dispatcher) {
    if (adsInitializedListener && dispatcher != nullptr) dispatcher->removeListener(adsInitializedListener);
    // Dropped even without a dispatcher; the next add creates a new listener.
    adsInitializedListener = nullptr;
}

void Brisora::addVideoRewardedListeners(events::ZindoEventDispatcher* dispatcher) {
    removeVideoRewardedListeners(dispatcher);
    videoRewardedListener = events::LambdaEventListener<events::VideoRewardedEvent>::create(
        [this](const events::VideoRewardedEvent& event) { handleVideoRewardedEvent(event); });
    if (dispatcher != nullptr) dispatcher->addListener(videoRewardedListener);
}

void Brisora::removeVideoRewardedListeners(events::ZindoEventDispatcher* dispatcher) {
    if (videoRewardedListener && dispatcher != nullptr) dispatcher->removeListener(videoRewardedListener);
    videoRewardedListener = nullptr;
}

void Brisora::startPlatformConnection() {
    if (!Settings::hasGameServer()) return;
    Log::d("Starting platform connection");
    // Registered before start(), so that the first state change of the new channel already finds
    // its handler.
    addPlatformListeners();
    PlatformConnectionManager::getInstance().start();
}

void Brisora::closePlatformConnection() {
    Log::d("Closing platform connection");
    // The listeners are still registered during stop(), so an event published while stopping
    // reaches the handlers.
    PlatformConnectionManager::getInstance().stop();
    removePlatformListeners();
}

void Brisora::startZindoConnection() {
    zindoConnection = std::make_shared<BrisoraZindoConnection>(*this, Zindo::getDefaultZindoEndpoint(), Settings::connectionType);
    // Added before open(), because the announce request is sent in response to CONNECTED and would
    // be missed if that state came first.
    zindoConnection->addStateChangedListener(zindoConnectionStateChangedListener);
    zindoConnection->open();
    net::ZindoConnectionManager::getInstance().addConnection(zindoConnection, true);
}

void Brisora::closeZindoConnection() {
    if (!zindoConnection) return;
    // The member is emptied before the teardown, so code called back meanwhile sees no connection
    // and a nested close returns at once. The local pointer keeps the connection alive until
    // close() has returned.
    const std::shared_ptr<BrisoraZindoConnection> connection = std::move(zindoConnection);
    zindoConnection = nullptr;
    net::ZindoConnectionManager::getInstance().removeConnection(connection);
    // Removed before close(), so that closing on purpose is not reported back as a lost
    // connection.
    connection->removeStateChangedListener(zindoConnectionStateChangedListener);
    connection->close();
}

void Brisora::cancelPendingRestart() {
    removeBrisoraTask(restartTask);
    restartTask = nullptr;
}

// Closes both channels and schedules the platform channel's start. A restart already pending is
// replaced, so two errors shortly after each other lead to one restart, with the delay counted
// from the second.
void Brisora::resetPlatformConnection(float delay) {
    closeNetworkConnections();
    cancelPendingRestart();
    restartTask = std::make_shared<PeriodicTask>(
        [token = alive] {
            Brisora* game = token->owner;
            if (game == nullptr) return;
            // Forgotten before the start, because a start that fails at once may call
            // resetPlatformConnection and store a new task here. Clearing it afterwards would lose
            // track of that task, and it could no longer be cancelled.
            game->restartTask = nullptr;
            // Checked when the delay is over, since the need for an update may have become known
            // in the meantime.
            if (!game->updateRequired) game->startPlatformConnection();
        },
        delay);
    addBrisoraTask(restartTask);
}

void Brisora::resetNetworkConnections() { resetPlatformConnection(RESET_DELAY); }

void Brisora::closeNetworkConnections() {
    closeZindoConnection();
    closePlatformConnection();
}

// Once connected, the player has to be announced with the session id from the platform sign-in. A
// missing session id or a failed send restarts from the platform channel, which signs in again. A
// missing user is just logged.
void Brisora::onZindoConnectionStateChanged(bool connected) {
    Log::d(std::string("State: ") + (connected ? "CONNECTED" : "DISCONNECTED"));
    if (!connected) return;
    const std::shared_ptr<User> user = Zindo::getUser();
    if (!user) {
        Log::e("Cannot announce. No user.");
        return;
    }
    if (user->sessionId.empty()) {
        Log::e("Cannot announce. No SSID.");
        resetPlatformConnection(RESTART_DELAY);
        return;
    }
    if (!zindoConnection) {
        Log::e("Connection disposed.");
        return;
    }
    nubo::core::plugin::AnnounceRequest announce;
    announce.sessionId = user->sessionId;
    if (zindoConnection->sendRequest(static_cast<const nubo::core::plugin::PluginRequest*>(&announce))) {
        Log::i("Announce request sent.");
    } else {
        Log::e("Cannot announce. Send failed.");
        resetPlatformConnection(RESTART_DELAY);
    }
}

void Brisora::onPlatformConnectionStateChanged(const events::PlatformConnectionStateChangedEvent& event) {
    const std::shared_ptr<PlatformConnectionState>& state = event.getConnectionState();
    if (!state) return;
    Log::i("State: " + std::string(doz::utils::enumName(state->getState())));
    switch (state->getState()) {
        case PlatformConnectionState::State::Authenticated: {
            if (resumeZindoConnections) {
                // Cleared before opening, so a later sign-in, for instance after a short loss of
                // connection, does not open the connections again.
                resumeZindoConnections = false;
                net::ZindoConnectionManager::getInstance().open();
            }
            const auto gameData = Zindo::getGameData();
            const int64_t userId = Zindo::getUserId();
            // Game data of another player must not survive a change of account. If the stored data
            // belongs to player 41 and 57 has signed in, it is dropped and announced before the
            // join request goes out. With no data stored there is nothing to compare.
            if (gameData && gameData->playerId != userId) {
                Log::i("User changed. ID: " + std::to_string(userId) + ".  Prev: " + std::to_string(gameData->playerId));
                Zindo::setGameData(nullptr);
                publish(events::UserDataChangeEvent());
            }
            PlatformConnectionManager::getInstance().sendJoinGameRequest(std::nullopt);
            nubo::core::common::RewardedAdHelper::SendPendingRewardVideoRequests();
            reportExceptions();
            break;
        }
        case PlatformConnectionState::State::Waiting:
            // While the channel waits for its connection the SOS data is fetched again, unless a
            // required update has already settled the matter.
            if (state->getWaitingState() == PlatformConnectionState::WaitingState::WaitingConnection && !updateRequired) {
                retrieveSosData();
            }
            break;
        case PlatformConnectionState::State::Error:
            // An error takes down the game connection as well, and the platform channel is tried
            // again after RESTART_DELAY.
            resetPlatformConnection(RESTART_DELAY);
            break;
        default:
            break;
    }
    // Done for every state, including those without a case of their own, because losing the
    // sign-in also changes whether the user is ready.
    Zindo::updateUserReadyOnlineState();
}

// The upload runs on the render thread: the platform channel takes requests there only, and the
// files are small.
void Brisora::reportExceptions() {
    // exchange sets the flag and returns its old value in one step, so an upload already made or
    // under way is not started again. A failed upload clears the flag, and the next Authenticated
    // state tries again.
    if (exceptionsSent.exchange(true)) return;
    if (sendExceptionLogs()) {
        nubo::core::logger::FileLogger::deleteObsoleteLogs();
    } else {
        exceptionsSent = false;
    }
}

// Returns true when nothing is left to retry, which includes having no logs at all. One bad file
// does not stop the others: each is handled by itself and failures are merely counted.
bool Brisora::sendExceptionLogs() {
    const auto files = nubo::core::logger::FileLogger::getExceptionLogFiles();
    if (!files || files->empty()) {
        Log::d("Nothing to send");
        return true;
    }
    int32_t sent = 0;
    int32_t failed = 0;
    for (const doz::files::FileHandle& file : *files) {
        nubo::core::general::AddApplicationNoteRequest request;
        request.note.emplace();
        request.note->type = "exception";
        try {
            // Only a regular file within the cap is sent; anything else in its place is kept
            // aside under a name that is no log's, so it is neither sent nor deleted.
            const std::string path = file.file();
            doz::io::RegularFileContents contents =
                doz::io::readRegularFile(path, nubo::core::logger::FileLogger::MAX_EXCEPTION_FILE_BYTES);
            // The file disappeared after it was listed. That counts neither as sent nor as failed.
            if (contents.outcome == doz::io::RegularFileContents::Outcome::Missing) continue;
            if (contents.outcome != doz::io::RegularFileContents::Outcome::Read) {
                std::string why;
                // A file moved aside successfully does not count as failed, since retrying could
                // not help. If it cannot be moved it does count, and the next attempt meets it
                // again.
                if (const auto aside = doz::io::keepAside(path, &why)) {
                    Log::e("Exception log " + path + " " + contents.problem + "; kept as " + *aside + ", not sent");
                } else {
                    Log::e("Exception log " + path + " " + contents.problem + " and cannot be moved aside: " + why);
                    ++failed;
                }
                continue;
            }
            request.note->data = std::string(contents.data.begin(), contents.data.end());
        } catch (const std::exception& e) {
            Log::w("Exception log unreadable: " + file.name() + ". " + e.what());
            ++failed;
            continue;
        }
        // A log is deleted only after sendRequest has returned true; otherwise it stays in place
        // for the next attempt.
        if (PlatformConnectionManager::getInstance().sendRequest(request)) {
            Log::i("Deleting exception log: " + file.name());
            file.deleteFile();
            ++sent;
        } else {
            ++failed;
        }
    }
    // A single failure makes the whole run count as failed. With three logs of which two were
    // sent, the result is false, and the next attempt finds just the remaining one because the
    // other two are deleted. Obsolete logs are cleared only after a run without failures.
    if (failed > 0) {
        Log::w("Sent: " + std::to_string(sent) + ". Failed: " + std::to_string(failed));
        return false;
    }
    Log::d("Sent: " + std::to_string(sent));
    return true;
}

void Brisora::startPlatformConnectionPingCheck() {
    Log::d("StartPlatformConnectionPingCheck");
    // Replaces a check that is already running, so two of them cannot send pings and count side by
    // side.
    removeBrisoraTask(pingCheckTask);
    pingCheckTask = std::make_shared<PeriodicTask>(
        [token = alive] {
            if (token->owner != nullptr) token->owner->checkPlatformPing();
        },
        PING_CHECK_DELAY, PING_CHECK_INTERVAL);
    addBrisoraTask(pingCheckTask);
}

// Watches the platform channel with two counters: pings sent and still unanswered, and sends that
// failed in a row. Reaching either limit resets the connection and sets both counters back to
// zero.
void Brisora::checkPlatformPing() {
    // A closed or paused channel cannot answer, so silence during a pause must not count against
    // it. The counters start from zero after resuming.
    if (connectionsClosedOnPause || connectionsPausedOnPause) {
        pendingPlatformPingResponses = 0;
        failedToSendPlatformPingRequests = 0;
        Log::d(std::string("PlatformConnPingCheck. ConnectionsClosedOnPause: ") + (connectionsClosedOnPause ? "true" : "false") +
               ". ConnectionsPausedOnPause: " + (connectionsPausedOnPause ? "true" : "false"));
        return;
    }
    // Tested before the next ping is sent, so the last ping has a whole interval to be answered.
    // Were the limit three, three checks would each send a ping, and the fourth would reset the
    // connection if none had been answered.
    if (pendingPlatformPingResponses >= MAX_PENDING_PING_RESPONSES) {
        Log::d("PlatformConnPingCheck. Resetting. PendingResponses: " + std::to_string(pendingPlatformPingResponses));
        pendingPlatformPingResponses = 0;
        failedToSendPlatformPingRequests = 0;
        PlatformConnectionManager::getInstance().resetConnection(false);
        return;
    }
    if (PlatformConnectionManager::getInstance().sendPingRequest()) {
        Log::d("PlatformConnPingCheck. RequestSent");
        ++pendingPlatformPingResponses;
        // A ping that went out ends a series of failed sends, so the other limit applies to
        // consecutive failures.
        failedToSendPlatformPingRequests = 0;
        return;
    }
    if (++failedToSendPlatformPingRequests >= MAX_FAILED_PING_SENDS) {
        Log::d("PlatformConnPingCheck. Resetting. FailedToSend: " + std::to_string(failedToSendPlatformPingRequests));
        pendingPlatformPingResponses = 0;
        failedToSendPlatformPingRequests = 0;
        PlatformConnectionManager::getInstance().resetConnection(false);
    }
}

void Brisora::onGameDataReceived(std::shared_ptr<nubo::zindo::common::GameData> gameData) {
    // Stored before the event is published, so that listeners asking Zindo for the game data get
    // the new one.
    Zindo::setGameData(gameData);
    publish(events::GameDataReceivedEvent());
    const std::shared_ptr<User> user = Zindo::getUser();
    // The name in the game data wins over the one held by the user. The change event is published
    // only when they differ, so repeated game data does not trigger needless updates.
    if (user && gameData && gameData->userName && *gameData->userName != user->userName) {
        Log::i("Updating UserName: " + *gameData->userName);
        user->userName = *gameData->userName;
        publish(events::UserDataChangeEvent());
    }
    PlatformConnectionManager& platform = PlatformConnectionManager::getInstance();
    platform.sendGetPlayerLevelRequest();
    platform.sendGetPlayerRankRequest();
    platform.sendOnlineStatusRequest();
    platform.sendGetPlatformBuddiesRequest();
    platform.sendGetAllBuddyRequestsRequest();
    platform.sendUnfinishedActiveGamesRequest();
    // The match list is requested while none is known; one received earlier is kept across new
    // game data.
    if (Zindo::getH2HConfigs().empty()) {
        platform.sendAvailableMatchesRequest();
    } else {
        Log::d("Already received: AvailableMatches");
    }
    requestAsyncGameState();
}

// Needs both the game data and the match configs, which arrive separately. A call made too early
// returns without setting the flag, so a later call can still send the requests; after that the
// flag holds back repeats until clearAsyncGameState.
void Brisora::requestAsyncGameState() {
    if (asyncGameStateRequested || !Zindo::getGameData() || Zindo::getH2HConfigs().empty()) return;
    PlatformConnectionManager::getInstance().sendAsyncActiveMatchesRequest();
    PlatformConnectionManager::getInstance().sendAsyncClientRequestsRequest();
    asyncGameStateRequested = true;
}

// Forgets both lists and lifts the flag, so that the next requestAsyncGameState asks for them
// afresh.
void Brisora::clearAsyncGameState() {
    asyncGameStateRequested = false;
    AsyncGameManager::getInstance().setActiveMatches(nullptr);
    AsyncGameManager::getInstance().setClientRequests(nullptr);
}

}  // namespace brisora

/*
 * Runs the game's main screen: it makes the views, keeps the opened ones in a stack whose last
 * entry is the active one, and slides between them with stage actions. While the animating flag is
 * set, a requested view waits in a queue; clearing the flag through setAnimating(false) drains the
 * queues. render() drives time, drawing and the start-up activation, while resizeViews() places
 * the top bar, then the views, then the popup. Delayed callbacks hold a weak reference to the
 * alive marker and do nothing once it has expired.
 */
#include "brisora/ui/screens/MainScreen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Theme.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/BuddyManager.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ThemeChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/net/ZindoConnectionManager.h"
#include "brisora/ui/popups/TopBarWidget.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/views/LoadingView.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/ui/views/LobbyViews.h"
#include "brisora/ui/views/PlayerSearchView.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/views/NearbyView.h"
#include "brisora/ui/views/PaneViews.h"
#include "brisora/ui/views/SettingsView.h"
#include "brisora/ui/views/StatisticsView.h"
#include "brisora/ui/views/TabbedViews.h"
#include "brisora/global/ThemeManager.h"
#include "brisora/ui/views/ZindoView.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/Input.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/InputListener.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/TextArea.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/graphics/Texture.h"
#include "doz/utils/Align.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Scaling.h"
#include "doz/utils/viewport/ScreenViewport.h"
#include "nubo/core/EdgeInsets.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::screens {

using doz::scenes::scene2d::Actor;
using doz::scenes::scene2d::InputEvent;
using doz::scenes::scene2d::actions::Actions;
using nubo::core::logger::Log;

namespace {

// layoutView() scales the views from these design sizes: 603 by 994 below the top bar, and 603 by
// 1072 for the game and loading views, which may use the whole height.
constexpr float kMainScreenSourceWidth = 603;
constexpr float kMainScreenFixedHeight = 994;
constexpr float kMainScreenStretchedHeight = 1072;

// Sees every touch and key first and never consumes them: a touch outside a text field, or
// ENTER in a one-line field, takes the keyboard focus away and hides the on-screen keyboard.
class MainScreenCaptureListener : public doz::scenes::scene2d::InputListener {
public:
    bool touchDown(InputEvent& event, float, float, int32_t, int32_t) override {
        if (dynamic_cast<doz::scenes::scene2d::ui::TextField*>(event.getTarget()) == nullptr) unfocus(event);
        return false;
    }
    bool keyDown(InputEvent& event, int32_t keycode) override {
        auto* target = event.getTarget();
        // A text area passes the first cast too, so it is ruled out by the second one: there ENTER
        // belongs to the text and the focus must stay.
        if (keycode == doz::Input::Keys::ENTER && dynamic_cast<doz::scenes::scene2d::ui::TextField*>(target) != nullptr &&
            dynamic_cast<doz::scenes::scene2d::ui::TextArea*>(target) == nullptr) {
            unfocus(event);
        }
        return false;
    }

private:
    static void unfocus(InputEvent& event) {
        // The stage and the input are checked separately, so the on-screen keyboard is hidden even
        // for an event without a stage.
        if (auto* stage = event.getStage()) stage->setKeyboardFocus(nullptr);
        if (doz::Doz::input != nullptr) doz::Doz::input->setOnscreenKeyboardVisible(false);
    }
};

void logMainScreenEvent(const std::string& name) {
    // Without a platform helper the event is dropped.
    if (auto helper = global::Zindo::getPlatformHelper()) helper->logEvent(name);
}

// The main menu of the main screen: each button leads to its view.
class MainScreenMenuView : public views::MainMenuView {
public:
    explicit MainScreenMenuView(MainScreen& screen) : screen(screen) {}
    static std::shared_ptr<MainScreenMenuView> create(MainScreen& screen) {
        auto view = std::make_shared<MainScreenMenuView>(screen);
        // Runs after the constructor, so virtual calls made during the initialization reach this
        // class's overrides.
        view->initialize();
        return view;
    }

    void onClickAddBuddies() override { global::Zindo::showPlayerSearchView(); }
    void onClickRateUs() override {
        logMainScreenEvent("click_rate_us");
        global::Zindo::startRateUsFlow();
    }
    void onClickWatchAd() override {
        // Without a platform helper the click does nothing at all: no event is logged and no video
        // is requested.
        if (global::Zindo::getPlatformHelper() == nullptr) return;
        logMainScreenEvent("click_watch_ad");
        global::Zindo::showVideoAdvertisement(enums::VideoRewardType::Default);
    }
    void onClickInstructions() override { show("click_instructions", screen.getViews().instructions); }
    void onClickTraining() override {
        Log::i("Clicked Training");
        show("click_training", screen.getViews().training);
    }
    void onClickNearby() override {
        Log::i("Clicked Nearby");
        // No event is logged here, because showNearbyView() logs "click_nearby" itself; using
        // show() as well would count the click twice.
        screen.showNearbyView();
    }
    void onClickBet() override { show("click_bet", screen.getViews().bet); }
    void onClickOnline() override { show("click_online", screen.getViews().online); }
    void onClickWithBuddies() override { show("click_with_buddies", screen.getViews().withBuddies); }
    void onClickPlayAndWait() override { show("click_play_and_wait", screen.getViews().playAndWait); }
    void onClickLeaderboards() override {
        logMainScreenEvent("click_leaderboards");
        // The requests go out on each click, before the switch, so they are sent even when the
        // view is already active or has to wait in the queue.
        net::ZindoConnectionManager::getInstance().sendGetLeaderboardDataRequests();
        screen.setActiveView(screen.getViews().leaderboards);
    }
    void onClickHistory() override { show("click_history", screen.getViews().history); }
    void onClickStatistics() override {
        logMainScreenEvent("click_statistics");
        PlatformConnectionManager::getInstance().sendGameStatisticsRequest();
        screen.setActiveView(screen.getViews().statistics);
    }

private:
    void show(const std::string& event, const MainScreen::ViewPtr& view) {
        logMainScreenEvent(event);
        screen.setActiveView(view);
    }
    MainScreen& screen;
};

// The settings of the main screen: the theme button moves to the next theme, kept in the
// settings; the send-log button uploads the log with no extra text.
class MainScreenSettingsView : public views::SettingsView {
public:
    static std::shared_ptr<MainScreenSettingsView> create() {
        auto view = std::make_shared<MainScreenSettingsView>();
        view->initialize();
        return view;
    }
    void onSelectThemeClicked() override {
        const auto& themes = global::ThemeManager::getInstance().getThemes();
        // With an empty list begin() equals end(), and the dereference of next below would be
        // invalid.
        if (themes.empty()) return;
        const auto current = std::find(themes.begin(), themes.end(), global::Zindo::getTheme());
        // The step wraps around: of the themes A, B and C, C leads to A. A current theme that
        // isn't in the list leads to A as well. The test for end() must come first, since current
        // + 1 is invalid there.
        const auto next = current == themes.end() || current + 1 == themes.end() ? themes.begin() : current + 1;
        global::Zindo::changeTheme(*next, true);
    }
    void onSendLogClicked() override { global::Zindo::sendLogReport(""); }
};

// The bet view of the main screen: a bet game it may start is started by the screen.
class MainScreenBetView : public views::BetView {
public:
    explicit MainScreenBetView(MainScreen& screen) : screen(screen) {}
    static std::shared_ptr<MainScreenBetView> create(MainScreen& screen) {
        auto view = std::make_shared<MainScreenBetView>(screen);
        view->initialize();
        return view;
    }
    void onStartGame(const std::shared_ptr<gamesettings::BetGameSettings>& settings) override { screen.startBetGame(settings); }

private:
    MainScreen& screen;
};

// The top bar of the main screen: the profile button opens the user view, the settings button
// the settings.
class MainScreenTopBar : public popups::TopBarWidget {
public:
    explicit MainScreenTopBar(MainScreen& screen) : screen(screen) {}
    void onClickUser() override { screen.showMainUserView(views::MainUserView::TabSection::PROFILE, true); }
    void onClickSettings() override {
        logMainScreenEvent("click_settings");
        screen.setActiveView(screen.getViews().settings);
    }
    void onClickConnectionQuality() override { Log::i("Show ConnQuality popup."); }

private:
    MainScreen& screen;
};

// The screen's background picture, which it leaves out of a frame whose table covers the whole
// screen with its own opaque picture: on a software renderer each picture costs a shading of
// every pixel it covers, seen or not.
class MainScreenBackground : public doz::scenes::scene2d::ui::Image {
public:
    MainScreenBackground() { initialize(nullptr, doz::utils::Scaling::stretch, doz::utils::Align::center); }
    void draw(doz::graphics::g2d::Batch& batch, float parentAlpha) override {
        // render() sets the flag anew for each frame, between moving the actors and drawing them.
        if (!covered) Image::draw(batch, parentAlpha);
    }
    bool covered = false;
};

}  // namespace

void MainScreen::createTopBar() {
    topBarWidget = std::make_shared<MainScreenTopBar>(*this);
    // A first position only: layoutTopBar() replaces it as soon as the screen's size is known.
    topBarWidget->setPosition(0, 976);
    stage->addActor(topBarWidget);
}

MainScreen::Views MainScreen::createViews() {
    Views made;
    made.mainMenu = MainScreenMenuView::create(*this);
    made.settings = MainScreenSettingsView::create();
    made.history = views::HistoryView::create();
    made.instructions = views::InstructionsView::create();
    made.statistics = views::StatisticsView::create();
    made.mainUser = views::MainUserView::create();
    made.leaderboards = views::LeaderboardsView::create();
    createGameViews(made);
    made.nearby = createNearbyView();
    made.bet = MainScreenBetView::create(*this);
    made.online = views::OnlineView::create(views::OnlineView::ViewMode::WithRandomPlayer);
    made.withBuddies = views::OnlineView::create(views::OnlineView::ViewMode::WithBuddyPlayer);
    made.playAndWait = views::PlayAndWaitView::create();
    made.playerSearch = views::PlayerSearchView::create();
    return made;
}

MainScreen::MainScreen(doz::graphics::g2d::Batch* batch) : MainScreen(batch, Views{}) {}

// An empty Views makes build() create the views itself; a caller that passes its own must at least
// fill in mainMenu.
MainScreen::MainScreen(doz::graphics::g2d::Batch* batch, Views givenViews) {
    // Registered before the views are made, so code that runs while they are built can already
    // reach this screen through Zindo.
    global::Zindo::setMainScreen(this);
    viewport = std::make_shared<doz::utils::viewport::ScreenViewport>();
    stage = batch != nullptr ? std::make_unique<doz::scenes::scene2d::Stage>(viewport, batch)
                             : std::make_unique<doz::scenes::scene2d::Stage>(viewport);
    // The key handler comes before the stage, so it gets a key first. When its keyUp() returns
    // true, the stage doesn't see that event.
    multiplexer.addProcessor(&keyHandler);
    multiplexer.addProcessor(stage.get());
    if (doz::Doz::input != nullptr) {
        doz::Doz::input->setInputProcessor(&multiplexer);
        // Catching BACK keeps the platform from acting on it, which leaves the navigation to the
        // key handler.
        doz::Doz::input->setCatchKey(doz::Input::Keys::BACK, true);
    }
    // The background joins the stage before the top bar and the views, so it is drawn beneath
    // them.
    createBackground();
    createTopBar();
    build(std::move(givenViews));
}

void MainScreen::build(Views givenViews) {
    // The given set is taken whole or not at all, and mainMenu alone decides; other members may
    // stay null, which is why loops over allViews check for it.
    views = givenViews.mainMenu != nullptr ? std::move(givenViews) : createViews();
    createPopupBackground();
    // showLoadingView() uses the loading view without a null check, so it must exist from here on.
    if (views.loading == nullptr) createLoadingView();
    // Layout, pause, resume, disposal and findView() work from this list. A new view that is
    // missing here would get none of them.
    allViews = {views.mainMenu,     views.mainUser, views.training,   views.nearby,       views.bet,
                views.online,       views.withBuddies, views.playAndWait, views.game, views.leaderboards,
                views.history,      views.statistics, views.settings, views.playerSearch, views.instructions,
                views.loading};
    for (const auto& view : allViews) {
        if (view == nullptr) continue;
        view->setVisible(view == views.mainMenu);
        // The other views wait one design width to the right, hidden, until a switch brings them
        // in.
        view->setPosition(view == views.mainMenu ? 0 : kMainScreenSourceWidth, 0);
    }
    addGlobalEventListeners();

    auto& root = *stage->getRoot();
    root.getColor().a = 0;
    root.addAction(Actions::fadeIn(0.5f));

    // Must come before setAnimating(true); with the flag set, the menu would go into the queue
    // instead of onto the stage.
    setActiveView(views.mainMenu, false);
    // Holds back view switches and the back key until activate() clears the flag.
    setAnimating(true);
    InputGuard::delayUserInputAccept(ACTIVATION_DELAY_MS);
    // render() compares its own clock with this time, while the task below counts independently.
    // Whichever is first activates the screen, and activate() ignores the other.
    activateTime = elapsedMs + ACTIVATION_DELAY_MS;
    // The start-up wait runs from the screen's making in the game's time, as the input guard's
    // block does: frames of the splash shown meanwhile count, so a menu that comes after a long
    // splash takes its first click. (This screen's own frames only start once it is shown.)
    std::weak_ptr<bool> weakAlive = alive;
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) {
        tasks->add(std::make_shared<nubo::core::common::PeriodicTask>(
            [this, weakAlive] {
                if (!weakAlive.expired() && !disposed) activate();
            },
            static_cast<float>(ACTIVATION_DELAY_MS) / 1000.0f));
    }
    resizeViews();
}

MainScreen::~MainScreen() {
    // Covers an owner that didn't call dispose(); after an earlier call this one returns at once.
    dispose();
}

void MainScreen::createBackground() {
    imgBackground = std::make_shared<MainScreenBackground>();
    imgBackground->setFillParent(true);
    imgBackground->setScaling(doz::utils::Scaling::fill);
    // Without a theme the image stays empty until setCurrentTheme() brings the first texture.
    if (auto theme = global::Zindo::getTheme()) showBackground(theme->getBackground());
    stage->addActor(imgBackground);
}

void MainScreen::showBackground(std::shared_ptr<doz::graphics::Texture> texture) {
    // A theme without a background leaves the present picture in place.
    if (texture == nullptr) return;
    // The image borrows the texture; keeping it here keeps it alive as long as it is shown.
    backgroundTexture = std::move(texture);
    imgBackground->setDrawable(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(*backgroundTexture));
}

void MainScreen::createLoadingView() {
    views.loading = views::LoadingView::create();
    views.loading->setVisible(false);
}

void MainScreen::addGlobalEventListeners() {
    captureListener = std::make_shared<MainScreenCaptureListener>();
    // Registered before the dispatcher is looked up, so the keyboard handling works even when
    // there is no dispatcher.
    stage->getRoot()->addCaptureListener(captureListener);
    auto* dispatcher = global::Zindo::getEventDispatcher();
    if (dispatcher == nullptr) return;
    std::weak_ptr<bool> weakAlive = alive;
    auto themeChangeListener = events::LambdaEventListener<events::ThemeChangeEvent>::create(
        [this, weakAlive](const events::ThemeChangeEvent& event) {
            if (!weakAlive.expired() && event.getTheme() != nullptr) setCurrentTheme(*event.getTheme());
        });
    auto buddyRequestsChangedListener = events::LambdaEventListener<events::BuddyRequestsChangedEvent>::create(
        [this, weakAlive](const events::BuddyRequestsChangedEvent&) {
            if (weakAlive.expired()) return;
            // The whole list is counted anew on each event, so a missed event can't leave the
            // number off for good.
            setBuddyNotificationCount(static_cast<int32_t>(BuddyManager::getInstance().getBuddyRequests().size()));
        });
    dispatcher->addListener(themeChangeListener);
    dispatcher->addListener(buddyRequestsChangedListener);
    // The closure keeps the very listener objects that were added, because removal needs the same
    // ones. It asks for the dispatcher again, as that may be gone by the time of the removal.
    unregisterEventListeners = [themeChangeListener, buddyRequestsChangedListener] {
        if (auto* events = global::Zindo::getEventDispatcher()) {
            events->removeListener(themeChangeListener);
            events->removeListener(buddyRequestsChangedListener);
        }
    };
}

void MainScreen::removeGlobalEventListeners() {
    // The function is empty when no dispatcher was found, and calling an empty std::function
    // throws. Resetting it afterwards releases the listeners and makes a second call harmless.
    if (unregisterEventListeners) unregisterEventListeners();
    unregisterEventListeners = nullptr;
}

// ---- notification counts and the application icon's badge

void MainScreen::setBuddyNotificationCount(int32_t count) {
    // The widgets get the number even when it is unchanged; the early return below only spares the
    // badge update.
    if (topBarWidget != nullptr) topBarWidget->setNumberOfUserNotifications(count);
    if (auto* user = dynamic_cast<views::MainUserView*>(views.mainUser.get())) user->setNumberOfFriendNotifications(count);
    if (count == buddyNotificationCount) return;
    buddyNotificationCount = count;
    notificationCountsUpdated();
}

void MainScreen::setPlayAndWaitNotificationCount(int32_t count) {
    if (auto* menu = dynamic_cast<views::MainMenuView*>(views.mainMenu.get())) menu->setPlayAndWaitNotificationCount(count);
    if (count == playAndWaitNotificationCount) return;
    playAndWaitNotificationCount = count;
    notificationCountsUpdated();
}

void MainScreen::notificationCountsUpdated() {
    // A negative count holds the badge back: counts of 2 and -1 send nothing, 2 and 3 send 5.
    if (buddyNotificationCount < 0 || playAndWaitNotificationCount < 0) return;
    if (auto helper = global::Zindo::getPlatformHelper()) {
        helper->updateBadgeCount(buddyNotificationCount + playAndWaitNotificationCount);
    }
}

// ---- frame and screen callbacks

void MainScreen::render(float delta) {
    // The fraction of a millisecond is dropped for each frame: a delta of 0.0167 s adds 16.
    elapsedMs += static_cast<int64_t>(delta * 1000.0f);
    if (doz::Doz::gl != nullptr) doz::Doz::gl->glClear(doz::graphics::GL20::GL_COLOR_BUFFER_BIT);
    stage->act(delta);
    // Must stand between act() and draw(), so that the flag matches the positions and alphas that
    // this frame draws. The cast relies on createBackground() having made a MainScreenBackground.
    static_cast<MainScreenBackground&>(*imgBackground).covered = isBackgroundCovered();
    stage->draw();
    // The wish to keep the screen on is polled once in KEEP_SCREEN_ON_POLL_FRAMES frames rather
    // than on each one.
    if (++keepScreenOnUpdateCounter >= KEEP_SCREEN_ON_POLL_FRAMES) {
        keepScreenOnUpdateCounter = 0;
        setKeepScreenOn(shouldKeepScreenOn());
    }
    // The second way to the activation, beside the task from build(); it counts only the frames of
    // this screen.
    if (!activated && activateTime > 0 && elapsedMs >= activateTime) activate();
}

bool MainScreen::isBackgroundCovered() const {
    const views::GameView* game = getGameView();
    // The active view changes as soon as a switch starts, so this test alone doesn't prove that
    // the table is in place; the corner test at the end does.
    if (game == nullptr || getActiveView() != game) return false;
    const auto& cover = game->getBackgroundImage();
    // A picture that isn't on this stage has no meaningful stage coordinates to compare.
    if (cover == nullptr || cover->getDrawable() == nullptr || cover->getStage() != stage.get()) return false;
    // The table's pictures are opaque: drawn whole, unturned and at full alpha, nothing under them shows.
    float alpha = 1;
    // The walk up to the root matters because alpha multiplies along it: an opaque picture in a
    // group at 0.5 shows at 0.5. The root's fade-in counts too.
    for (const Actor* actor = cover.get(); actor != nullptr; actor = actor->getParent()) {
        if (!actor->isVisible() || actor->getRotation() != 0) return false;
        alpha *= actor->getColor().a;
    }
    if (alpha < 1) return false;
    doz::math::Vector2 low(0, 0);
    // Two opposite corners are enough to describe the picture, since rotated ones were ruled out
    // above.
    doz::math::Vector2 high(cover->getWidth(), cover->getHeight());
    cover->localToStageCoordinates(low);
    cover->localToStageCoordinates(high);
    // During a slide the table is shifted sideways, one of these tests fails and the background is
    // still drawn.
    return low.x <= 0 && low.y <= 0 && high.x >= stage->getWidth() && high.y >= stage->getHeight();
}

void MainScreen::resize(int32_t width, int32_t height) {
    // The viewport goes first, so that the stage already has its new size when the views are laid
    // out.
    viewport->update(width, height, true);
    if (auto theme = global::Zindo::getTheme()) showBackground(theme->getBackground());
    resizeViews(width, height);
}

void MainScreen::pause() {
    for (const auto& view : allViews) {
        if (view != nullptr) view->pause();
    }
}

void MainScreen::resume() {
    for (const auto& view : allViews) {
        if (view != nullptr) view->resume();
    }
}

void MainScreen::dispose() {
    if (disposed) return;
    // Set before any work, so a nested call returns at once and the start-up task no longer
    // activates the screen.
    disposed = true;
    Log::i("Disposing");
    // The timeout and the listeners go before the views, so none of them reaches a view that is
    // already disposed.
    stopHideLoadingViewTask();
    if (captureListener != nullptr) stage->getRoot()->removeCaptureListener(captureListener.get());
    removeGlobalEventListeners();
    for (const auto& view : allViews) {
        if (view != nullptr) view->dispose();
    }
    if (topBarWidget != nullptr) topBarWidget->dispose();
    // The processor is cleared only while it is still this screen's, so one that another screen
    // has installed meanwhile stays. The main screen pointer below is treated the same way.
    if (doz::Doz::input != nullptr && doz::Doz::input->getInputProcessor() == &multiplexer) {
        doz::Doz::input->setInputProcessor(nullptr);
    }
    stage->dispose();
    if (global::Zindo::getMainScreen() == this) global::Zindo::setMainScreen(nullptr);
}

void MainScreen::setCurrentTheme(global::Theme& theme) {
    auto texture = theme.getBackground();
    if (texture == nullptr) return;
    // Without an earlier texture the image has no drawable to change yet, so showBackground()
    // makes one.
    if (backgroundTexture == nullptr) return showBackground(std::move(texture));
    // The image moves to the new texture before the old one is released by the assignment below.
    // In the reverse order it could briefly borrow a freed texture.
    Utility::setImageTexture(*imgBackground, *texture);
    backgroundTexture = std::move(texture);
}

// ---- the view stack

MainScreen::ZindoView* MainScreen::getActiveView() const {
    return viewStack.empty() ? nullptr : viewStack.back().get();
}

// Turns a borrowed pointer back into the shared one; a view that isn't in allViews gives null.
MainScreen::ViewPtr MainScreen::findView(const ZindoView* view) const {
    for (const auto& candidate : allViews) {
        if (candidate.get() == view && view != nullptr) return candidate;
    }
    return nullptr;
}

// These two views reach up to the top inset, past the top bar, and take on the shape of the free
// area instead of a fixed one.
bool MainScreen::isStretchedView(const ZindoView* view) const {
    return view != nullptr && (view == views.game.get() || view == views.loading.get());
}

void MainScreen::setActiveView(const ViewPtr& view, bool animate) {
    if (view == nullptr) {
        Log::e("SetActiveView. No view");
        return;
    }
    // Tested before the animating flag, so a second request for the view that is just sliding in
    // is dropped rather than queued.
    if (getActiveView() == view.get()) return;
    if (animating) {
        // Only the view is remembered; the animate argument of a queued request is lost.
        showViewQueue.push_back(view);
        return;
    }
    if (!viewStack.empty()) {
        // The stack is changed only after this call, because its last entry is still the view that
        // leaves.
        switchViews(viewStack.back(), view, animate);
    } else {
        // The first view has nothing to slide against, so it is put in place directly and the
        // hooks run at once.
        view->aboutToShow();
        view->setPosition(0, 0);
        view->setVisible(true);
        stage->getRoot()->addActor(view);
        view->shown();
    }
    // The main menu is the root of the navigation: reaching it forgets the path that led there.
    if (view == views.mainMenu) viewStack.clear();
    // A view stands in the stack at most once. With menu, A, B, opening A gives menu, B, A, and
    // going back from A then leads to B.
    std::erase(viewStack, view);
    viewStack.push_back(view);
    // A view that became active ends the waiting. Requests that returned early above, queued ones
    // included, leave the loading view alone.
    hideLoadingView();
}

void MainScreen::switchViews(const ViewPtr& from, const ViewPtr& to, bool animate) {
    if (animating) return;
    setAnimating(true);
    // Puts the coming view at its resting place. toX and toY must be read after this and before
    // the view is moved off the screen below.
    resizeViews();
    const float width = stage->getWidth();
    // Without animation the duration is 0, yet the switch still ends in an action during
    // stage->act(), so the animating flag stays set after this call returns.
    const float duration = animate ? SLIDE_DURATION : 0.0f;
    const float toX = to->getX();
    const float toY = to->getY();
    if (to == views.mainMenu && gamesettings::Settings::debugBannerLayout()) {
        Log::d("DBL. switchViews. X: " + doz::utils::floatToString(toX) + ". Y: " + doz::utils::floatToString(toY));
    }
    // Leaving the main menu moves to the left, any other switch to the right. At a width of 600
    // the menu goes to -600 and the new view starts at 600; on the way back the signs are swapped.
    const float fromTarget = from == views.mainMenu ? -width : width;
    to->setPosition(-fromTarget, toY);
    // A switch that involves the game leaves the bar as it is until the end step decides.
    if (from != views.game && to != views.game) setTopBarVisible(true);

    from->aboutToHide();
    to->aboutToShow();
    to->setVisible(true);
    stage->getRoot()->addActor(to);

    std::weak_ptr<bool> weakAlive = alive;
    ZindoView* fromView = from.get();
    ZindoView* toView = to.get();
    // The end step must check the alive marker before it touches this or the views, since their
    // raw pointers keep nothing alive.
    auto* endStep = Actions::run([this, weakAlive, fromView, toView] {
        if (weakAlive.expired()) return;
        fromView->remove();
        fromView->hidden();
        toView->shown();
        fromView->setVisible(false);
        toView->setVisible(true);
        setTopBarVisible(toView != views.game.get());
        // Clearing the flag drains the queues, so it comes after the hooks and the visibility
        // changes: a waiting view must find this switch completed.
        setAnimating(false);
        // Lays the views out once more at their final places, for example after a resize during
        // the slide.
        resizeViews();
    });
    auto* slide = Actions::parallel(Actions::targeting(from.get(), Actions::moveTo(fromTarget, from->getY(), duration)),
                                    Actions::targeting(to.get(), Actions::moveTo(toX, toY, duration)));
    // The actions hang on the root with the views as targets, so taking the leaving view off the
    // stage doesn't cut the sequence short. The end step waits for both moves.
    stage->getRoot()->addAction(Actions::sequence(slide, endStep));
}

void MainScreen::popActiveView() {
    // switchViews() would refuse during an animation, but by then the stack would already have
    // lost its last entry; hence the test up here.
    if (animating) return;
    if (viewStack.empty()) {
        Log::e("Empty view stack!");
        return;
    }
    if (viewStack.size() == 1) {
        // An unexpected last view is only logged; going back from it ends the application all the
        // same.
        if (viewStack.front() != views.mainMenu) Log::e("Invalid first view!");
        global::Zindo::stopApplication();
        return;
    }
    if (auto* game = getGameView(); game != nullptr && viewStack.back().get() == game) {
        // The game view handles the request itself, and the stack stays as it is until another
        // view is activated.
        game->closeRequested();
        return;
    }
    // A copy, not a reference: pop_back() destroys the entry, and the switch still needs the view.
    auto removed = viewStack.back();
    viewStack.pop_back();
    switchViews(removed, viewStack.back(), true);
}

void MainScreen::navigateBack() {
    // Going back works from the top down: an open popup is hidden first, then the active view may
    // use the key itself, and only then is the view left.
    if (hasCurrentPopup()) {
        hideCurrentPopup();
        return;
    }
    auto* active = getActiveView();
    if (active != nullptr && !active->handleBackKey()) popActiveView();
}

void MainScreen::handleTabKeyPress() {
    // With no focused actor the cast gives null as well, and the key does nothing.
    auto* field = dynamic_cast<doz::scenes::scene2d::ui::TextField*>(stage->getKeyboardFocus());
    if (field != nullptr && InputGuard::canAcceptUserInput()) field->next(false);
}

bool MainScreen::KeyHandler::keyUp(int32_t keycode) {
    const char* name = doz::Input::Keys::toString(keycode);
    // toString() may give null for an unknown key, and a std::string must not be built from null.
    Log::d("KeyUp: " + std::string(name != nullptr ? name : "") + " (" + std::to_string(keycode) + ")");
    if (keycode != doz::Input::Keys::BACK && keycode != doz::Input::Keys::ESCAPE) return false;
    // During a slide or before the activation the key isn't consumed and goes on to the stage, but
    // it doesn't navigate.
    if (screen.animating) return false;
    screen.navigateBack();
    return true;
}

// Reached from the start-up task and from render(); the first call wins. It releases the hold that
// build() placed, so views requested during the start-up leave the queue now.
void MainScreen::activate() {
    if (activated) return;
    activated = true;
    setAnimating(false);
    if (auto* menu = dynamic_cast<views::MainMenuView*>(views.mainMenu.get())) menu->setActive(true);
}

void MainScreen::showMainUserView(views::MainUserView::TabSection section, bool animate) {
    // The tab is chosen before the view is activated, and it changes even when the view is already
    // active and setActiveView() returns early.
    if (auto* user = dynamic_cast<views::MainUserView*>(views.mainUser.get())) user->setActiveTabSection(section);
    setActiveView(views.mainUser, animate);
}

void MainScreen::setConnectionQuality(nubo::core::plugin::ConnectionQuality quality) {
    if (topBarWidget != nullptr) topBarWidget->setConnectionQuality(quality);
}

void MainScreen::showPlayerSearchView() {
    logMainScreenEvent("show_player_search");
    setActiveView(views.playerSearch);
}

void MainScreen::showPlayAndWaitView(bool animate) {
    if (auto* view = dynamic_cast<views::PlayAndWaitView*>(views.playAndWait.get())) view->setInitialView();
    setActiveView(views.playAndWait, animate);
}

const PlayAndWaitGameData* MainScreen::getNextWaitingPlayAndWaitGameData(const std::string& gameSessionId) const {
    auto* view = dynamic_cast<views::PlayAndWaitView*>(views.playAndWait.get());
    // Null also when the play-and-wait view is absent or of another class, as it may be when the
    // views were given to the constructor.
    return view != nullptr ? view->getNextWaitingPlayAndWaitGameData(gameSessionId) : nullptr;
}

void MainScreen::showNearbyView() {
    logMainScreenEvent("click_nearby");
    // Only the first call, while Nearby isn't ready, takes the detour below; later calls open the
    // view directly, whether or not it has become ready.
    if (bluetoothInitializationTriggered || global::Zindo::isNearbyReady()) {
        setActiveView(views.nearby);
        return;
    }
    bluetoothInitializationTriggered = true;
    std::weak_ptr<bool> weakAlive = alive;
    // Opening the view waits 0.3 s, during which the initialization can begin.
    auto task = std::make_shared<nubo::core::common::PeriodicTask>(
        [this, weakAlive] {
            if (!weakAlive.expired()) setActiveView(views.nearby);
        },
        0.3f);
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->add(task);
    if (auto helper = global::Zindo::getPlatformHelper()) helper->initializeBluetooth();
}

void MainScreen::setAnimating(bool value) {
    // An unchanged value is only logged. The rest still runs, so a repeated false drains the
    // queues again.
    if (value == animating) Log::e("SetAnimating. Invalid state: " + std::string(value ? "true" : "false"));
    animating = value;
    if (value) {
        // User input is held off for 500 ms from the start of an animation, independent of when
        // the flag is cleared.
        InputGuard::delayUserInputAccept(500);
        updatePopupBackgroundZOrder();
        return;
    }
    drainQueues();
}

// ---- layout

void MainScreen::resizeViews() {
    // Without graphics the size is unknown, and everything keeps its present bounds.
    if (doz::Doz::graphics == nullptr) return;
    resizeViews(doz::Doz::graphics->getWidth(), doz::Doz::graphics->getHeight());
}

void MainScreen::resizeViews(int32_t width, int32_t height) {
    const auto insets = global::Zindo::getEdgeInsets();
    const float usable = static_cast<float>(width - insets.getLeft() - insets.getRight());
    // Without a top bar the views may reach up to the top inset; otherwise the bar's lower edge
    // limits them, so the bar is laid out before the views.
    float topBarY = static_cast<float>(height - insets.getTop());
    if (topBarWidget != nullptr) topBarY = layoutTopBar(width, height, usable);
    for (const auto& view : allViews) {
        if (view != nullptr) layoutView(*view, width, height, topBarY);
    }
    layoutCurrentPopup();
}

void MainScreen::layoutView(ZindoView& view, int32_t width, int32_t height, float topBarY) {
    const auto insets = global::Zindo::getEdgeInsets();
    const float usable = static_cast<float>(width - insets.getLeft() - insets.getRight());
    // The view learns about the banner before its banner top is read below.
    view.setBottomBannerEnabled(showAds);
    const bool stretched = isStretchedView(&view);
    const float previousScaleX = view.getScaleX();
    const float previousScaleY = view.getScaleY();
    const float rawBannerTop = view.getBottomBannerTop();
    // The view gives the banner's top in its own units, and the scale from the previous pass turns
    // it into stage units: 100 at a scale of 1.5 is 150.
    const float bannerTop = previousScaleY * rawBannerTop;
    const float sourceHeight = stretched ? kMainScreenStretchedHeight : kMainScreenFixedHeight;
    const float top = stretched ? static_cast<float>(height - insets.getTop()) : topBarY;
    const float available = top - bannerTop;
    // The tighter direction wins. A fixed view with 1206 by 1491 available gets min(2, 1.5) = 1.5.
    const float scale = std::min(usable / kMainScreenSourceWidth, available / sourceHeight);
    // Insets, top bar and banner may leave no room. The view then keeps its old bounds, and the
    // divisions below never see a scale of 0.
    if (scale <= 0) return;
    // A stretched view divides the free area by the scale and so fills it: 1206 by 1608 at 1.5
    // gives 804 by 1072. A fixed view keeps 603 by 994 and is centred.
    const float viewWidth = stretched ? usable / scale : kMainScreenSourceWidth;
    const float viewHeight = stretched ? available / scale : kMainScreenFixedHeight;
    const float x = static_cast<float>(insets.getLeft()) + usable / 2 - viewWidth * scale / 2;
    const float y = bannerTop + available / 2 - viewHeight * scale / 2;
    if (&view == views.mainMenu.get() && gamesettings::Settings::debugBannerLayout()) {
        using doz::utils::floatToString;
        const float topBarScaleY = topBarWidget != nullptr ? topBarWidget->getScaleY() : 1.0f;
        Log::d("DBL. resizeViews. ScreenW: " + std::to_string(width) + ". ScreenH: " + std::to_string(height) +
               ". IL: " + std::to_string(insets.getLeft()) + ". IR: " + std::to_string(insets.getRight()) +
               ". IT: " + std::to_string(insets.getTop()) + ". IB: " + std::to_string(insets.getBottom()) +
               ". TopBarY: " + floatToString(topBarY) + ". TopBarSY: " + floatToString(topBarScaleY) +
               ". ShowAds: " + (showAds ? "true" : "false") + ". TopBar: " + (stretched ? "false" : "true") +
               ". ViewSX: " + floatToString(previousScaleX) + ". ViewSY: " + floatToString(previousScaleY) +
               ". RawBT: " + floatToString(rawBannerTop) + ". FinBT: " + floatToString(bannerTop) +
               ". SrcW: " + floatToString(kMainScreenSourceWidth) + ". SrcH: " + floatToString(sourceHeight) +
               ". DstW: " + floatToString(usable) + ". DstH: " + floatToString(available) + ". ViewX: " + floatToString(x) +
               ". ViewY: " + floatToString(y) + ". ViewW: " + floatToString(viewWidth) + ". ViewH: " + floatToString(viewHeight) +
               ". ViewS: " + floatToString(scale) + ". Class: " + view.getViewName());
    }
    // This scale is also the one that the next pass uses to convert the banner's top.
    view.setScale(scale);
    view.setSize(viewWidth, viewHeight);
    view.setPosition(x, y);
    view.layout();
}

void MainScreen::setShowAds(bool show) {
    showAds = show;
    // The banner setting changes the room for the views, so they are laid out again at once.
    resizeViews();
}

float MainScreen::layoutTopBar(int32_t, int32_t height, float usableWidth) {
    const auto insets = global::Zindo::getEdgeInsets();
    auto& topBar = *topBarWidget;
    const bool portrait = global::Zindo::getOrientation() == doz::Input::Orientation::Portrait;
    // Outside portrait the bar takes half the usable width, centred: of 1000 it gets 500 and
    // starts 250 after the left inset.
    const float width = portrait ? usableWidth : usableWidth * 0.5f;
    const float barHeight = Utility::scaledHeight(topBar, width);
    topBar.setSize(width, barHeight);
    // The bar stands 4 below the top inset. With a height of 800, an inset of 20 and a bar 76
    // high, y is 700, which is also the returned limit for the views.
    topBar.setPosition(static_cast<float>(insets.getLeft()) + usableWidth / 2 - width / 2,
                       static_cast<float>(height - insets.getTop()) - barHeight - 4);
    topBar.layout();
    return topBar.getY();
}

void MainScreen::setTopBarVisible(bool visible) {
    if (topBarWidget != nullptr) topBarWidget->setVisible(visible);
}

// ---- keep the screen on

void MainScreen::setKeepScreenOn(bool on) {
    // The poll in render() calls this again and again; only a change reaches the platform.
    if (on == keepScreenOn) return;
    if (auto helper = global::Zindo::getPlatformHelper()) helper->setKeepScreenOn(on);
    keepScreenOn = on;
}

// ---- the loading view

bool MainScreen::isLoadingViewVisible() const { return views.loading != nullptr && views.loading->isVisible(); }

void MainScreen::showLoadingView() {
    auto& loading = views.loading;
    // When the loading view is already up, its hooks don't run again and only the timeout starts
    // anew. It never enters the view stack, so the active view stays the same beneath it.
    if (!loading->isVisible() || loading->getParent() == nullptr) {
        loading->aboutToShow();
        stage->getRoot()->addActor(loading);
        loading->setVisible(true);
        loading->shown();
    }
    resetHideLoadingViewTask();
}

void MainScreen::hideLoadingView() {
    auto& loading = views.loading;
    // The hooks run only for a loading view that is on the stage, so repeated calls are harmless.
    if (loading != nullptr && loading->getParent() != nullptr) {
        loading->aboutToHide();
        loading->remove();
        loading->setVisible(false);
        loading->hidden();
        // Called after the view has left the stage, so a popup that appears now isn't covered by
        // it.
        resumeDelayedPopups();
    }
    stopHideLoadingViewTask();
}

void MainScreen::resetHideLoadingViewTask() {
    // The old task is removed first, so one timeout at most is pending and it runs in full from
    // the latest showLoadingView().
    stopHideLoadingViewTask();
    startHideLoadingViewTask();
}

void MainScreen::startHideLoadingViewTask() {
    std::weak_ptr<bool> weakAlive = alive;
    hideLoadingViewTask = std::make_shared<nubo::core::common::PeriodicTask>(
        [this, weakAlive] {
            // When the timeout fires, hideLoadingView() ends by removing this very task, so it
            // doesn't run again.
            if (!weakAlive.expired()) hideLoadingView();
        },
        LOADING_VIEW_TIMEOUT);
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->add(hideLoadingViewTask);
}

void MainScreen::stopHideLoadingViewTask() {
    if (hideLoadingViewTask == nullptr) return;
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(hideLoadingViewTask);
    // Clearing the member makes a further stop return at once, and the next start makes a new
    // task.
    hideLoadingViewTask = nullptr;
}

}  // namespace brisora::ui::screens

/*
 * Builds the main menu as a scene2d view and keeps its buttons, counters and picture in step with
 * the game's state. initialize() creates the widgets first, then registers event and click
 * listeners, because both hang on objects that must already exist. Events change texts, counts and
 * enabled states through small update methods, and those that alter sizes call invalidate(), so
 * the next layout() does the placing. layout() also swaps the five main buttons for another set
 * when the orientation changes. aboutToShow(), shown() and aboutToHide() bracket a visit: they run
 * the periodic status request and control the parts that appear only while the view is fully
 * shown.
 */
#include "brisora/ui/views/MainMenuView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "brisora/BuddyManager.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/User.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ReadyOnlineStateChangeEvent.h"
#include "brisora/events/ThemeChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/ThemeManager.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/TopBarWidget.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/widgets/common/NumberNotificationWidget.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/ChangeListener.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::views {

using doz::scenes::scene2d::Touchable;
using nubo::core::logger::Log;

namespace {

// Each label gets a style of its own, so changing one label's colour or font leaves the others
// alone. Touch is disabled because these labels lie on top of buttons, and a tap on the text has
// to reach the button beneath.
std::shared_ptr<doz::scenes::scene2d::ui::Label> mainMenuLabel(const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font,
                                                               doz::graphics::Color colour, float fontScale) {
    auto style = std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>();
    style->font = font;
    style->fontColor = colour;
    auto label = doz::scenes::scene2d::ui::Label::create(std::string_view(""), style);
    label->setAlignment(doz::utils::Align::center);
    label->setFontScale(fontScale);
    label->setTouchable(Touchable::disabled);
    return label;
}

}  // namespace

// Repeats the unregistering done by dispose(), for a view destroyed without it. After a dispose()
// the list is already empty and nothing happens.
MainMenuView::~MainMenuView() { removeGlobalEventListeners(); }

// initialize() cannot run from the constructor: the listeners it registers take weak_from_this(),
// which yields an empty pointer until a shared_ptr owns the view.
std::shared_ptr<MainMenuView> MainMenuView::create() {
    auto view = std::make_shared<MainMenuView>();
    view->initialize();
    return view;
}

// The order matters. The four side groups come before attachClickListeners() and
// updateWatchAdTile(), which use their widgets without null checks, and the forced
// createMainButtons() makes the overlay labels that the counters write to.
void MainMenuView::initialize() {
    createLogo();
    createWatchAdTile();
    createBottomBar();
    createLeftButtons();
    createRightButtons();
    createMainButtons(global::Zindo::getOrientation(), true);
    // No delay is asked for here because initialize() ends by holding input off itself.
    setOnlineButtonsState(false);
    addGlobalEventListeners();
    attachClickListeners();
    retranslateUI();
    updateOnlinePlayerCount();
    updateBuddiesCount();
    updateWatchAdTile();
    InputGuard::delayUserInputAccept(400);
}

void MainMenuView::createLogo() {
    // The texture is remembered so that updateSkinnedWidgets() can tell whether the theme's logo
    // has changed. With no logo yet the image starts empty and is filled by a later update.
    logoTexture = global::ThemeManager::getInstance().getLogo();
    imgGameLogo = logoTexture != nullptr ? Image::create(*logoTexture) : Image::create();
    imgGameLogo->setTouchable(Touchable::disabled);
    addActor(imgGameLogo);
}

void MainMenuView::createWatchAdTile() {
    btnWatchAd = Utility::createImageButton(global::Assets::texButtonTriangleRight);
    imgWatchAd = Image::create(global::Assets::texIconVideo);
    imgWatchAd->setTouchable(Touchable::disabled);
    imgWatchAd->setRotation(25);
    lblWatchAdTitle = mainMenuLabel(global::Assets::font24, doz::graphics::Color::WHITE, 0.83f);
    lblWatchAdCoins = mainMenuLabel(global::Assets::font32, doz::graphics::Color::WHITE, 0.85f);
    // Children are drawn in the order they are added, so the button goes first and the icon and
    // both labels lie over it.
    addActor(btnWatchAd);
    addActor(imgWatchAd);
    addActor(lblWatchAdTitle);
    addActor(lblWatchAdCoins);
}

void MainMenuView::createBottomBar() {
    btnStatistics = Utility::createImageButton(global::Assets::texStatistics);
    btnLeaderboards = Utility::createImageButton(global::Assets::texLeaderboards);
    btnHistory = Utility::createImageButton(global::Assets::texHistory);
    addActor(btnStatistics);
    addActor(btnLeaderboards);
    addActor(btnHistory);
}

void MainMenuView::createLeftButtons() {
    btnAddBuddies = Utility::createImageButton(global::Assets::texAddBuddies);
    btnNearbySmall = Utility::createImageButton(global::Assets::texNearbySmall);
    addActor(btnAddBuddies);
    addActor(btnNearbySmall);
}

void MainMenuView::createRightButtons() {
    btnRateUs = Utility::createImageButton(global::Assets::texRateUs);
    // Visibility is decided again in shown(), and layoutWithTopBar() moves the instructions button
    // into this place when it is hidden.
    btnRateUs->setVisible(isRateUsAvailable());
    btnInstructions = Utility::createImageButton(global::Assets::texInstructions);
    addActor(btnRateUs);
    addActor(btnInstructions);
}

// Gives the main buttons in display order, which is also the order in which layoutMainButtons()
// fills the grid. Null ones are left out, so on the first build, before any exist, the list is
// empty.
std::vector<std::shared_ptr<MainMenuView::TextButton>> MainMenuView::mainButtons() const {
    std::vector<std::shared_ptr<TextButton>> buttons;
    for (const auto& button : {btnTraining, btnBet, btnOnline, btnWithBuddies, btnPlayAndWait}) {
        if (button != nullptr) buttons.push_back(button);
    }
    return buttons;
}

// Builds the main buttons for one orientation. initialize() forces the first build; layout() calls
// it on each pass without force, and it returns at once unless the orientation has changed. New
// buttons start with no text, listeners or online state, so a rebuild has to restore all three.
void MainMenuView::createMainButtons(doz::Input::Orientation orientation, bool force) {
    if (!force && mainButtonsOrientation == orientation) return;
    mainButtonsOrientation = orientation;
    // This must run before the members are reassigned below, since mainButtons() reads them and
    // would otherwise return the new buttons and leave the old ones on screen.
    for (const auto& button : mainButtons()) removeActor(button.get());
    const bool portrait = orientation == doz::Input::Orientation::Portrait;
    using global::Assets;
    if (portrait) {
        btnTraining = Utility::createBigButton("", *Assets::texMainButtonOffline);
        btnBet = Utility::createBigButton("", *Assets::texMainButtonOnline);
        btnOnline = Utility::createBigButton("", *Assets::texMainButtonOnlineCount);
        btnWithBuddies = Utility::createBigButton("", *Assets::texMainButtonOnline);
        btnPlayAndWait = Utility::createBigButton("", *Assets::texMainButtonOnline);
    } else {
        btnTraining = Utility::createBigButton("", Assets::texRedButton);
        btnBet = Utility::createBigButton("", Assets::texRedButtonWiFi);
        btnOnline = Utility::createBigButton("", Assets::texRedButtonOnlinePlayers);
        btnWithBuddies = Utility::createBigButton("", Assets::texRedButtonWiFi);
        btnPlayAndWait = Utility::createBigButton("", Assets::texRedButtonWiFi);
    }
    for (const auto& button : mainButtons()) addActor(button);
    const auto countColour = Utility::createColor(193, 1, 1);
    // The badge, the counters and the buddy bar are made once and survive rebuilds, so their
    // values carry over.
    if (force) {
        nnwPlayAndWait = std::make_shared<widgets::common::NumberNotificationWidget>(
            widgets::common::NumberNotificationWidget::Type::CIRCLE);
        lblOnlinePlayers = mainMenuLabel(Assets::font24, countColour, 1.0f);
        imgWithBuddiesAvailableBuddies = Image::create(Assets::texAvailablePlayersBar);
        imgWithBuddiesAvailableBuddies->setTouchable(Touchable::disabled);
        imgWithBuddiesBuddy = Image::create(Assets::texBuddyIconRed);
        imgWithBuddiesBuddy->setTouchable(Touchable::disabled);
        lblWithBuddiesOnlinePlayers = mainMenuLabel(Assets::font18, countColour, 1.0f);
    } else {
        // Taking the overlays out and adding them again puts them after the new buttons in drawing
        // order. Left in place, they would be covered by those buttons.
        for (const auto& overlay : {std::static_pointer_cast<Actor>(nnwPlayAndWait),
                                    std::static_pointer_cast<Actor>(lblOnlinePlayers),
                                    std::static_pointer_cast<Actor>(imgWithBuddiesAvailableBuddies),
                                    std::static_pointer_cast<Actor>(imgWithBuddiesBuddy),
                                    std::static_pointer_cast<Actor>(lblWithBuddiesOnlinePlayers)}) {
            removeActor(overlay.get());
        }
    }
    addActor(nnwPlayAndWait);
    addActor(lblOnlinePlayers);
    addActor(imgWithBuddiesAvailableBuddies);
    addActor(imgWithBuddiesBuddy);
    addActor(lblWithBuddiesOnlinePlayers);
    retranslateUI();
    // On the forced build initialize() attaches the listeners later. Attaching them here as well
    // would give each main button two, and one tap would run its hook twice.
    if (!force) attachClickListeners();
    for (const auto& button : {btnBet, btnOnline, btnWithBuddies, btnPlayAndWait}) button->setDisabled(!onlineEnabled);
}

// ---- clicks

bool MainMenuView::canClick(doz::scenes::scene2d::ui::Button* button) {
    if (!active || !InputGuard::canAcceptUserInput(button)) return false;
    // The sound comes after the checks, so a refused tap stays silent.
    global::Zindo::playSoundButtonClicked();
    return true;
}

// Connects a button to a member function of the view, with canClick() as the gate before it. The
// hook is a member pointer, so one listener body serves every button.
void MainMenuView::onClick(const std::shared_ptr<doz::scenes::scene2d::ui::Button>& button,
                           void (MainMenuView::*hook)()) {
    // Both captures are weak because the view owns the button and the button owns the listener. A
    // strong pointer to either would close a ring that is never freed.
    std::weak_ptr<Actor> weakView = weak_from_this();
    std::weak_ptr<Actor> weakButton = button;
    button->addListener(std::make_shared<doz::scenes::scene2d::utils::LambdaChangeListener>(
        [weakView, weakButton, hook](doz::scenes::scene2d::utils::ChangeListener::ChangeEvent&,
                                     doz::scenes::scene2d::Actor*) {
            auto view = std::static_pointer_cast<MainMenuView>(weakView.lock());
            auto clicked = std::static_pointer_cast<doz::scenes::scene2d::ui::Button>(weakButton.lock());
            if (view == nullptr || clicked == nullptr) return;
            if (view->canClick(clicked.get())) ((*view).*hook)();
        }));
}

namespace mainmenuview_detail {

// On an entry that stays off because the deployment names no game server: a tap says why. A
// disabled button takes no change listener's click, so this one listens to the taps themselves.
class NeedsGameServerListener : public doz::scenes::scene2d::utils::ClickListener {
public:
    // The button is a plain pointer, which holds because the listener is owned by that same button
    // and does not outlive it.
    NeedsGameServerListener(std::weak_ptr<doz::scenes::scene2d::Actor> view, const doz::scenes::scene2d::ui::Button* button)
        : view(std::move(view)), button(button) {}

    void clicked(doz::scenes::scene2d::InputEvent&, float, float) override {
        auto menu = std::static_pointer_cast<MainMenuView>(view.lock());
        // An enabled button is left to its ordinary click listener, so the two never both answer
        // one tap. A button that is disabled while a game server is configured is merely offline
        // for now, and gets no message.
        if (menu == nullptr || !button->isDisabled() || gamesettings::Settings::hasGameServer()) return;
        if (!menu->isActive() || !InputGuard::canAcceptUserInput()) return;
        global::Zindo::playSoundButtonClicked();
        global::Zindo::showMessagePopup(global::Zindo::getText("ONLINE_NEEDS_GAME_SERVER"));
    }

private:
    // Weak, since the view owns the button that owns this listener.
    std::weak_ptr<doz::scenes::scene2d::Actor> view;
    const doz::scenes::scene2d::ui::Button* button;  // the listener lives on it
};

}  // namespace mainmenuview_detail

// Can sit beside the listener from onClick() on the same button: this one acts only while the
// button is disabled.
void MainMenuView::explainWithoutGameServer(const std::shared_ptr<doz::scenes::scene2d::ui::Button>& button) {
    button->addListener(std::make_shared<mainmenuview_detail::NeedsGameServerListener>(weak_from_this(), button.get()));
}

void MainMenuView::attachClickListeners() {
    // Rebuilt main buttons get new listeners; the other buttons live as long as the view.
    if (!sideListenersAttached) {
        // Set on the first pass and never cleared, so a rebuild of the main buttons does not add a
        // second listener to the side buttons and run their hooks twice per tap.
        sideListenersAttached = true;
        for (const auto& button : {btnRateUs, btnAddBuddies, btnLeaderboards}) explainWithoutGameServer(button);
        onClick(btnAddBuddies, &MainMenuView::onClickAddBuddies);
        onClick(btnNearbySmall, &MainMenuView::onClickNearby);
        onClick(btnRateUs, &MainMenuView::onClickRateUs);
        onClick(btnInstructions, &MainMenuView::onClickInstructions);
        onClick(btnStatistics, &MainMenuView::onClickStatistics);
        onClick(btnLeaderboards, &MainMenuView::onClickLeaderboards);
        onClick(btnHistory, &MainMenuView::onClickHistory);
        onClick(btnWatchAd, &MainMenuView::onClickWatchAd);
    }
    // These five run on every call, because each call follows the creation of a fresh set of main
    // buttons.
    onClick(btnTraining, &MainMenuView::onClickTraining);
    onClick(btnBet, &MainMenuView::onClickBet);
    onClick(btnOnline, &MainMenuView::onClickOnline);
    onClick(btnWithBuddies, &MainMenuView::onClickWithBuddies);
    onClick(btnPlayAndWait, &MainMenuView::onClickPlayAndWait);
    for (const auto& button : {btnBet, btnOnline, btnWithBuddies, btnPlayAndWait}) explainWithoutGameServer(button);
}

// ---- events

void MainMenuView::addGlobalEventListeners() {
    // Without a dispatcher the view registers nothing, and since initialize() is the sole caller
    // it does not try again later.
    auto* dispatcher = global::Zindo::getEventDispatcher();
    if (dispatcher == nullptr) return;
    std::weak_ptr<Actor> weakView = weak_from_this();
    // Turns a member function without parameters into a handler that ignores its event. The view
    // is held weakly, so an event that arrives after its end does nothing.
    auto with = [weakView](auto member) {
        return [weakView, member](const auto&) {
            if (auto view = std::static_pointer_cast<MainMenuView>(weakView.lock())) ((*view).*member)();
        };
    };
    // Registers a listener and at the same time stores the step that undoes it, so registering
    // through this helper is enough for removeGlobalEventListeners() to find it.
    auto listen = [&](auto listener) {
        dispatcher->addListener(listener);
        eventListeners.push_back(listener);
        eventUnregistrations.emplace_back([listener] {
            // The dispatcher is looked up again at removal instead of being captured, since it may
            // be gone by then.
            if (auto* events = global::Zindo::getEventDispatcher()) events->removeListener(listener);
        });
    };
    // The user's rank selects the reward amount, so a change in user data can alter the tile's
    // text or hide it.
    listen(events::LambdaEventListener<events::UserDataChangeEvent>::create(with(&MainMenuView::updateWatchAdTile)));
    listen(events::LambdaEventListener<events::ThemeChangeEvent>::create(with(&MainMenuView::updateSkinnedWidgets)));
    listen(events::LambdaEventListener<events::LanguageChangeEvent>::create([weakView](const auto&) {
        if (auto view = std::static_pointer_cast<MainMenuView>(weakView.lock())) {
            view->updateOnlinePlayerCount();
            view->retranslateUI();
        }
    }));
    // The buttons follow the state carried by the event, while the counter asks Zindo for the
    // state itself.
    listen(events::LambdaEventListener<events::ReadyOnlineStateChangeEvent>::create(
        [weakView](const events::ReadyOnlineStateChangeEvent& event) {
            if (auto view = std::static_pointer_cast<MainMenuView>(weakView.lock())) {
                view->updateOnlineButtons(event.isOnlineStateReady());
                view->updateOnlinePlayerCount();
            }
        }));
    // Nothing is updated directly here; the view just asks for a new layout pass.
    listen(events::LambdaEventListener<events::NearbySupportedChangedEvent>::create([weakView](const auto&) {
        if (auto view = std::static_pointer_cast<MainMenuView>(weakView.lock())) view->invalidate();
    }));
    listen(events::LambdaEventListener<events::OnlinePlayerCountChangeEvent>::create(
        with(&MainMenuView::updateOnlinePlayerCount)));
    listen(events::LambdaEventListener<events::BuddyListChangedEvent>::create(with(&MainMenuView::updateBuddiesCount)));
    listen(events::LambdaEventListener<events::AdMobRewardedVideoPlayableChangedEvent>::create(
        with(&MainMenuView::updateWatchAdTile)));
    listen(events::LambdaEventListener<events::VideoRewardsPerLevelChangedEvent>::create(
        with(&MainMenuView::updateWatchAdTile)));
}

void MainMenuView::removeGlobalEventListeners() {
    // Clearing the lists afterwards makes a second call harmless, which dispose() followed by the
    // destructor relies on.
    for (const auto& unregister : eventUnregistrations) unregister();
    eventUnregistrations.clear();
    eventListeners.clear();
}

void MainMenuView::dispose() {
    removeGlobalEventListeners();
    // A view disposed while still showing has not gone through aboutToHide(), so its periodic task
    // is taken out here too.
    if (updateOnlineStatusTask != nullptr) {
        if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(updateOnlineStatusTask);
        updateOnlineStatusTask = nullptr;
    }
}

// The badge exists from the forced build in initialize(), so this must not be called on a view
// that has not been initialized.
void MainMenuView::setPlayAndWaitNotificationCount(int32_t count) { nnwPlayAndWait->setValue(count); }

// ---- texts, counters and states

void MainMenuView::retranslateUI() {
    if (btnTraining != nullptr) btnTraining->setText(global::Zindo::getText("TRAINING"));
    if (btnBet != nullptr) btnBet->setText(global::Zindo::getText("BET_MODE_TITLE"));
    if (btnOnline != nullptr) btnOnline->setText(global::Zindo::getText("ONLINE"));
    if (btnWithBuddies != nullptr) btnWithBuddies->setText(global::Zindo::getText("WITH_BUDDY"));
    if (btnPlayAndWait != nullptr) btnPlayAndWait->setText(global::Zindo::getText("PLAY_AND_WAIT"));
    if (lblWatchAdTitle != nullptr) lblWatchAdTitle->setText(global::Zindo::getText("FREE_CHIPS"));
    // A new text can be wider than the old one, and fitMainButtonLabels() measures the labels only
    // during layout.
    invalidate();
}

// A repeated report of the same state stops here, so it does not hold the player's input off
// again.
void MainMenuView::updateOnlineButtons(bool ready) {
    if (ready == onlineEnabled) return;
    onlineEnabled = ready;
    setOnlineButtonsState(true);
}

void MainMenuView::setOnlineButtonsState(bool delayInput) {
    // When an event enables the buttons, input is held off briefly. Going offline needs no pause,
    // since the buttons become disabled anyway.
    if (onlineEnabled && delayInput) InputGuard::delayUserInputAccept(400);
    for (const auto& button : {btnBet, btnOnline, btnWithBuddies, btnPlayAndWait}) {
        if (button != nullptr) button->setDisabled(!onlineEnabled);
    }
    // These side buttons follow the same state. The training, nearby, instructions, statistics and
    // history buttons are not in either list and stay enabled offline.
    for (const auto& button : {btnRateUs, btnWatchAd, btnAddBuddies, btnLeaderboards}) {
        if (button != nullptr) button->setDisabled(!onlineEnabled);
    }
    // The buddy bar disappears offline, whereas the online player count stays visible and shows
    // two dashes.
    for (const auto& overlay : {std::static_pointer_cast<Actor>(imgWithBuddiesAvailableBuddies),
                                std::static_pointer_cast<Actor>(imgWithBuddiesBuddy),
                                std::static_pointer_cast<Actor>(lblWithBuddiesOnlinePlayers)}) {
        if (overlay != nullptr) overlay->setVisible(onlineEnabled);
    }
}

void MainMenuView::updateOnlinePlayerCount() {
    if (lblOnlinePlayers == nullptr) return;
    lblOnlinePlayers->setText(global::Zindo::getReadyOnlineState()
                                  ? global::Zindo::getFormattedNumber(global::Zindo::getOnlinePlayerCount())
                                  : std::string("--"));
}

void MainMenuView::updateBuddiesCount() {
    if (lblWithBuddiesOnlinePlayers == nullptr) return;
    lblWithBuddiesOnlinePlayers->setText(
        global::Zindo::getReadyOnlineState()
            ? global::Zindo::getFormattedNumber(BuddyManager::getInstance().getOnlineBuddyCount())
            : std::string("--"));
}

// The rank is used directly as an index, so entry 0 is never paid out. With the list 0, 100, 200,
// rank 2 gives 200, while ranks 0 and 3 give 0. An empty list gives 0 for every rank.
int32_t MainMenuView::getFreeChipsAmount(const std::vector<int32_t>& videoRewardsPerLevel, int32_t rank) {
    if (rank < 1 || rank >= static_cast<int32_t>(videoRewardsPerLevel.size())) return 0;
    return videoRewardsPerLevel[static_cast<size_t>(rank)];
}

void MainMenuView::updateWatchAdTile() {
    const auto user = global::Zindo::getUser();
    // No user counts as rank 0, which yields an amount of 0 and so hides the tile.
    const int32_t amount =
        getFreeChipsAmount(gamesettings::Settings::videoRewardsPerLevel, user != nullptr ? user->rank : 0);
    // All three must hold: the view is between shown() and aboutToHide(), a video can be shown,
    // and the reward is more than nothing. Callers therefore need not check anything before asking
    // for an update.
    const bool visible = showTransitButtons &&
                         global::Zindo::canShowVideoAdvertisement(enums::VideoRewardType::Default) && amount > 0;
    for (const auto& part : {std::static_pointer_cast<Actor>(btnWatchAd), std::static_pointer_cast<Actor>(imgWatchAd),
                             std::static_pointer_cast<Actor>(lblWatchAdTitle),
                             std::static_pointer_cast<Actor>(lblWatchAdCoins)}) {
        part->setVisible(visible);
    }
    lblWatchAdCoins->setText(Utility::getStringWithUnit(amount) + "*");
}

// A missing helper, a missing address and an empty address all count as unavailable.
bool MainMenuView::isRateUsAvailable() const {
    auto helper = global::Zindo::getPlatformHelper();
    if (helper == nullptr) return false;
    const auto uri = helper->getRateUri();
    return uri.has_value() && !uri->empty();
}

void MainMenuView::updateSkinnedWidgets() {
    auto logo = global::ThemeManager::getInstance().getLogo();
    // Comparing the pointers makes this cheap enough to call on every size change. A null logo
    // keeps the present picture.
    if (logo == nullptr || logo == logoTexture) return;
    logoTexture = logo;
    imgGameLogo->setDrawable(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(*logoTexture));
    invalidate();
}

void MainMenuView::sizeChanged() {
    ZindoView::sizeChanged();
    updateSkinnedWidgets();
}

// ---- showing and hiding

void MainMenuView::aboutToShow() {
    auto* tasks = global::Zindo::getPeriodicTaskManager();
    if (tasks == nullptr) return;
    // Showing the view twice without hiding it would otherwise leave two tasks sending the same
    // requests.
    if (updateOnlineStatusTask != nullptr) tasks->remove(updateOnlineStatusTask);
    std::weak_ptr<Actor> weakView = weak_from_this();
    updateOnlineStatusTask = std::make_shared<nubo::core::common::PeriodicTask>(
        [weakView] {
            auto view = std::static_pointer_cast<MainMenuView>(weakView.lock());
            // The task keeps its place in the manager while offline and simply skips the round, so
            // requests resume by themselves once the online state is ready.
            if (view == nullptr || !global::Zindo::getReadyOnlineState()) return;
            PlatformConnectionManager::getInstance().sendOnlineStatusRequest();
            if (view->btnWithBuddies != nullptr) PlatformConnectionManager::getInstance().sendGetPlatformBuddiesRequest();
        },
        0.1f, 10.0f);
    tasks->add(updateOnlineStatusTask);
}

void MainMenuView::aboutToHide() {
    // Has to be cleared before updateWatchAdTile() below, which reads it to hide the tile.
    showTransitButtons = false;
    if (updateOnlineStatusTask != nullptr) {
        if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(updateOnlineStatusTask);
        updateOnlineStatusTask = nullptr;
    }
    updateWatchAdTile();
    // The add-buddies, nearby, instructions and rate-us buttons go at the start of hiding, and
    // shown() brings them back. The main buttons and bottom bar are not touched.
    for (const auto& button : {btnAddBuddies, btnNearbySmall, btnInstructions, btnRateUs}) button->setVisible(false);
}

void MainMenuView::shown() {
    // Set before updateWatchAdTile() is called, or the tile would stay hidden for the whole visit.
    showTransitButtons = true;
    btnAddBuddies->setVisible(true);
    btnNearbySmall->setVisible(true);
    btnInstructions->setVisible(true);
    btnRateUs->setVisible(isRateUsAvailable());
    updateWatchAdTile();
    if (doz::Doz::app != nullptr) {
        // The advertisement switch is posted to run after the current call. It captures nothing
        // and looks the main screen up when it runs, so it does not depend on this view still
        // existing.
        doz::Doz::app->postRunnable([] {
            const bool showAds = global::Zindo::canShowAds();
            Log::i(std::string("ShowAds: ") + (showAds ? "true" : "false"));
            if (auto* screen = global::Zindo::getMainScreen()) screen->setShowAds(showAds);
        });
    }
    // The rate-us button may have appeared or vanished, and the position of the instructions
    // button depends on it.
    invalidate();
}

// ---- layout

void MainMenuView::layout() {
    ZindoView::layout();
    auto* screen = global::Zindo::getMainScreen();
    if (screen == nullptr) {
        Log::e("No main screen.");
        return;
    }
    auto* topBar = screen->getTopBarWidget();
    if (topBar == nullptr) {
        Log::e("No top bar.");
        return;
    }
    // Must come before the placing: a change of orientation replaces the button objects, and the
    // new ones have no bounds yet.
    createMainButtons(global::Zindo::getOrientation(), false);
    layoutWithTopBar(*topBar);
}

// Places the parts in order of dependence: nearby follows add-buddies, instructions follows
// rate-us, the video tile and main buttons need the bottom bar, and the main buttons also need the
// logo's lower edge.
void MainMenuView::layoutWithTopBar(popups::TopBarWidget& topBar) {
    const float sx = getScaleX();
    const float sy = getScaleY();
    const bool portrait = global::Zindo::getOrientation() == doz::Input::Orientation::Portrait;
    // The logo: as wide as the top bar's centre panel, at most 0.4 of the view high, flush with
    // the view's top and slightly right of the centre.
    const float maxHeight = 0.4f * getHeight();
    const auto& panel = topBar.getCentralPanelImage();
    float width = 0.95f * (panel != nullptr ? panel->getWidth() : getWidth() * sx);
    float height = Utility::scaledHeight(*imgGameLogo, width);
    if (height > maxHeight) {
        height = maxHeight;
        width = Utility::scaledWidth(*imgGameLogo, maxHeight);
    }
    // The width and height were measured in the top bar's units, so they are divided by the view's
    // scale before being set on a child.
    width /= sx;
    height /= sy;
    imgGameLogo->setSize(width, height);
    imgGameLogo->setPosition(0.5f * getWidth() - 0.46f * width, getHeight() - height);

    // The side buttons hang off the top bar's profile and settings buttons.
    auto place = [&](ImageButton& button, const ImageButton& referent, float dx, float dy) {
        // The top bar is not a child of this view. Its coordinates are turned into local ones by
        // subtracting the view's position and dividing by its scale: a point at 300 with the view
        // at 100 and scale 0.5 becomes 400.
        Utility::setImageButtonSize(button, referent.getWidth() / sx, referent.getHeight() / sy);
        button.setPosition((topBar.getX() + referent.getX() + dx - getX()) / sx,
                           (topBar.getY() + referent.getY() + dy - getY()) / sy);
    };
    if (const auto& profile = topBar.getProfileButton()) {
        if (portrait) {
            // One button height down, less 4 units of overlap: for a profile button 80 high the
            // offset is -76. In landscape the button goes to the left instead, with no overlap.
            place(*btnAddBuddies, *profile, 0, -profile->getHeight() + 4);
        } else {
            place(*btnAddBuddies, *profile, -profile->getWidth(), 0);
        }
    } else {
        Log::e("No profile button");
    }
    // Size and position are copied from the add-buddies button, which must be placed first.
    Utility::setImageButtonSize(*btnNearbySmall, btnAddBuddies->getWidth(), btnAddBuddies->getHeight());
    if (portrait) {
        btnNearbySmall->setPosition(btnAddBuddies->getX(), btnAddBuddies->getY() - btnAddBuddies->getHeight() + 7);
    } else {
        btnNearbySmall->setPosition(btnAddBuddies->getX() - btnAddBuddies->getWidth(), btnAddBuddies->getY());
    }
    if (const auto& info = topBar.getInfoButton()) {
        if (portrait) {
            place(*btnRateUs, *info, 0, -info->getHeight() + 4);
        } else {
            place(*btnRateUs, *info, info->getWidth(), 0);
        }
    } else {
        Log::e("No info button");
    }
    Utility::setImageButtonSize(*btnInstructions, btnRateUs->getWidth(), btnRateUs->getHeight());
    // The rate-us button is placed even when hidden, because its position is then taken over by
    // the instructions button and no gap remains.
    const bool rateUsShown = btnRateUs->isVisible();
    if (portrait) {
        btnInstructions->setPosition(btnRateUs->getX(), rateUsShown
                                                            ? btnRateUs->getY() - btnInstructions->getHeight() + 4
                                                            : btnRateUs->getY());
    } else {
        btnInstructions->setPosition(rateUsShown ? btnRateUs->getRight() : btnRateUs->getX(), btnRateUs->getY());
    }
    layoutBottomBar();
    layoutWatchAdTile();
    layoutMainButtons(imgGameLogo->getY());
}

void MainMenuView::layoutBottomBar() {
    const float y = isBottomBannerEnabled() ? 0 : 0.02f * getHeight();
    // The height is a tenth of the view but at least 68, and the width is capped at a fifth of the
    // view. In a view of 480 by 800 that gives 80 by about 80.8, under the cap of 96. At a width
    // of 300 the cap of 60 applies, and the height becomes about 59.4.
    float h = std::max(68.0f, 0.1f * getHeight());
    float w = h * 104 / 103;
    if (w > 0.8f * getWidth() * 0.25f) {
        w = 0.8f * getWidth() * 0.25f;
        h = w * 103 / 104;
    }
    Utility::setImageButtonSize(*btnStatistics, w, h);
    Utility::setImageButtonSize(*btnLeaderboards, w, h);
    Utility::setImageButtonSize(*btnHistory, w, h);
    // The three buttons touch each other and are centred as a row, from 1.5 widths left of the
    // middle to 1.5 widths right of it.
    btnStatistics->setPosition(0.5f * getWidth() - 1.5f * w, y);
    btnLeaderboards->setPosition(0.5f * getWidth() - 0.5f * w, y);
    btnHistory->setPosition(0.5f * getWidth() + 0.5f * w, y);
}

void MainMenuView::layoutWatchAdTile() {
    // The first bound lets the tile grow with the space beside the statistics button, the second
    // stops it at a quarter of the view. With that button at 118.8 in a view 480 wide, 175.6 and
    // 120 compete and 120 wins.
    const float tw = std::min(btnStatistics->getX() + 56.8f, 0.25f * getWidth());
    const float th = tw * 140 / 142;
    // The screen's left edge in local units. The tile's right edge lies as far beyond the view's
    // right side as this lies beyond its left, which meets the screen edge when the margins are
    // equal. With the view at 50 and scale 0.5, the tile moves 100 units outwards.
    const float screenLeft = -getX() / getScaleX();
    const float bottom = getBottomBannerTop() - getY() / getScaleY();
    Utility::setImageButtonSize(*btnWatchAd, tw, th);
    btnWatchAd->setPosition(getWidth() - tw - screenLeft, bottom);
    const float iconWidth = 0.32f * tw;
    const float prefWidth = imgWatchAd->getPrefWidth();
    // Keeps the picture's proportions; an image without a preferred width becomes square, which
    // avoids dividing by zero.
    imgWatchAd->setSize(iconWidth, prefWidth > 0 ? iconWidth * imgWatchAd->getPrefHeight() / prefWidth : iconWidth);
    imgWatchAd->setPosition(btnWatchAd->getX() + 0.52f * tw, btnWatchAd->getY() + 0.45f * th);
    lblWatchAdTitle->setSize(0.75f * tw, 0.15f * th);
    lblWatchAdTitle->setPosition(btnWatchAd->getX() + 0.5f * tw - 0.47f * lblWatchAdTitle->getWidth(),
                                 btnWatchAd->getY() + 0.12f * th);
    lblWatchAdCoins->setSize(0.55f * tw, 0.2f * th);
    lblWatchAdCoins->setPosition(btnWatchAd->getX() + 0.32f * tw, 1.05f * lblWatchAdTitle->getTop());
}

void MainMenuView::layoutMainButtons(float top) {
    const bool portrait = global::Zindo::getOrientation() == doz::Input::Orientation::Portrait;
    const float designWidth = portrait ? 765.0f : 320.0f;
    const float designHeight = portrait ? 208.0f : 110.0f;
    const float gap = portrait ? 0.02f : 0.04f;
    const float fontFactor = portrait ? 1.0f : 0.84f;
    const float countHeight = portrait ? 28.0f : 20.0f;
    const float bottom = btnHistory->getTop() + gap * getHeight();
    const float avail = top - bottom;
    const auto buttons = mainButtons();
    const int32_t n = static_cast<int32_t>(buttons.size());
    // With no room between the logo and the bottom bar, the buttons, their overlays and the label
    // padding all keep their earlier values.
    if (n == 0 || avail <= 0) return;
    // Two columns are used in landscape from four buttons on. The row count is rounded up, so five
    // buttons in two columns need three rows.
    const int32_t cols = !portrait && n >= 4 ? 2 : 1;
    const int32_t rows = (n + cols - 1) / cols;
    const float maxW = std::min(0.8f * getWidth(), 500.0f);
    float h = avail / static_cast<float>(rows);
    float w = h * designWidth / designHeight;
    // Height decides first, then the width limit. In portrait with 600 units for five rows, h is
    // 120 and w about 441; in a view 480 wide the limit is 384, so h drops to about 104.
    if (w > maxW) {
        w = maxW;
        h = maxW * designHeight / designWidth;
    }
    const float gridHeight = static_cast<float>(n) * h / static_cast<float>(cols);
    const float left = 0.5f * getWidth() - 0.5f * static_cast<float>(cols) * w;
    float y = top - 0.5f * (avail - gridHeight) - h;
    int32_t c = 0;
    int32_t k = 0;
    for (const auto& button : buttons) {
        ++k;
        // A last button left alone in its row is centred: the fifth of five in two columns starts
        // half a button width from the left. With one column the remainder is always 0 and this
        // case never arises.
        const float x = (n % cols != 0 && k == n) ? left + 0.5f * static_cast<float>(cols) * w - 0.5f * w
                                                   : left + static_cast<float>(c) * w;
        button->setBounds(x, y, w, h);
        if (c == cols - 1) y -= h;
        c = (c + 1) % cols;
    }
    // This picture's pixel size is the unit for the overlay offsets below in both orientations,
    // although the portrait button shows a different picture.
    const auto& region = global::Assets::texRedButtonOnlinePlayers;
    const float sx = btnOnline->getWidth() / static_cast<float>(region->getRegionWidth());
    const float sy = btnOnline->getHeight() / static_cast<float>(region->getRegionHeight());
    const float fs = std::min(sx, sy) * fontFactor;
    lblOnlinePlayers->setSize(80 * sx, countHeight * sy);
    lblOnlinePlayers->setPosition(btnOnline->getX() + 40 * sx, btnOnline->getY() + 25 * sy);
    // A difference of up to 0.1 is left as it is, so small size changes do not touch the font.
    if (std::fabs(lblOnlinePlayers->getFontScaleX() - fs) > 0.1f) lblOnlinePlayers->setFontScale(fs);
    // One factor for both directions keeps the bar's shape when the button is stretched. Its lower
    // bound stops the bar from shrinking to nothing on a tiny button.
    const float m = 1.1f * std::max(0.1f, std::min(sx, sy));
    imgWithBuddiesAvailableBuddies->setSize(59 * m, 28 * m);
    // The bar sits on the button's upper right corner, a tenth of it over the top edge, as the
    // play-and-wait badge does: in the button's lower part it covered the end of the label.
    imgWithBuddiesAvailableBuddies->setPosition(
        btnWithBuddies->getRight() - imgWithBuddiesAvailableBuddies->getWidth() - 16 * sx,
        btnWithBuddies->getTop() - 0.9f * imgWithBuddiesAvailableBuddies->getHeight());
    imgWithBuddiesBuddy->setSize(15 * m, 16 * m);
    imgWithBuddiesBuddy->setPosition(imgWithBuddiesAvailableBuddies->getRight() - imgWithBuddiesBuddy->getWidth() - 4 * sx,
                                     imgWithBuddiesAvailableBuddies->getY() + 5 * sy);
    lblWithBuddiesOnlinePlayers->setSize(imgWithBuddiesBuddy->getX() - imgWithBuddiesAvailableBuddies->getX() - 6 * sx,
                                         imgWithBuddiesBuddy->getHeight());
    lblWithBuddiesOnlinePlayers->setPosition(imgWithBuddiesAvailableBuddies->getX() + 6 * sx,
                                             imgWithBuddiesAvailableBuddies->getY() + 4 * sy);
    // Called after the bounds are set, with the common button width, because the padding is a
    // share of that width.
    fitMainButtonLabels(buttons, portrait, w, fs);
    const float badge = 0.65f * btnPlayAndWait->getHeight();
    nnwPlayAndWait->setSize(badge, badge);
    // A tenth of the badge sticks out beyond the button's right and top edges.
    nnwPlayAndWait->setPosition(btnPlayAndWait->getRight() - 0.9f * badge, btnPlayAndWait->getTop() - 0.9f * badge);
}

void MainMenuView::fitMainButtonLabels(const std::vector<std::shared_ptr<TextButton>>& buttons, bool portrait,
                                       float width, float fontScale) {
    // Each label is centred in its button beside what the picture carries at the left: the
    // portrait pictures' mode icon, the online button's count pill (in both orientations); the
    // landscape pictures' rounded ends. A text too wide for that room shrinks, every main label
    // alike.
    float scale = fontScale;
    for (const auto& button : buttons) {
        const float iconShare = portrait ? kPortraitIconShare : kLandscapeEndShare;
        const float countShare = portrait ? kPortraitCountShare : kLandscapeCountShare;
        const float left = (button == btnOnline ? countShare : iconShare) * width;
        const float right = (portrait ? kPortraitEndShare : kLandscapeEndShare) * width;
        // The padding is set again on each pass because it depends on the current width and a
        // rebuilt button has none of it.
        button->getLabelCell()->padLeft(left).padRight(right);
        button->invalidate();
        auto& label = *button->getLabel();
        // A scale of zero would make the division below meaningless, so such a label does not take
        // part in the fitting.
        if (label.getFontScaleX() <= 0) continue;
        // Dividing by the current scale gives the width at scale 1, so the result does not depend
        // on how far an earlier pass shrank the text.
        const float widthAtOne = label.getPrefWidth() / label.getFontScaleX();
        const float room = width - left - right;
        // The scale can only fall from button to button, so it ends at what the tightest label
        // needs. With 200 units of room, a text 250 wide brings it from 1 to 0.8; a following text
        // 160 wide fits and leaves it there.
        if (widthAtOne * scale > room && widthAtOne > 0) scale = room / widthAtOne;
    }
    for (const auto& button : buttons) {
        auto& label = *button->getLabel();
        const bool shrunk = scale < fontScale;
        // A shrunk scale needs the finer tolerance: with 0.8 wanted, a label still at 0.88 would
        // pass the 0.1 test yet be 220 wide in a room of 200. Without shrinking there is space to
        // spare and the coarse test is enough.
        if (shrunk ? std::fabs(label.getFontScaleX() - scale) > 0.005f : std::fabs(label.getFontScaleX() - fontScale) > 0.1f) {
            label.setFontScale(shrunk ? scale : fontScale);
        }
    }
}

}  // namespace brisora::ui::views

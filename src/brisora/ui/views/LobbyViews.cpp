/*
 * Builds the lobby screens from which bet, online and play-and-wait games are started. Each view
 * owns a private subclass of its carousel, whose hooks call back into the view to refresh the
 * title, the start button or the layout when a level or popup changes. Factories create the view
 * first and fill it afterwards, because the listeners need a weak pointer to a view already held
 * by a shared one. The language listener is removed by dispose() or, failing that, by the
 * destructor. The bet view also gathers the chosen stake into game settings, while the
 * play-and-wait view slides between its game list and its carousel.
 */
#include "brisora/ui/views/LobbyViews.h"

#include <algorithm>
#include <string>

#include "brisora/PlatformConnectionManager.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/widgets/carousel/BetLevelPopupWidget.h"
#include "brisora/ui/widgets/carousel/CarouselBetWidget.h"
#include "brisora/ui/widgets/carousel/CarouselOnlineWidget.h"
#include "brisora/ui/widgets/carousel/WithBuddiesLevelPopupWidget.h"
#include "brisora/ui/widgets/carousel/detail/LobbyClickListener.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/lobby/PlayAndWaitGamesWidget.h"
#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/actions/Actions.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/TimeUtils.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/net/HostAndPort.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/enums/ZindoGameMode.h"

namespace brisora::ui::views {

using doz::scenes::scene2d::ui::TextButton;
using nubo::core::logger::Log;

namespace {

// A text button on a nine-patch of the region with its three tints, white 38-pixel text (grey
// when disabled).
std::shared_ptr<TextButton> lobbyViewButton(const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region, int32_t left,
                                            int32_t right, int32_t top, int32_t bottom, float textY, float pressedTextY) {
    // The button starts with an empty text that the views fill in when they translate themselves.
    // Without a region the style keeps no drawables, so a missing texture leaves a button of text
    // alone instead of dereferencing null.
    auto style = std::make_shared<TextButton::TextButtonStyle>();
    style->font = global::Assets::font38;
    style->fontColor = doz::graphics::Color::WHITE;
    style->disabledFontColor = doz::graphics::Color::GRAY;
    Utility::setTextOffsetsY(style.get(), textY, pressedTextY);
    if (region) {
        auto up = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
            std::make_shared<doz::graphics::g2d::NinePatch>(*region, left, right, top, bottom));
        style->up = up;
        style->over = up->tint(Utility::TINT_COLOR_OVER);
        style->down = up->tint(Utility::TINT_COLOR_DOWN);
        style->disabled = up->tint(Utility::TINT_COLOR_DISABLED);
    }
    return TextButton::create("", style);
}

// Registers the language listener; the returned function removes it.
std::function<void()> lobbyViewLanguageListener(std::function<void()> retranslate) {
    // With no dispatcher the result is an empty function, which is why callers test it before
    // calling.
    auto* dispatcher = global::Zindo::getEventDispatcher();
    if (dispatcher == nullptr) return nullptr;
    auto listener = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [retranslate = std::move(retranslate)](const events::LanguageChangeEvent&) { retranslate(); });
    dispatcher->addListener(listener);
    // The remover holds the listener, so the same object that was added can be taken out. It asks
    // for the dispatcher again instead of keeping the pointer, since at removal time there may be
    // none.
    return [listener] {
        if (auto* current = global::Zindo::getEventDispatcher()) current->removeListener(listener);
    };
}

// The carousel's place under the title: the view's width less 20, from `bottom` + 10 up to 10
// under the title.
void placeLobbyCarousel(ZindoView& view, doz::scenes::scene2d::Actor& carousel, float bottom) {
    // With a view 603 wide, a title at 1000 and bottom 182, the width is 583, the height 798 and
    // the position (10, 192). When the title is less than 20 above `bottom`, the height is held at
    // 0 rather than going negative.
    const float titleY = view.getViewTitleY();
    const float width = view.getWidth() - 20;
    const float height = std::max(0.0f, titleY - bottom - 20);
    carousel.setBounds(view.getWidth() / 2 - width / 2, titleY - 10 - height, width, height);
}

}  // namespace

// ---- bet

class BetView::Carousel : public widgets::carousel::CarouselBetWidget {
public:
    // The hooks can fire while the view is still being assembled, so the view methods they call
    // check for a missing start button or carousel first. The reference is not owning: the view
    // must outlive any hook call.
    explicit Carousel(BetView& view) : view(view) {}
    void onSelectedLevelChanged() override { view.updateStartGameButtonState(); }
    void handleLevelStateChanged() override { view.updateStartGameButtonState(); }
    void onSelectedPopupChanged() override { view.retranslateTitle(); }
    void onUpdateCurrentModeState() override { view.retranslateTitle(); }

private:
    BetView& view;
};

BetView::~BetView() {
    // dispose() clears this function after calling it, so the listener is not removed a second
    // time here.
    if (unregisterListener) unregisterListener();
}

std::shared_ptr<BetView> BetView::create() {
    auto view = std::make_shared<BetView>();
    view->initialize();
    return view;
}

void BetView::initialize() {
    auto own = std::make_shared<Carousel>(*this);
    own->initialize();
    carousel = own;
    // This comes after `carousel` is assigned, so that a title refresh triggered by the hook reads
    // the mode title instead of an empty string.
    carousel->updateCurrentModeState();
    addActor(carousel);
    btnStartGame = lobbyViewButton(global::Assets::texRedButton, 35, 35, 35, 40, 4, 3);
    btnStartGame->setVisible(false);
    // The callbacks below capture a plain `this`, so each must test the weak pointer before
    // touching any member; a button or dispatcher can hold its listener longer than the view
    // lives.
    std::weak_ptr<doz::scenes::scene2d::Actor> weakView = weak_from_this();
    widgets::common::GuardedClickListener::on(btnStartGame, [this, weakView] {
        if (weakView.expired()) return;
        global::Zindo::playSoundButtonClicked();
        startGameClicked();
    });
    addActor(btnStartGame);
    createViewBackButton();
    createViewTitle();
    unregisterListener = lobbyViewLanguageListener([this, weakView] {
        if (!weakView.expired()) retranslateUI();
    });
    retranslateUI();
}

void BetView::dispose() {
    carousel->dispose();
    if (unregisterListener) unregisterListener();
    unregisterListener = nullptr;
}

void BetView::setDisabled(bool isDisabled) {
    // The flag is stored first because the button update reads it. The open popup, if there is
    // one, is told separately as it has controls of its own.
    disabled = isDisabled;
    updateStartGameButtonState();
    if (auto* popup = carousel->getPopupWidget()) popup->setDisabled(isDisabled);
}

void BetView::aboutToShow() {
    retranslateTitle();
    // Undoes the disabling done by aboutToHide(); without it a view shown for the second time
    // would keep its start button off.
    setDisabled(false);
    global::Zindo::showBannerAd(isBottomBannerEnabled());
}

void BetView::aboutToHide() {
    carousel->aboutToHide();
    setDisabled(true);
    global::Zindo::showBannerAd(false);
}

bool BetView::handleBackKey() {
    // False means there was no popup to close, which leaves the key to the caller. With a popup
    // open, BACK closes just that and the view stays.
    if (carousel->getPopupWidget() == nullptr) return false;
    carousel->closeLevelPopupWidget();
    return true;
}

bool BetView::setBottomBannerEnabled(bool enabled) {
    const bool changed = ZindoView::setBottomBannerEnabled(enabled);
    // Switching the banner off takes effect at once, even if the view is not marked as shown.
    // Switching it on for a view not marked as shown only stores the setting, and aboutToShow()
    // applies it later.
    if (changed && (isShown || !enabled)) global::Zindo::showBannerAd(isBottomBannerEnabled());
    return changed;
}

void BetView::updateStartGameButtonState() {
    if (!btnStartGame) return;
    // Visibility and the disabled state are decided separately: with no level selected the button
    // disappears, while a selected but locked level keeps it in sight and greyed out.
    btnStartGame->setVisible(carousel->getSelectedLevel() != nullptr);
    auto* popup = carousel->getPopupWidget();
    // A popup with no stake or no target to choose (none in the server's data for its variant)
    // has no game to start: the button stays off, as for a locked level.
    const auto* bet = carousel->getBetPopup();
    btnStartGame->setDisabled(disabled || popup == nullptr || popup->isLevelLocked() ||
                              (bet != nullptr && !bet->hasBetAndMultiplier()));
}

void BetView::retranslateTitle() { setViewTitleText(carousel ? carousel->getCurrentModeTitle() : std::string()); }

void BetView::retranslateUI() {
    retranslateTitle();
    btnStartGame->setText(global::Zindo::getText("START_GAME"));
}

void BetView::startGameClicked() {
    if (carousel->getSelectedLevel() == nullptr) return;
    auto* popup = carousel->getBetPopup();
    if (popup == nullptr) return;
    startGame(*popup);
}

void BetView::startGame(widgets::carousel::BetLevelPopupWidget& popup) {
    const auto variation = popup.getVariation();
    const auto* level = popup.getLevel();
    const auto bet = popup.getSelectedBet();
    const auto multiplier = popup.getSelectedMultiplier();
    // Everything the game needs is read up front and checked together, so the log line and the
    // settings below can dereference the level, bet and multiplier freely. Any missing piece ends
    // in one error popup and no game.
    const auto rules = global::Zindo::getGameConfig(variation);
    if (!rules || level == nullptr || !bet || !multiplier) {
        global::Zindo::showPopup(popups::ZindoPopup::create<popups::MessagePopup>(
            global::Zindo::getGeneralErrorText(enums::ErrorCode::StartBetGameInvalidPreconditions)));
        return;
    }
    std::string line("StartGame. GCID: ");
    line.append(std::to_string(rules->id))
        .append(". GameConfigName: ")
        .append(rules->name.value_or("null"))
        .append(". Level: ")
        .append(global::Zindo::getLevelName(level))
        .append(". Variation: ")
        .append(doz::utils::enumName(variation))
        .append(". ")
        .append(bet->toString())
        .append(". ")
        .append(multiplier->toString());
    Log::i(line);
    auto settings = std::make_shared<gamesettings::BetGameSettings>();
    settings->config = rules;
    settings->bet = bet;
    settings->multiplier = multiplier;
    settings->endpoint = global::Zindo::getDefaultZindoEndpoint();
    // The settings are completed before this check because canStartGame() receives them as well as
    // the mode. On refusal they are simply dropped and onStartGame() is not reached.
    if (global::Zindo::canStartGame(nubo::zindo::enums::ZindoGameMode::Bet, settings.get())) onStartGame(settings);
}

void BetView::layout() {
    ZindoView::layout();
    // The button is placed before the carousel, whose lower edge is derived from it. For a
    // preferred height of 100 the button is 90 high at y 49.5, its top is at 139.5 and the
    // carousel begins at 149.5.
    const float width = btnStartGame->getPrefWidth() * 0.9f;
    const float height = btnStartGame->getPrefHeight() * 0.9f;
    btnStartGame->setBounds(getWidth() / 2 - width / 2, 0.55f * height, width, height);
    placeLobbyCarousel(*this, *carousel, btnStartGame->getY() + height);
}

// ---- online

class OnlineView::Carousel : public widgets::carousel::CarouselOnlineWidget {
public:
    Carousel(OnlineView& view, ViewMode mode) : CarouselOnlineWidget(mode), view(view) {}
    void onSelectedPopupChanged() override {
        view.retranslateTitle();
        // The cast yields null both when no popup is open and when it is of another kind, so
        // buddies are requested only when the with-buddies popup has just been selected.
        if (auto* popup = dynamic_cast<widgets::carousel::WithBuddiesLevelPopupWidget*>(getPopupWidget())) {
            popup->requestOnlineBuddies();
        }
    }
    void onUpdateCurrentModeState() override { view.retranslateTitle(); }

private:
    OnlineView& view;
};

OnlineView::~OnlineView() {
    if (unregisterListener) unregisterListener();
}

std::shared_ptr<OnlineView> OnlineView::create(ViewMode mode) {
    auto view = std::make_shared<OnlineView>();
    auto own = std::make_shared<Carousel>(*view, mode);
    own->initialize();
    view->carousel = own;
    view->carousel->updateCurrentModeState();
    view->addActor(view->carousel);
    view->createViewBackButton();
    view->createViewTitle();
    // Decided once, at creation. If the promotion is off or its texture is missing, the image
    // stays null and layout() stops after placing the carousel.
    if (global::Zindo::shouldShowCrossPromotion() && global::Assets::texCrossPromotionBanner) {
        view->imgCrossPromotionBanner = Image::create(
            std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(*global::Assets::texCrossPromotionBanner));
        // The callback captures nothing from the view, so it needs no weak pointer. The click is
        // logged even when no address is available to open.
        view->imgCrossPromotionBanner->addListener(std::make_shared<widgets::common::GuardedClickListener>(nullptr, [] {
            if (auto helper = global::Zindo::getPlatformHelper()) helper->logEvent("click_cross_promo_online_view");
            const auto uri = global::Zindo::getCrossPromotionUri();
            if (uri && doz::Doz::net != nullptr) doz::Doz::net->openURI(*uri);
        }));
        view->addActor(view->imgCrossPromotionBanner);
    }
    std::weak_ptr<doz::scenes::scene2d::Actor> weakView = view->weak_from_this();
    OnlineView* raw = view.get();
    view->retranslateTitle();
    view->unregisterListener = lobbyViewLanguageListener([raw, weakView] {
        if (!weakView.expired()) raw->retranslateTitle();
    });
    view->pack();
    return view;
}

void OnlineView::dispose() {
    carousel->dispose();
    // If the banner was enabled, this also takes the advertisement down, because the override
    // below acts on a switch-off whether or not the view is marked as shown.
    setBottomBannerEnabled(false);
    if (unregisterListener) unregisterListener();
    unregisterListener = nullptr;
}

void OnlineView::retranslateTitle() { setViewTitleText(carousel ? carousel->getCurrentModeTitle() : std::string()); }

void OnlineView::aboutToShow() {
    ZindoView::aboutToShow();
    retranslateTitle();
    // The buddies are requested on every showing, without a minimum interval, so the with-buddies
    // popup can work from a recent answer.
    PlatformConnectionManager::getInstance().sendGetPlatformBuddiesRequest();
    global::Zindo::showBannerAd(isBottomBannerEnabled());
}

void OnlineView::aboutToHide() {
    ZindoView::aboutToHide();
    carousel->aboutToHide();
    global::Zindo::showBannerAd(false);
}

void OnlineView::shown() {
    ZindoView::shown();
    isShown = true;
}

void OnlineView::hidden() {
    ZindoView::hidden();
    if (auto* popup = carousel->getPopupWidget()) popup->setInitialState();
}

bool OnlineView::handleBackKey() {
    if (carousel->getPopupWidget() == nullptr) return false;
    carousel->closeLevelPopupWidget();
    return true;
}

bool OnlineView::setBottomBannerEnabled(bool enabled) {
    const bool changed = ZindoView::setBottomBannerEnabled(enabled);
    if (changed && (isShown || !enabled)) global::Zindo::showBannerAd(isBottomBannerEnabled());
    return changed;
}

void OnlineView::layout() {
    ZindoView::layout();
    placeLobbyCarousel(*this, *carousel, 182);
    if (!imgCrossPromotionBanner) return;
    const float tw = imgCrossPromotionBanner->getPrefWidth();
    const float th = imgCrossPromotionBanner->getPrefHeight();
    // The banner gets the strip below the carousel, normally 192 high (182 plus the 10 gap). A 400
    // x 200 texture in a 603-wide view would be about 392 x 196, which is too tall, so it shrinks
    // to 80% of the strip: 307.2 x 153.6, centred at y 19.2.
    const float free = carousel->getY();
    // An image without a size would cause a division by zero in the scaling below.
    if (tw <= 0 || th <= 0) {
        imgCrossPromotionBanner->setVisible(false);
        return;
    }
    float w = 0.65f * getWidth();
    float h = th * w / tw;
    if (h > free) {
        h = 0.8f * free;
        w = tw * h / th;
    }
    // A banner below a tenth of the view's width or height is hidden rather than drawn tiny. A
    // later layout with more room shows it again, since the last line sets it visible.
    if (w < 0.1f * getWidth() || h < 0.1f * getHeight()) {
        imgCrossPromotionBanner->setVisible(false);
        return;
    }
    imgCrossPromotionBanner->setBounds(getWidth() / 2 - w / 2, (free - h) / 2, w, h);
    imgCrossPromotionBanner->setVisible(true);
}

// ---- play-and-wait

class PlayAndWaitView::Carousel : public widgets::carousel::CarouselPlayAndWaitWidget {
public:
    explicit Carousel(PlayAndWaitView& view) : view(view) {}
    void onSelectedPopupChanged() override {
        view.retranslateTitle();
        if (dynamic_cast<widgets::carousel::WithBuddiesLevelPopupWidget*>(getPopupWidget()) != nullptr) {
            refreshNumberOfAvailableBuddies();
        }
    }
    void onUpdateCurrentModeState() override { view.retranslateTitle(); }
    void onMatchRegistrationSent(bool sent) override {
        // Once a registration has gone out, the player is taken back to the list of games. When it
        // was not sent, the carousel stays so the choice can be repeated.
        if (sent) view.setLayoutMode(LayoutMode::ACTIVE_GAMES, true);
    }

private:
    PlayAndWaitView& view;
};

PlayAndWaitView::~PlayAndWaitView() {
    if (unregisterListener) unregisterListener();
}

std::shared_ptr<PlayAndWaitView> PlayAndWaitView::create() {
    auto view = std::make_shared<PlayAndWaitView>();
    view->gamesWidget = widgets::lobby::PlayAndWaitGamesWidget::create();
    view->addActor(view->gamesWidget);
    auto own = std::make_shared<Carousel>(*view);
    own->initialize();
    view->carousel = own;
    view->carousel->updateCurrentModeState();
    view->addActor(view->carousel);
    view->btnCreateGame = lobbyViewButton(global::Assets::texPlayAndWaitCreateGame, 38, 38, 34, 40, 1, 0);
    PlayAndWaitView* raw = view.get();
    std::weak_ptr<doz::scenes::scene2d::Actor> weakView = view->weak_from_this();
    view->btnCreateGame->addListener(std::make_shared<widgets::detail::LobbyClickListener>([raw, weakView] {
        // The weak pointer is tested first because `raw` dangles once the view is gone. Clicks
        // during a slide are dropped before canStartNewAsyncGame() is asked, as setLayoutMode()
        // would ignore the change anyway.
        if (weakView.expired() || raw->animating || !InputGuard::canAcceptUserInput(raw->btnCreateGame.get())) return;
        if (global::Zindo::canStartNewAsyncGame(true)) raw->setLayoutMode(LayoutMode::CREATE_GAME, true);
    }));
    view->addActor(view->btnCreateGame);
    view->createViewBackButton();
    view->createViewTitle();
    // Must follow the creation of the games widget, the carousel and the button: the mode change
    // and the translation use all of them without null checks.
    view->setInitialView();
    view->retranslateUI();
    view->unregisterListener = lobbyViewLanguageListener([raw, weakView] {
        if (!weakView.expired()) raw->retranslateUI();
    });
    view->pack();
    return view;
}

void PlayAndWaitView::dispose() {
    gamesWidget->dispose();
    carousel->dispose();
    if (unregisterListener) unregisterListener();
    unregisterListener = nullptr;
}

void PlayAndWaitView::setInitialView() { setLayoutMode(LayoutMode::ACTIVE_GAMES, false); }

const PlayAndWaitGameData* PlayAndWaitView::getNextWaitingPlayAndWaitGameData(const std::string& gameSessionId) {
    return gamesWidget->getNextWaitingPlayAndWaitGameData(gameSessionId);
}

void PlayAndWaitView::retranslateTitle() { setViewTitleText(carousel ? carousel->getCurrentModeTitle() : std::string()); }

void PlayAndWaitView::retranslateUI() {
    retranslateTitle();
    gamesWidget->retranslateUI();
    btnCreateGame->setText(global::Zindo::getText("CREATE_GAME"));
}

void PlayAndWaitView::aboutToShow() {
    retranslateTitle();
    auto& connection = PlatformConnectionManager::getInstance();
    connection.sendGetPlatformBuddiesRequest();
    const int64_t now = doz::utils::TimeUtils::millis();
    // Limits the match list requests to one round per interval, however often the view is opened.
    // The time is noted when the requests are sent, not when answers arrive, so a lost answer is
    // not retried on the next showing within the interval.
    if (now - lastRefreshTime > REFRESH_INTERVAL_MS) {
        lastRefreshTime = now;
        connection.sendAsyncClientRequestsRequest();
        connection.sendAsyncActiveMatchesRequest();
    }
    checkAndShowAds();
}

void PlayAndWaitView::aboutToHide() {
    carousel->aboutToHide();
    global::Zindo::showBannerAd(false);
}

void PlayAndWaitView::hidden() {
    if (auto* popup = carousel->getPopupWidget()) popup->setInitialState();
}

bool PlayAndWaitView::handleBackKey() {
    // BACK unwinds one step at a time: an open popup closes first, the next press slides back to
    // the game list, and from the list the key is left to the caller. A press while sliding
    // towards the carousel is consumed, but setLayoutMode() ignores it.
    if (layoutMode == LayoutMode::CREATE_GAME && carousel->getPopupWidget() != nullptr) {
        carousel->closeLevelPopupWidget();
        return true;
    }
    if (layoutMode != LayoutMode::ACTIVE_GAMES) {
        setLayoutMode(LayoutMode::ACTIVE_GAMES, true);
        return true;
    }
    return false;
}

bool PlayAndWaitView::setBottomBannerEnabled(bool enabled) {
    const bool changed = ZindoView::setBottomBannerEnabled(enabled);
    if (changed && (isShown || !enabled)) checkAndShowAds();
    return changed;
}

void PlayAndWaitView::checkAndShowAds() {
    // The banner belongs to the carousel side only; the game list shows none even when banners are
    // enabled. The result depends on `layoutMode`, so this has to be called again after each mode
    // change.
    global::Zindo::showBannerAd(isBottomBannerEnabled() && layoutMode == LayoutMode::CREATE_GAME);
}

void PlayAndWaitView::applyVisibility() {
    carousel->setVisible(layoutMode == LayoutMode::CREATE_GAME);
    gamesWidget->setVisible(layoutMode == LayoutMode::ACTIVE_GAMES);
    btnCreateGame->setVisible(layoutMode == LayoutMode::ACTIVE_GAMES);
}

void PlayAndWaitView::setLayoutMode(LayoutMode mode, bool animate) {
    // A request made during a slide is dropped, not queued. The mode itself changes at the start
    // of the slide, so code that reads it meanwhile already sees the target.
    if (layoutMode == mode || animating) return;
    layoutMode = mode;
    if (!animate) {
        applyVisibility();
        layout();
        checkAndShowAds();
        return;
    }
    // Has to run before `animating` is set, because layout() places nothing during a slide and the
    // moves below need the resting positions as their reference.
    layout();
    animating = true;
    carousel->setVisible(true);
    gamesWidget->setVisible(true);
    btnCreateGame->setVisible(false);
    using doz::scenes::scene2d::actions::Actions;
    const float width = getWidth();
    const float carouselX = carousel->getX();
    const float gamesX = gamesWidget->getX();
    if (mode == LayoutMode::CREATE_GAME) {
        // The incoming widget starts one view width away and ends at its resting place. In a
        // 603-wide view the carousel goes from 613 to 10 while the list goes from 21 to -582; the
        // other direction mirrors this.
        carousel->setX(carouselX + width);
        carousel->addAction(Actions::moveTo(carouselX, carousel->getY(), SLIDE_DURATION));
        gamesWidget->addAction(Actions::moveTo(gamesX - width, gamesWidget->getY(), SLIDE_DURATION));
    } else {
        gamesWidget->setX(gamesX - width);
        gamesWidget->addAction(Actions::moveTo(gamesX, gamesWidget->getY(), SLIDE_DURATION));
        carousel->addAction(Actions::moveTo(carouselX + width, carousel->getY(), SLIDE_DURATION));
    }
    // Both moves last as long; the end step runs on the view after them, and not at all once the
    // view has gone.
    addAction(Actions::sequence(Actions::delay(SLIDE_DURATION), Actions::run([this] {
        // Cleared first, since the layout() call below would otherwise skip placement and leave
        // the outgoing widget off to the side.
        animating = false;
        applyVisibility();
        // The popup is closed only now, so it does not vanish from the carousel while that is
        // still sliding out of sight.
        if (layoutMode == LayoutMode::ACTIVE_GAMES) carousel->closeLevelPopupWidget();
        layout();
        checkAndShowAds();
    })));
}

void PlayAndWaitView::layout() {
    ZindoView::layout();
    // Placing the widgets now would fight the running moves. A resize during the slide is picked
    // up by the layout at its end.
    if (animating) return;
    placeLobbyCarousel(*this, *carousel, 182);
    const float gamesWidth = carousel->getWidth() - 22;
    gamesWidget->setBounds(getWidth() / 2 - gamesWidth / 2, carousel->getY(), gamesWidth, carousel->getHeight());
    const float height = btnCreateGame->getPrefHeight();
    // The width follows the text but stays between 60% and 100% of the carousel. For a carousel
    // 583 wide, a preferred width of 300 becomes 349.8, 400 stays as it is and 700 is cut to 583.
    const float width = std::max(0.6f * carousel->getWidth(), std::min(btnCreateGame->getPrefWidth(), carousel->getWidth()));
    btnCreateGame->setBounds(getWidth() / 2 - width / 2, carousel->getY() / 2 - height / 2, width, height);
}

}  // namespace brisora::ui::views

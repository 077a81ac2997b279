/*
 * Lets the player challenge a buddy at the level's low or high stakes. updateBuddyList() feeds
 * BuddiesPane, which filters its rows by level and typed name; the checked visible row is the one
 * onMatchRegister() challenges. registerForMatch() then splits: an async challenge is a single
 * platform request followed by a popup, while any other goes through the base's controller with
 * the versus panel on show. Pane and popup call each other: changed rows update the buttons and
 * the layout, and changed match configurations make the pane filter again. build() must run once
 * after construction.
 */
#include "brisora/ui/widgets/carousel/WithBuddiesLevelPopupWidget.h"

#include <algorithm>
#include <string>
#include <utility>

#include "brisora/BuddyManager.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamecontrollers/OnlineGameController.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/widgets/carousel/detail/StakesText.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/common/detail/UpperCase.h"
#include "brisora/ui/widgets/lobby/MatchingWidget.h"
#include "brisora/ui/widgets/profile/FriendItemWidget.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/TimeUtils.h"
#include "doz/utils/Unicode.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/tournament/MatchRegisterRequest.h"
#include "nubo/zindo/common/GameConfig.h"
#include "nubo/zindo/enums/ZindoGameMode.h"
#include "nubo/zindo/notifications/ZindoNetNotification.h"

namespace brisora::ui::widgets::carousel {

using nubo::core::logger::Log;

namespace {

// Blanks and control characters cut from both ends.
std::string withBuddiesTrim(const std::string& text) {
    // The bytes are compared as unsigned because those of non-ASCII UTF-8 letters are 0x80 and
    // above; as signed values they would be negative and be cut off as blanks. " ann " gives
    // "ann", and text made of blanks alone gives an empty string, as begin meets end.
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

// A buddy row of the popup: its tap goes to the pane's single-choice rule.
class WithBuddiesRow : public profile::FriendItemWidget {
public:
    WithBuddiesRow(const nubo::core::common::BuddyInfoEx& info, WithBuddiesLevelPopupWidget::BuddiesPane& pane)
        : FriendItemWidget(info, true), pane(pane) {}
    void onClick() override { pane.rowClicked(*this); }

private:
    // A plain reference to the pane that owns the row, so a row must not be clicked once its pane
    // has gone.
    WithBuddiesLevelPopupWidget::BuddiesPane& pane;
};

// The confirmation of a play-and-wait challenge: its accept reports true, anything else that
// closes it (its second button or the close button) false, once.
class WithBuddiesSentPopup : public popups::ConfirmationPopup {
public:
    WithBuddiesSentPopup(const std::string& message, std::function<void(bool)> report)
        : ConfirmationPopup(message, CancelStyle::Green), report(std::move(report)) {}
    void onAccept() override {
        // The answer goes out before close(): should closing lead to onCancel() as well, the
        // callback is already empty and no false follows the true.
        tell(true);
        close();
    }
    void onCancel() override {
        tell(false);
        close();
    }

private:
    void tell(bool accepted) {
        if (!report) return;
        // The callback is moved out and cleared before it is called, so a report that leads back
        // into this popup finds nothing left to run.
        auto once = std::move(report);
        report = nullptr;
        once(accepted);
    }
    std::function<void(bool)> report;
};

// The message for a challenge that could not be sent. Closing it runs the callback once:
// std::exchange empties the member before the call, so a repeated onClose() does nothing.
class WithBuddiesFailedPopup : public popups::MessagePopup {
public:
    WithBuddiesFailedPopup(const std::string& message, std::function<void()> closed)
        : MessagePopup(message), closed(std::move(closed)) {}
    void onClose() override {
        if (closed) std::exchange(closed, nullptr)();
    }

private:
    std::function<void()> closed;
};

}  // namespace

// ---- the pane

float WithBuddiesLevelPopupWidget::BuddiesPane::getPrefHeight() { return ITEM_HEIGHT * static_cast<float>(getVisibleItemCount()); }

// Stacks the visible rows from the top edge down, as y grows upwards: with a height of 300 and an
// ITEM_HEIGHT of 100, three rows get y 200, 100 and 0. Hidden rows leave no hole.
void WithBuddiesLevelPopupWidget::BuddiesPane::layout() {
    WidgetGroup::layout();
    Log::v("Layout");
    float y = getHeight();
    for (auto* row : getVisibleItems()) {
        y -= ITEM_HEIGHT;
        row->setBounds(0, y, getWidth(), ITEM_HEIGHT);
    }
}

// Merges the new list into the existing rows instead of rebuilding them, so a buddy who stays
// keeps the same row widget and with it the check mark.
void WithBuddiesLevelPopupWidget::BuddiesPane::setBuddies(const std::vector<BuddyInfoEx>& buddies) {
    if (buddies.empty()) {
        if (!friendWidgets.empty()) {
            clearBuddies();
            updateItemVisibility();
        }
        return;
    }
    int32_t removed = 0;
    for (auto it = friendWidgets.begin(); it != friendWidgets.end();) {
        const auto& info = (*it)->getBuddyInfo();
        // A row stays only if id and name both match. When buddy 5 changes from "Ann" to "Anna",
        // the old row goes here and the loop below adds a new one with the new name.
        const bool kept = std::any_of(buddies.begin(), buddies.end(), [&](const BuddyInfoEx& buddy) {
            return buddy.clid == info.clid && buddy.userName == info.userName;
        });
        if (kept) {
            ++it;
            continue;
        }
        (*it)->remove();
        it = friendWidgets.erase(it);
        ++removed;
    }
    int32_t added = 0;
    for (const auto& buddy : buddies) {
        // The id is enough here, since rows with an outdated name have already gone. It also drops
        // duplicates: a second entry with the same clid finds the row just added for the first.
        const bool present = std::any_of(friendWidgets.begin(), friendWidgets.end(),
                                         [&](const auto& row) { return row->getBuddyInfo().clid == buddy.clid; });
        if (present) continue;
        // The row gets a fresh record with these five fields set and the rest at their defaults; a
        // row that needs another field must have it copied here.
        BuddyInfoEx copy;
        copy.clid = buddy.clid;
        copy.userName = buddy.userName;
        copy.level = buddy.level;
        copy.rank = buddy.rank;
        copy.balance = buddy.balance;
        auto row = std::make_shared<WithBuddiesRow>(copy, *this);
        row->setShowAcceptDeclineButtons(false);
        friendWidgets.push_back(row);
        addActor(row);
        ++added;
    }
    // An unchanged list ends without filtering or layout.
    if (added > 0 || removed > 0) {
        Log::d("Added: " + std::to_string(added) + ". Removed: " + std::to_string(removed));
        updateItemVisibility();
    }
}

// Searches hidden rows too. The pointer leads into the row's own record, so it must not be kept
// across setBuddies() or clearBuddies(), which can destroy the row.
const nubo::core::common::BuddyInfoEx* WithBuddiesLevelPopupWidget::BuddiesPane::getBuddyById(int64_t clid) const {
    for (const auto& row : friendWidgets) {
        if (row->getBuddyInfo().clid == clid) return &row->getBuddyInfo();
    }
    return nullptr;
}

// Considers visible rows only: a checked buddy hidden by the search text or the level does not
// count as chosen and cannot be challenged.
profile::FriendItemWidget* WithBuddiesLevelPopupWidget::BuddiesPane::getCheckedBuddy() const {
    for (auto* row : getVisibleItems()) {
        if (row->isChecked()) return row;
    }
    return nullptr;
}

void WithBuddiesLevelPopupWidget::BuddiesPane::clearBuddies() {
    for (const auto& row : friendWidgets) row->remove();
    friendWidgets.clear();
    invalidateHierarchy();
}

// The rows come in the order they were added, which is also their order on screen. friendWidgets
// owns them, so the raw pointers are for use before that list changes.
std::vector<profile::FriendItemWidget*> WithBuddiesLevelPopupWidget::BuddiesPane::getVisibleItems() const {
    std::vector<profile::FriendItemWidget*> visible;
    for (const auto& row : friendWidgets) {
        if (row->isVisible()) visible.push_back(row.get());
    }
    return visible;
}

// A buddy's level must reach the id of the popup's level: for id 5, a buddy at level 4 is hidden
// and one at level 5 stays. Without a level no row is shown.
bool WithBuddiesLevelPopupWidget::BuddiesPane::shouldShowItem(const profile::FriendItemWidget& item, const Level* level) const {
    if (level == nullptr) return false;
    const auto& info = item.getBuddyInfo();
    if (info.level < level->id) return false;
    if (userNameFilter.empty()) return true;
    // Letter case by the locale's rules in every script: "ан" finds "Анна", "élo" finds "Élodie".
    const std::string name = common::detail::lowerCase(info.userName.value_or(""));
    // The text may stand anywhere in the name. A buddy without a name is compared as an empty
    // string, so a filter that is not empty hides the row.
    return name.find(common::detail::lowerCase(userNameFilter)) != std::string::npos;
}

void WithBuddiesLevelPopupWidget::BuddiesPane::setUserNameFilter(const std::string& text) {
    // A change of letter case alone cannot alter the result, so it stops here and spares the
    // filtering and layouts.
    if (common::detail::lowerCase(text) == common::detail::lowerCase(userNameFilter)) return;
    userNameFilter = withBuddiesTrim(text);
    updateItemVisibility();
}

void WithBuddiesLevelPopupWidget::BuddiesPane::updateItemVisibility() {
    // Visibility is settled first because the pane's preferred height and the row positions are
    // worked out from the visible rows. The layouts are then called directly, so the change does
    // not wait for the next layout pass.
    for (const auto& row : friendWidgets) row->setVisible(shouldShowItem(*row, popup.getLevel()));
    popup.updateMatchButtonsState();
    invalidateHierarchy();
    layout();
    popup.layout();
}

// Checking a row clears the others, hidden ones included, so a buddy who comes back into view
// after a search is not a second choice. Unchecking a row leaves the others as they are; the stake
// buttons are refreshed either way.
void WithBuddiesLevelPopupWidget::BuddiesPane::rowClicked(profile::FriendItemWidget& row) {
    if (row.isChecked()) {
        for (const auto& other : friendWidgets) {
            if (other.get() != &row) other->setChecked(false);
        }
    }
    popup.updateMatchButtonsState();
}

// ---- the popup

WithBuddiesLevelPopupWidget::WithBuddiesLevelPopupWidget(bool asyncMode)
    : HeadToHeadLevelPopupWidget("WithBuddiesLevelPopupWidget", 50), asyncMode(asyncMode) {}

// Covers a popup destroyed without dispose(), whose listener would otherwise stay registered.
// After dispose() the member is null and nothing is left to remove.
WithBuddiesLevelPopupWidget::~WithBuddiesLevelPopupWidget() {
    auto* dispatcher = global::Zindo::getEventDispatcher();
    if (dispatcher != nullptr && buddyListChangedListener) dispatcher->removeListener(buddyListChangedListener);
}

std::shared_ptr<WithBuddiesLevelPopupWidget> WithBuddiesLevelPopupWidget::create(bool asyncMode) {
    auto popup = std::make_shared<WithBuddiesLevelPopupWidget>(asyncMode);
    popup->build();
    return popup;
}

void WithBuddiesLevelPopupWidget::build() {
    CarouselPopupWidget::build();
    using global::Assets;
    namespace ui = doz::scenes::scene2d::ui;
    namespace utils = doz::scenes::scene2d::utils;

    std::shared_ptr<utils::NinePatchDrawable> plate;
    if (Assets::texSemiTransparentRect) {
        plate = std::make_shared<utils::NinePatchDrawable>(
            std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texSemiTransparentRect, 16, 16, 16, 16));
    }
    auto fieldStyle = std::make_shared<ui::TextField::TextFieldStyle>();
    fieldStyle->font = Assets::font32;
    fieldStyle->fontColor = doz::graphics::Color::WHITE;
    if (Assets::texTextCursor) fieldStyle->cursor = std::make_shared<utils::TextureRegionDrawable>(Assets::texTextCursor);
    if (Assets::texTextSelection) {
        fieldStyle->selection = std::make_shared<utils::TextureRegionDrawable>(Assets::texTextSelection);
    }
    if (Assets::texSemiTransparentRect) {
        // A drawable of its own rather than the shared plate: its left width is set here and again
        // in layoutInitialWidgets(), which would otherwise alter the image behind the stake
        // buttons too.
        auto background = std::make_shared<utils::NinePatchDrawable>(
            std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texSemiTransparentRect, 16, 16, 16, 16));
        background->setLeftWidth(22);
        fieldStyle->background = background;
    }
    txtSearch = ui::TextField::create("", fieldStyle);
    txtSearch->setAlignment(doz::utils::Align::left);
    // Turns a typed key into a plain call. The character is not passed on because the callback
    // reads the field's whole text.
    struct SearchKeys : ui::TextField::TextFieldListener {
        explicit SearchKeys(std::function<void()> typed) : typed(std::move(typed)) {}
        void keyTyped(ui::TextField&, char16_t) override { typed(); }
        std::function<void()> typed;
    };
    // The step uses buddiesPane, which is created just below; that works because it runs on a key
    // press and not during build().
    txtSearch->setTextFieldListener(
        std::make_shared<SearchKeys>(whileAlive([this] { buddiesPane->setUserNameFilter(txtSearch->getText()); })));
    addActor(txtSearch);

    // The pane calls back into the popup through this reference, so it must not be used beyond the
    // popup's life.
    buddiesPane = std::make_shared<BuddiesPane>(*this);
    buddiesScrollPane = ui::ScrollPane::create(buddiesPane);
    buddiesScrollPane->setScrollingDisabled(true, false);
    addActor(buddiesScrollPane);

    imgLowHigh = ui::Image::create(plate);
    addActor(imgLowHigh);
    createStakeButtons(Assets::texRedButtonLevelWithBuddiesStakes);

    auto addStyle = std::make_shared<ui::TextButton::TextButtonStyle>();
    addStyle->font = Assets::font32;
    addStyle->fontColor = doz::graphics::Color::WHITE;
    if (Assets::texButtonFriendAcceptAdd) {
        auto up = std::make_shared<utils::NinePatchDrawable>(
            std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texButtonFriendAcceptAdd, 32, 32, 32, 26));
        addStyle->up = up;
        addStyle->over = up->tint(Utility::TINT_COLOR_OVER);
        addStyle->down = up->tint(Utility::TINT_COLOR_DOWN);
    }
    Utility::setTextOffsetsY(addStyle.get(), 9, 8);
    btnAddBuddy = ui::TextButton::create(global::Zindo::getText("ADD_BUDDY"), addStyle);
    common::GuardedClickListener::on(btnAddBuddy, whileAlive([] { global::Zindo::showPlayerSearchView(); }));
    addActor(btnAddBuddy);

    auto noBuddiesStyle = std::make_shared<ui::Label::LabelStyle>(Assets::font32, doz::graphics::Color::WHITE);
    lblNoBuddies = ui::Label::create("", noBuddiesStyle);
    lblNoBuddies->setAlignment(doz::utils::Align::center);
    lblNoBuddies->setWrap(true);
    lblNoBuddies->setFontScale(0.92f);
    lblNoBuddies->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblNoBuddies);

    // No row is checked yet, so both stake buttons start out disabled.
    updateMatchButtonsState();
    createMatchingSection();
    // The listener holds the guarded step and not the popup itself, so being registered does not
    // keep the popup alive. It is stored in a member because removal needs the same object.
    buddyListChangedListener = events::LambdaEventListener<events::BuddyListChangedEvent>::create(
        [update = whileAlive([this] { updateBuddyList(); })](const events::BuddyListChangedEvent&) { update(); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->addListener(buddyListChangedListener);
    retranslateUI();
    pack();
    // Async mode fills the list at once. Live mode waits for FIRST_FILL_DELAY unless a buddy-list
    // event brings a fill sooner; until one has run, the no-buddies text stays empty.
    if (asyncMode) {
        updateBuddyList();
    } else {
        runLater(FIRST_FILL_DELAY, [this] { updateBuddyList(); });
    }
}

void WithBuddiesLevelPopupWidget::dispose() {
    // Makes a second dispose() a no-op; clearing the listener at the end tells the destructor that
    // it has been removed.
    if (isDisposed()) return;
    HeadToHeadLevelPopupWidget::dispose();
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (buddyListChangedListener) dispatcher->removeListener(buddyListChangedListener);
    }
    buddyListChangedListener = nullptr;
}

void WithBuddiesLevelPopupWidget::setLevel(const Level* newLevel) {
    CarouselPopupWidget::setLevel(newLevel);
    // Ends in matchConfigsChanged(), so a new level refreshes the fees, the buttons and the rows
    // that its minimum level lets through.
    updateMatchConfigs();
}

void WithBuddiesLevelPopupWidget::requestOnlineBuddies() { PlatformConnectionManager::getInstance().sendGetPlatformBuddiesRequest(); }

void WithBuddiesLevelPopupWidget::updateBuddyList() {
    std::vector<BuddyInfoEx> kept;
    for (const auto& buddy : BuddyManager::getInstance().getBuddies()) {
        // With buddy A online and buddy B offline, async mode keeps both and live mode only A.
        if (asyncMode || buddy.online) kept.push_back(buddy);
    }
    buddiesPane->setBuddies(kept);
    // Has to be set before retranslateUI(), which reads it: an empty list is put into words only
    // after a first fill, not while the buddies are still awaited.
    loaded = true;
    retranslateUI();
}

void WithBuddiesLevelPopupWidget::matchConfigsChanged() {
    // Before build() has made the pane there are no rows or buttons to bring up to date.
    if (!buddiesPane) return;
    updateMatchButtonsState();
    buddiesPane->updateItemVisibility();
}

void WithBuddiesLevelPopupWidget::updateMatchButtonsState() {
    if (!btnLow || !buddiesPane) return;
    // A stake is open only with an unlocked level, a checked buddy and a fee text on its label. If
    // just the low stake has a fee, checking a buddy enables that button and leaves the high one
    // disabled.
    const bool canChallenge = !isLevelLocked() && buddiesPane->hasCheckedBuddy();
    btnLow->setDisabled(!(canChallenge && !lblLow->getTextUtf8().empty()));
    btnHigh->setDisabled(!(canChallenge && !lblHigh->getTextUtf8().empty()));
}

void WithBuddiesLevelPopupWidget::onMatchRegister(const std::optional<MatchConfig>& config) {
    if (!config) return;
    // Asked before cancelPendingActions(), so a refused async game leaves an attempt already under
    // way untouched.
    if (asyncMode && !global::Zindo::canStartNewAsyncGame(true)) return;
    if (!cancelPendingActions()) {
        Log::w("onMatchRegister. The previous game is still starting");
        return;
    }
    auto* row = buddiesPane->getCheckedBuddy();
    if (row == nullptr) {
        Log::e("onMatchRegister. No selected buddy!");
        return;
    }
    const auto& buddy = row->getBuddyInfo();
    const std::string name = buddy.userName.value_or("");
    Log::i("Challenged user: " + name + ". ID: " + std::to_string(buddy.clid) + ". Config: " + config->toString());
    // Manual matching together with the challenged player's id aims the registration at this one
    // buddy. createGameSettings() returns new settings each time, so filling them in here changes
    // no shared object.
    auto settings = createGameSettings(*config, nubo::core::enums::MatchMakingMode::Manual);
    if (!settings) return;
    settings->challengedPlayerId = buddy.clid;
    settings->manualMatchingType = nubo::core::enums::ManualMatchingType::Default;
    settings->manualSynchroType = asyncMode ? nubo::core::enums::ManualSynchroType::Async : nubo::core::enums::ManualSynchroType::Default;
    settings->oldMatchId = 0;
    registerForMatch(settings, buddy.rank, name);
}

void WithBuddiesLevelPopupWidget::registerForMatch(const std::shared_ptr<gamesettings::H2HGameSettings>& settings,
                                                   int32_t opponentRank, const std::string& opponentName) {
    if (!settings) return;
    // Repeated here because this method takes ready-made settings and does not rely on
    // onMatchRegister() having run first.
    if (!cancelPendingActions()) {
        Log::w("registerForMatch. The previous game is still starting");
        return;
    }
    // An unset synchro type counts as Default and so takes the live path with a controller.
    const auto synchro = settings->manualSynchroType.value_or(nubo::core::enums::ManualSynchroType::Default);
    std::string line("MCID: ");
    line.append(std::to_string(settings->matchConfigId))
        .append(". MMM: ")
        .append(doz::utils::enumName(settings->matchMakingMode))
        .append(". CPID: ")
        .append(std::to_string(settings->challengedPlayerId))
        .append(". MAID: ")
        .append(std::to_string(settings->matchId))
        .append(". OMID: ")
        .append(std::to_string(settings->oldMatchId))
        .append(". MMT: ")
        .append(settings->manualMatchingType ? std::string(doz::utils::enumName(*settings->manualMatchingType)) : "null")
        .append(". MST: ")
        .append(doz::utils::enumName(synchro))
        .append(". MJR: ")
        .append(settings->matchJoinResponse ? "true" : "false");
    Log::i(line);
    if (!global::Zindo::canStartGame(nubo::zindo::enums::ZindoGameMode::H2H, settings.get())) return;
    // An async challenge creates no controller and does not enter MATCHING, so the stake buttons
    // stay in place behind the popup that follows.
    if (synchro == nubo::core::enums::ManualSynchroType::Async) {
        nubo::core::tournament::MatchRegisterRequest request;
        request.gameConfigId = global::Zindo::getGameConfigId();
        request.matchConfigId = settings->matchConfigId;
        request.matchMakingMode = settings->matchMakingMode;
        // The opponent's fields are copied for Manual matching alone; in another mode they keep
        // the request's defaults.
        if (settings->matchMakingMode == nubo::core::enums::MatchMakingMode::Manual) {
            request.oldMatchId = settings->oldMatchId;
            request.manualSynchroType = settings->manualSynchroType;
            request.manualMatchingType = settings->manualMatchingType;
            request.challengedPlayerId = settings->challengedPlayerId;
        }
        // The answer comes when the player closes a popup, by which time this widget may be gone.
        // The weak pointer is locked before any member is touched, and the lock holds the widget
        // for the length of the call.
        auto report = [this, popup = weakSelf()](bool accepted) {
            const auto held = popup.lock();
            if (held && !isDisposed()) onAsyncMatchRegistrationSent(accepted);
        };
        if (PlatformConnectionManager::getInstance().sendRequest(request)) {
            auto popup = popups::ZindoPopup::create<WithBuddiesSentPopup>(
                global::Zindo::getFormattedText("REQUEST_SENT_WAITING_FOR_X_TO_RESPOND", opponentName), report);
            popup->setAcceptButtonText(global::Zindo::getText("OK"));
            popup->setCancelButtonText(global::Zindo::getText("CREATE_ANOTHER"));
            global::Zindo::showPopup(popup);
        } else {
            // A request that could not be sent reports false once its message is closed, the same
            // answer as CREATE_ANOTHER gives.
            global::Zindo::showPopup(popups::ZindoPopup::create<WithBuddiesFailedPopup>(
                global::Zindo::getGeneralErrorText(enums::ErrorCode::RegisterForMatchFailedToSendRequest),
                [report] { report(false); }));
        }
        return;
    }
    global::Zindo::playSoundStartMatchWithBuddy();
    // The async branch has returned by now, so the 20 s input pause and the MATCHING look belong
    // to live challenges only.
    InputGuard::delayUserInputAccept(20000);
    setState(State::MATCHING);
    matchingWidget->setMatchStateText(global::Zindo::getFormattedText("REQUEST_SENT_WAITING_FOR_X_TO_RESPOND", opponentName));
    // The opponent is known from the start, so the panel names the buddy before any answer has
    // come.
    matchingWidget->setOnlinePlayerInfo(opponentRank, opponentName);
    // Cleared before the controller starts; left over from a declined attempt, it would make
    // setChallengeDeclinedState() ignore a refusal of this one.
    challengeDeclined = false;
    startController(settings, opponentName);
}

void WithBuddiesLevelPopupWidget::onControllerMatchJoinFinished(const std::string& opponentName) {
    registrationId = gameController ? gameController->getRegistrationId() : 0;
    // Without a registration there is no game to wait for, so the attempt ends like a refusal: no
    // timer, the declined text, then the stakes again.
    if (registrationId == 0) {
        Log::w("No registration id");
        setChallengeDeclinedState(opponentName);
        return;
    }
    Log::i("RegistrationId: " + std::to_string(registrationId));
    startMatchStartTimerTask();
    matchingWidget->setMatchStateText(global::Zindo::getFormattedText("BUDDY_ACCEPTED_CHALLENGE", opponentName));
    global::Zindo::playSoundRematchAccepted();
}

// A refusal, a start error and a missing registration all end here. If two of them arrive for one
// attempt, the flag lets only the first through, so the sound plays once and one reset is
// scheduled.
void WithBuddiesLevelPopupWidget::setChallengeDeclinedState(const std::string& opponentName) {
    if (challengeDeclined) return;
    challengeDeclined = true;
    global::Zindo::playSoundMatchWithBuddyDeclined();
    matchingWidget->setMatchStateText(global::Zindo::getFormattedText("X_IS_NOT_IN_MOOD_FOR_PLAYING", opponentName));
    // The text stays up for DECLINED_DISPLAY seconds before the stakes return. The hook comes
    // first and may close the popup's owner; the reset after it relies on runLater() holding the
    // popup.
    runLater(DECLINED_DISPLAY, [this] {
        onGameStartAborted();
        setInitialState();
    });
}

void WithBuddiesLevelPopupWidget::onControllerChallengeDeclined(const std::string& opponentName) {
    Log::d("Challenge declined");
    setChallengeDeclinedState(opponentName);
}

void WithBuddiesLevelPopupWidget::onControllerGameStartError(const std::string& opponentName) {
    Log::d("GameStartError");
    setChallengeDeclinedState(opponentName);
}

// Hands the game over at once, with no pause to present the opponent, as the panel has shown the
// buddy since the challenge went out. Without a controller the stakes come back.
void WithBuddiesLevelPopupWidget::handleGameStarted() {
    if (!holdStartedGame()) {
        setInitialState();
        return;
    }
    handOverController();
}

void WithBuddiesLevelPopupWidget::retranslateUI() {
    btnAddBuddy->setText(global::Zindo::getText("ADD_BUDDY"));
    lblNoBuddies->setText(loaded ? global::Zindo::getText("NO_ONLINE_BUDDIES_AVAILABLE") : std::string());
    txtSearch->setMessageText(global::Zindo::getText("SEARCH_BUDDIES"));
    btnLow->setText(global::Zindo::getText("ONLINE_LOW_STAKES"));
    btnHigh->setText(global::Zindo::getText("ONLINE_HIGH_STAKES"));
}

void WithBuddiesLevelPopupWidget::layout() {
    CarouselPopupWidget::layout();
    // Until build() has made the buttons, the pane and the panel, only the base's part is laid
    // out.
    if (!btnLow || !matchingWidget || !buddiesPane) return;
    Log::v("Layout");
    // The axes scale separately: a popup of 600 by 400 with a preferred size of 600 by 800 gives 1
    // and 0.5. The floor of 0.001 keeps both factors above zero.
    const float scaleX = std::max(0.001f, getWidth() / getPrefWidth());
    const float scaleY = std::max(0.001f, getHeight() / getPrefHeight());
    layoutInitialWidgets(scaleX, scaleY);
    layoutMatchingWidget(scaleX, scaleY);
}

void WithBuddiesLevelPopupWidget::layoutInitialWidgets(float scaleX, float scaleY) {
    // The stake look needs more than 0.95 of the preferred size on both axes, so it stays hidden
    // while the popup is noticeably smaller; the matching panel goes by getMinVisibilityScale()
    // instead.
    const bool show = state == State::INITIAL && scaleX > 0.95f && scaleY > 0.95f;
    const bool hasBuddies = !buddiesPane->isEmpty();
    const bool locked = isLevelLocked();
    // A locked level still shows its stakes, with the buttons disabled, but no search field or
    // list. An unlocked level with an empty pane shows the add-buddy button and the text in their
    // place.
    const bool stakes = show && (locked || hasBuddies);
    for (auto* actor : std::initializer_list<doz::scenes::scene2d::Actor*>{btnLow.get(), btnHigh.get(), lblLow.get(), lblHigh.get(),
                                                                           imgLowHigh.get()}) {
        actor->setVisible(stakes);
    }
    txtSearch->setVisible(show && hasBuddies && !locked);
    buddiesScrollPane->setVisible(show && hasBuddies && !locked);
    btnAddBuddy->setVisible(show && !hasBuddies && !locked);
    lblNoBuddies->setVisible(show && !hasBuddies && !locked);
    if (!show) return;
    updateMatchButtonsState();
    const auto& rect = getContentRect();
    const float centre = rect.x + rect.width / 2;
    if (hasBuddies || locked) {
        const float gap = 8 * scaleX;
        // Two equal buttons around the centre: with rect.width 500 and scaleX 1 the gap is 8 and w
        // is 240 - 8 = 232, so the low button ends 4 left of the centre and the high one starts 4
        // right of it.
        const float w = rect.width * 0.48f - gap;
        const float h = w * (btnLow->getPrefHeight() / std::max(1.0f, btnLow->getPrefWidth())) * scaleY;
        const float baseY = rect.y + 22 * scaleY;
        // The plate starts 12 units below the buttons (10 against 22) and is 24 taller, which
        // leaves a margin of 12 above and below them, times scaleY.
        imgLowHigh->setBounds(rect.x + 3 * scaleX, rect.y + 10 * scaleY, rect.width - 6 * scaleX, h + 24 * scaleY);
        btnLow->setBounds(centre - gap / 2 - w, baseY, w, h);
        btnHigh->setBounds(centre + gap / 2, baseY, w, h);
        Utility::adjustFontScale(std::vector<std::shared_ptr<doz::scenes::scene2d::ui::TextButton>>{btnLow, btnHigh}, w * 0.9f);
        lblLow->setBounds(btnLow->getX(), btnLow->getY(), w, 34 * scaleY);
        lblHigh->setBounds(btnHigh->getX(), btnHigh->getY(), w, 34 * scaleY);
        txtSearch->setBounds(centre - rect.width / 2, (rect.y + 400) * scaleY, rect.width, 60 * scaleY);
        if (auto background = txtSearch->getStyle() ? txtSearch->getStyle()->background : nullptr) {
            background->setLeftWidth(22 * scaleX);
        }
        const float top = imgLowHigh->getY() + imgLowHigh->getHeight();
        // The list fills the space between the plate and the search field; the floor of 0 avoids a
        // negative height when the two meet or overlap.
        buddiesScrollPane->setBounds(imgLowHigh->getX(), top, imgLowHigh->getWidth(), std::max(0.0f, txtSearch->getY() - top));
    } else {
        const float w = btnAddBuddy->getPrefWidth() * scaleX;
        const float h = btnAddBuddy->getPrefHeight() * scaleY;
        btnAddBuddy->setBounds(centre - w / 2, rect.y + 22 * scaleY, w, h);
        const float labelWidth = rect.width * 0.9f;
        lblNoBuddies->setBounds(centre - labelWidth / 2, btnAddBuddy->getY() + h, labelWidth, 360 * scaleY);
    }
}

void WithBuddiesLevelPopupWidget::layoutMatchingWidget(float scaleX, float scaleY) {
    const bool visible = state == State::MATCHING && scaleX > getMinVisibilityScale() && scaleY > getMinVisibilityScale();
    matchingWidget->setVisible(visible);
    if (!visible) return;
    const auto& rect = getContentRect();
    // Nine tenths of the content width, centred: a content width of 500 gives 450, with 25 free on
    // each side.
    const float width = rect.width * 0.9f;
    matchingWidget->setBounds(rect.x + rect.width / 2 - width / 2, rect.y + 40 * scaleY, width, 440 * scaleY);
}

}  // namespace brisora::ui::widgets::carousel

/*
 * Assembles the buddies board: a background image, a scroll pane around a UserFriendsPane, a
 * message for the empty state and a button that opens the player search. Change events from the
 * dispatcher lead to a reload, which reads the current list from the buddy manager, hands it to
 * the pane and then switches between pane and message. The constructor loads no list itself, so
 * the board starts in its empty state. The board image's preferred size is the widget's own and
 * the base for scaling in layout(). dispose() has to run before the widget goes, since the
 * listeners point back to it.
 */
#include "brisora/ui/widgets/profile/UserFriendsWidget.h"

#include <functional>
#include <string>
#include <utility>

#include "brisora/BuddyManager.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/profile/UserFriendsPane.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

namespace friendsboarddetail {

// Adapts a plain function to the click listener interface, so the button's action can be written
// as a lambda.
class AddBuddiesClick : public doz::scenes::scene2d::utils::ClickListener {
public:
    explicit AddBuddiesClick(std::function<void()> action) : action(std::move(action)) {}
    void clicked(doz::scenes::scene2d::InputEvent&, float, float) override { action(); }

private:
    std::function<void()> action;
};

}  // namespace friendsboarddetail

UserFriendsWidget::UserFriendsWidget() {
    namespace ui = doz::scenes::scene2d::ui;
    using global::Assets;
    using global::Zindo;

    // Added first so that it lies behind everything else; its preferred size also decides how
    // large the widget wants to be.
    imgBoard = ui::Image::create(*Assets::texProfileFriendsBoard);
    addActor(imgBoard);

    auto noFriendsStyle = std::make_shared<ui::Label::LabelStyle>(Assets::font32, doz::graphics::Color::WHITE);
    lblNoFriends = ui::Label::create("", noFriendsStyle);
    lblNoFriends->setAlignment(doz::utils::Align::center);
    lblNoFriends->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    lblNoFriends->setWrap(true);
    addActor(lblNoFriends);

    // The scroll pane shows this pane as its content, and the member is kept as well because
    // reloads and dispose() talk to the pane directly.
    friendsPane = std::make_shared<UserFriendsPane>();
    friendsScrollPane = ui::ScrollPane::create(friendsPane, std::make_shared<ui::ScrollPane::ScrollPaneStyle>());
    addActor(friendsScrollPane);

    auto buttonStyle = std::make_shared<ui::TextButton::TextButtonStyle>();
    buttonStyle->font = Assets::font32;
    buttonStyle->fontColor = doz::graphics::Color::WHITE;
    auto up = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*Assets::texBtnTransparentSmall, 33, 33, 28, 33));
    buttonStyle->up = up;
    // The hover and pressed looks are tinted from the same patch, so all three share one set of
    // borders.
    buttonStyle->over = up->tint(Utility::TINT_COLOR_OVER);
    buttonStyle->down = up->tint(Utility::TINT_COLOR_DOWN);
    btnAddBuddies = ui::TextButton::create("", buttonStyle);
    btnAddBuddies->addListener(std::make_shared<friendsboarddetail::AddBuddiesClick>([this] {
        // A click counts only if the input guard accepts it for this button at that moment.
        if (InputGuard::canAcceptUserInput(btnAddBuddies.get())) Zindo::showPlayerSearchView();
    }));
    addActor(btnAddBuddies);

    // The pane has no rows yet, so this hides it and shows the message. It needs both the pane and
    // the label to exist.
    friendsChanged();

    languageChangeListener =
        events::LambdaEventListener<events::LanguageChangeEvent>::create([this](const auto&) { retranslateUI(); });
    buddyListChangedListener =
        events::LambdaEventListener<events::BuddyListChangedEvent>::create([this](const auto&) { reloadBuddies(); });
    buddyRequestsChangedListener = events::LambdaEventListener<events::BuddyRequestsChangedEvent>::create(
        [this](const auto&) { reloadBuddyRequests(); });
    // The listeners are kept in members because dispose() must hand the same objects back to the
    // dispatcher.
    if (auto* dispatcher = Zindo::getEventDispatcher()) {
        dispatcher->addListener(languageChangeListener);
        dispatcher->addListener(buddyListChangedListener);
        dispatcher->addListener(buddyRequestsChangedListener);
    }
    // The texts go in before pack(), because layout() sizes the button by its preferred size,
    // which depends on its caption.
    retranslateUI();
    pack();
}

// The pane has a language listener of its own, so it is disposed too. Clearing the members
// afterwards makes a second call harmless.
void UserFriendsWidget::dispose() {
    friendsPane->dispose();
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (languageChangeListener) dispatcher->removeListener(languageChangeListener);
        if (buddyListChangedListener) dispatcher->removeListener(buddyListChangedListener);
        if (buddyRequestsChangedListener) dispatcher->removeListener(buddyRequestsChangedListener);
    }
    languageChangeListener = nullptr;
    buddyListChangedListener = nullptr;
    buddyRequestsChangedListener = nullptr;
}

float UserFriendsWidget::getPrefWidth() { return imgBoard->getPrefWidth(); }

float UserFriendsWidget::getPrefHeight() { return imgBoard->getPrefHeight(); }

void UserFriendsWidget::retranslateUI() {
    lblNoFriends->setText(std::string_view(global::Zindo::getText("NO_FRIENDS_MESSAGE")));
    btnAddBuddies->setText(global::Zindo::getText("ADD_BUDDIES"));
}

void UserFriendsWidget::reloadBuddies() {
    // Replaces the buddy section only; the request rows stay as they are, and the other way round
    // in reloadBuddyRequests().
    friendsPane->setFriends(BuddyManager::getInstance().getBuddies());
    friendsChanged();
}

void UserFriendsWidget::reloadBuddyRequests() {
    friendsPane->setFriendRequests(BuddyManager::getInstance().getBuddyRequests());
    friendsChanged();
}

void UserFriendsWidget::friendsChanged() {
    // One section with rows is enough to show the pane, so a user with requests but no buddies
    // sees the requests and not the message.
    const bool any = friendsPane->hasFriends() || friendsPane->hasFriendRequests();
    friendsPane->setVisible(any);
    lblNoFriends->setVisible(!any);
}

void UserFriendsWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    const float boardWidth = imgBoard->getPrefWidth();
    const float boardHeight = imgBoard->getPrefHeight();
    // A board image without width or height would mean a division by zero, so that axis falls back
    // to a scale of 1.
    const float sx = boardWidth > 0 ? w / boardWidth : 1;
    const float sy = boardHeight > 0 ? h / boardHeight : 1;
    imgBoard->setBounds(0, 0, w, h);
    const float margin = 12 * sx;
    // Leaves 12 at each side, 106 below for the button and 60 above, all scaled. At scale 1 a
    // board 700 high gives a list area of 700 - 166 = 534.
    friendsScrollPane->setBounds(imgBoard->getX() + margin, imgBoard->getY() + 106 * sy, imgBoard->getWidth() - 2 * margin,
                                 imgBoard->getHeight() - 60 * sy - 106 * sy);
    // Centred with 30 free at each side, in board units; the width matters because the message
    // wraps to it.
    const float labelWidth = w - 60 * sx;
    lblNoFriends->setBounds(w / 2 - labelWidth / 2, 110 * sy, labelWidth, 480 * sy);
    // Unlike the other parts, the button keeps its preferred size; only its distance from the
    // bottom edge follows the scale.
    btnAddBuddies->setSize(btnAddBuddies->getPrefWidth(), btnAddBuddies->getPrefHeight());
    btnAddBuddies->setPosition(w / 2 - btnAddBuddies->getWidth() / 2, 12 * sy);
    Utility::setTextOffsetsY(btnAddBuddies->getStyle().get(), sy, 0);
}

}  // namespace brisora::ui::widgets::profile

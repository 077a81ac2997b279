/*
 * Builds two tabbed screens, the player's account and the leaderboards, which lay their boards
 * over one another and show one at a time. A create() makes the boards and the empty tab buttons,
 * picks the first section, connects clicks and the language listener, and fills in the texts. From
 * then on a tap goes through setActiveTabSection, which disables the chosen tab and swaps the
 * visible board, while a language change goes to retranslateUI. Callbacks hold the view weakly,
 * and the view keeps a function that removes its language listener, run by dispose() or else by
 * the destructor.
 */
#include "brisora/ui/views/TabbedViews.h"

#include <map>
#include <vector>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/common/NumberNotificationWidget.h"
#include "brisora/ui/widgets/profile/LeaderboardHiScoreWidget.h"
#include "brisora/ui/widgets/profile/LeaderboardPanelWidget.h"
#include "brisora/ui/widgets/profile/UserFriendsWidget.h"
#include "brisora/ui/widgets/profile/UserProfileWidget.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "nubo/core/PlatformHelper.h"

namespace brisora::ui::views {

namespace {

// The tabs' look: light grey text, white when hovered or active (disabled), no background.
std::shared_ptr<doz::scenes::scene2d::ui::TextButton::TextButtonStyle> tabButtonStyle(
    const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font) {
    auto style = std::make_shared<doz::scenes::scene2d::ui::TextButton::TextButtonStyle>();
    style->font = font;
    style->fontColor = doz::graphics::Color(0.9f, 0.9f, 0.9f, 1);
    style->overFontColor = doz::graphics::Color::WHITE;
    style->downFontColor = doz::graphics::Color(0.8f, 0.8f, 0.8f, 1);
    style->disabledFontColor = doz::graphics::Color::WHITE;
    Utility::setTextOffsetsY(style.get(), 0, 1);
    return style;
}

// Subscribes a view's method to language changes and returns the function that undoes it. The
// result is empty when there is no dispatcher, so callers test it first: calling an empty
// std::function throws. The pointer to the private retranslateUI is formed inside create(), where
// access is allowed.
template <typename View>
std::function<void()> retranslateOnLanguageChange(const std::shared_ptr<View>& view, void (View::*retranslate)()) {
    auto* dispatcher = global::Zindo::getEventDispatcher();
    if (dispatcher == nullptr) return nullptr;
    // With a strong pointer the registered listener would keep the view alive, and the destructor
    // that unregisters it would not run.
    std::weak_ptr<View> weakView = view;
    auto listener = events::LambdaEventListener<events::LanguageChangeEvent>::create([weakView, retranslate](const auto&) {
        if (auto alive = weakView.lock()) ((*alive).*retranslate)();
    });
    dispatcher->addListener(listener);
    // The closure keeps the very listener that was added, as removal needs that object. The
    // dispatcher is looked up again because it may be gone by then.
    return [listener] {
        if (auto* events = global::Zindo::getEventDispatcher()) events->removeListener(listener);
    };
}

}  // namespace

// ---- the user view

MainUserView::~MainUserView() {
    // Covers a view dropped without dispose(); after dispose() the function is empty and this does
    // nothing.
    if (unregisterListener) unregisterListener();
}

std::shared_ptr<MainUserView> MainUserView::create() {
    auto view = std::make_shared<MainUserView>();
    view->userProfileWidget = std::make_shared<widgets::profile::UserProfileWidget>();
    view->userFriendsWidget = std::make_shared<widgets::profile::UserFriendsWidget>();
    view->addActor(view->userProfileWidget);
    view->addActor(view->userFriendsWidget);
    const auto style = tabButtonStyle(global::Assets::font38);
    view->btnProfile = doz::scenes::scene2d::ui::TextButton::create(std::string_view(""), style);
    view->btnFriends = doz::scenes::scene2d::ui::TextButton::create(std::string_view(""), style);
    view->addActor(view->btnProfile);
    view->addActor(view->btnFriends);
    view->friendNotificationsNumberWidget = std::make_shared<widgets::common::NumberNotificationWidget>(
        widgets::common::NumberNotificationWidget::Type::STAR);
    view->addActor(view->friendNotificationsNumberWidget);
    view->createViewBackButton();
    view->createViewTitle();
    // Dereferences both boards and both tabs, so it has to come after their creation.
    view->setActiveTabSection(TabSection::PROFILE);
    view->unregisterListener = retranslateOnLanguageChange(view, &MainUserView::retranslateUI);
    std::weak_ptr<MainUserView> weakView = view;
    // The view owns the button and the button's listener holds this lambda; a strong capture would
    // close a cycle and leak the view.
    widgets::common::GuardedClickListener::on(view->btnProfile, [weakView] {
        if (auto alive = weakView.lock()) alive->setActiveTabSection(TabSection::PROFILE);
    });
    widgets::common::GuardedClickListener::on(view->btnFriends, [weakView] {
        if (auto alive = weakView.lock()) alive->setActiveTabSection(TabSection::FRIENDS);
    });
    // The tabs were made with empty texts, so the first captions come from here and not from a
    // language change.
    view->retranslateUI();
    view->pack();
    return view;
}

void MainUserView::dispose() {
    userProfileWidget->dispose();
    userFriendsWidget->dispose();
    if (unregisterListener) unregisterListener();
    // Cleared so that neither the destructor nor a second dispose() removes the listener again.
    unregisterListener = nullptr;
}

void MainUserView::setActiveTabSection(TabSection section) {
    // Tests for PROFILE alone: whatever else is passed shows the buddies board, so exactly one
    // board is visible afterwards.
    const bool profile = section == TabSection::PROFILE;
    btnProfile->setDisabled(profile);
    btnFriends->setDisabled(!profile);
    userFriendsWidget->setVisible(!profile);
    userProfileWidget->setVisible(profile);
    activeTabSection = section;
}

void MainUserView::setPlayerRank(int32_t rank) { userProfileWidget->setPlayerRank(rank); }

void MainUserView::setNumberOfFriendNotifications(int32_t count) { friendNotificationsNumberWidget->setValue(count); }

void MainUserView::retranslateUI() {
    setViewTitleText(global::Zindo::getText("MY_PROFILE"));
    btnProfile->setText(global::Zindo::getText("PROFILE"));
    btnFriends->setText(global::Zindo::getText("BUDDIES"));
}

void MainUserView::layout() {
    ZindoView::layout();
    const float w = getWidth();
    const float h = getHeight();
    const float sx = w / 458;
    const float sy = h / 673;
    const float s = std::min(sx, sy);
    // The casts give both pointers one type, which the braced list needs. The profile board stands
    // first because its new width is used below to place both boards.
    for (auto* board : {static_cast<doz::scenes::scene2d::ui::WidgetGroup*>(userProfileWidget.get()),
                        static_cast<doz::scenes::scene2d::ui::WidgetGroup*>(userFriendsWidget.get())}) {
        // The tighter side decides the size. A 500 by 673 view has sx 1.09 and sy 1, so the height
        // is filled; a 458 by 800 view has sx 1 and sy 1.19, so the width is.
        if (sx >= sy) {
            board->setSize(Utility::scaledWidth(*board, h), h);
        } else {
            board->setSize(w, Utility::scaledHeight(*board, w));
        }
        board->setPosition(w / 2 - userProfileWidget->getWidth() / 2, 0);
    }
    // Both sides of the badge use the smaller factor, which keeps its proportions: at 916 by 673,
    // sx is 2 but s is 1. It sits in the buddies board's top right corner, so the boards must be
    // placed first.
    auto& badge = *friendNotificationsNumberWidget;
    badge.setSize(badge.getPrefWidth() * s, badge.getPrefHeight() * s);
    badge.setPosition(userFriendsWidget->getRight() - badge.getWidth(), userFriendsWidget->getTop() - badge.getHeight());
    // The tabs hang 10 units under the profile board's top edge. At 458 by 673 the board is 673
    // high, so tabY is 673 - 38 - 10 = 625.
    const float tabY = userProfileWidget->getTop() - 38 * sy - 10 * sy;
    btnProfile->setBounds(userProfileWidget->getX() + 29 * sx, tabY, 178 * sx, 38 * sy);
    btnFriends->setBounds(userProfileWidget->getRight() - 178 * sx - 29 * sx, tabY, 178 * sx, 38 * sy);
}

// ---- the leaderboards view

LeaderboardsView::~LeaderboardsView() {
    if (unregisterListener) unregisterListener();
}

std::shared_ptr<LeaderboardsView> LeaderboardsView::create() {
    auto view = std::make_shared<LeaderboardsView>();
    // The order must follow TabSection, since boards, tabs and analytics names are all reached by
    // the section's number: 1 is HALL_OF_FAME in each.
    view->boards = {std::make_shared<widgets::profile::LeaderboardHiScoreWidget>(),
                    std::make_shared<widgets::profile::LeaderboardHallOfFameWidget>(),
                    std::make_shared<widgets::profile::LeaderboardTopPlayersWidget>()};
    for (const auto& board : view->boards) view->addActor(board);
    const auto style = tabButtonStyle(global::Assets::font32);
    static constexpr std::array<const char*, 3> analyticsNames{"hi_score", "hall_of_fame", "top_players"};
    std::weak_ptr<LeaderboardsView> weakView = view;
    for (size_t i = 0; i < 3; ++i) {
        view->tabs[i] = doz::scenes::scene2d::ui::TextButton::create(std::string_view(""), style);
        view->addActor(view->tabs[i]);
    }
    view->createViewBackButton();
    view->createViewTitle();
    // Forced because activeTabSection already starts as HI_SCORE; without it the call would return
    // early and leave the boards and tabs in their initial state.
    view->setActiveTabSection(TabSection::HI_SCORE, true);
    for (size_t i = 0; i < 3; ++i) {
        widgets::common::GuardedClickListener::on(view->tabs[i], [weakView, i] {
            auto alive = weakView.lock();
            if (alive == nullptr) return;
            if (auto helper = global::Zindo::getPlatformHelper()) {
                helper->logEvent("navigate_leaderboards", {{"leaderboard", analyticsNames[i]}});
            }
            alive->setActiveTabSection(static_cast<TabSection>(i));
        });
    }
    view->retranslateUI();
    view->unregisterListener = retranslateOnLanguageChange(view, &LeaderboardsView::retranslateUI);
    view->pack();
    return view;
}

void LeaderboardsView::dispose() {
    for (const auto& board : boards) board->dispose();
    if (unregisterListener) unregisterListener();
    unregisterListener = nullptr;
}

void LeaderboardsView::setActiveTabSection(TabSection section, bool force) {
    if (!force && section == activeTabSection) return;
    for (size_t i = 0; i < 3; ++i) {
        // Runs over all three, so the previous section is switched off in the same pass and needs
        // no separate step.
        const bool active = static_cast<TabSection>(i) == section;
        tabs[i]->setDisabled(active);
        boards[i]->setVisible(active);
    }
    activeTabSection = section;
}

void LeaderboardsView::retranslateUI() {
    setViewTitleText(global::Zindo::getText("LEADERBOARD"));
    tabs[0]->setText(global::Zindo::getText("HISCORE"));
    tabs[1]->setText(global::Zindo::getText("HALL_OF_FAME"));
    tabs[2]->setText(global::Zindo::getText("TOP_PLAYERS"));
}

void LeaderboardsView::layout() {
    ZindoView::layout();
    const float sx = getWidth() / 603;
    const float sy = getHeight() / 994;
    // Skips a view that is still tiny, leaving boards and tabs at their former bounds: a width of
    // 60 gives sx 0.0995 and returns.
    if (sx < 0.1f || sy < 0.1f) return;
    const float top = getViewTitleY();
    for (const auto& board : boards) board->setBounds(0, 0, getWidth(), top);
    // Left edges at the design width of 603. With tabs 155 wide the gaps are 30 and 29, and the
    // last tab ends at 563, 40 short of the right edge.
    static constexpr std::array<float, 3> tabX{39, 224, 408};
    for (size_t i = 0; i < 3; ++i) tabs[i]->setBounds(tabX[i] * sx, top * 0.935f * sy, 155 * sx, 43 * sy);
    // Passes nine tenths of a tab's width as the limit, 139.5 at the design width, and all three
    // tabs together.
    Utility::adjustFontScale(std::vector<std::shared_ptr<TextButton>>(tabs.begin(), tabs.end()), 0.9f * 155 * sx);
}

}  // namespace brisora::ui::views

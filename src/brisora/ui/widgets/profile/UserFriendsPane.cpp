/*
 * Shows buddy requests and buddies as two stacked sections, each made of a header label and a
 * vector of rows. The setters replace one section's rows and call layout(), which places both
 * sections and measures the height they take. That measured height is what getPrefHeight()
 * reports, so it is only as fresh as the last layout. Row actions go straight to the popup code or
 * the buddy manager; the row lists change only through the setters and clear methods. A language
 * listener renews the header texts until dispose() removes it.
 */
#include "brisora/ui/widgets/profile/UserFriendsPane.h"

#include <string>

#include "brisora/BuddyManager.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/profile/FriendItemWidget.h"
#include "brisora/ui/widgets/profile/PlayerCard.h"
#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

namespace friendspanedetail {

std::shared_ptr<doz::scenes::scene2d::ui::Label> makeFriendsHeader(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region) {
    namespace ui = doz::scenes::scene2d::ui;
    // Each header gets a style of its own because the background differs between the two.
    auto style = std::make_shared<ui::Label::LabelStyle>(global::Assets::font32, doz::graphics::Color::WHITE);
    // Without a region the header is plain text with no background.
    if (region != nullptr) style->background = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(region);
    auto label = ui::Label::create("", style);
    label->setAlignment(doz::utils::Align::center);
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    label->setEllipsis(true);
    return label;
}

// A buddy's row: its name opens the player card.
class BuddyRow : public FriendItemWidget {
public:
    explicit BuddyRow(const nubo::core::common::BuddyInfoEx& info) : FriendItemWidget(info) {}
    void onClick() override { showPlayerCard(getBuddyInfo()); }
};

// A buddy request's row: the name opens the player card; accept (for a user who may act on
// buddies) and decline answer the request through the buddy manager.
class BuddyRequestRow : public FriendItemWidget {
public:
    explicit BuddyRequestRow(const nubo::core::common::BuddyInfoEx& info) : FriendItemWidget(info) {}
    void onClick() override { showPlayerCard(getBuddyInfo()); }
    void onAccept() override {
        // Accepting depends on this check, and a user who fails it gets a message popup while the
        // request stays unanswered. Declining has no such condition.
        if (BuddyManager::canInitiateBuddyAction()) {
            BuddyManager::getInstance().acceptBuddy(getBuddyInfo().clid);
        } else {
            global::Zindo::showMessagePopup(global::Zindo::getText("UPGRADE_TO_INVITE_BUDDIES"));
        }
    }
    void onDecline() override { BuddyManager::getInstance().declineBuddy(getBuddyInfo().clid); }
};

void warnFriendsCut(const char* what, size_t count) {
    nubo::core::logger::Log::w(std::string(what) + " cut to " + std::to_string(UserFriendsPane::kMaxRows) + " of " +
                               std::to_string(count));
}

}  // namespace friendspanedetail

UserFriendsPane::UserFriendsPane() {
    lblFriends = friendspanedetail::makeFriendsHeader(global::Assets::texHeaderFriends);
    addActor(lblFriends);
    lblFriendRequests = friendspanedetail::makeFriendsHeader(global::Assets::texHeaderFriendRequests);
    addActor(lblFriendRequests);
    // The lambda holds a plain this pointer, so the listener must be off the dispatcher before the
    // pane is destroyed.
    languageChangeListener =
        events::LambdaEventListener<events::LanguageChangeEvent>::create([this](const auto&) { retranslateUI(); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->addListener(languageChangeListener);
    // Both headers were created with empty texts and get their first ones here, which is why the
    // labels must exist by now.
    retranslateUI();
}

void UserFriendsPane::dispose() {
    // A null listener means the pane is already disposed, so a repeated call does nothing.
    if (languageChangeListener == nullptr) return;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->removeListener(languageChangeListener);
    languageChangeListener = nullptr;
}

void UserFriendsPane::retranslateUI() {
    lblFriends->setText(std::string_view(global::Zindo::getText("BUDDIES")));
    lblFriendRequests->setText(std::string_view(global::Zindo::getText("BUDDY_REQUESTS")));
}

// Does no layout itself: the header's visibility and the preferred height stay as they were until
// the next layout().
void UserFriendsPane::clearFriends() {
    for (const auto& row : friendWidgets) row->remove();
    friendWidgets.clear();
}

void UserFriendsPane::setFriends(const std::vector<nubo::core::common::BuddyInfoEx>& buddies) {
    clearFriends();
    if (buddies.size() > kMaxRows) friendspanedetail::warnFriendsCut("Buddy list", buddies.size());
    for (const auto& buddy : buddies) {
        // The first kMaxRows buddies in list order are kept. As layout() runs backwards, the last
        // one kept ends up on top.
        if (friendWidgets.size() >= kMaxRows) break;
        auto row = std::make_shared<friendspanedetail::BuddyRow>(buddy);
        row->setShowAcceptDeclineButtons(false);
        friendWidgets.push_back(row);
        addActor(row);
    }
    layout();
}

void UserFriendsPane::clearFriendRequests() {
    for (const auto& row : friendRequestWidgets) row->remove();
    friendRequestWidgets.clear();
}

void UserFriendsPane::setFriendRequests(const std::vector<nubo::core::common::BuddyInfoEx>& requests) {
    clearFriendRequests();
    if (requests.size() > kMaxRows) friendspanedetail::warnFriendsCut("Buddy request list", requests.size());
    for (const auto& request : requests) {
        if (friendRequestWidgets.size() >= kMaxRows) break;
        auto row = std::make_shared<friendspanedetail::BuddyRequestRow>(request);
        row->setShowAcceptDeclineButtons(true);
        friendRequestWidgets.push_back(row);
        addActor(row);
    }
    layout();
}

void UserFriendsPane::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float w = getWidth();
    const float h = getHeight();
    // y is the lower edge of what has been placed so far; placeSection moves it down and both
    // sections share it.
    float y = h;
    bool sectionShown = false;
    const auto placeSection = [&](doz::scenes::scene2d::ui::Label& header,
                                  const std::vector<std::shared_ptr<FriendItemWidget>>& rows) {
        if (rows.empty()) {
            // An empty section takes no height, and its header is hidden because it would
            // otherwise stay at its old place.
            header.setVisible(false);
            return;
        }
        // The gap belongs between sections, so it is skipped for whichever section comes first,
        // even if that is the buddies.
        if (sectionShown) y -= 36;
        sectionShown = true;
        y -= 60;
        header.setBounds(0, y, w, 60);
        header.setVisible(true);
        y -= 8;
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            y -= 74;
            (*row)->setBounds(10, y, w - 20, 74);
        }
    };
    placeSection(*lblFriendRequests, friendRequestWidgets);
    placeSection(*lblFriends, friendWidgets);
    // The pane's own height cancels out. Two requests take 60 + 8 + 148 = 216 and three buddies 36
    // + 60 + 8 + 222 = 326, giving 542; with no rows the result is 0.
    prefHeight = h - y;
}

}  // namespace brisora::ui::widgets::profile

// The player card's own geometry at its scaled size, its texts in a new language, and the add and
// decline actions as the platform server and the analytics see them.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "brisora/BuddyManager.h"
#include "brisora/User.h"
#include "brisora/enums/Language.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/AccountBed.h"
#include "brisora/ui/popups/UserInfoPopup.h"
#include "brisora/ui/widgets/profile/FriendItemWidget.h"
#include "brisora/ui/widgets/profile/PlayerSearchResultsWidget.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "nubo/core/common/BuddyInfoEx.h"

namespace brisora {
namespace {

using global::Zindo;
using testsupport::AccountBed;
using ui::popups::UserInfoPopup;

// Gives each test its own signed-in account, as GoogleTest builds a new fixture object per test.
// The buddy and request lists decide which action a card offers, so a test sets them before it
// opens the card.
class PlayerCardActionsTest : public ::testing::Test {
protected:
    // A skip or a failed assertion in here keeps the test body from running, so the tests can rely
    // on a signed-in player.
    void SetUp() override {
        if (!account.ready()) GTEST_SKIP() << "no headless context";
        ASSERT_TRUE(account.signIn(User::Type::Plexa));
    }
    std::shared_ptr<UserInfoPopup> openCard(const nubo::core::common::BuddyInfoEx& info) { return account.openPlayerCard(info); }
    // The latest analytics event as a name and its parameters. At least one event must have been
    // logged, since back() on an empty container is undefined. Call it again after each press
    // rather than keep the reference.
    const std::pair<std::string, std::map<std::string, std::string>>& lastEvent() {
        return account.bed().game().helper().analytics.back();
    }

    AccountBed account;
};

// Positions are the background picture's pixels times the card's scale, on both axes.
TEST_F(PlayerCardActionsTest, TheScaledCardPlacesBalanceActionAndCloseByThePicturesPixels) {
    // Player 7 has to be a buddy before the card opens; that is why it offers the remove button
    // and not the add button.
    BuddyManager::getInstance().setBuddies(std::vector{AccountBed::player(7, "Ann")});
    auto card = openCard(AccountBed::player(7, "Ann"));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->getRemoveButton(), nullptr);
    // The scale is worked out for each axis on its own. With a width scale of 1.2, for example,
    // the balance label would stand at 266 * 1.2 = 319.2.
    const float sx = card->getWidth() / card->getBackgroundImage()->getPrefWidth();
    const float sy = card->getHeight() / card->getBackgroundImage()->getPrefHeight();
    // At a scale of 1 the checks below would pass even if the card ignored the scale, so the test
    // insists on a real enlargement first.
    ASSERT_GT(sx, 1.05f) << "the card is drawn larger than its picture";
    const auto& balance = *card->getBalanceLabel();
    EXPECT_FLOAT_EQ(balance.getX(), 266 * sx);
    EXPECT_FLOAT_EQ(balance.getY(), 132 * sy);
    const auto& remove = *card->getRemoveButton();
    EXPECT_FLOAT_EQ(remove.getX() + remove.getWidth() / 2, card->getWidth() / 2) << "the one action is centred";
    EXPECT_FLOAT_EQ(remove.getWidth(), 199 * sx);
    const auto& close = *card->getCloseButton();
    // The close button is measured from the card's right and top edges, the balance label from the
    // left and bottom ones.
    EXPECT_FLOAT_EQ(close.getX(), card->getWidth() - 56 * sx);
    EXPECT_FLOAT_EQ(close.getY(), card->getHeight() - 50 * sy);
}

TEST_F(PlayerCardActionsTest, AnOpenCardSpeaksTheNewLanguage) {
    auto card = openCard(AccountBed::player(9, "Dan"));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->getAddButton(), nullptr);
    Zindo::changeLanguage(enums::Language::German);
    // The open card takes up the new texts while frames run, so the labels are read only after two
    // of them.
    account.bed().frames(2);
    // The expected text is looked up after the switch, so it is the new language's text without a
    // translation written into the test.
    EXPECT_EQ(card->getAddButton()->getLabel()->getTextUtf8(), Zindo::getText("ADD_BUDDY"));
    EXPECT_EQ(card->getRankLabel()->getTextUtf8(), Zindo::getRankName(3));
    // Going back on the same open card shows that it follows every switch, not just the first.
    Zindo::changeLanguage(enums::Language::English);
    account.bed().frames(2);
    EXPECT_EQ(card->getAddButton()->getLabel()->getTextUtf8(), Zindo::getText("ADD_BUDDY"));
}

// A signed-in player's add sends the request and says so; a decline is logged without the account
// check's answer.
TEST_F(PlayerCardActionsTest, AnAddSendsTheRequestAndADeclineLogsNoAccountCheck) {
    auto card = openCard(AccountBed::player(9, "Dan"));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->getAddButton(), nullptr);
    // Signing in has already brought frames to the server. Asking for the one after this count
    // keeps an older frame from passing as the add request.
    const size_t frames = account.servers().platform().received().size();
    account.press(*card->getAddButton());
    EXPECT_TRUE(card->isClosed());
    EXPECT_FALSE(account.servers().platformFrame(frames + 1).empty()) << "the request reaches the platform server";
    EXPECT_EQ(account.currentMessage(), Zindo::getText("BUDDY_INVITATION_SENT"));
    EXPECT_EQ(lastEvent().second.at("type"), "add");
    EXPECT_EQ(lastEvent().second.at("can_proceed"), "true");

    // As with the buddy list, the pending request must be in place before the card opens, or there
    // would be no decline button to press.
    BuddyManager::getInstance().setBuddyRequests(std::vector{AccountBed::player(8, "Cid")});
    // The message about the sent invitation is still the current popup, so it is hidden before the
    // second card opens.
    account.mainScreen().hideCurrentPopup();
    card = openCard(AccountBed::player(8, "Cid"));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->getDeclineButton(), nullptr);
    account.press(*card->getDeclineButton());
    EXPECT_TRUE(card->isClosed());
    EXPECT_EQ(lastEvent().second.at("type"), "decline");
    // The key must be missing altogether, not merely hold "false", so it is counted instead of
    // read with at().
    EXPECT_EQ(lastEvent().second.count("can_proceed"), 0u);
}

}  // namespace
}  // namespace brisora

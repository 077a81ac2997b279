// The rank popups (from the profile board's rank icon and from the facade's rank-up) and the
// player card (from a search result's row) on the main screen: pictures, texts, languages,
// closing, and the buddy actions that reach the loopback platform server or are refused.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "brisora/BuddyManager.h"
#include "brisora/User.h"
#include "brisora/enums/Language.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/AccountBed.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/RankPopups.h"
#include "brisora/ui/popups/UserInfoPopup.h"
#include "brisora/ui/widgets/profile/FriendItemWidget.h"
#include "brisora/ui/widgets/profile/PlainLabelText.h"
#include "brisora/ui/widgets/profile/PlayerSearchResultsWidget.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "nubo/core/common/BuddyInfoEx.h"

namespace brisora {
namespace {

using global::Zindo;
using testsupport::AccountBed;
using ui::popups::RankInfoPopup;
using ui::popups::RankUpPopup;
using ui::popups::UserInfoPopup;

// Gives the texture an image draws, so a test can tell pictures apart by comparing pointers with
// the loaded assets. An image without a drawable, or with one of another kind, gives null. The
// pointer is not owned.
const doz::graphics::Texture* rankPopupTexture(const doz::scenes::scene2d::ui::Image& image) {
    const auto* drawable = dynamic_cast<const doz::scenes::scene2d::utils::TextureRegionDrawable*>(image.getDrawable().get());
    return drawable == nullptr ? nullptr : drawable->getRegion()->getTexture();
}

// The test framework builds a new fixture for every test, so each one gets its own account bed and
// has to sign in for itself, as a guest or as a full account.
class RankAndPlayerCardPopupsTest : public ::testing::Test {
protected:
    // Skipping here keeps the test body from running and reports it as skipped, not failed, where
    // no headless context can be had.
    void SetUp() override {
        if (!account.ready()) GTEST_SKIP() << "no headless context";
    }
    std::shared_ptr<UserInfoPopup> openCard(const nubo::core::common::BuddyInfoEx& info) { return account.openPlayerCard(info); }

    AccountBed account;
};

TEST_F(RankAndPlayerCardPopupsTest, TheRankIconExplainsTheNextRankAndARisingRankIsCongratulatedInTheCurrentLanguage) {
    ASSERT_TRUE(account.signIn(User::Type::Plexa));
    // The rank is set before the icon is pressed, since the popup that opens explains the rank the
    // player has at that moment.
    Zindo::setPlayerRank(42, 3);
    auto& board = account.board();
    account.press(board.getPlayerRankImage());
    auto info = account.current<RankInfoPopup>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->getRank(), 3);
    // The key ends in the player's present rank, 03. Without level info the two placeholders are
    // filled with X and Y instead of numbers.
    EXPECT_EQ(info->getMessageLabel()->getTextUtf8(), Zindo::getFormattedText("PROFILE_RANK_INFO_AND_03", "X", "Y"))
        << "no level info for the next rank";
    EXPECT_FLOAT_EQ(info->getWidth(), 520);
    EXPECT_FLOAT_EQ(info->getHeight(), 400);
    account.bed().screenshot("rank-info");
    account.press(*info->getBackgroundImage());
    EXPECT_TRUE(info->isClosed()) << "a tap on the picture closes it";
    // Asks the facade directly instead of pressing the icon.
    EXPECT_EQ(Zindo::getProfileRankInfoText(12), "") << "a rank without a text: the icon opens nothing";

    // The rank jumps from 3 to 5 in one call, and the popup is about the rank reached, not the one
    // passed over. The facade opens it by itself, without a press.
    Zindo::setPlayerRank(42, 5);
    account.settle();
    auto up = account.current<RankUpPopup>();
    ASSERT_NE(up, nullptr) << "the facade shows the rank-up";
    // Pictures are counted from zero and ranks from one, so rank 5 uses index 4.
    EXPECT_EQ(rankPopupTexture(*up->getBackgroundImage()), global::Assets::texPlayerRankUp[4].get());
    EXPECT_EQ(up->getMessageLabel()->getTextUtf8(), Zindo::getText("RANK_UP_05"));
    // Kept before the switch, because the open popup's label is rewritten in place. Without this
    // copy the first German check would also pass if both texts had stayed English.
    const std::string english = up->getMessageLabel()->getTextUtf8();
    Zindo::changeLanguage(enums::Language::German);
    account.settle();
    EXPECT_EQ(up->getMessageLabel()->getTextUtf8(), Zindo::getRankUpText(5));
    EXPECT_NE(up->getMessageLabel()->getTextUtf8(), english) << "rewritten in German";
    account.bed().screenshot("rank-up-german");
    account.press(*up->getCloseButton());
    EXPECT_TRUE(up->isClosed());

    // The earlier popup is closed by now, so finding no popup at all shows that the step down from
    // 5 to 4 opened none.
    Zindo::setPlayerRank(42, 4);
    account.settle();
    EXPECT_EQ(account.mainScreen().getCurrentPopup(), nullptr) << "a lower rank is not congratulated";
}

TEST_F(RankAndPlayerCardPopupsTest, ARankWithoutAPictureUsesTheFirstAfterAWarning) {
    // Ranks 1 and 8 are the ends of the range with a picture of its own, at index rank - 1. Ranks
    // 0 and 9 lie just outside it and fall back on index 0 with one warning each.
    const struct {
        int32_t rank;
        int32_t picture;
        int32_t warnings;
    } cases[] = {{1, 0, 0}, {8, 7, 0}, {0, 0, 1}, {9, 0, 1}};
    for (const auto& c : cases) {
        // The log grows through the whole loop, so the count is compared before and after each
        // popup. Rank 9 starts with the line rank 0 has already written.
        const int32_t before = account.logged("Using default background.");
        auto popup = ui::popups::ZindoPopup::create<RankUpPopup>(c.rank);
        EXPECT_EQ(rankPopupTexture(*popup->getBackgroundImage()), global::Assets::texPlayerRankUp[static_cast<size_t>(c.picture)].get())
            << c.rank;
        EXPECT_EQ(account.logged("Using default background.") - before, c.warnings) << c.rank;
        EXPECT_FLOAT_EQ(popup->getWidth(), 580) << "fixed size, whatever the picture";
        // These popups are not put on a stage, so the test disposes of each one itself.
        popup->dispose();
    }
    EXPECT_TRUE(account.inLog("WARN Unknown rank: 9. Using default background."));
}

TEST_F(RankAndPlayerCardPopupsTest, AGuestsCardRefusesBuddyActionsAndShowsTheNameAsWritten) {
    ASSERT_TRUE(account.signIn(User::Type::Guest));
    auto card = openCard(AccountBed::player(7, "[RED]Bob", 9));
    ASSERT_NE(card, nullptr) << "a tap on a found player opens the card";
    // A player of rank 9 gets the first background, so the width expected below is worked out from
    // that texture.
    EXPECT_EQ(rankPopupTexture(*card->getBackgroundImage()), global::Assets::texPlayerInfoBackground[0].get()) << "rank 9";
    const float pictureWidth = static_cast<float>(global::Assets::texPlayerInfoBackground[0]->getWidth());
    // The card is as wide as its scaled picture until that passes the cap, then as wide as the
    // cap.
    EXPECT_FLOAT_EQ(card->getWidth(), std::min(UserInfoPopup::kScale * pictureWidth, UserInfoPopup::kMaxWidth));
    // A second label in the same style is filled through the plain-text helper and compared with
    // the card's. That way the test does not depend on how the helper stores brackets, while a
    // name read as colour markup would still differ.
    auto probe = doz::scenes::scene2d::ui::Label::create("", card->getNameLabel()->getStyle());
    ui::widgets::profile::setPlainLabelText(*probe, "[RED]Bob");
    EXPECT_EQ(card->getNameLabel()->getTextUtf8(), probe->getTextUtf8()) << "no markup from a name";
    EXPECT_EQ(card->getBalanceLabel()->getTextUtf8(), "123.4K *");
    // A player who is neither a buddy nor asking to be one can be added, so the answers to a
    // request and the removal are missing as null buttons.
    ASSERT_NE(card->getAddButton(), nullptr);
    EXPECT_EQ(card->getRemoveButton(), nullptr);
    EXPECT_EQ(card->getAcceptButton(), nullptr);
    account.bed().screenshot("player-card");

    // Counted after signing in, so the frames that took do not disturb the comparison at the end.
    const size_t frames = account.servers().platform().received().size();
    account.press(*card->getAddButton());
    // The card closes although the action is refused, and the reason comes up as a message of its
    // own.
    EXPECT_TRUE(card->isClosed());
    EXPECT_EQ(account.currentMessage(), Zindo::getText("UPGRADE_TO_INVITE_BUDDIES"));
    const auto& analytics = account.bed().game().helper().analytics;
    // Stops the test here if nothing was logged, because taking the last element of an empty list
    // is undefined.
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.back().first, "click_user_info");
    EXPECT_EQ(analytics.back().second.at("type"), "add");
    EXPECT_EQ(analytics.back().second.at("can_proceed"), "false");
    // Gives a request sent late some frames to arrive before the count is compared.
    account.bed().frames(10);
    EXPECT_EQ(account.servers().platform().received().size(), frames) << "no request for a guest";
}

TEST_F(RankAndPlayerCardPopupsTest, ABuddysCardRemovesOnlyAfterYesAndARequestCanBeDeclined) {
    ASSERT_TRUE(account.signIn(User::Type::Plexa));
    BuddyManager::getInstance().setBuddies(std::vector{AccountBed::player(7, "Ann", 2)});
    // Player 7 is put in both lists, a contradiction the card has to settle, while player 8 has a
    // request and nothing else.
    BuddyManager::getInstance().setBuddyRequests(std::vector{AccountBed::player(7, "Ann", 2), AccountBed::player(8, "Cid", 1)});
    auto card = openCard(AccountBed::player(7, "Ann", 2));
    ASSERT_NE(card, nullptr);
    EXPECT_NE(card->getRemoveButton(), nullptr);
    // Being a buddy wins over the pending request: the card offers removal, and the contradiction
    // goes to the log as an error.
    EXPECT_EQ(card->getAcceptButton(), nullptr) << "a buddy with a request shows only remove";
    EXPECT_TRUE(account.inLog("ERRO HasPendingRequest && IsBuddy. CLID: 7"));

    // Taken before the cancelled removal and used for all the frame numbers below. Cancelling
    // sends nothing, so the confirmed removal is awaited as number frames + 1 and the decline as
    // frames + 2.
    const size_t frames = account.servers().platform().received().size();
    account.press(*card->getRemoveButton());
    auto question = account.current<ui::popups::ConfirmationPopup>();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->getMessage(), Zindo::getFormattedText("REMOVE_BUDDY_CONFIRMATION", "Ann"));
    account.press(*question->getCancelButton());
    EXPECT_TRUE(card->isClosed()) << "cancelling the removal closes the card too";
    EXPECT_EQ(account.mainScreen().getCurrentPopup(), nullptr);
    account.bed().frames(10);
    EXPECT_EQ(account.servers().platform().received().size(), frames);

    // The cancelled question closed the first card, so a new one is opened for the confirmed
    // removal.
    card = openCard(AccountBed::player(7, "Ann", 2));
    account.press(*card->getRemoveButton());
    account.press(*account.current<ui::popups::ConfirmationPopup>()->getAcceptButton());
    EXPECT_TRUE(card->isClosed());
    EXPECT_FALSE(account.servers().platformFrame(frames + 1).empty()) << "the removal reaches the platform server";
    EXPECT_EQ(account.bed().game().helper().analytics.back().second.at("type"), "remove");

    card = openCard(AccountBed::player(8, "Cid", 1));
    ASSERT_NE(card->getAcceptButton(), nullptr);
    ASSERT_NE(card->getDeclineButton(), nullptr);
    // The two buttons touch: accept's right edge is decline's left edge.
    EXPECT_FLOAT_EQ(card->getAcceptButton()->getX() + card->getAcceptButton()->getWidth(), card->getDeclineButton()->getX())
        << "accept left of the centre, decline right of it";
    // The flag is set on a card already open, and the note joins it as a child. Its y is greater
    // than the card's height, so it is drawn outside the card's own bounds.
    card->setIsBuddyRequestNotification(true);
    EXPECT_EQ(card->getTopNote()->getParent(), card.get());
    EXPECT_GT(card->getTopNote()->getY(), card->getHeight()) << "the note stands above the card";
    account.bed().screenshot("player-card-request");
    account.press(*card->getDeclineButton());
    EXPECT_TRUE(card->isClosed());
    EXPECT_FALSE(account.servers().platformFrame(frames + 2).empty()) << "the decline reaches the platform server";
}

TEST_F(RankAndPlayerCardPopupsTest, AGuestCannotAcceptABuddyRequestFromItsCard) {
    ASSERT_TRUE(account.signIn(User::Type::Guest));
    // The request is stored before the card opens, because the buttons depend on how the player
    // stands to the user.
    BuddyManager::getInstance().setBuddyRequests(std::vector{AccountBed::player(8, "Cid", 1)});
    auto card = openCard(AccountBed::player(8, "Cid", 1));
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->getAcceptButton(), nullptr) << "the card offers the request's answers";
    const size_t frames = account.servers().platform().received().size();
    // The button is there for a guest too; the refusal comes with the press, as it does for
    // adding, and is logged with can_proceed as the text "false".
    account.press(*card->getAcceptButton());
    EXPECT_TRUE(card->isClosed());
    EXPECT_EQ(account.currentMessage(), Zindo::getText("UPGRADE_TO_INVITE_BUDDIES"));
    const auto& analytics = account.bed().game().helper().analytics;
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.back().second.at("type"), "accept");
    EXPECT_EQ(analytics.back().second.at("can_proceed"), "false");
    account.bed().frames(10);
    EXPECT_EQ(account.servers().platform().received().size(), frames) << "no acceptance sent for a guest";
}

}  // namespace
}  // namespace brisora

// The buddy row, the buddies board and the player-search results on the packaged assets: rows
// laid out and acted on with real taps, requests answered to the loopback platform server, lists
// from outside cut to their caps, and names with markup characters shown as written.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brisora/BuddyManager.h"
#include "brisora/User.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/widgets/profile/FriendItemWidget.h"
#include "brisora/ui/widgets/profile/PlayerSearchResultsWidget.h"
#include "brisora/ui/widgets/profile/UserFriendsPane.h"
#include "brisora/ui/widgets/profile/UserFriendsWidget.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"

namespace brisora::ui::widgets::profile {
namespace {

using global::Assets;
using global::Zindo;
using nubo::core::common::BuddyInfo;
using nubo::core::common::BuddyInfoEx;

// Checks the buddy widgets by building them on real assets, feeding them lists of made-up buddies
// and reading back positions, texts and pictures. Some tests work on a bare widget. Others put it
// on the bed's stage, run frames so that changes reach it, and tap it. What a tap caused is then
// read from counters, from the interface requests or from the frames the loopback server received.
// The fixture ties the input guard to the game's clock, so the frames a test runs decide whether a
// tap falls inside the guard's interval.
BuddyInfoEx buddyNamed(int64_t clid, const std::string& name, int32_t rank = 1) {
    BuddyInfoEx info;
    info.clid = clid;
    info.userName = name;
    info.rank = rank;
    info.online = true;
    return info;
}

// Clids run from 1000 and names from player0, so each entry is distinct; a count of 0 gives an
// empty list.
std::vector<BuddyInfoEx> manyBuddies(int64_t count) {
    std::vector<BuddyInfoEx> list;
    for (int64_t i = 0; i < count; ++i) list.push_back(buddyNamed(1000 + i, "player" + std::to_string(i)));
    return list;
}

// A row that counts its hooks.
class CountingRow : public FriendItemWidget {
public:
    using FriendItemWidget::FriendItemWidget;
    // The hooks replace the base ones without calling them, so a tap here is counted and does
    // nothing else. A count that stays put means that the row held the tap back before the hook.
    void onClick() override { ++clicks; }
    void onAccept() override { ++accepts; }
    void onDecline() override { ++declines; }
    int clicks = 0, accepts = 0, declines = 0;
};

// Shares one packaged-assets bed per test and keeps the static input guard in step with it.
class BuddyListsTest : public ::testing::Test {
protected:
    BuddyListsTest() {
        // The guard counts in milliseconds and the game in seconds, so 1.5 s becomes 1500. Taps
        // with no frame between them therefore share the same time, however slow the machine is.
        InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
    }
    // The clock lambda holds this fixture and the guard outlives it. The reset runs in the
    // destructor's body, before the bed member is destroyed, so the guard is not left with a clock
    // that reads a dead bed.
    ~BuddyListsTest() override { InputGuard::resetForTests(); }

    // Replaces the whole global user, not just its type: anything beyond the type and the
    // authenticated flag returns to its default. An open connection is not touched, which lets a
    // test change the type after signing in.
    void setUserType(User::Type type) {
        auto user = std::make_shared<User>();
        user->type = type;
        user->isAuthenticated = true;
        Zindo::setUser(user);
    }

    // As a member it is built before the constructor's body sets the clock that reads it.
    testsupport::ScreenTestBed bed;
};

TEST_F(BuddyListsTest, RankIconsOutsideTheEightPicturesShowTheFirst) {
    ASSERT_TRUE(bed.ready());
    ASSERT_EQ(Assets::texPlayerRankMini.size(), 8u);
    // Each pair is a rank and the picture index expected for it. Ranks 0 to 7 map to themselves;
    // 8, just past the end, and the far values -1 and 1000 fall back to index 0.
    for (const auto& [rank, index] : {std::pair{0, 0}, std::pair{7, 7}, std::pair{3, 3}, std::pair{8, 0},
                                      std::pair{-1, 0}, std::pair{1000, 0}}) {
        const auto row = std::make_shared<FriendItemWidget>(buddyNamed(1, "a", rank));
        // The cast gives null for any other kind of drawable, so the assertion below must come
        // before the region is read.
        const auto* drawable =
            dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(row->getRankImage().getDrawable().get());
        ASSERT_NE(drawable, nullptr);
        EXPECT_EQ(drawable->getRegion(), Assets::texPlayerRankMini[static_cast<size_t>(index)]) << "rank " << rank;
    }
}

TEST_F(BuddyListsTest, AcceptAndDeclineButtonsNarrowTheNameButton) {
    ASSERT_TRUE(bed.ready());
    const auto row = std::make_shared<FriendItemWidget>(buddyNamed(1, "ann"));
    row->setSize(500, 74);
    // Lays the row out at once, since it stands on no stage whose frames would do it.
    row->validate();
    EXPECT_FALSE(row->getAcceptButton().isVisible());
    EXPECT_FLOAT_EQ(row->getNameButton().getX(), 74);
    EXPECT_FLOAT_EQ(row->getNameButton().getY(), 6);
    // The name button starts at 74 and stops 6 short of the right edge: 500 - 6 - 74 = 420.
    EXPECT_FLOAT_EQ(row->getNameButton().getWidth(), 500 - 6 - 74);
    EXPECT_FLOAT_EQ(row->getNameButton().getHeight(), 61);

    // No validate call follows, so the getters below must already see the new layout.
    row->setShowAcceptDeclineButtons(true);
    EXPECT_TRUE(row->getAcceptButton().isVisible());
    EXPECT_TRUE(row->getDeclineButton().isVisible());
    EXPECT_FLOAT_EQ(row->getAcceptButton().getX(), 500 - 148);
    EXPECT_FLOAT_EQ(row->getDeclineButton().getX(), 500 - 74);
    // The row has no parent and sits at the origin, so stage positions equal its own. The scale
    // enlarges the drawn box while getWidth still gives the unscaled width, hence the two separate
    // measures.
    const auto drawn = testsupport::stageBoxOf(row->getAcceptButton());
    EXPECT_NEAR(drawn.right - drawn.left, 1.22f * row->getAcceptButton().getWidth(), 0.01f) << "drawn 1.22 times larger";
    EXPECT_NEAR(drawn.left, 500 - 148, 0.01f) << "growing from its bottom-left corner";
    // The buttons take the last 148, so the name button runs from 74 to 352, which is 278 wide.
    EXPECT_FLOAT_EQ(row->getNameButton().getWidth(), 500 - 148 - 74) << "ends at the accept button";
    const auto& label = row->getNameLabel();
    // The label takes 96 percent of the button, here 0.96 * 278 = 266.88, and the next check
    // compares the two centres, so the margin is equal on both sides.
    EXPECT_FLOAT_EQ(label.getWidth(), 0.96f * row->getNameButton().getWidth());
    EXPECT_FLOAT_EQ(label.getX() + label.getWidth() / 2,
                    row->getNameButton().getX() + row->getNameButton().getWidth() / 2);
}

TEST_F(BuddyListsTest, ARefusedTapLeavesACheckableRowAsItWas) {
    ASSERT_TRUE(bed.ready());
    // The second argument makes the row checkable; the plain row below leaves it out.
    const auto checkable = std::make_shared<CountingRow>(buddyNamed(1, "ann"), true);
    checkable->setBounds(20, 600, 560, 74);
    const auto plain = std::make_shared<CountingRow>(buddyNamed(2, "bob"));
    plain->setBounds(20, 400, 560, 74);
    bed.stage().addActor(checkable);
    bed.stage().addActor(plain);
    bed.frame(1);

    bed.tap(checkable->getNameLabel());  // the label lets the tap through to the name button
    EXPECT_EQ(checkable->clicks, 1);
    EXPECT_TRUE(checkable->isChecked());
    // No frame has run since the first tap, so the clock has not moved. The button toggles itself
    // on any tap, so for a refused one the row has to set the checked state back, or it would show
    // unchecked with no click reported.
    bed.tap(checkable->getNameButton());  // within 200 ms of the first
    EXPECT_EQ(checkable->clicks, 1) << "refused by the input guard";
    EXPECT_TRUE(checkable->isChecked()) << "the button's own toggle was undone";

    // A frame of 1 carries the clock past the guard's 200 ms, so the next tap counts.
    bed.frame(1);
    bed.tap(plain->getNameButton());
    EXPECT_EQ(plain->clicks, 1);
    EXPECT_FALSE(plain->isChecked()) << "a row that is not checkable never reads checked";

    plain->setShowAcceptDeclineButtons(true);
    bed.frame(1);
    bed.tap(plain->getAcceptButton());
    // Accept and decline need this frame between them for both to count; the second decline below
    // has none before it and leaves the count at 1.
    bed.frame(1);
    bed.tap(plain->getDeclineButton());
    bed.tap(plain->getDeclineButton());  // within 200 ms: refused
    EXPECT_EQ(plain->accepts, 1);
    EXPECT_EQ(plain->declines, 1);
}

TEST_F(BuddyListsTest, NamesWithMarkupCharactersAreShownAsWritten) {
    ASSERT_TRUE(bed.ready());
    const std::string name = "[RED]Eve[#00ff00]";
    // The font data is shared by every label using this font, so the flag is saved here and put
    // back before the checks.
    auto& data = Assets::font32->getData();
    const bool markup = data.markupEnabled;
    data.markupEnabled = false;
    // With markup off the tags are plain characters, so this width is the reference for a name
    // drawn as written.
    const auto literal = std::make_shared<FriendItemWidget>(buddyNamed(1, name));
    const float literalWidth = literal->getNameLabel().getPrefWidth();
    data.markupEnabled = true;
    const auto row = std::make_shared<FriendItemWidget>(buddyNamed(1, name));
    const float shownWidth = row->getNameLabel().getPrefWidth();
    data.markupEnabled = markup;
    EXPECT_FLOAT_EQ(shownWidth, literalWidth) << "the tags are drawn, not read as colours";
    // A doubled bracket is the markup escape for one drawn bracket, so the text grows by two
    // characters while its width stays that of the raw name.
    EXPECT_EQ(row->getNameLabel().getTextUtf8(), "[[RED]Eve[[#00ff00]");
}

TEST_F(BuddyListsTest, TheBoardShowsTheMessageUntilTheFirstChangeThenRequestsAboveBuddiesNewestFirst) {
    ASSERT_TRUE(bed.ready());
    auto& manager = BuddyManager::getInstance();
    // Set, and followed by a frame, before the board exists, so that no notice of this change is
    // still waiting when the board is built.
    manager.setBuddies(BuddyManager::Buddies{buddyNamed(5, "early")});
    bed.frame();
    const auto board = std::make_shared<UserFriendsWidget>();
    board->setBounds(0, 60, 603, 900);
    bed.stage().addActor(board);
    bed.frame();
    EXPECT_TRUE(board->getNoFriendsLabel().isVisible()) << "the manager is not read when the board is built";
    EXPECT_FALSE(board->getFriendsPane().isVisible());
    EXPECT_EQ(board->getNoFriendsLabel().getTextUtf8(), Zindo::getText("NO_FRIENDS_MESSAGE"));
    bed.screenshot("profile-buddies-empty");
    // The board lays its parts out in its own preferred units and stretches them to its size, so
    // expected positions are units times these factors. The factors may differ between the axes.
    const float sx = board->getWidth() / board->getPrefWidth();
    const float sy = board->getHeight() / board->getPrefHeight();
    const auto& scroll = board->getScrollPane();
    EXPECT_NEAR(scroll.getX(), 12 * sx, 1e-3);
    EXPECT_NEAR(scroll.getY(), 106 * sy, 1e-3) << "106 board units free at the bottom";
    EXPECT_NEAR(scroll.getY() + scroll.getHeight(), board->getHeight() - 60 * sy, 1e-3) << "and 60 at the top";
    const auto& message = board->getNoFriendsLabel();
    // The message leaves 60 board units free, 30 on either side because it is centred.
    EXPECT_NEAR(message.getWidth(), board->getWidth() - 60 * sx, 1e-3);
    EXPECT_NEAR(message.getX() + message.getWidth() / 2, board->getWidth() / 2, 1e-3) << "the message is centred";

    manager.setBuddies(BuddyManager::Buddies{buddyNamed(6, "Fay")});
    bed.frames(2);
    EXPECT_TRUE(board->getFriendsPane().isVisible()) << "a buddy alone shows the list";
    EXPECT_FALSE(board->getNoFriendsLabel().isVisible());

    manager.setBuddyRequests(BuddyManager::Buddies{buddyNamed(11, "Ann"), buddyNamed(12, "Bo")});
    manager.setBuddies(BuddyManager::Buddies{buddyNamed(21, "Cy", 2), buddyNamed(22, "Di", 5), buddyNamed(23, "Ed", 7)});
    bed.frames(3);
    auto& pane = board->getFriendsPane();
    EXPECT_TRUE(pane.isVisible());
    EXPECT_FALSE(board->getNoFriendsLabel().isVisible());
    ASSERT_EQ(pane.getFriendRequestRows().size(), 2u);
    ASSERT_EQ(pane.getFriendRows().size(), 3u);
    // Headers are 60 high with 8 below them, rows 74, and 36 parts the sections: 60 + 8 + 2 * 74 +
    // 36 + 60 + 8 + 3 * 74 = 542.
    EXPECT_FLOAT_EQ(pane.getPrefHeight(), 542);
    // Rows hang from the pane's top, so positions are measured down from its actual height, which
    // may differ from the preferred one.
    const float top = pane.getHeight();
    EXPECT_FLOAT_EQ(pane.getFriendRequestsHeader().getY(), top - 60);
    EXPECT_FLOAT_EQ(pane.getFriendRequestRows()[1]->getY(), top - 68 - 74) << "the last request is the top row";
    EXPECT_FLOAT_EQ(pane.getFriendRequestRows()[0]->getY(), top - 68 - 148);
    // The buddies' header lies under the whole request section, with its bottom 312 below the top.
    EXPECT_FLOAT_EQ(pane.getFriendsHeader().getY(), top - 68 - 148 - 36 - 60);
    EXPECT_GT(pane.getFriendRows()[2]->getY(), pane.getFriendRows()[0]->getY());
    EXPECT_FLOAT_EQ(pane.getFriendRows()[2]->getX(), 10);
    EXPECT_FLOAT_EQ(pane.getFriendRows()[2]->getWidth(), pane.getWidth() - 20);
    bed.frame();
    bed.screenshot("profile-buddies");
    // The point lies 30 below the board's top edge at 960; any colour but black passes.
    const auto header = bed.pixel(300, static_cast<int32_t>(60 + 900 - 30));
    EXPECT_GT(header[0] + header[1] + header[2], 0) << "the board is drawn";
}

TEST_F(BuddyListsTest, RequestsAreAnsweredToThePlatformServerAndAGuestMayOnlyDecline) {
    ASSERT_TRUE(bed.ready());
    testsupport::OnlineTestBed online(bed.game());
    ASSERT_TRUE(online.signIn(42));
    // Signing in sends frames of its own, so later ones are counted from here.
    const size_t afterSignIn = online.platform().received().size();
    const auto board = std::make_shared<UserFriendsWidget>();
    board->setBounds(0, 60, 603, 900);
    bed.stage().addActor(board);
    BuddyManager::getInstance().setBuddyRequests(BuddyManager::Buddies{buddyNamed(7001, "Ann"), buddyNamed(7002, "Bo")});
    bed.frames(3);
    const auto& rows = board->getFriendsPane().getFriendRequestRows();
    ASSERT_EQ(rows.size(), 2u);

    // The user becomes a guest after the sign-in, so the connection is open and a missing frame is
    // due to the user's type.
    setUserType(User::Type::Guest);
    bed.tap(rows[0]->getAcceptButton());
    const auto requests = Zindo::getInterfaceRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), "MessagePopup: " + Zindo::getText("UPGRADE_TO_INVITE_BUDDIES"));
    bed.frame(1);
    bed.tap(rows[1]->getDeclineButton());
    // The decline is the first frame after the sign-in. Had the guest's accept been sent, it would
    // stand in this place and carry 7001.
    const std::string decline = online.platformFrame(afterSignIn + 1);
    EXPECT_NE(decline.find("7002"), std::string::npos) << decline;
    EXPECT_EQ(online.platform().received().size(), afterSignIn + 1) << "the guest's accept sent nothing";

    setUserType(User::Type::Plexa);
    bed.frame(1);
    // The same request is tapped again: the guest's refused accept did not use it up.
    bed.tap(rows[0]->getAcceptButton());
    const std::string accept = online.platformFrame(afterSignIn + 2);
    EXPECT_NE(accept.find("7001"), std::string::npos) << accept;
    EXPECT_NE(accept, decline);
    board->dispose();
}

TEST_F(BuddyListsTest, TheAddBuddiesButtonOpensThePlayerSearch) {
    ASSERT_TRUE(bed.ready());
    const auto board = std::make_shared<UserFriendsWidget>();
    board->setBounds(0, 60, 603, 900);
    bed.stage().addActor(board);
    bed.frame(1);
    EXPECT_EQ(board->getAddBuddiesButton().getWidth(), board->getAddBuddiesButton().getPrefWidth())
        << "the button keeps its own size";
    bed.tap(board->getAddBuddiesButton());
    const auto requests = Zindo::getInterfaceRequests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back(), "PlayerSearchView");
    board->dispose();
}

TEST_F(BuddyListsTest, ListsOfAnyLengthAreCutToTheirCaps) {
    ASSERT_TRUE(bed.ready());
    auto pane = std::make_shared<UserFriendsPane>();
    // One list far over the cap and one just a single entry over it, so a limit that is off by one
    // shows too.
    pane->setFriends(manyBuddies(5000));
    pane->setFriendRequests(manyBuddies(UserFriendsPane::kMaxRows + 1));
    EXPECT_EQ(pane->getFriendRows().size(), UserFriendsPane::kMaxRows);
    EXPECT_EQ(pane->getFriendRequestRows().size(), UserFriendsPane::kMaxRows);
    pane->dispose();

    PlayerSearchResultsWidget results;
    std::vector<BuddyInfo> found;
    // Adding a BuddyInfoEx to this list keeps just what BuddyInfo holds.
    for (const auto& buddy : manyBuddies(3000)) found.push_back(buddy);
    results.setItems(&found);
    EXPECT_EQ(results.getRows().size(), PlayerSearchResultsWidget::kMaxItems);
    EXPECT_FLOAT_EQ(results.getPrefHeight(), 74.0f * PlayerSearchResultsWidget::kMaxItems);
}

TEST_F(BuddyListsTest, SearchResultsHangFromTheTopInListOrderAndAreReplacedWhole) {
    ASSERT_TRUE(bed.ready());
    auto results = std::make_shared<PlayerSearchResultsWidget>();
    // A null list is accepted and means no results, here before any list was set.
    results->setItems(nullptr);
    EXPECT_FLOAT_EQ(results->getPrefHeight(), 0);
    std::vector<BuddyInfo> found;
    for (const auto& buddy : {buddyNamed(1, "one"), buddyNamed(2, "two"), buddyNamed(3, "three")}) found.push_back(buddy);
    results->setSize(500, 400);
    results->setItems(&found);
    const auto& rows = results->getRows();
    ASSERT_EQ(rows.size(), 3u);
    for (size_t k = 0; k < rows.size(); ++k) {
        // Rows are 74 high and start at the top: in a height of 400 they stand at 326, 252 and
        // 178.
        EXPECT_FLOAT_EQ(rows[k]->getY(), 400 - 74.0f * static_cast<float>(k + 1));
        EXPECT_FLOAT_EQ(rows[k]->getWidth(), 500);
        EXPECT_EQ(rows[k]->getBuddyInfo().clid, static_cast<int64_t>(k + 1));
        // buddyNamed sets the flag to true, so false here shows that it got lost on the way and is
        // not just a default of the input.
        EXPECT_FALSE(rows[k]->getBuddyInfo().online) << "the online flag is not carried over";
        const auto* icon =
            dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(rows[k]->getRankImage().getDrawable().get());
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getRegion(), Assets::texPlayerRankMini[1]) << "the record's rank is shown";
        EXPECT_FALSE(rows[k]->getShowAcceptDeclineButtons());
    }
    // This copy of the pointer keeps the old row alive after the list is replaced; rows refers to
    // the widget's own list and no longer holds it.
    const auto first = rows[0];
    std::vector<BuddyInfo> second{buddyNamed(9, "nine")};
    results->setItems(&second);
    ASSERT_EQ(results->getRows().size(), 1u);
    EXPECT_EQ(first->getParent(), nullptr) << "no row of the first list survives";
    results->setItems(nullptr);
    EXPECT_TRUE(results->getRows().empty());
}

}  // namespace
}  // namespace brisora::ui::widgets::profile

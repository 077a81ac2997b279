// The game's own popups on the screen test bed with real taps: the challenge, the play-and-wait
// leave popup, the server notice (only https addresses opened) and the chips-needed question.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brisora/PlayAndWaitGameData.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/ui/popups/ChallengePopup.h"
#include "brisora/ui/popups/CombinationHintPopup.h"
#include "brisora/ui/popups/CrossPromotionPopup.h"
#include "brisora/ui/popups/PlayAndWaitLeavePopup.h"
#include "brisora/ui/popups/ServerNotificationPopup.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/SnapshotArray.h"

namespace brisora {
namespace {

using ui::popups::ChallengePopup;
using ui::popups::ChipsNeededPopup;
using ui::popups::PlayAndWaitLeavePopup;
using ui::popups::ServerNotificationPopup;
using ui::popups::ZindoPopup;

class AnsweredChallenge : public ChallengePopup {
public:
    using ChallengePopup::ChallengePopup;
    void onAccept() override { ++accepts; }
    void onReject() override { ++rejects; }
    int accepts = 0;
    int rejects = 0;
};

ChallengePopup::Data challengeData(int32_t rank) {
    ChallengePopup::Data data;
    data.matchId = 4711;
    data.challengerRank = rank;
    data.challengerName = "Ingrid";
    data.variation = nubo::zindo::enums::ZindoVariation::Maxi;
    data.stakesType = nubo::zindo::common::MatchConfig::StakesType::High;
    data.stakesString = "1,000 - 5,000";
    return data;
}

const std::shared_ptr<doz::graphics::g2d::TextureRegion>& headerRegion(const ChallengePopup& popup) {
    return dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable&>(*popup.getHeader()->getDrawable())
        .getRegion();
}

TEST(ChallengePopupTest, ShowsTheChallengeAndReportsBothButtonsWithoutClosing) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<AnsweredChallenge>(challengeData(4));
    EXPECT_FLOAT_EQ(popup->getWidth(), 520);
    EXPECT_FLOAT_EQ(popup->getHeight(), 420);
    EXPECT_EQ(popup->getData().matchId, 4711);
    EXPECT_EQ(headerRegion(*popup), global::Assets::texChallengeBackgroundRank[4]);
    EXPECT_EQ(popup->getStakesTypeLabel()->getTextUtf8(), global::Zindo::getText("ONLINE_HIGH_STAKES"));
    EXPECT_EQ(popup->getAcceptButton()->getText().toString(), global::Zindo::getText("ACCEPT"));
    popup->aboutToShow();
    const auto requests = global::Zindo::getInterfaceRequests();
    EXPECT_EQ(requests.back(), "Sound: ReceivedWithBuddyMatchRequest");
    bed.place(popup);
    bed.screenshot("challenge-popup");
    EXPECT_FLOAT_EQ(popup->getAcceptButton()->getRight(), popup->getRejectButton()->getX()) << "touching at the centre";

    bed.tap(*popup->getAcceptButton());
    bed.settle();
    bed.tap(*popup->getRejectButton());
    EXPECT_EQ(popup->accepts, 1);
    EXPECT_EQ(popup->rejects, 1);
    EXPECT_FALSE(popup->isClosed());
    popup->dispose();

    for (int32_t rank : {9, -2}) {
        auto other = ZindoPopup::create<ChallengePopup>(challengeData(rank));
        EXPECT_EQ(headerRegion(*other), global::Assets::texChallengeBackgroundRank[0]) << rank;
        other->dispose();
    }
}

TEST(ChallengePopupTest, ANoticeHasOneCentredCloseButtonAndTheNoteIsAddedOnce) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto data = challengeData(2);
    data.closeButtonOnly = true;
    data.isAsync = true;
    auto popup = ZindoPopup::create<ChallengePopup>(data);
    EXPECT_FALSE(popup->getAcceptButton()->isVisible());
    EXPECT_EQ(popup->getRejectButton()->getText().toString(), global::Zindo::getText("CLOSE"));
    EXPECT_NE(popup->getSubtitle()->getTextUtf8().find("Ingrid"), std::string::npos);
    const auto& reject = *popup->getRejectButton();
    EXPECT_FLOAT_EQ(reject.getX() + reject.getWidth() / 2, 260);

    const int children = popup->getChildren().size;
    popup->setBottomNote("First");
    popup->setBottomNote("Second");
    EXPECT_EQ(popup->getChildren().size, children + 1);
    EXPECT_EQ(popup->getBottomNote()->getTextUtf8(), "Second");
    EXPECT_GT(reject.getY(), 40) << "lifted over the note";
    bed.place(popup);
    bed.screenshot("challenge-notice");
    popup->dispose();
}

class ChosenLeave : public PlayAndWaitLeavePopup {
public:
    using PlayAndWaitLeavePopup::PlayAndWaitLeavePopup;
    void onNext() override { ++nexts; }
    void onClose() override { ++closes; }
    int nexts = 0;
    int closes = 0;
};

TEST(PlayAndWaitLeavePopupTest, TheNextGameAddsAButtonAndTwoLinesAndCloseCancels) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto alone = ZindoPopup::create<ChosenLeave>(nullptr);
    EXPECT_FLOAT_EQ(alone->getHeight(), 280);
    EXPECT_EQ(alone->getNextButton(), nullptr);
    EXPECT_FALSE(alone->getNextGameGSID());
    EXPECT_FLOAT_EQ(alone->getHomeButton()->getY(), 280.0f / 2 - 96 - 8) << "the pair 8 below the middle";

    auto emptyId = std::make_shared<PlayAndWaitGameData>();
    EXPECT_FLOAT_EQ(ZindoPopup::create<PlayAndWaitLeavePopup>(emptyId)->getHeight(), 280);

    auto next = std::make_shared<PlayAndWaitGameData>();
    next->gameSessionId = "gs-77";
    next->opponentName = "Bo";
    next->stakesRange = "500";
    auto popup = ZindoPopup::create<ChosenLeave>(next);
    EXPECT_FLOAT_EQ(popup->getHeight(), 400);
    EXPECT_EQ(popup->getNextGameGSID().value_or(""), "gs-77");
    EXPECT_EQ(popup->getNextInfo1()->getTextUtf8(), "Bo");
    EXPECT_FLOAT_EQ(popup->getForfeitButton()->getTop(), 200 + 3 * 96.0f / 2 - 8 + 35);
    EXPECT_LT(popup->getNextInfo1()->getTop(), popup->getNextButton()->getY() + 0.01f);
    bed.place(popup);
    bed.screenshot("play-and-wait-leave");

    bed.tap(*popup->getNextButton());
    EXPECT_EQ(popup->nexts, 1);
    bed.settle();
    bed.tap(*popup->getCloseXButton());
    EXPECT_EQ(popup->closes, 1) << "the default cancel closes";
}

TEST(ServerNotificationPopupTest, OnlyAnHttpsAddressGetsAButtonAndIsOpened) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto& analytics = bed.recordAnalytics();
    auto& net = bed.recordUris();

    auto noAddress = ZindoPopup::create<ServerNotificationPopup>("Maintenance tonight", std::string("Read"), std::string());
    EXPECT_FALSE(noAddress->hasAcceptButton());
    EXPECT_TRUE(noAddress->canTapMessageToClose());

    const struct {
        const char* uri;
        bool offered;
    } cases[] = {{"https://example.org/news", true},
                 {"http://example.org/news", false},
                 {"javascript:alert(1)", false},
                 {"file:///etc/passwd", false},
                 {"https://example.org/a b", false}};
    for (const auto& c : cases) {
        auto popup = ZindoPopup::create<ServerNotificationPopup>("News", std::string("Open"), std::string(c.uri));
        EXPECT_EQ(popup->hasAcceptButton(), c.offered) << c.uri;
        EXPECT_EQ(popup->canTapOutsideToClose(), !c.offered) << c.uri;
    }
    EXPECT_EQ(bed.logged("ServerNotification. Address refused: not https"), 4);

    auto popup = ZindoPopup::create<ServerNotificationPopup>("A new season starts", std::string("Open"),
                                                             std::string("https://example.org/season"));
    EXPECT_EQ(popup->getAcceptButton()->getText().toString(), "Open");
    bed.place(popup);
    bed.screenshot("server-notice");
    bed.tap(*popup->getAcceptButton());
    ASSERT_EQ(net.uris.size(), 1u);
    EXPECT_EQ(net.uris[0], "https://example.org/season");
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].first, "server_notification");
    EXPECT_EQ(analytics.events[0].second.at("accepted"), "true");
    EXPECT_EQ(analytics.events[0].second.at("uri"), "https://example.org/season");

    auto closed = ZindoPopup::create<ServerNotificationPopup>("Bye", std::nullopt, std::nullopt);
    bed.place(closed);
    bed.settle();
    bed.tap(*closed->getCloseXButton());
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[1].second.at("accepted"), "false");
    EXPECT_EQ(analytics.events[1].second.at("uri"), "null");
    EXPECT_EQ(net.uris.size(), 1u);
}

TEST(ChipsNeededPopupTest, AsksWithYesAndNo) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<ChipsNeededPopup>();
    EXPECT_EQ(popup->getMessage(), global::Zindo::getText("NOT_ENOUGH_CHIPS"));
    EXPECT_EQ(popup->getAcceptButtonText(), global::Zindo::getText("YES"));
    EXPECT_EQ(popup->getCancelButtonText(), global::Zindo::getText("NO"));
    bed.place(popup);
    bed.tap(*popup->getAcceptButton());
    EXPECT_TRUE(popup->isClosed());
}

TEST(CombinationHintPopupTest, ADarkHintWithoutButtonsSizedByItsContent) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<ui::popups::CombinationHintPopup>();
    EXPECT_FALSE(popup->hasAcceptButton());
    EXPECT_FALSE(popup->hasCancelButton());
    EXPECT_FALSE(popup->hasCloseXButton());
    EXPECT_TRUE(popup->canTapOutsideToClose());
    const auto& hint = *popup->getHintWidget();
    EXPECT_FLOAT_EQ(popup->getWidth(), 566.82f);
    EXPECT_FLOAT_EQ(popup->getHeight(), popup->getHintWidget()->getPrefHeight());
    EXPECT_EQ(hint.getLabel()->getTextUtf8(), global::Zindo::getText("HINT_COMBINATION_HINT"));
    bed.place(popup);
    bed.screenshot("combination-hint");
    EXPECT_FLOAT_EQ(hint.getLabel()->getX(), hint.getImage()->getRight() + 15);
    bed.tap(*popup->getHintWidget());
    EXPECT_FALSE(popup->isClosed()) << "a tap inside does nothing";
}

TEST(CrossPromotionPopupTest, ATapClosesAtOnceAndOpensTheAddressHalfASecondLater) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto& host = bed.recordAnalytics();
    host.crossPromotionUri = "https://example.org/another-game";
    auto& net = bed.recordUris();
    auto popup = std::make_shared<ui::popups::CrossPromotionPopup>();
    EXPECT_FLOAT_EQ(popup->getWidth(), popup->getPrefWidth() / 2);
    EXPECT_TRUE(popup->canTapOutsideToClose());
    bed.place(popup);
    bed.screenshot("cross-promotion");
    bed.tap(*popup->getPicture());
    EXPECT_TRUE(popup->isClosed());
    EXPECT_TRUE(net.uris.empty());
    bed.frames(35);
    ASSERT_EQ(net.uris.size(), 1u);
    EXPECT_EQ(net.uris[0], "https://example.org/another-game");
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0].first, "click_cross_promo_popup");
}

}  // namespace
}  // namespace brisora

// The game's own popups on the screen test bed with real taps: the challenge, the play-and-wait
// leave popup, the server notice (only https addresses opened) and the chips-needed question; a
// long name of the challenger or the next opponent drawn readably.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brisora/PlayAndWaitGameData.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/ui/popups/ChallengePopup.h"
#include "brisora/ui/popups/CombinationHintPopup.h"
#include "brisora/ui/popups/CrossPromotionPopup.h"
#include "brisora/ui/popups/PlayAndWaitLeavePopup.h"
#include "brisora/ui/popups/ServerNotificationPopup.h"
#include "doz/graphics/Texture.h"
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

// Counts the two answers in place of the popup's own handling. The base hooks are not called, so
// whether the popup stays open after a tap depends on its button code alone. The inherited
// constructors let ZindoPopup::create build it from the same data as the real popup.
class AnsweredChallenge : public ChallengePopup {
public:
    using ChallengePopup::ChallengePopup;
    void onAccept() override { ++accepts; }
    void onReject() override { ++rejects; }
    int accepts = 0;
    int rejects = 0;
};

// Only the rank varies between callers; the other values are fixed so that tests can look for them
// again, such as 4711 or "Ingrid". A test that needs another variant, stake or name changes its
// own returned copy before creating the popup.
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

// The cast to a reference throws std::bad_cast when the header shows another kind of drawable,
// which fails the test at once. The result is a reference, so read it while the popup still
// exists.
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
    // A rank inside the table picks the header at the same index, here 4.
    EXPECT_EQ(headerRegion(*popup), global::Assets::texChallengeBackgroundRank[4]);
    EXPECT_EQ(popup->getStakesTypeLabel()->getTextUtf8(), global::Zindo::getText("ONLINE_HIGH_STAKES"));
    EXPECT_EQ(popup->getAcceptButton()->getText().toString(), global::Zindo::getText("ACCEPT"));
    popup->aboutToShow();
    const auto requests = global::Zindo::getInterfaceRequests();
    // The sound is asked for by aboutToShow, before the popup is placed on the stage, and has to
    // be the latest request.
    EXPECT_EQ(requests.back(), "Sound: ReceivedWithBuddyMatchRequest");
    bed.place(popup);
    bed.screenshot("challenge-popup");
    EXPECT_FLOAT_EQ(popup->getAcceptButton()->getRight(), popup->getRejectButton()->getX()) << "touching at the centre";

    // Both buttons can be tapped on one popup only because neither closes it; the subclass counts
    // each answer, and isClosed confirms the rest.
    bed.tap(*popup->getAcceptButton());
    bed.settle();
    bed.tap(*popup->getRejectButton());
    EXPECT_EQ(popup->accepts, 1);
    EXPECT_EQ(popup->rejects, 1);
    EXPECT_FALSE(popup->isClosed());
    popup->dispose();

    // One rank too high and one below zero: both have to fall back to the first header instead of
    // reading outside the table.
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
    // With this flag the accept button is hidden and the reject button turns into a single "CLOSE"
    // in the middle.
    data.closeButtonOnly = true;
    data.isAsync = true;
    auto popup = ZindoPopup::create<ChallengePopup>(data);
    EXPECT_FALSE(popup->getAcceptButton()->isVisible());
    EXPECT_EQ(popup->getRejectButton()->getText().toString(), global::Zindo::getText("CLOSE"));
    EXPECT_NE(popup->getSubtitle()->getTextUtf8().find("Ingrid"), std::string::npos);
    const auto& reject = *popup->getRejectButton();
    // The middle of the popup's width of 520.
    EXPECT_FLOAT_EQ(reject.getX() + reject.getWidth() / 2, 260);

    // Counted before the first note, so that the two calls together may add just one child: the
    // second call has to rewrite the existing label instead of adding another over it.
    const int children = popup->getChildren().size;
    popup->setBottomNote("First");
    popup->setBottomNote("Second");
    EXPECT_EQ(popup->getChildren().size, children + 1);
    EXPECT_EQ(popup->getBottomNote()->getTextUtf8(), "Second");
    // Without a note the button rests at 40, so anything above that shows that the note pushed it
    // up.
    EXPECT_GT(reject.getY(), 40) << "lifted over the note";
    bed.place(popup);
    bed.screenshot("challenge-notice");
    popup->dispose();
}

// The leave popup with each of its buttons' hooks counted.
class CountedLeave : public PlayAndWaitLeavePopup {
public:
    using PlayAndWaitLeavePopup::PlayAndWaitLeavePopup;
    // None of the hooks calls its base, so the popup stays open after a button and one test can
    // tap several in turn.
    void onNext() override { ++nexts; }
    void onClose() override { ++closes; }
    void onHome() override { ++homes; }
    void onForfeit() override { ++forfeits; }
    int nexts = 0;
    int closes = 0;
    int homes = 0;
    int forfeits = 0;
};

TEST(PlayAndWaitLeavePopupTest, TheNextGameAddsAButtonAndTwoLinesAndCloseCancels) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    // A null next game gives the short form: 280 high, no next button and no session id.
    auto alone = ZindoPopup::create<CountedLeave>(nullptr);
    EXPECT_FLOAT_EQ(alone->getHeight(), 280);
    EXPECT_EQ(alone->getNextButton(), nullptr);
    EXPECT_FALSE(alone->getNextGameGSID());
    // 140 for the middle, less the button's height of 96 and the gap of 8, puts the bottom edge at
    // 36.
    EXPECT_FLOAT_EQ(alone->getHomeButton()->getY(), 280.0f / 2 - 96 - 8) << "the pair 8 below the middle";

    // Data without a session id counts as no next game, so the popup keeps the short height. A
    // test that wants the long form has to set gameSessionId.
    auto emptyId = std::make_shared<PlayAndWaitGameData>();
    EXPECT_FLOAT_EQ(ZindoPopup::create<PlayAndWaitLeavePopup>(emptyId)->getHeight(), 280);

    auto next = std::make_shared<PlayAndWaitGameData>();
    next->gameSessionId = "gs-77";
    next->opponentName = "Bo";
    next->stakesRange = "500";
    auto popup = ZindoPopup::create<CountedLeave>(next);
    // The next game makes the popup 120 higher than the short form.
    EXPECT_FLOAT_EQ(popup->getHeight(), 400);
    // value_or turns a missing id into an empty text, so the check fails with a readable message
    // instead of throwing.
    EXPECT_EQ(popup->getNextGameGSID().value_or(""), "gs-77");
    EXPECT_EQ(popup->getNextInfo1()->getTextUtf8(), "Bo");
    // The column is built around the middle: 200 plus half of three buttons of 96, which is 144,
    // less 8 and plus 35, gives a top edge of 371.
    EXPECT_FLOAT_EQ(popup->getForfeitButton()->getTop(), 200 + 3 * 96.0f / 2 - 8 + 35);
    // The line's top meets the button's bottom exactly, and EXPECT_LT is strict, so the 0.01
    // leaves room for equality and rounding.
    EXPECT_LT(popup->getNextInfo1()->getTop(), popup->getNextButton()->getY() + 0.01f);
    bed.place(popup);
    bed.screenshot("play-and-wait-leave");

    bed.tap(*popup->getNextButton());
    EXPECT_EQ(popup->nexts, 1);
    bed.settle();
    bed.tap(*popup->getCloseXButton());
    // The close-X arrives at onClose, once, without touching the count of the next button.
    EXPECT_EQ(popup->closes, 1) << "the default cancel closes";
}

TEST(ServerNotificationPopupTest, OnlyAnHttpsAddressGetsAButtonAndIsOpened) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto& analytics = bed.recordAnalytics();
    auto& net = bed.recordUris();

    // An empty address is treated as none: no button, and a tap on the message may close the
    // notice. It is not logged as refused either, as the total of 4 further down shows.
    auto noAddress = ZindoPopup::create<ServerNotificationPopup>("Maintenance tonight", std::string("Read"), std::string());
    EXPECT_FALSE(noAddress->hasAcceptButton());
    EXPECT_TRUE(noAddress->canTapMessageToClose());

    // Three cases fail by their scheme. The last one starts with https but holds a space, so
    // checking the beginning of the address is not enough.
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
        // A notice that offers a button must not vanish through a tap beside it; one whose address
        // was refused has no button and may.
        EXPECT_EQ(popup->canTapOutsideToClose(), !c.offered) << c.uri;
    }
    // One line for each of the four refused cases; the accepted address adds none.
    EXPECT_EQ(bed.logged("ServerNotification. Address refused: not https"), 4);

    auto popup = ZindoPopup::create<ServerNotificationPopup>("A new season starts", std::string("Open"),
                                                             std::string("https://example.org/season"));
    EXPECT_EQ(popup->getAcceptButton()->getText().toString(), "Open");
    bed.place(popup);
    bed.screenshot("server-notice");
    bed.tap(*popup->getAcceptButton());
    // ASSERT rather than EXPECT, because the next line reads the first element and would go out of
    // bounds on an empty list.
    ASSERT_EQ(net.uris.size(), 1u);
    EXPECT_EQ(net.uris[0], "https://example.org/season");
    ASSERT_EQ(analytics.events.size(), 1u);
    EXPECT_EQ(analytics.events[0].first, "server_notification");
    // The answer and the address are both recorded as text, so the accept is reported as "true".
    EXPECT_EQ(analytics.events[0].second.at("accepted"), "true");
    EXPECT_EQ(analytics.events[0].second.at("uri"), "https://example.org/season");

    // Neither a text nor an address: the close-X still reports an event, with "false" as the
    // answer and the word "null" in place of the address.
    auto closed = ZindoPopup::create<ServerNotificationPopup>("Bye", std::nullopt, std::nullopt);
    bed.place(closed);
    bed.settle();
    bed.tap(*closed->getCloseXButton());
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[1].second.at("accepted"), "false");
    EXPECT_EQ(analytics.events[1].second.at("uri"), "null");
    // Still the one address from the accepted notice, so closing opened nothing.
    EXPECT_EQ(net.uris.size(), 1u);
}

TEST(ChipsNeededPopupTest, AsksWithYesAndNo) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<ChipsNeededPopup>();
    // The expected words come from the same lookup as the popup's, so the test follows the current
    // language and checks that the right keys are used.
    EXPECT_EQ(popup->getMessage(), global::Zindo::getText("NOT_ENOUGH_CHIPS"));
    EXPECT_EQ(popup->getAcceptButtonText(), global::Zindo::getText("YES"));
    EXPECT_EQ(popup->getCancelButtonText(), global::Zindo::getText("NO"));
    bed.place(popup);
    bed.tap(*popup->getAcceptButton());
    // No subclass stands in for the hooks here, so this shows the popup closing on its own after
    // the yes.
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
    auto& hint = *popup->getHintWidget();
    // The width is fixed and the height follows the content, so a longer translation makes the
    // hint higher, not wider.
    EXPECT_FLOAT_EQ(popup->getWidth(), 566.82f);
    EXPECT_FLOAT_EQ(popup->getHeight(), popup->getHintWidget()->getPrefHeight());
    EXPECT_EQ(hint.getLabel()->getTextUtf8(), global::Zindo::getText("HINT_COMBINATION_HINT"));
    bed.place(popup);
    bed.screenshot("combination-hint");
    // The text starts 15 to the right of the picture.
    EXPECT_FLOAT_EQ(hint.getLabel()->getX(), hint.getImage()->getRight() + 15);
    // A tap outside may close the hint, so a tap on its content has to be held back from counting
    // as one.
    bed.tap(*popup->getHintWidget());
    EXPECT_FALSE(popup->isClosed()) << "a tap inside does nothing";
}

TEST(CrossPromotionPopupTest, ATapClosesAtOnceAndOpensTheAddressHalfASecondLater) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto& host = bed.recordAnalytics();
    // Set before the popup is made and tapped; this is the address expected to be opened at the
    // end.
    host.crossPromotionUri = "https://example.org/another-game";
    auto& net = bed.recordUris();
    auto popup = std::make_shared<ui::popups::CrossPromotionPopup>();
    // Even without going through create, the popup is half as wide as it prefers to be.
    EXPECT_FLOAT_EQ(popup->getWidth(), popup->getPrefWidth() / 2);
    EXPECT_TRUE(popup->canTapOutsideToClose());
    // Made as the start shows it: packed, still half the picture.
    const auto packed = ui::popups::ZindoPopup::create<ui::popups::CrossPromotionPopup>();
    EXPECT_FLOAT_EQ(packed->getWidth(), static_cast<float>(global::Assets::texCrossPromotionPopup->getWidth()) / 2);
    EXPECT_FLOAT_EQ(packed->getHeight(), static_cast<float>(global::Assets::texCrossPromotionPopup->getHeight()) / 2);
    bed.place(popup);
    bed.screenshot("cross-promotion");
    bed.tap(*popup->getPicture());
    // The tap has two effects at different times: the popup is closed at once, while the list of
    // opened addresses stays empty until the delay has passed.
    EXPECT_TRUE(popup->isClosed());
    EXPECT_TRUE(net.uris.empty());
    // Enough frames to pass the half second. The popup is closed by then, so the pending opening
    // must not depend on it still being shown.
    bed.frames(35);
    ASSERT_EQ(net.uris.size(), 1u);
    EXPECT_EQ(net.uris[0], "https://example.org/another-game");
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0].first, "click_cross_promo_popup");
}

// The variant's picture and the stakes word follow the challenge, the highest rank has its own
// header and one above it the first; a language change writes the texts again.
TEST(ChallengePopupTest, TheVariantsPictureTheStakesWordAndTheRankHeaderFollowTheChallenge) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    using nubo::zindo::enums::ZindoVariation;
    using StakesType = nubo::zindo::common::MatchConfig::StakesType;
    // As with headerRegion, a drawable of another kind throws instead of giving a wrong match.
    const auto region = [](const doz::scenes::scene2d::ui::Image& image) {
        return dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable&>(*image.getDrawable()).getRegion();
    };
    // The pictures are held by reference to the shared assets, so the table is filled only after
    // the bed is ready.
    const struct {
        ZindoVariation variation;
        const std::shared_ptr<doz::graphics::g2d::TextureRegion>& picture;
    } variants[] = {{ZindoVariation::American, global::Assets::texBtnZindoAmerican},
                    {ZindoVariation::Standard, global::Assets::texBtnZindoStandard},
                    {ZindoVariation::Maxi, global::Assets::texBtnZindoMaxi}};
    for (const auto& v : variants) {
        auto data = challengeData(1);
        data.variation = v.variation;
        // The prepared data says High, so Low here shows that the word is taken from the challenge
        // and is not a constant.
        data.stakesType = StakesType::Low;
        auto popup = ZindoPopup::create<ChallengePopup>(data);
        EXPECT_EQ(region(*popup->getVariationImage()), v.picture) << doz::utils::enumName(v.variation);
        EXPECT_EQ(popup->getStakesTypeLabel()->getTextUtf8(), global::Zindo::getText("ONLINE_LOW_STAKES"));
        popup->dispose();
    }
    const auto& headers = global::Assets::texChallengeBackgroundRank;
    const auto last = static_cast<int32_t>(headers.size()) - 1;
    // The pairs test both sides of the table's end. With 7 headers, rank 6 would take header 6 and
    // rank 7 would fall back to header 0.
    for (const auto& [rank, index] : {std::pair{last, last}, std::pair{last + 1, 0}}) {
        auto popup = ZindoPopup::create<ChallengePopup>(challengeData(rank));
        EXPECT_EQ(headerRegion(*popup), headers[static_cast<size_t>(index)]) << "rank " << rank;
        popup->dispose();
    }

    auto popup = ZindoPopup::create<ChallengePopup>(challengeData(3));
    // A copy taken before the change; the German text is compared with it to show that the button
    // was really written again.
    const std::string english = popup->getAcceptButton()->getText().toString();
    // The popup already exists, so it has to notice the change itself; one frame runs before its
    // text is read.
    global::Zindo::changeLanguage(enums::Language::German);
    bed.frame();
    EXPECT_EQ(popup->getAcceptButton()->getText().toString(), global::Zindo::getText("ACCEPT"));
    EXPECT_NE(popup->getAcceptButton()->getText().toString(), english) << "rewritten in German";
    // The language is shared by the whole process, so it is set back for the tests that follow.
    // The checks above are EXPECTs, which let this line run even after a failure.
    global::Zindo::changeLanguage(enums::Language::English);
    popup->dispose();
}

// The names stand in the header, the challenger's above the subtitle; a note under the buttons
// lifts the buttons and the frame by its top less 15.
TEST(ChallengePopupTest, TheSubtitleStandsUnderTheNameAndANoteLiftsButtonsAndFrame) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<ChallengePopup>(challengeData(2));
    const auto& player = *popup->getPlayerLabel();
    const auto& subtitle = *popup->getSubtitle();
    EXPECT_FLOAT_EQ(subtitle.getTop(), player.getY()) << "directly below the name";
    EXPECT_FLOAT_EQ(subtitle.getHeight(), player.getHeight());
    // Without a note the frame starts at the popup's bottom edge; this is the base the lift is
    // measured from.
    EXPECT_FLOAT_EQ(popup->getFrame()->getY(), 0);

    popup->setBottomNote("Accepting forfeits your match");
    const auto& note = *popup->getBottomNote();
    // A note whose top is at 55 would lift everything by 40 and put the reject button at 80.
    const float lift = note.getTop() - 15;
    EXPECT_GT(lift, 0);
    EXPECT_FLOAT_EQ(popup->getRejectButton()->getY(), 40 + lift);
    EXPECT_FLOAT_EQ(popup->getFrame()->getY(), lift) << "the frame stands on the note too";
    // The header moves by the same amount and so reaches above the popup's own height, which does
    // not grow with the note.
    EXPECT_FLOAT_EQ(popup->getHeader()->getTop(), popup->getHeight() + lift);
    bed.place(popup);
    bed.screenshot("challenge-with-note");
    popup->dispose();
}

// A nickname as long as an account's may be, as the challenger's or the next game's opponent's:
// drawn at a readable size and cut with an ellipsis inside its line.
TEST(ChallengePopupTest, ALongChallengerOrOpponentNameIsCutReadablyInItsLine) {
    // The tallest letter in pixels, as drawnGlyphs measures it (capitals about 10 pixels).
    constexpr float readablePixels = 7.5f;
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    const std::string nickname = "MAXIMILIAN_MUSTERMANN_SCHMIDT_AUS_DEM_WOHNZIMMER_1";
    // Guards the test's own premise: a shorter name might fit and need no cutting.
    ASSERT_EQ(nickname.size(), 50u);
    auto data = challengeData(2);
    data.challengerName = nickname;
    auto challenge = ZindoPopup::create<ChallengePopup>(data);
    auto next = std::make_shared<PlayAndWaitGameData>();
    // Without a session id the popup would take the short form and have no opponent line to
    // measure.
    next->gameSessionId = "gs-79";
    next->opponentName = nickname;
    auto leave = ZindoPopup::create<PlayAndWaitLeavePopup>(next);
    // The labels are plain pointers; the shared pointers beside them keep the popups, and so the
    // labels, alive through the loop.
    const std::vector<std::pair<std::shared_ptr<ZindoPopup>, doz::scenes::scene2d::ui::Label*>> lines{
        {challenge, challenge->getPlayerLabel().get()}, {leave, leave->getNextInfo1().get()}};
    for (const auto& [popup, label] : lines) {
        bed.place(popup);
        bed.screenshot(std::string("long-name-") + (popup == challenge ? "challenge" : "leave"));
        // Stays 0 when nothing is drawn, so an empty line fails the size check as well.
        float tallest = 0;
        for (const auto& glyph : testsupport::drawnGlyphs(*label)) tallest = std::max(tallest, glyph.height());
        EXPECT_GE(tallest, readablePixels) << label->getTextUtf8();
        const std::u16string drawn = testsupport::drawnCharacters(*label);
        // The beginning has to survive, so the name is shortened at its end.
        EXPECT_EQ(drawn.substr(0, 10), u"MAXIMILIAN");
        // The length is checked first because size() is unsigned: with fewer than 3 characters the
        // subtraction would wrap round and substr would throw.
        EXPECT_TRUE(drawn.size() > 3 && drawn.substr(drawn.size() - 3) == u"...") << label->getTextUtf8();
        // The drawn text may pass the label's box by 1 at most, which allows for rounding at the
        // edges.
        EXPECT_TRUE(testsupport::stageBoxOf(*label).containsBox(testsupport::drawnTextBox(*label), 1)) << label->getTextUtf8();
        // Taken off the stage before the next popup is placed, so each one is drawn and pictured
        // alone.
        popup->remove();
        popup->dispose();
    }
}

// The hint's picture and text share its height, centred on it, 20 of it spare; the text takes
// what the picture and the margins leave of the width.
TEST(CombinationHintPopupTest, ThePictureAndTheTextAreCentredInAHeightTwentyAboveTheTaller) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<ui::popups::CombinationHintPopup>();
    bed.place(popup);
    auto& hint = *popup->getHintWidget();
    const auto& image = *hint.getImage();
    const auto& label = *hint.getLabel();
    // The 45 is made of three times 15: left of the picture, between picture and text, and right
    // of the text. A picture 100 wide would leave 421.82 for the text.
    EXPECT_FLOAT_EQ(label.getWidth(), 566.82f - image.getWidth() - 45);
    // Centred in this height, the taller of the two has 10 free above and below it; either may be
    // the taller one, depending on the text.
    EXPECT_FLOAT_EQ(hint.getPrefHeight(), std::max(image.getHeight(), label.getHeight()) + 20);
    EXPECT_FLOAT_EQ(image.getY() + image.getHeight() / 2, hint.getHeight() / 2);
    EXPECT_FLOAT_EQ(label.getY() + label.getHeight() / 2, hint.getHeight() / 2);
    EXPECT_FLOAT_EQ(image.getX(), 15);
}

// The close button is one and a half times its picture, centred 50 in from the right and 45
// down from the top, and closes the promotion without opening anything.
TEST(CrossPromotionPopupTest, TheCloseButtonStandsInTheCornerAtItsScaleAndClosesWithoutOpening) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto& host = bed.recordAnalytics();
    host.crossPromotionUri = "https://example.org/another-game";
    auto& net = bed.recordUris();
    auto popup = std::make_shared<ui::popups::CrossPromotionPopup>();
    bed.place(popup);
    // All distances below are given in the picture's full size and multiplied by this.
    const float s = 0.5f;  // the popup at half its picture's size
    const auto& close = *popup->getCloseXButton();
    const auto& picture = *global::Assets::texCrossPromotionButtonX;
    // A button picture 40 wide would be shown 30 wide: 40 times 1.5, then halved with the popup.
    EXPECT_FLOAT_EQ(close.getWidth(), static_cast<float>(picture.getWidth()) * 1.5f * s);
    // On the halved popup the centre is 25 from the right edge, and 22.5 from the top in the check
    // below.
    EXPECT_FLOAT_EQ(close.getX() + close.getWidth() / 2, popup->getWidth() - 50 * s);
    EXPECT_FLOAT_EQ(close.getY() + close.getHeight() / 2, popup->getHeight() - 45 * s);
    bed.tap(close);
    EXPECT_TRUE(popup->isClosed());
    // Longer than the 35 frames after which a tap on the picture has opened its address, so a
    // delayed opening would be seen here.
    bed.frames(40);
    EXPECT_TRUE(net.uris.empty()) << "closing opens nothing";
    // The click is reported for the picture only; closing leaves no event.
    EXPECT_TRUE(host.events.empty());
}

// The next game's two lines stand one under the other below its button, the second naming the
// variant and the stake; each button reaches its own hook; the three texts share one font
// scale; the close-X overlaps the top-right corner by 0.65 of its size.
TEST(PlayAndWaitLeavePopupTest, TheNextGamesLinesStackUnderItsButtonAndEachButtonReachesItsHook) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto next = std::make_shared<PlayAndWaitGameData>();
    next->gameSessionId = "gs-78";
    next->opponentName = "Cid";
    next->stakesRange = "2K*";
    next->variation = nubo::zindo::enums::ZindoVariation::Maxi;
    auto popup = ZindoPopup::create<CountedLeave>(next);
    const auto& first = *popup->getNextInfo1();
    const auto& second = *popup->getNextInfo2();
    // The line is composed from the data's own two texts, so the test holds in any language and
    // for any way of writing the stake.
    EXPECT_EQ(second.getTextUtf8(), next->getTranslatedVariation() + " | " + next->getStakeString());
    EXPECT_FLOAT_EQ(first.getTop(), popup->getNextButton()->getY());
    EXPECT_FLOAT_EQ(second.getTop(), first.getY()) << "the second line under the first";
    EXPECT_FLOAT_EQ(second.getHeight(), 35);
    const auto& closeX = *popup->getCloseXButton();
    // A close-X 60 wide would start at 421 and stand out 21 beyond the popup's right edge of 460;
    // the height of 400 is treated the same way.
    EXPECT_FLOAT_EQ(closeX.getX(), 460 - 0.65f * closeX.getWidth());
    EXPECT_FLOAT_EQ(closeX.getY(), 400 - 0.65f * closeX.getHeight());

    // Only one of the three texts is made too long, so any change in the other two buttons comes
    // from sharing its scale.
    popup->getHomeButton()->setText("A home text far too long for its button to hold at full size");
    // Marks the layout as out of date so that validate runs it again now; the scales read next
    // would otherwise be those of the old text.
    popup->invalidate();
    popup->validate();
    const float scale = popup->getHomeButton()->getLabel()->getFontScaleX();
    EXPECT_LT(scale, 1);
    EXPECT_FLOAT_EQ(popup->getForfeitButton()->getLabel()->getFontScaleX(), scale) << "one scale for the three";
    EXPECT_FLOAT_EQ(popup->getNextButton()->getLabel()->getFontScaleX(), scale);

    bed.place(popup);
    bed.tap(*popup->getHomeButton());
    EXPECT_EQ(popup->homes, 1);
    // Checking the other count after each tap shows that the two buttons are not swapped and that
    // one tap does not reach both hooks.
    EXPECT_EQ(popup->forfeits, 0);
    bed.settle();
    bed.tap(*popup->getForfeitButton());
    EXPECT_EQ(popup->forfeits, 1);
    EXPECT_EQ(popup->homes, 1);
}

// A button needs both its text and its address; a notice with a button closes only through its
// buttons (its message holds it), and its accept closes it after opening the address.
TEST(ServerNotificationPopupTest, ANoticeWithAButtonIsAnsweredOnlyByItsButtonsAndAcceptCloses) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    bed.recordAnalytics();
    auto& net = bed.recordUris();
    // The address is a good one here, so only the empty text can be why the button is missing.
    auto noText = ZindoPopup::create<ServerNotificationPopup>("News", std::string(), std::string("https://example.org/news"));
    EXPECT_FALSE(noText->hasAcceptButton()) << "no button without its text";
    EXPECT_TRUE(noText->canTapMessageToClose());

    auto popup = ZindoPopup::create<ServerNotificationPopup>("Read the news", std::string("Open"),
                                                             std::string("https://example.org/news"));
    bed.place(popup);
    // With no main screen in the test, an attempt to hide a popup leaves this line in the log.
    // Comparing the count before and after the tap shows that the message did not even ask to be
    // closed.
    const int32_t hides = bed.logged("HidePopup. No main screen!");
    bed.tap(*popup->getMessageWidget());
    EXPECT_EQ(bed.logged("HidePopup. No main screen!"), hides) << "a tap on the message leaves it";
    bed.settle();
    bed.tap(*popup->getAcceptButton());
    // The accept has two effects, and both are checked: the address was handed over once, and the
    // notice is gone afterwards.
    EXPECT_EQ(net.uris.size(), 1u);
    EXPECT_TRUE(popup->isClosed()) << "accept closes the notice";
}

}  // namespace
}  // namespace brisora

// The instructions on the packaged assets: six folding sections, pages that report the height
// their content needs and follow it on the next pass, the home page's mode rows, ranks and
// connection pictures, and pictures of an open page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "brisora/enums/Language.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/widgets/profile/InstructionsButton.h"
#include "brisora/ui/widgets/profile/InstructionsContent.h"
#include "brisora/ui/widgets/profile/InstructionsBet.h"
#include "brisora/ui/widgets/profile/InstructionsGameplay.h"
#include "brisora/ui/widgets/profile/InstructionsHome.h"
#include "brisora/ui/widgets/profile/InstructionsOnline.h"
#include "brisora/ui/widgets/profile/InstructionsPlayAndWait.h"
#include "brisora/ui/widgets/profile/InstructionsTraining.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/SnapshotArray.h"

namespace brisora::ui::widgets::profile {
namespace {

using Type = InstructionsButton::ContentType;

// A page's element by its place among the page's children: the labels in their declared order,
// then the pictures in theirs.
doz::scenes::scene2d::Actor& pageElement(InstructionsContent& page, int32_t index) { return *page.getChildren().get(index); }
// The cast is to a reference, so an index that lands on a picture throws std::bad_cast and fails
// the test instead of handing back a wrong element.
doz::scenes::scene2d::ui::Label& pageLabel(InstructionsContent& page, int32_t index) {
    return dynamic_cast<doz::scenes::scene2d::ui::Label&>(pageElement(page, index));
}
// Y grows upwards and getY is the bottom edge, so an element that sits 30 below another has its
// top at the other's getY minus 30. The distance checks below are all written that way round.
float pageTopOf(const doz::scenes::scene2d::Actor& actor) { return actor.getY() + actor.getHeight(); }
float pageCentreYOf(const doz::scenes::scene2d::Actor& actor) { return actor.getY() + actor.getHeight() / 2; }
float pageCentreXOf(const doz::scenes::scene2d::Actor& actor) { return actor.getX() + actor.getWidth() / 2; }

class InstructionsTest : public ::testing::Test {
protected:
    InstructionsTest() {
        // The guard's clock follows the bed's game time, converted from seconds to milliseconds.
        // Whether two taps fall within the 200 ms limit therefore depends on the frames the test
        // runs and not on how fast the machine is.
        InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
    }
    // The clock lambda captures this fixture, so it has to be taken out of the guard here. The
    // destructor's body runs before the bed is destroyed, which leaves no moment at which the
    // guard could read a dead bed.
    ~InstructionsTest() override { InputGuard::resetForTests(); }

    // The pane in a vertical scroll pane filling the screen, as the instructions view shows it.
    std::shared_ptr<InstructionsPane> showPane() {
        auto pane = std::make_shared<InstructionsPane>();
        auto scroll = doz::scenes::scene2d::ui::ScrollPane::create(pane);
        // Scrolling sideways is off and scrolling up and down is on, so the pane can grow taller
        // than the screen as sections open.
        scroll->setScrollingDisabled(true, false);
        scroll->setBounds(0, 0, static_cast<float>(bed.width()), static_cast<float>(bed.height()));
        bed.stage().addActor(scroll);
        // The frames give the stage its layout passes; positions read before them would not yet be
        // those of a pane inside its scroll pane.
        bed.frames(2);
        return pane;
    }

    testsupport::ScreenTestBed bed;
};

TEST_F(InstructionsTest, SixFoldedSectionsOpenOnATapAndFollowTheirPagesHeight) {
    ASSERT_TRUE(bed.ready());
    auto pane = showPane();
    EXPECT_FLOAT_EQ(pane->getPrefHeight(), 780) << "six closed sections of 130";
    auto& training = pane->getSection(Type::TRAINING);
    EXPECT_EQ(training.getHeader().getText().toString(), global::Zindo::getText("TRAINING_TITLE"));
    // One folded section of 130 lies above this one, so its lower edge is 2 x 130 = 260 below the
    // pane's top.
    EXPECT_FLOAT_EQ(training.getY(), pane->getHeight() - 260);

    bed.frame(1);
    bed.tap(training.getHeader());
    EXPECT_TRUE(training.isExpanded());
    // An accepted second tap would fold the section again, so finding it still open is what shows
    // the refusal.
    bed.tap(training.getHeader());
    EXPECT_TRUE(training.isExpanded()) << "a second tap within 200 ms is refused";
    // Enough frames for the 0.2 s turn of the arrow and for the further layout pass in which the
    // section takes up the height its page has measured.
    bed.frames(20);
    auto& page = training.getContent();
    EXPECT_GT(page.getPrefHeight(), 300) << "the page measured its content";
    // The header takes 130, the gap above the page 20 and the margin below it 40. A page of 500
    // makes a section of 690, puts the page's top at 690 - 150 = 540 and its bottom at 40, and
    // brings the pane to 780 - 130 + 690 = 1340.
    EXPECT_FLOAT_EQ(training.getHeight(), 130 + 20 + page.getPrefHeight() + 40);
    EXPECT_FLOAT_EQ(page.getHeight(), page.getPrefHeight()) << "the section gives the page its height";
    EXPECT_FLOAT_EQ(page.getX(), 20);
    EXPECT_FLOAT_EQ(page.getY() + page.getHeight(), training.getHeight() - 130 - 20);
    EXPECT_NEAR(training.getArrow().getRotation(), 90, 1e-3) << "turned over 0.2 s";
    EXPECT_FLOAT_EQ(pane->getPrefHeight(), 780 - 130 + training.getHeight());
    // The bet section is folded, so adding its 130 to its lower edge gives its top, which must
    // meet the lower edge of the open section.
    EXPECT_FLOAT_EQ(pane->getSection(Type::BET).getY() + 130, training.getY()) << "the next section follows";
    bed.screenshot("profile-instructions-training");

    pane->collapseAll();
    bed.frames(20);
    EXPECT_FALSE(training.isExpanded());
    // Folding takes the page out of the section's children but the section still holds it, so
    // getContent stays usable while the section is closed.
    EXPECT_EQ(training.getContent().getParent(), nullptr);
    EXPECT_NEAR(training.getArrow().getRotation(), 0, 1e-3);
    EXPECT_FLOAT_EQ(pane->getPrefHeight(), 780);
    // All sections are closed by now. If folding turned the arrow by a relative angle without
    // looking at the state, this second call would leave it at -90.
    pane->collapseAll();
    bed.frames(20);
    EXPECT_NEAR(training.getArrow().getRotation(), 0, 1e-3) << "folding folded sections turns nothing";
}

TEST_F(InstructionsTest, TheArrowTurnsAboutItsCentreAtTheHeadersRightEndAndAShortSectionIsAllHeader) {
    ASSERT_TRUE(bed.ready());
    auto pane = showPane();
    auto& home = pane->getSection(Type::HOME);
    const auto& header = home.getHeader();
    const auto& arrow = home.getArrow();
    // The arrow's height is a share of the header's: 0.3 x 130 = 39 here, and 0.3 x 100 = 30 for
    // the short section at the end of the test.
    EXPECT_FLOAT_EQ(arrow.getHeight(), 0.3f * 130);
    EXPECT_FLOAT_EQ(arrow.getX() + arrow.getWidth(), header.getX() + header.getWidth() - 40);
    EXPECT_FLOAT_EQ(pageCentreYOf(arrow), pageCentreYOf(header) + 8) << "centred on the header, raised by 8";
    home.expand();
    // The second call comes while the first turn has not yet run. Were it to add another quarter
    // turn, the arrow would end at 180.
    home.expand();
    bed.frames(20);
    EXPECT_NEAR(arrow.getRotation(), 90, 1e-3) << "an open section opens no further";
    EXPECT_FLOAT_EQ(arrow.getOriginX(), arrow.getWidth() / 2) << "it turns about its centre";
    EXPECT_FLOAT_EQ(arrow.getOriginY(), arrow.getHeight() / 2);
    home.collapse();
    bed.frames(20);

    // The section is folded first, so its height belongs to the header alone. The size is set and
    // laid out by hand with no frame in between, so no other layout pass comes between the new
    // size and the checks.
    home.setSize(300, 100);
    home.layout();
    EXPECT_FLOAT_EQ(header.getHeight(), 100) << "a section under 130 high is all header";
    EXPECT_FLOAT_EQ(header.getY(), 0);
    EXPECT_FLOAT_EQ(arrow.getHeight(), 30) << "the arrow follows the header's height";
}

TEST_F(InstructionsTest, ALanguageChangeRetextsTheHeadersAndTheirPages) {
    ASSERT_TRUE(bed.ready());
    auto pane = showPane();
    auto& training = pane->getSection(Type::TRAINING);
    training.expand();
    bed.frames(20);
    // The text is copied before the language changes. Comparing with it afterwards shows that the
    // label really changed, which the comparison with the German text alone would not do if both
    // languages had the same wording.
    const std::string english = pageLabel(training.getContent(), 0).getTextUtf8();
    global::Zindo::changeLanguage(enums::Language::German);
    pane->retranslateUI();
    bed.frames(20);
    EXPECT_EQ(training.getHeader().getText().toString(), global::Zindo::getText("TRAINING_TITLE"));
    // This section has stayed folded, so its header has to be rewritten whether or not its page is
    // on show.
    EXPECT_EQ(pane->getSection(Type::BET).getHeader().getText().toString(), global::Zindo::getText("BET_MODE_TITLE"));
    EXPECT_EQ(pageLabel(training.getContent(), 0).getTextUtf8(), global::Zindo::getText("INSTRUCTIONS_TRAINING_CHOOSE_MODE"));
    EXPECT_NE(pageLabel(training.getContent(), 0).getTextUtf8(), english) << "the open page is rewritten in German";
    // The language is global state, so it is set back for whatever runs next. The checks since the
    // change to German are EXPECTs on purpose of reaching this line: a failing ASSERT would return
    // before it.
    global::Zindo::changeLanguage(enums::Language::English);
    pane->retranslateUI();
}

TEST_F(InstructionsTest, EachPagePlacesItsTextsBesideAndBelowItsPictures) {
    ASSERT_TRUE(bed.ready());
    // The page is built on its own, without pane or stage, so it gets its size by hand and layout
    // is called directly. Its width of 563 is the one used in the positions expected below.
    const auto laidOut = [](InstructionsContent& page) {
        page.setSize(563, 4000);
        page.layout();
    };
    constexpr float kEps = 1e-3f;

    // Training: 13 labels (choose mode, the three variant titles, the three descriptions, ...),
    // then the three variant pictures, the player-count bar and its highlight.
    auto training = std::make_shared<InstructionsTraining>();
    laidOut(*training);
    EXPECT_FLOAT_EQ(pageLabel(*training, 4).getFontScaleX(), 0.75f) << "the variant descriptions are smaller";
    EXPECT_FLOAT_EQ(pageLabel(*training, 0).getFontScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(pageElement(*training, 1).getHeight(), pageElement(*training, 3).getHeight()) << "variant titles alike";
    EXPECT_FLOAT_EQ(pageElement(*training, 2).getHeight(), pageElement(*training, 3).getHeight());
    // Only the third title is made longer, so any growth of the first one can come only from the
    // titles sharing a height.
    pageLabel(*training, 3).setText("six dice, and a title long enough to take more lines than the others");
    training->layout();
    // The right side is the height the first title needs for its own text. The extra 1 asks for
    // real growth, more than a rounding difference.
    EXPECT_GT(pageElement(*training, 3).getHeight(), pageLabel(*training, 1).getPrefHeight() + 1) << "a longer title";
    EXPECT_FLOAT_EQ(pageElement(*training, 1).getHeight(), pageElement(*training, 3).getHeight()) << "all as tall as the tallest";
    // The 13 labels take indices 0 to 12 and the variant pictures 13 to 15, which puts the bar at
    // 16 and its highlight at 17. A label added to the page shifts all of these picture indices.
    const auto& bar = pageElement(*training, 16);
    EXPECT_NEAR(pageElement(*training, 17).getX(), bar.getX() + 0.43f * bar.getWidth(), kEps) << "the highlight over the bar";

    // Online: the stakes buttons, the texts beside and below them, the buddies picture.
    auto online = std::make_shared<InstructionsOnline>();
    laidOut(*online);
    const auto& high = pageElement(*online, 1);
    const auto& low = pageElement(*online, 0);
    // The span runs from the lower button's bottom to the upper button's top. The text may need
    // more room than that, hence "at least" and not "equal".
    EXPECT_GE(pageElement(*online, 2).getHeight(), pageTopOf(high) - low.getY() - kEps) << "the stakes text spans both buttons";
    EXPECT_NEAR(pageTopOf(pageElement(*online, 4)), pageElement(*online, 3).getY() - 4, kEps) << "a paragraph 4 below";
    EXPECT_NEAR(pageTopOf(pageElement(*online, 5)), pageElement(*online, 4).getY() - 30, kEps) << "a title 30 below";
    // The picture's bottom lies 1.2 of its own heights under the text's bottom, which leaves a gap
    // of 0.2 heights between them: 20 for a picture 100 high.
    EXPECT_NEAR(pageElement(*online, 7).getY(), pageElement(*online, 6).getY() - 1.2f * pageElement(*online, 7).getHeight(), kEps);

    // Play and wait: the matches text starts 30 below the matches picture's top.
    auto waiting = std::make_shared<InstructionsPlayAndWait>();
    laidOut(*waiting);
    EXPECT_NEAR(pageTopOf(pageElement(*waiting, 5)), pageTopOf(pageElement(*waiting, 7)) - 30, kEps);

    // Gameplay: five rows of a picture and its text on the other side, the text centred on a
    // taller picture or level with a shorter one's top.
    auto gameplay = std::make_shared<InstructionsGameplay>();
    laidOut(*gameplay);
    // The row texts are not consecutive children, index 2 being no row's text, so they are listed.
    // The five pictures are consecutive and start at 8.
    constexpr int32_t kRowTexts[] = {1, 3, 4, 5, 6};
    for (int32_t row = 0; row < 5; ++row) {
        const auto& text = pageElement(*gameplay, kRowTexts[row]);
        const auto& picture = pageElement(*gameplay, 8 + row);
        const bool pictureRight = row % 2 == 0;
        EXPECT_NEAR(text.getX(), pictureRight ? 0 : 563 - text.getWidth(), kEps) << "row " << row;
        EXPECT_NEAR(picture.getX(), pictureRight ? 563 - picture.getWidth() : 0, kEps) << "row " << row;
        // Which case a row falls into depends on how its text wraps, so it is read from the
        // measured heights. A picture of 200 beside a text of 120 leaves 40 free above and below
        // the text.
        if (picture.getHeight() > text.getHeight()) {
            EXPECT_NEAR(pageCentreYOf(text), pageCentreYOf(picture), kEps) << "row " << row << ": centred on the picture";
        } else {
            EXPECT_NEAR(pageTopOf(text), pageTopOf(picture), kEps) << "row " << row << ": tops level";
        }
    }

    // Bet: the right-hand column moves down only as far as the slider pictures reach, and the
    // two slider titles share one scale at which both fit.
    auto bet = std::make_shared<InstructionsBet>();
    laidOut(*bet);
    const auto& winnings = pageElement(*bet, 13);
    const auto& sliderScore = pageElement(*bet, 19);
    // This is where the column starts when it is not moved. Say it is 3000, with the winnings
    // label ending at 2500: a slider ending at 2400 moves the column down by 100, while one ending
    // at 2600 leaves it where it is.
    const float columnTop = pageElement(*bet, 15).getY() - 20;  // 20 below the variant pictures
    EXPECT_LE(winnings.getY(), sliderScore.getY() + kEps) << "the winnings label ends no higher than the slider";
    EXPECT_LE(pageTopOf(pageElement(*bet, 6)), columnTop + kEps) << "text 7 starts no higher than 20 below the pictures";
    // The two checks above only bound the column from above and would accept one moved too far.
    // Requiring one of the two equalities rules that out.
    EXPECT_TRUE(std::fabs(winnings.getY() - sliderScore.getY()) < kEps || std::fabs(pageTopOf(pageElement(*bet, 6)) - columnTop) < kEps)
        << "moved down to the slider's bottom, or not moved at all";
    auto& chipsTitle = pageLabel(*bet, 11);
    auto& scoreTitle = pageLabel(*bet, 12);
    EXPECT_FLOAT_EQ(chipsTitle.getFontScaleX(), scoreTitle.getFontScaleX());
    // The half unit allows for rounding in the measured text width; a title wider than that would
    // not fit its label on one line.
    EXPECT_LE(chipsTitle.getPrefWidth(), chipsTitle.getWidth() + 0.5f) << "fits in one line";
    EXPECT_LE(scoreTitle.getPrefWidth(), scoreTitle.getWidth() + 0.5f);
}

TEST_F(InstructionsTest, EveryPageLaidOutAgainAtItsHeightKeepsItsDistanceFromTheTop) {
    ASSERT_TRUE(bed.ready());
    auto pane = showPane();
    for (const Type type : {Type::HOME, Type::TRAINING, Type::BET, Type::ONLINE, Type::PLAY_AND_WAIT, Type::GAMEPLAY}) {
        auto& section = pane->getSection(type);
        section.expand();
        bed.frames(20);
        auto& page = section.getContent();
        const float height = page.getPrefHeight();
        // A page that was not measured would report 0, and the comparisons after this would then
        // say nothing about its layout, so the test stops here.
        ASSERT_GT(height, 0) << static_cast<int>(type);
        page.setSize(563, height);
        page.layout();
        EXPECT_FLOAT_EQ(page.getPrefHeight(), height) << "same size, same height: " << static_cast<int>(type);
        // Starting from the page's own height, the search ends at the lowest bottom edge among the
        // children. A result above 0 would mean unused space at the foot of the page, one below 0
        // an element sticking out of it.
        float lowest = height;
        const auto& children = page.getChildren();
        for (int32_t i = 0; i < children.size; ++i) lowest = std::min(lowest, children.get(i)->getY());
        EXPECT_NEAR(lowest, 0, 0.01) << "the lowest element ends at the bottom: " << static_cast<int>(type);
        section.collapse();
        bed.frames(5);
    }
    pane->getSection(Type::BET).expand();
    bed.frames(20);
    bed.screenshot("profile-instructions-bet");
}

TEST_F(InstructionsTest, TheHomePageShowsEveryRankAndTheConnectionPicturesBestFirst) {
    ASSERT_TRUE(bed.ready());
    auto home = std::make_shared<InstructionsHome>();
    const int32_t ranks = InstructionsHome::GetNumberOfRanks();
    // The first entry of the rank pictures is not shown as a rank: the list here starts at rank 1,
    // so 11 pictures would make 10 ranks.
    EXPECT_EQ(ranks, static_cast<int32_t>(global::Assets::texTopBarPlayerRank.size()) - 1);
    ASSERT_EQ(home->getRankImages().size(), static_cast<size_t>(ranks));
    // The checks below read index 4, the first rank of the second row, so fewer than five ranks
    // must stop the test before that access.
    ASSERT_GE(ranks, 5);
    EXPECT_EQ(home->getRankLabels()[0]->getTextUtf8(), global::Zindo::getRankName(1));
    home->setSize(563, 4000);
    home->layout();
    const auto& images = home->getRankImages();
    EXPECT_FLOAT_EQ(images[4]->getX(), images[0]->getX() + images[0]->getWidth() / 2) << "the second row is shifted";
    EXPECT_LT(images[4]->getY(), home->getRankLabels()[3]->getY());
    const auto* best =
        dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(home->getConnectionImages()[0]->getDrawable().get());
    ASSERT_NE(best, nullptr);
    // The cells run from best to worst while the quality pictures are numbered the other way, so
    // the first cell shows picture 4.
    EXPECT_EQ(best->getRegion(), global::Assets::texConnQuality[4]);
    EXPECT_EQ(home->getConnectionLabels()[0]->getTextUtf8(), global::Zindo::getText("CONNECTIVITY_EXCELLENT"));
    EXPECT_EQ(home->getConnectionLabels()[3]->getTextUtf8(), global::Zindo::getText("CONNECTIVITY_POOR"));

    // The mode rows, the top bar's callouts, the rank grid and the connection cells (labels 0
    // to 31 in their declared order; the pictures start with the top bar after every label).
    constexpr float kEps = 1e-3f;
    // The 32 fixed labels come first, then one name per rank, then the four connection names. With
    // 10 ranks the top bar would be child 46.
    const int32_t topBar = 32 + ranks + 4;
    for (int32_t row = 0; row < 5; ++row) {
        const auto& mode = pageElement(*home, 2 + row);
        const auto& text = pageElement(*home, 7 + row);
        EXPECT_NEAR(text.getX(), mode.getX() + mode.getWidth() + 10, kEps) << "row " << row << ": 10 right of its button";
    }
    const auto& bar = pageElement(*home, topBar);
    const auto& lastMode = pageElement(*home, 6);
    // The last mode row ends at the lower of its button and its description, and the bar is
    // measured from that edge. A bar 100 high then starts 80 below it.
    const float lastRow = std::min(lastMode.getY(), pageElement(*home, 11).getY());
    EXPECT_NEAR(pageTopOf(bar), lastRow - 0.8f * bar.getHeight(), kEps) << "room for the callouts above the bar";
    const auto& rankCallout = pageElement(*home, 14);
    EXPECT_NEAR(pageTopOf(rankCallout), bar.getY(), kEps) << "the rank callout hangs below the bar";
    EXPECT_NEAR(pageTopOf(pageElement(*home, 16)), pageElement(*home, 15).getY() - 30, kEps)
        << "the profile title 30 below the balance callout";
    const auto& labels = home->getRankLabels();
    // Each picture is a fifth of the width, 112.6 of 563. The 112.6 left over by four of them is
    // split into three gaps of about 37.53, which makes a step of about 150.13 and lets the fourth
    // picture end exactly at the right edge.
    const float step = 0.2f * 563 + (563 - 4 * 0.2f * 563) / 3;
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(images[i]->getX(), static_cast<float>(i) * step, kEps) << "rank " << i + 1 << " in the first row";
        EXPECT_FLOAT_EQ(labels[i]->getFontScaleX(), 0.75f);
    }
    // The factor of 1.2 leaves a fifth of a picture's height free between the names of the first
    // row and the pictures of the second.
    EXPECT_NEAR(images[4]->getY(), labels[3]->getY() - 1.2f * images[4]->getHeight(), kEps)
        << "the second row is measured from the first row's names";
    const auto& cells = home->getConnectionImages();
    const auto& cellNames = home->getConnectionLabels();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(pageCentreXOf(*cells[i]), pageCentreXOf(*cellNames[i]), kEps) << "picture " << i << " centred in its cell";
        EXPECT_NEAR(cellNames[i]->getY(), cells[i]->getY() - 24, kEps) << "name " << i << " 1.2 x 20 below its picture";
    }
}

// Each mode row is as tall as the taller of its button picture and its description: the next row
// starts 10 below the lower of the two, whichever it is.
TEST_F(InstructionsTest, EachModeRowOfTheHomePageEndsBelowTheTallerOfItsButtonAndItsText) {
    ASSERT_TRUE(bed.ready());
    auto home = std::make_shared<InstructionsHome>();
    // Labels are looked up by their text in the current language, so this test does not depend on
    // the order of the children. The first match wins, and null means that no label carries the
    // text.
    const auto labelOf = [&](const char* key) -> doz::scenes::scene2d::ui::Label* {
        const auto& children = home->getChildren();
        for (int32_t i = 0; i < children.size; ++i) {
            auto* label = dynamic_cast<doz::scenes::scene2d::ui::Label*>(children.get(i).get());
            if (label != nullptr && label->getTextUtf8() == global::Zindo::getText(key)) return label;
        }
        return nullptr;
    };
    // The pairs stand in the order of the rows from top to bottom, because each row is compared
    // with the end of the one before it.
    const std::pair<const char*, const char*> keys[] = {{"TRAINING", "INSTRUCTIONS_HOME_TRAINING_INTRO"},
                                                        {"NEARBY", "INSTRUCTIONS_HOME_NEARBY_INTRO"},
                                                        {"BET_MODE_TITLE", "INSTRUCTIONS_HOME_BET_INTRO"},
                                                        {"ONLINE", "INSTRUCTIONS_HOME_ONLINE_INTRO"},
                                                        {"PLAY_AND_WAIT", "PAW_NO_GAMES_MSG_1"}};
    int32_t buttonTaller = 0, textTaller = 0;
    // The two widths change how the descriptions wrap and so which side of a row is the taller.
    // The counters make sure that both cases really came up.
    for (const float width : {563.0f, 1400.0f}) {
        home->setSize(width, 4000);
        home->layout();
        float previousBottom = 0;
        for (size_t row = 0; row < std::size(keys); ++row) {
            auto* mode = labelOf(keys[row].first);
            auto* description = labelOf(keys[row].second);
            ASSERT_NE(mode, nullptr) << keys[row].first;
            ASSERT_NE(description, nullptr) << keys[row].second;
            if (row > 0) {
                // A button ending at 3700 beside a text ending at 3650 puts both tops of the next
                // row at 3640. The first row has nothing above it in the list and is not checked.
                EXPECT_FLOAT_EQ(mode->getTop(), previousBottom - 10) << keys[row].first << " at width " << width;
                EXPECT_FLOAT_EQ(description->getTop(), previousBottom - 10) << keys[row].second << " at width " << width;
            }
            (mode->getY() < description->getY() ? buttonTaller : textTaller) += 1;
            previousBottom = std::min(mode->getY(), description->getY());
        }
    }
    // Without these two counts the row checks could pass while one side was the taller throughout,
    // and a layout that measured only that side would go unnoticed.
    EXPECT_GT(buttonTaller, 0) << "some row whose button is the taller";
    EXPECT_GT(textTaller, 0) << "some row whose text is the taller";
}

}  // namespace
}  // namespace brisora::ui::widgets::profile

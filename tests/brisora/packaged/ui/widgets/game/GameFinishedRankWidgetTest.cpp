// The ranking panel: outcome per results, a stable podium order, hidden scores, buttons per game,
// collect once and following the ready-online state, the layout scaled to the panel, and names
// as people give them drawn readably on the medals.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "brisora/enums/Language.h"
#include "brisora/events/ReadyOnlineStateChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/widgets/game/GameFinishedRankWidget.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Unicode.h"
#include "nubo/core/enums/GameResultStatus.h"

namespace brisora::ui::widgets::game {
namespace {

using RankInfo = GameFinishedRankWidget::PlayerInfo;
using RankStatus = nubo::core::enums::GameResultStatus;

// Checks how the ranking panel turns a list of results into an outcome for the local player, a
// title and at most three medals, and how it lays them out. The subclass counts the clicks that
// reach the panel's three handlers. setPlayerInfos is the way in: every call replaces the outcome
// and the medals of the one before. The first tests look at states and buttons, the next at sizes
// in the panel's units, and the last two measure drawn letters with the panel scaled down to the
// desktop window. Language, event dispatcher and InputGuard's clock are shared beyond a single
// test.
class RecordingRanks : public GameFinishedRankWidget {
public:
    using GameFinishedRankWidget::GameFinishedRankWidget;
    void onCollectClicked() override { ++collect; }
    void onPlayAgainClicked() override { ++playAgain; }
    void onCloseClicked() override { ++close; }
    int32_t collect = 0, playAgain = 0, close = 0;
};

TEST(GameFinishedRankWidgetTest, OutcomesAndPodiumOrder) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    RecordingRanks panel(100, 7, 2500, true, false);
    // Until results are set there is no outcome.
    EXPECT_EQ(panel.getGameResultStatus(), RankStatus::Unknown);
    struct Case {
        std::vector<RankInfo> infos;
        RankStatus status;
        const char* title;
    };
    // An entry reads name, player id, score, rank, and the panels here are built for player 7.
    // Rank 1 alone is a win, rank 1 shared with Ann a tie, rank 2 a loss. The 2500 chips are
    // shortened to 2.5K and stand in the winner's title, not in the other two.
    const std::vector<Case> cases{
        {{{"Me", 7, 30, 1}}, RankStatus::Won, "You won!\n2.5K chips"},
        {{{"Ann", 5, 40, 1}, {"Me", 7, 40, 1}}, RankStatus::Tie, "It's a tie!"},
        {{{"Ann", 5, 20, 2}, {"Me", 7, 40, 1}}, RankStatus::Won, "You won!\n2.5K chips"},
        {{{"Ann", 5, 50, 1}, {"Me", 7, 40, 2}}, RankStatus::Lost, "You lost!"},
    };
    for (const auto& c : cases) {
        // The same panel takes the cases in turn, so a status or title left over from the case
        // before would show.
        panel.setPlayerInfos(&c.infos);
        EXPECT_EQ(panel.getGameResultStatus(), c.status);
        EXPECT_EQ(panel.getTitleLabel()->getTextUtf8(), c.title);
    }
    // Nobody here has id 7. The status must go back to Unknown instead of keeping Lost from the
    // last case.
    const std::vector<RankInfo> stranger{{"Ann", 5, 50, 1}, {"Bo", 6, 40, 2}};
    panel.setPlayerInfos(&stranger);
    EXPECT_EQ(panel.getGameResultStatus(), RankStatus::Unknown);
    EXPECT_TRUE(bed.game().log().contains("Local player not found"));

    // Equal ranks keep the table's order; four players: three medals.
    const std::vector<RankInfo> four{{"D", 4, 5, 3}, {"B", 2, 9, 2}, {"C", 3, 9, 2}, {"A", 1, 12, 1}};
    // Sorted by rank this gives A, B, C, D. B and C share rank 2 and B comes first because it
    // stood first in the list; D, with rank 3, is fourth in line and gets no medal.
    panel.setPlayerInfos(&four);
    ASSERT_EQ(panel.getMedals().size(), 3u);
    EXPECT_EQ(panel.getMedals()[0].nameLabel->getTextUtf8(), "A");
    EXPECT_EQ(panel.getMedals()[1].nameLabel->getTextUtf8(), "B");
    EXPECT_EQ(panel.getMedals()[2].nameLabel->getTextUtf8(), "C");
    EXPECT_EQ(panel.getMedals()[0].scoreLabel->getTextUtf8(), "with 12 Points");
    // Only a negative score is no score: 0 is shown.
    const std::vector<RankInfo> nought{{"Me", 7, 0, 1}, {"Ann", 5, -1, 2}};
    panel.setPlayerInfos(&nought);
    EXPECT_TRUE(panel.getMedals()[0].scoreLabel->isVisible());
    EXPECT_EQ(panel.getMedals()[0].scoreLabel->getTextUtf8(), "with 0 Points");
    EXPECT_FALSE(panel.getMedals()[1].scoreLabel->isVisible());
    // Null is a valid argument and clears the podium.
    panel.setPlayerInfos(nullptr);
    EXPECT_TRUE(panel.getMedals().empty());
}

TEST(GameFinishedRankWidgetTest, ButtonsPerGameAndCollectOnce) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    int64_t guardMs = 1000000;
    // The function refers to a local variable, so the reset at the end of the test has to run
    // before that variable is gone.
    InputGuard::setClockForTests([&guardMs] { return guardMs; });
    // The base case: play again is offered, with neither collect button nor title.
    RecordingRanks training(0, 7, 0, false, false);
    EXPECT_NE(training.getPlayAgainButton(), nullptr);
    EXPECT_EQ(training.getCollectButton(), nullptr);
    EXPECT_EQ(training.getTitleLabel(), nullptr);
    // Differs from the first panel in the last argument alone, which takes the play again button
    // away.
    RecordingRanks abandoned(0, 7, 0, false, true);
    EXPECT_EQ(abandoned.getPlayAgainButton(), nullptr);
    EXPECT_TRUE(abandoned.isPlayAgainDisabled());
    // Differs from the first in the fourth argument alone: the title appears, but with nothing to
    // collect there is still no collect button.
    RecordingRanks noAward(0, 7, 0, true, false);
    EXPECT_EQ(noAward.getCollectButton(), nullptr);
    EXPECT_NE(noAward.getTitleLabel(), nullptr);

    auto panel = std::make_shared<RecordingRanks>(100, 7, 300, true, false);
    bed.stage().addActor(panel);
    const std::vector<RankInfo> infos{{"Me", 7, 80, 1}, {"Ann", 5, -1, 2}};
    panel->setPlayerInfos(&infos);
    bed.frame();
    EXPECT_TRUE(panel->getCollectButton()->isDisabled()) << "not ready for online play";
    // The panel listens for this event while it is on the stage, and the collect button opens up
    // without new results being set.
    global::Zindo::getEventDispatcher()->publish(events::ReadyOnlineStateChangeEvent(true));
    bed.frame();
    EXPECT_FALSE(panel->getCollectButton()->isDisabled());
    bed.tap(*panel->getCollectButton());
    // Half a second on the guard's clock keeps the two taps apart, so the count of 1 comes from
    // the panel refusing a second collect and not from the taps being too close together.
    guardMs += 500;
    bed.tap(*panel->getCollectButton());
    EXPECT_EQ(panel->collect, 1) << "collect works once";
    guardMs += 500;
    bed.tap(*panel->getHomeButton());
    EXPECT_EQ(panel->close, 1);

    // The second player's score is hidden; the name takes both lines.
    const auto& second = panel->getMedals()[1];
    EXPECT_FALSE(second.scoreLabel->isVisible());
    // The hidden score label keeps its place and size and serves as the measure: the name starts
    // at the score's foot and is two score lines high.
    EXPECT_FLOAT_EQ(second.nameLabel->getY(), second.scoreLabel->getY());
    EXPECT_FLOAT_EQ(second.nameLabel->getHeight(), 2 * second.scoreLabel->getHeight());
    bed.screenshot("game-finished-ranks-play-and-wait");
    InputGuard::resetForTests();
}

TEST(GameFinishedRankWidgetTest, LayoutScales) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    auto panel = std::make_shared<RecordingRanks>(0, 7, 0, false, false);
    const std::vector<RankInfo> infos{{"Me", 7, 80, 1}, {"Bot", 8, 60, 2}, {"Max", 9, 40, 3}};
    panel->setPlayerInfos(&infos);
    panel->setBounds(50, 60, 500, 955);
    bed.stage().addActor(panel);
    bed.frame();
    // The layout is drawn up for a width of 603, so at 500 each fixed distance checked below
    // shrinks by about 0.83; the offset of 40, for example, becomes about 33.
    const float narrowScale = 500.0f / 603;
    const auto& first = *panel->getMedals()[0].image;
    EXPECT_FLOAT_EQ(first.getWidth(), 500 * GameFinishedRankWidget::kNarrowFirstMedalShare)
        << "narrow: by the width, leaving room for the others beside it";
    // Centred in the height of 955 and then raised by the scaled 40.
    EXPECT_FLOAT_EQ(first.getY(), 955 / 2.0f - first.getHeight() / 2 + 40 * narrowScale);
    // The second medal has 0.7 of the winner's width and its foot stands about 87 units higher
    // (105 * 0.83).
    EXPECT_FLOAT_EQ(panel->getMedals()[1].image->getWidth(), first.getWidth() * 0.7f);
    EXPECT_FLOAT_EQ(panel->getMedals()[1].image->getY(), first.getY() + 105 * narrowScale);
    // The two buttons meet at the panel's middle: home starts a scaled 300 to the left of 250, at
    // about 1.2, and play again starts at 250 itself.
    EXPECT_FLOAT_EQ(panel->getHomeButton()->getX(), 250 - 300 * narrowScale);
    EXPECT_FLOAT_EQ(panel->getPlayAgainButton()->getX(), 250);
    EXPECT_FLOAT_EQ(panel->getHomeButton()->getY(), 20 * narrowScale);
    // Every medal's name and score shows: none is under another medal, none over its motifs.
    auto problems = testsupport::findTextProblems(bed.stage());
    EXPECT_TRUE(problems.empty()) << testsupport::describe(problems);
    bed.screenshot("game-finished-ranks-training");
    // Alone on the podium, the winner's medal takes four fifths of the width.
    const std::vector<RankInfo> alone{{"Me", 7, 80, 1}};
    panel->setPlayerInfos(&alone);
    bed.frame();
    EXPECT_FLOAT_EQ(panel->getMedals()[0].image->getWidth(), 500 * 0.8f);
    // Three medals again, so the wide layout below is checked with a full podium.
    panel->setPlayerInfos(&infos);

    bed.resize(1072, 603);
    panel->setBounds(0, 0, 1072, 603);
    bed.frame();
    // In the wide panel the height sets the scale, drawn up for 955: 603 / 955 is about 0.63,
    // which makes the home button about 189 by 61.
    const float s = 603.0f / 955;
    EXPECT_FLOAT_EQ(panel->getMedals()[0].image->getHeight(), 603 * 0.65f) << "wide: by the height";
    EXPECT_FLOAT_EQ(panel->getHomeButton()->getWidth(), 300 * s);
    EXPECT_FLOAT_EQ(panel->getHomeButton()->getHeight(), 96 * s);
    problems = testsupport::findTextProblems(bed.stage());
    EXPECT_TRUE(problems.empty()) << testsupport::describe(problems);
    bed.screenshot("game-finished-ranks-landscape");
}

TEST(GameFinishedRankWidgetTest, EveryMedalsNameAndScoreReadAtTheirPlacesSizeInTheWindowInEveryLanguage) {
    // The tallest letter of a line, in pixels of the window, and the room between name and score.
    constexpr float readable = 5;
    constexpr float apart = 1;
    using testsupport::ScreenTestBed;
    ScreenTestBed bed(ScreenTestBed::kWindowWidth, ScreenTestBed::kWindowHeight);
    ASSERT_TRUE(bed.ready());
    // The table's panel as the game view draws it in the window: 603 units wide, scaled down.
    const float scale = static_cast<float>(ScreenTestBed::kWindowWidth) / 603;
    auto view = std::make_shared<doz::scenes::scene2d::Group>();
    // A group applies its scale to its children only with the transform switched on.
    view->setTransform(true);
    view->setScale(scale);
    bed.stage().addActor(view);
    auto panel = std::make_shared<RecordingRanks>(0, 7, 0, false, false);
    // Four players, so "Me" at rank 4 stays without a medal and three places are measured.
    const std::vector<RankInfo> infos{{"Player 3", 7, 250, 1}, {"Player 2", 8, 222, 2}, {"Player 4", 9, 214, 3}, {"Me", 10, 198, 4}};
    panel->setPlayerInfos(&infos);
    // Divided by the scale, so that the panel covers exactly the window's height once the group
    // has scaled it down.
    panel->setBounds(0, 0, 603, static_cast<float>(ScreenTestBed::kWindowHeight) / scale);
    view->addActor(panel);
    for (const auto language : doz::utils::enumValues<enums::Language>()) {
        // The enum also holds languages the game does not offer; those are passed over.
        if (!enums::isLanguageSupported(language)) continue;
        global::Zindo::changeLanguage(language);
        bed.frames(2);
        const std::string code(enums::toStringISO_639_1(language));
        ASSERT_EQ(panel->getMedals().size(), 3u);
        for (size_t place = 0; place < 3; ++place) {
            const auto& medal = panel->getMedals()[place];
            // The winner's texts are set at full size, the other two places at 0.8. With the
            // factor 0.9 below, a text may shrink to 0.9 on the first medal and to 0.72 on the
            // others, so a long translation cannot pass by becoming tiny.
            const float placeScale = place == 0 ? 1.0f : 0.8f;
            const std::string what = code + " place " + std::to_string(place + 1) + " \"" + medal.scoreLabel->getTextUtf8() + "\"";
            for (auto* label : {medal.nameLabel.get(), medal.scoreLabel.get()}) {
                // The tallest glyph decides, since small letters and full stops are low in any
                // text. Starting from 0, a label that draws nothing fails the check as well.
                float tallest = 0;
                for (const auto& glyph : testsupport::drawnGlyphs(*label)) tallest = std::max(tallest, glyph.height());
                EXPECT_GE(tallest, readable) << what << ": \"" << label->getTextUtf8() << "\" readable";
                EXPECT_GE(label->getFontScaleX(), 0.9f * placeScale) << what << ": \"" << label->getTextUtf8() << "\" at its place's size";
            }
            const auto name = testsupport::drawnTextBox(*medal.nameLabel);
            const auto score = testsupport::drawnTextBox(*medal.scoreLabel);
            const auto image = testsupport::stageBoxOf(*medal.image);
            // Stage coordinates grow upwards, so the name's bottom less the score's top is the gap
            // between them; a negative value would mean that they overlap.
            EXPECT_GE(name.bottom - score.top, apart) << what << ": under the name, apart";
            EXPECT_TRUE(image.containsBox(score, 0)) << what << ": on its medal";
        }
        const auto problems = testsupport::findTextProblems(bed.stage());
        EXPECT_TRUE(problems.empty()) << code << "\n" << testsupport::describe(problems);
        bed.screenshot("game-finished-ranks-window-" + code);
    }
    // The language is global; the tests that follow expect English texts.
    global::Zindo::changeLanguage(enums::Language::English);
    bed.frames(2);
}

// Names as long as a phone's may be (59 and 64 bytes) or with symbols, on the medals as the game
// view draws the panel in the desktop window: the letters stay readable, what does not fit ends in
// an ellipsis inside the medal's round centre, and each symbol is drawn with its own glyph.
TEST(GameFinishedRankWidgetTest, APersonsLongOrSymbolNameReadsOnItsMedalInTheWindow) {
    // The tallest letter, in window pixels as drawnGlyphs measures it (capitals about 6.5 pixels).
    constexpr float readablePixels = 4.25f;
    using testsupport::ScreenTestBed;
    ScreenTestBed bed(ScreenTestBed::kWindowWidth, ScreenTestBed::kWindowHeight);
    ASSERT_TRUE(bed.ready());
    const float scale = static_cast<float>(ScreenTestBed::kWindowWidth) / 603;
    auto view = std::make_shared<doz::scenes::scene2d::Group>();
    view->setTransform(true);
    view->setScale(scale);
    bed.stage().addActor(view);
    auto panel = std::make_shared<RecordingRanks>(0, 7, 0, false, false);
    const std::string name59 = "Maximilian Mustermann-Schmidts Tablet im Wohnzimmer, oben!!";
    // The literal is split after \xBC because a hex escape takes in every hex digit that follows,
    // and the "c" of "che" would become part of it.
    const std::string name64 = "Wohnzimmer-Tablet von Maximilian Mustermann-Schmidt, K\xC3\xBC" "che oben";
    ASSERT_EQ(name59.size(), 59u);
    // Bytes, not letters: the "ü" takes two, so the name has 63 characters.
    ASSERT_EQ(name64.size(), 64u);
    const std::vector<RankInfo> infos{
        {name59, 7, 250, 1}, {name64, 8, 222, 2}, {"Mia \xE2\x9C\x93\xE2\x99\xA5", 9, 214, 3}};
    panel->setPlayerInfos(&infos);
    panel->setBounds(0, 0, 603, static_cast<float>(ScreenTestBed::kWindowHeight) / scale);
    view->addActor(panel);
    bed.frames(2);
    bed.screenshot("game-finished-ranks-long-and-symbol-names-window");
    ASSERT_EQ(panel->getMedals().size(), 3u);
    // The first two places carry the long names; the third, with the symbols, is short and is
    // compared as a whole at the end.
    for (size_t place = 0; place < 2; ++place) {
        auto& label = *panel->getMedals()[place].nameLabel;
        const std::string what = "place " + std::to_string(place + 1);
        float tallest = 0;
        for (const auto& glyph : testsupport::drawnGlyphs(label)) tallest = std::max(tallest, glyph.height());
        EXPECT_GE(tallest, readablePixels) << what << ": window pixels";
        const std::u16string drawn = testsupport::drawnCharacters(label);
        // The length is tested first because the size is unsigned: with fewer than three
        // characters, size() - 3 would wrap round and substr would throw. The ellipsis is three
        // full stops, not the single character.
        EXPECT_TRUE(drawn.size() > 3 && drawn.substr(drawn.size() - 3) == u"...") << what << ": " << doz::utils::utf16ToUtf8(drawn);
        // The medal's round centre is 0.85 of the name's place, which is 0.6 of the medal's width.
        const auto medal = testsupport::stageBoxOf(*panel->getMedals()[place].image);
        // 0.6 * 0.85 = 0.51 of the medal's width, half of it on each side of the middle: on a
        // medal 100 pixels wide the name may reach 25.5 to the left and right. The checks below
        // allow one pixel more.
        const float half = 0.6f * 0.85f * medal.width() / 2, middle = (medal.left + medal.right) / 2;
        const auto box = testsupport::drawnTextBox(label);
        EXPECT_GE(box.left, middle - half - 1) << what << ": in the round centre";
        EXPECT_LE(box.right, middle + half + 1) << what << ": in the round centre";
    }
    // The two symbols are the three-byte sequences given above, each now one UTF-16 unit; the name
    // is neither cut nor are its symbols replaced.
    EXPECT_EQ(testsupport::drawnCharacters(*panel->getMedals()[2].nameLabel), u"Mia \u2713\u2665");
}

}  // namespace
}  // namespace brisora::ui::widgets::game

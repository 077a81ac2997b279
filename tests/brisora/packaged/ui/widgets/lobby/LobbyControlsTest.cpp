// The small lobby controls on the packaged assets with real taps: the rule-variant selector, the
// number-of-players bar and the versus panel.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "brisora/User.h"
#include "brisora/enums/Language.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/widgets/lobby/MatchingWidget.h"
#include "brisora/ui/widgets/lobby/NumberOfPlayersSelector.h"
#include "brisora/ui/widgets/lobby/TrainingPlayerWidget.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"

namespace brisora {
namespace {

using nubo::zindo::enums::ZindoVariation;
using ui::widgets::lobby::MatchingWidget;
using ui::widgets::lobby::NumberOfPlayersSelector;
using ui::widgets::lobby::VariationSelectorWidget;

// Drives the small lobby widgets inside a ScreenTestBed and reads their state back after taps,
// typing or plain setter calls. A tapped widget is built, given bounds, put on the bed's stage and
// drawn for a frame before its first tap; tests that look at geometry alone can skip the stage.
// The fixture makes InputGuard read the bed's game time, so drawing frames is what lets the next
// tap be accepted. That is why most taps follow a run of 20 frames. Small subclasses that count or
// record the widgets' hooks show how often a change was reported.
class LobbyControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bed.ready());
        // The game counts seconds and the guard milliseconds, so 1.25 s of frames reads as 1250.
        // The lambda holds the fixture's address, which ties its use to the fixture's life.
        ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
    }
    // InputGuard's clock is static state that outlives the test. Left in place it would go on
    // calling into a destroyed bed.
    void TearDown() override { ui::InputGuard::resetForTests(); }

    testsupport::ScreenTestBed bed;
};

class RecordingVariationListener : public VariationSelectorWidget::VariationChangeListener {
public:
    // Keeping the whole history, not just the last value, lets a test see both what was told and
    // that it was told once.
    void variationChanged(ZindoVariation variation) override { heard.push_back(variation); }
    std::vector<ZindoVariation> heard;
};

// The three buttons act as a group with one checked at a time. The test checks the value, the
// checked marks and the listener together, because a refused tap must leave none of them changed.
TEST_F(LobbyControlsTest, TheVariationSelectorChecksOneButtonAndTellsEachChangeOnce) {
    auto selector = VariationSelectorWidget::create();
    selector->setBounds(30, 400, 540, 120);
    bed.stage().addActor(selector);
    bed.frame();
    const auto& buttons = selector->getButtons();
    ASSERT_EQ(buttons.size(), 3U);
    EXPECT_EQ(buttons[0].variation, ZindoVariation::Standard);
    EXPECT_EQ(buttons[2].variation, ZindoVariation::American);
    // The test has selected nothing so far, so American is the choice a new selector starts with.
    EXPECT_EQ(selector->getSelectedVariation(), ZindoVariation::American);
    EXPECT_TRUE(buttons[2].button->isChecked());
    EXPECT_FALSE(buttons[0].button->isChecked());

    auto listener = std::make_shared<RecordingVariationListener>();
    EXPECT_TRUE(selector->addVariationChangeListener(listener));
    // A listener that is already registered, or a null one, is refused with false. If the second
    // registration counted, the tap below would put Maxi into the history twice.
    EXPECT_FALSE(selector->addVariationChangeListener(listener));
    EXPECT_FALSE(selector->addVariationChangeListener(nullptr));

    // Lets the guard's interval pass so that the following tap is accepted.
    bed.frames(20);
    bed.tap(*buttons[1].button);
    EXPECT_EQ(selector->getSelectedVariation(), ZindoVariation::Maxi);
    EXPECT_EQ(listener->heard, std::vector<ZindoVariation>{ZindoVariation::Maxi});
    EXPECT_TRUE(buttons[1].button->isChecked());
    EXPECT_FALSE(buttons[2].button->isChecked());

    // Within 200 ms of the last accepted tap: the tapped button shows its former state again.
    bed.tap(*buttons[0].button);
    // The value and the checked mark are tested apart: a button that toggles itself on a tap could
    // look checked although the selector refused the change.
    EXPECT_EQ(selector->getSelectedVariation(), ZindoVariation::Maxi);
    EXPECT_FALSE(buttons[0].button->isChecked());
    bed.frames(20);
    // The guard accepts this tap, but it lands on the button that is already selected. An ordinary
    // toggle would switch itself off here and leave the group with nothing checked.
    bed.tap(*buttons[1].button);
    EXPECT_TRUE(buttons[1].button->isChecked()) << "the selected one stays checked";
    selector->setDisabled(true);
    // With the guard's interval over, the disabled state is the one thing left that can refuse the
    // tap.
    bed.frames(20);
    bed.tap(*buttons[0].button);
    EXPECT_EQ(selector->getSelectedVariation(), ZindoVariation::Maxi);
    EXPECT_FALSE(buttons[0].button->isChecked());
    selector->setSelectedVariation(ZindoVariation::Maxi);
    // The single entry is still the one from the first tap, so the refused taps, the repeated tap
    // and this setter call told the listener nothing.
    EXPECT_EQ(listener->heard.size(), 1U) << "no change, nobody told";
    EXPECT_TRUE(selector->removeVariationChangeListener(listener));
    EXPECT_FALSE(selector->removeVariationChangeListener(listener));
}

// A width of 300 over three buttons gives cells of 100. Enlarged by 6 % the middle button is 106
// wide, and centring it moves its left edge from 100 to 100 - 3 = 97. Its bottom stays at 0, so
// the extra height goes upward. No frame or layout() call stands between setter and check: the
// setters must place the buttons themselves.
TEST_F(LobbyControlsTest, TheEnlargedSelectionIsCentredOnItsCellAndOverlapsItsNeighbours) {
    auto selector = VariationSelectorWidget::create();
    selector->setBounds(0, 0, 300, 100);
    selector->setEnlargeSelectedVariation(true);
    selector->setSelectedVariation(ZindoVariation::Maxi);
    const auto& middle = *selector->getButtons()[1].button;
    EXPECT_NEAR(middle.getWidth(), 106.0f, 1e-3f);
    EXPECT_NEAR(middle.getHeight(), 106.0f, 1e-3f);
    EXPECT_NEAR(middle.getX(), 97.0f, 1e-3f) << "3 % of a cell over each neighbour";
    EXPECT_FLOAT_EQ(middle.getY(), 0.0f);
    selector->setEnlargeSelectedVariation(false);
    EXPECT_NEAR(middle.getWidth(), 100.0f, 1e-3f);
    EXPECT_NEAR(middle.getX(), 100.0f, 1e-3f);
}

// Counts the reports of the virtual hook. Being a subclass it is made with make_shared, not
// create(), so the test has to call build() itself before use.
class CountingPlayersSelector : public NumberOfPlayersSelector {
public:
    void onValueChanged() override { ++changes; }
    int32_t changes = 0;
};

// The value changes at the tap, while the hook waits for the highlighter to arrive. Code that
// needs the new value early reads getValue(); code that reacts in the hook runs after the slide.
TEST_F(LobbyControlsTest, TheNumberOfPlayersFollowsTheTappedQuarterAndTheHookFollowsTheSlide) {
    auto selector = std::make_shared<CountingPlayersSelector>();
    selector->build();
    selector->setBounds(100, 300, 490, 170);
    bed.stage().addActor(selector);
    bed.frame();
    auto& bar = selector->getButton();
    // The bar's position is relative to the selector, which stands directly on the stage, so
    // adding the two gives stage coordinates for the tap.
    const float left = selector->getX() + bar.getX();
    const float y = selector->getY() + bar.getY() + bar.getHeight() / 2;

    bed.frames(20);
    // 0.8 of the width lies in the last quarter (0.75 to 1), hence 4; the later tap at 0.3 lies in
    // the second (0.25 to 0.5), hence 2.
    bed.tapAt(left + bar.getWidth() * 0.8f, y);
    EXPECT_EQ(selector->getValue(), 4) << "at once";
    EXPECT_EQ(selector->changes, 0) << "only after the slide";
    bed.frames(20);
    EXPECT_EQ(selector->changes, 1);
    // The selector is 490 wide, twice 245, so the highlighter's offset of 157 doubles to 314.
    EXPECT_NEAR(selector->getHighlighter().getX(), 157.0f * 2, 1e-2f);
    bed.tapAt(left + bar.getWidth() * 0.3f, y);
    bed.frames(20);
    EXPECT_EQ(selector->getValue(), 2);
    EXPECT_EQ(selector->changes, 2);

    // Taps beside the bar within the tap tolerance pick the nearest end instead of failing.
    EXPECT_EQ(NumberOfPlayersSelector::valueAt(-0.3f * 216, 216), 1);
    EXPECT_EQ(NumberOfPlayersSelector::valueAt(-1, 216), 1);
    EXPECT_EQ(NumberOfPlayersSelector::valueAt(216 * 1.1f, 216), 4);
    // 54 is exactly a quarter of 216: a point on a border belongs to the quarter on its right.
    EXPECT_EQ(NumberOfPlayersSelector::valueAt(54, 216), 2);

    selector->setValue(2, false);
    EXPECT_EQ(selector->changes, 2) << "the current value does nothing";
    selector->setValue(3, false);
    EXPECT_EQ(selector->changes, 3) << "without animation at once";
    // The values just outside the range 1 to 4. ADD_FAILURE, unlike FAIL, lets the loop go on to
    // the second value, and the check after the loop shows that a refused value leaves the 3 in
    // place.
    for (const int32_t wrong : {0, 5}) {
        try {
            selector->setValue(wrong, false);
            ADD_FAILURE() << wrong;
        } catch (const std::invalid_argument& failure) {
            EXPECT_EQ(std::string(failure.what()), "Invalid number of players: " + std::to_string(wrong));
        }
    }
    EXPECT_EQ(selector->getValue(), 3);
}

TEST_F(LobbyControlsTest, TheVersusPanelShowsBothPlayersAroundVersus) {
    auto user = std::make_shared<User>();
    user->rank = 3;
    user->userName = "Mira";
    // Set before the panel is created: player 1's picture and name are expected from this user
    // without a further call.
    global::Zindo::setUser(user);
    auto panel = MatchingWidget::create();
    panel->setBounds(40, 300, 520, 400);
    panel->layout();
    panel->setMatchStateText("Looking for a player");
    bed.stage().addActor(panel);
    bed.frame();

    // The cast to a reference throws if the picture is another kind of drawable, so the test fails
    // there instead of comparing something meaningless.
    auto region = [](const doz::scenes::scene2d::ui::Image& image) {
        return dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable&>(*image.getDrawable()).getRegion();
    };
    EXPECT_EQ(region(panel->getPlayerImage(1)), global::Assets::texPlayerRank[3]);
    EXPECT_EQ(panel->getPlayerLabel(1).getTextUtf8(), "Mira");
    EXPECT_EQ(region(panel->getPlayerImage(2)), global::Assets::texDefaultOnlinePlayer);
    panel->setOnlinePlayerInfo(12, "Rex");
    EXPECT_EQ(region(panel->getPlayerImage(2)), global::Assets::texPlayerRank[0]) << "out of range: rank 0";
    panel->setOnlinePlayerInfo(7, "Rex");
    EXPECT_EQ(region(panel->getPlayerImage(2)), global::Assets::texPlayerRank[7]);

    const auto& left = panel->getPlayerImage(1);
    const auto& right = panel->getPlayerImage(2);
    const auto& versus = panel->getVersusLabel();
    // The row runs picture, gap of 6, versus label, gap of 6, picture; y grows upward, so the
    // state text's bottom edge meets the pictures' top edge.
    EXPECT_NEAR(left.getX() + left.getWidth() + 6, versus.getX(), 1e-3f);
    EXPECT_NEAR(versus.getX() + versus.getWidth() + 6, right.getX(), 1e-3f);
    EXPECT_NEAR(left.getWidth(), left.getHeight(), 1e-3f);
    EXPECT_FLOAT_EQ(left.getY(), right.getY());
    EXPECT_NEAR(panel->getMatchStateLabel().getY(), left.getY() + left.getHeight(), 1e-3f);
    // The opponent's picture was changed after the last frame, so it has to be drawn before a
    // pixel is read.
    bed.frame();
    const auto centre = testsupport::ScreenTestBed::centreOf(right);
    const auto picture = bed.pixel(static_cast<int32_t>(centre[0]), static_cast<int32_t>(centre[1]));
    EXPECT_GT(picture[0] + picture[1] + picture[2], 0);
    bed.screenshot("lobby-versus-panel");

    // A width of 40 leaves no room for two pictures beside the label and its gaps. The size has to
    // stop at zero, as the subtraction would otherwise give a negative width.
    panel->setBounds(0, 0, 40, 100);
    panel->layout();
    EXPECT_FLOAT_EQ(panel->getPlayerImage(1).getWidth(), 0.0f) << "too narrow: no pictures, nothing negative";
}

class CountingSeat : public ui::widgets::lobby::TrainingPlayerWidget {
public:
    void onPlayerNameChanged() override { ++nameChanges; }
    int32_t nameChanges = 0;
};

// Seats built with true change their kind at a tap, in the order hard, human, easy; the one built
// with false stays human and its button is disabled. An edited name is reported when the text
// field loses the keyboard focus and the text differs from the name held.
TEST_F(LobbyControlsTest, TrainingSeatsCycleTheirKindAndReportEditedNames) {
    using enums::PlayerType;
    using Position = ui::widgets::lobby::TrainingPlayerWidget::PlayerPosition;
    auto first = std::make_shared<CountingSeat>();
    first->build(false);
    auto second = std::make_shared<CountingSeat>();
    second->build(true);
    second->setPlayerPosition(Position::RIGHT);
    // Starting at the last kind makes the first tap go round the end of the cycle and the second
    // take an ordinary step.
    second->setPlayerType(PlayerType::LocalBotHard);
    first->setBounds(60, 700, 456.7f, 154);
    second->setBounds(60, 500, 456.7f, 154);
    first->layout();
    second->layout();
    bed.stage().addActor(first);
    bed.stage().addActor(second);
    bed.frame();
    EXPECT_EQ(second->getTitleLabel().getTextUtf8(), "Hard");

    bed.frames(20);
    bed.tap(second->getPlayerButton());
    EXPECT_EQ(second->getPlayerType(), PlayerType::LocalHuman) << "hard comes round to human";
    EXPECT_EQ(second->getPlayerButton().getStyle()->imageUp.get() != nullptr, true);
    bed.frames(20);
    bed.tap(second->getPlayerButton());
    EXPECT_EQ(second->getPlayerType(), PlayerType::LocalBotEasy);
    bed.frames(20);
    bed.tap(first->getPlayerButton());
    EXPECT_EQ(first->getPlayerType(), PlayerType::LocalHuman) << "the first seat stays human";
    EXPECT_TRUE(first->getPlayerButton().isDisabled());

    EXPECT_TRUE(second->isNameBarMirrored());
    // Setting the same side twice must not flip the bar back, as a mirroring that simply toggled
    // at each call would.
    second->setPlayerPosition(Position::RIGHT);
    EXPECT_TRUE(second->isNameBarMirrored()) << "never mirrored twice";
    second->setPlayerPosition(Position::LEFT);
    EXPECT_FALSE(second->isNameBarMirrored());
    second->setPlayerPosition(Position::RIGHT);

    // Before any name was set, the first focus loss reports one.
    bed.frames(20);
    bed.tap(first->getPencilImage());
    EXPECT_EQ(bed.stage().getKeyboardFocus(), &first->getTextField());
    bed.type(u"  Anna Lee  ");
    // Losing the focus is what ends the edit: the outer spaces go and the change is reported.
    bed.stage().setKeyboardFocus(nullptr);
    EXPECT_EQ(first->getTextField().getText(), "Anna Lee");
    EXPECT_EQ(first->nameChanges, 1);
    // With the name equal to the field's text, gaining and losing the focus has nothing to report.
    first->setPlayerName("Anna Lee");
    bed.stage().setKeyboardFocus(&first->getTextField());
    bed.stage().setKeyboardFocus(nullptr);
    EXPECT_EQ(first->nameChanges, 1) << "unchanged";
    bed.stage().setKeyboardFocus(&first->getTextField());
    first->getTextField().setText("anna lee");
    bed.stage().setKeyboardFocus(nullptr);
    EXPECT_EQ(first->nameChanges, 2) << "letter case counts";

    bed.stage().setKeyboardFocus(&second->getTextField());
    // 23 letters are typed and u, v and w are dropped. The name is read while the field still has
    // the focus, so the limit works during typing.
    bed.type(u"abcdefghijklmnopqrstuvw");
    EXPECT_EQ(second->getPlayerName(), "abcdefghijklmnopqrst") << "20 characters at most";
    bed.stage().setKeyboardFocus(nullptr);
    bed.frame();
    bed.screenshot("lobby-training-seats");
    first->dispose();
    second->dispose();
}

// A seat's button is blue for a person and red for the computer; its picture stands on its own
// side of the name bar; its title follows a language change.
TEST_F(LobbyControlsTest, ASeatIsBlueForAPersonRedForTheComputerWithItsPictureOnItsOwnSide) {
    using enums::PlayerType;
    using Position = ui::widgets::lobby::TrainingPlayerWidget::PlayerPosition;
    // Gives null for a missing drawable or one of another kind, which then fails the comparison
    // with the expected asset.
    const auto region = [](const doz::scenes::scene2d::utils::Drawable* drawable) {
        const auto* picture = dynamic_cast<const doz::scenes::scene2d::utils::TextureRegionDrawable*>(drawable);
        return picture != nullptr ? picture->getRegion() : nullptr;
    };
    auto seat = ui::widgets::lobby::TrainingPlayerWidget::create(true);
    // Twice the seat's size of 456.7 by 154, so offsets inside it double too: 34 becomes 68 and
    // 362 becomes 724.
    seat->setBounds(60, 500, 2 * 456.7f, 2 * 154);
    seat->layout();
    bed.stage().addActor(seat);
    ASSERT_EQ(seat->getPlayerType(), PlayerType::LocalHuman);
    EXPECT_EQ(region(seat->getPlayerButton().getStyle()->imageUp.get()), global::Assets::texBtnPlayerBlue);
    EXPECT_FLOAT_EQ(seat->getPlayerImage().getX(), 2 * 34.0f) << "left";
    seat->setPlayerType(PlayerType::LocalBotHard);
    EXPECT_EQ(region(seat->getPlayerButton().getStyle()->imageUp.get()), global::Assets::texBtnPlayerRed);
    seat->setPlayerPosition(Position::RIGHT);
    seat->layout();
    EXPECT_FLOAT_EQ(seat->getPlayerImage().getX(), 2 * 362.0f) << "right";

    global::Zindo::changeLanguage(enums::Language::German);
    bed.frame();
    EXPECT_EQ(seat->getTitleLabel().getTextUtf8(), global::Zindo::getText("PLAYER_TYPE_BOT_HARD"));
    // Guards the line above: if the German text were missing and the English one came back, both
    // sides there could agree.
    EXPECT_NE(seat->getTitleLabel().getTextUtf8(), "Hard");
    // The language is global state, so it goes back to English for the tests that follow.
    global::Zindo::changeLanguage(enums::Language::English);
    seat->dispose();
}

// The number bar's button stands 13 and 18 in from the corner at its scale; the frame keeps the
// bar's height as it is stretched wider.
TEST_F(LobbyControlsTest, TheNumberBarsButtonStandsInItsCornerAndTheFrameTakesTheBarsHeight) {
    auto selector = NumberOfPlayersSelector::create();
    // Twice as wide but at its own height of 85, so the two directions scale apart: x is 2 * 13 =
    // 26 while y stays 18.
    selector->setBounds(40, 300, 2 * 245, 85);
    selector->layout();
    EXPECT_FLOAT_EQ(selector->getButton().getX(), 2 * 13);
    EXPECT_FLOAT_EQ(selector->getButton().getY(), 18);
    EXPECT_FLOAT_EQ(selector->getHighlighter().getWidth(), 2 * 85);
    EXPECT_FLOAT_EQ(selector->getHighlighter().getHeight(), 85) << "the bar's own height";
}

// "VS" stands at the pictures' middle height, and each name stands under its own picture.
TEST_F(LobbyControlsTest, VersusStandsAtThePicturesMiddleAndEachNameUnderItsOwnPicture) {
    auto panel = MatchingWidget::create();
    panel->setBounds(40, 300, 520, 400);
    panel->layout();
    const auto& left = panel->getPlayerImage(1);
    const auto& right = panel->getPlayerImage(2);
    const auto& versus = panel->getVersusLabel();
    // Comparing middles, not bottom edges, keeps the check true whatever the label's height is.
    EXPECT_NEAR(versus.getY() + versus.getHeight() / 2, left.getY() + left.getHeight() / 2, 1e-3f);
    EXPECT_FLOAT_EQ(panel->getPlayerLabel(1).getX(), left.getX());
    EXPECT_FLOAT_EQ(panel->getPlayerLabel(2).getX(), right.getX());
    EXPECT_FLOAT_EQ(panel->getPlayerLabel(2).getY(), 0);
}

}  // namespace
}  // namespace brisora

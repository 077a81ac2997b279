// The controls shared by views and popups, on the screen test bed with real taps and typing:
// the number badge, the connection-quality button, the labeled text field, the watch-video
// button, the coins picture, the switch, the setting caption, and a person's name fitted to its
// label.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "brisora/enums/Language.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/ui/widgets/common/CoinsWidget.h"
#include "brisora/ui/widgets/common/ConnectionQualityButton.h"
#include "brisora/ui/widgets/common/LabeledTextField.h"
#include "brisora/ui/widgets/common/NumberNotificationWidget.h"
#include "brisora/ui/widgets/common/SwitchWidget.h"
#include "brisora/ui/widgets/common/WatchVideoButton.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/ui/widgets/common/detail/PersonName.h"
#include "brisora/ui/widgets/common/detail/UpperCase.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontCache.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/utils/FocusListener.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/utils/Unicode.h"

namespace brisora {
namespace {

using ui::widgets::common::CoinsWidget;
using ui::widgets::common::ConnectionQualityButton;
using ui::widgets::common::LabeledTextField;
using ui::widgets::common::NumberNotificationWidget;
using ui::widgets::common::SettingInfoWidget;
using ui::widgets::common::SwitchWidget;
using ui::widgets::common::WatchVideoButton;

// A new badge starts at zero, so it is hidden before anyone sets a value. Changing the
// hide-if-zero flag has to re-evaluate visibility at once: the badge appears with its "0" with no
// setValue in between.
TEST(NumberNotificationWidgetTest, HiddenAtZeroUnlessToldAndTheNumberFollowsTheValue) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto badge = std::make_shared<NumberNotificationWidget>(NumberNotificationWidget::Type::STAR);
    EXPECT_FALSE(badge->isVisible());
    EXPECT_FALSE(badge->isTouchable());
    badge->setHideIfZero(false);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->getLabel()->getTextUtf8(), "0");
    // Switching hiding back on while the value is still 0 is followed by 5 and then 0 again, so
    // the badge has to come back and vanish through setValue alone.
    badge->setHideIfZero(true);
    badge->setValue(5);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->getLabel()->getTextUtf8(), "5");
    badge->setValue(0);
    EXPECT_FALSE(badge->isVisible());
    // A negative number keeps its sign on the label instead of being clamped to 0.
    badge->setValue(-3);
    EXPECT_EQ(badge->getLabel()->getTextUtf8(), "-3");
}

// A badge whose one-number setValue a subclass takes over, as the views call it.
class CountingBadge : public NumberNotificationWidget {
public:
    using NumberNotificationWidget::NumberNotificationWidget;
    using NumberNotificationWidget::setValue;
    // Counts the call, then hands on to the base, so the label still changes. Declaring this
    // override would by itself hide the base's two-argument setValue from callers of
    // CountingBadge; the using-declaration above keeps that overload reachable.
    void setValue(int32_t value) override {
        ++plainSets;
        NumberNotificationWidget::setValue(value);
    }
    int32_t plainSets = 0;
};

// Keeps the one-number and the forced setValue apart as two operations, so that a subclass
// overriding the first is not called by the second.
TEST(NumberNotificationWidgetTest, TheOneNumberSetValueIsAnOperationOfItsOwn) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    CountingBadge counting(NumberNotificationWidget::Type::CIRCLE);
    // Calling through a reference to the base makes the virtual dispatch decide, so the count of 1
    // shows that a caller knowing only the base type still reaches the subclass.
    NumberNotificationWidget& badge = counting;
    badge.setValue(4);
    EXPECT_EQ(counting.plainSets, 1) << "the subclass's own setValue(int)";
    EXPECT_EQ(badge.getLabel()->getTextUtf8(), "4");
    // The value is the 4 already shown. If the forced form were built on the virtual one-number
    // form, plainSets would rise to 2 here.
    badge.setValue(4, true);
    EXPECT_EQ(counting.plainSets, 1) << "the forced form is the other operation";
    EXPECT_TRUE(badge.isVisible());
}

TEST(NumberNotificationWidgetTest, AStarScalesItsFontWithItsHeightAndACircleShrinksLongNumbers) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto star = std::make_shared<NumberNotificationWidget>(NumberNotificationWidget::Type::STAR);
    star->setValue(7);
    // At a height of 104 the star's number is drawn at exactly twice the font size, with its label
    // 6 up from the badge's bottom. validate() runs the layout now, without waiting for a frame,
    // so the figures can be read straight away.
    star->setSize(104, 104);
    star->validate();
    EXPECT_FLOAT_EQ(star->getLabel()->getFontScaleY(), 2);
    EXPECT_FLOAT_EQ(star->getLabel()->getY(), 6);

    auto circle = std::make_shared<NumberNotificationWidget>(NumberNotificationWidget::Type::CIRCLE);
    // Three digits in a circle left at its own size: the label keeps its width of 26 and the font
    // scale gives way, so the number shrinks instead of spilling over the edge.
    circle->setValue(888);
    circle->validate();
    EXPECT_LT(circle->getLabel()->getFontScaleX(), 1);
    EXPECT_FLOAT_EQ(circle->getLabel()->getWidth(), 26);
    circle->setPosition(200, 500);
    star->setPosition(300, 500);
    bed.stage().addActor(circle);
    bed.stage().addActor(star);
    bed.frame();
    bed.screenshot("number-badges");
    // The star's corner is at (300, 500) and it is 104 on a side, so this point, 20 in and 80 up,
    // lies inside its box.
    EXPECT_TRUE(bed.redAt(300 + 20, 500 + 80)) << "the star is drawn";
}

// Stands in for a view's button: onClick replaces the base's reaction with a count, so clicks
// holds the taps that got through the debounce, not the taps made.
class TappedQuality : public ConnectionQualityButton {
public:
    void onClick() override { ++clicks; }
    int clicks = 0;
};

TEST(ConnectionQualityButtonTest, TheIconFollowsTheLevelIdAndTapsAreDebounced) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto button = std::make_shared<TappedQuality>();
    // Looks the style up afresh on each call, so it sees the icon as it is after the latest
    // setQuality. The cast is to a reference, so an icon of another drawable type throws and fails
    // the test instead of yielding null.
    const auto region = [&] {
        const auto& style = button->getButton()->getStyle();
        return dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable&>(*style->imageUp).getRegion();
    };
    EXPECT_EQ(button->getQuality(), ConnectionQualityButton::ConnectionQuality::VeryPoor);
    EXPECT_EQ(region(), global::Assets::texConnQuality[0]);
    // The level goes up to index 3 and then back down to 1, so the icon has to follow in both
    // directions. Reordering the ConnectionQuality values or the texConnQuality array would break
    // the pairing checked here.
    button->setQuality(ConnectionQualityButton::ConnectionQuality::Good);
    EXPECT_EQ(region(), global::Assets::texConnQuality[3]);
    button->setQuality(ConnectionQualityButton::ConnectionQuality::Poor);
    EXPECT_EQ(region(), global::Assets::texConnQuality[1]);

    button->setSize(60, 60);
    bed.place(button);
    // Two taps with nothing run between them fall inside the debounce time and count as one.
    // settle() lets that time pass, so the third tap is a click of its own.
    bed.tap(*button);
    bed.tap(*button);
    EXPECT_EQ(button->clicks, 1) << "the second tap within 200 ms";
    bed.settle();
    bed.tap(*button);
    EXPECT_EQ(button->clicks, 2);
}

TEST(LabeledTextFieldTest, ScalesItsPartsTurnsRedWhenInvalidAndHidesTypedPasswords) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto field = std::make_shared<LabeledTextField>(true);
    EXPECT_FLOAT_EQ(field->getPrefWidth(), 435);
    EXPECT_FLOAT_EQ(field->getPrefHeight(), 96);
    EXPECT_EQ(field->getLabel()->getTextUtf8(), "");
    // Exactly twice the preferred 435 by 96, so the parts are laid out at a scale of 2. The
    // caption starts at 60 and takes the remaining 810 of the width; its 112 plus 80 reaches the
    // top at 192. The input has 40 free on both sides (40 + 790 + 40 = 870) and ends at 100, which
    // leaves 12 below the caption.
    field->setSize(870, 192);
    field->validate();
    const auto& caption = *field->getLabel();
    const auto& input = *field->getTextField();
    EXPECT_FLOAT_EQ(caption.getX(), 60);
    EXPECT_FLOAT_EQ(caption.getY(), 112);
    EXPECT_FLOAT_EQ(caption.getWidth(), 810);
    EXPECT_FLOAT_EQ(caption.getHeight(), 80);
    EXPECT_FLOAT_EQ(input.getX(), 40);
    EXPECT_FLOAT_EQ(input.getY(), 0);
    EXPECT_FLOAT_EQ(input.getWidth(), 790);
    EXPECT_FLOAT_EQ(input.getHeight(), 100);

    // Validity is shown through the caption's style colour, and setting it valid again has to
    // restore white, not just stop adding red.
    field->setInputValid(false);
    EXPECT_EQ(caption.getStyle()->fontColor, doz::graphics::Color::RED);
    field->setInputValid(true);
    EXPECT_EQ(caption.getStyle()->fontColor, doz::graphics::Color::WHITE);

    field->setSize(435, 96);
    field->getLabel()->setText("Password");
    bed.place(field);
    bed.tap(*field->getTextField());
    // The characters go through the focus that the tap gave the field. Even in a field built for
    // passwords getText() has to return what was typed, not the masking characters drawn in its
    // place.
    bed.type(u"secret1");
    EXPECT_EQ(field->getTextField()->getText(), "secret1");
    bed.screenshot("labeled-password-field");
}

// A field whose owner takes its focus events first, as the account popups may.
class FocusWatchingField : public LabeledTextField {
public:
    using LabeledTextField::LabeledTextField;
    // Runs ahead of the field's own handling of the event. Returning false passes the event on,
    // which the test relies on when it then finds the focus moved. The two facts are copied out,
    // so nothing here depends on how long the event object lives.
    bool handleFocusEvent(doz::scenes::scene2d::utils::FocusListener::FocusEvent& event) override {
        seen.push_back({event.isFocused(), event.getType()});
        return false;
    }
    struct Seen {
        bool focused;
        doz::scenes::scene2d::utils::FocusListener::FocusEvent::Type type;
    };
    // In order of arrival, so back() is the latest focus change.
    std::vector<Seen> seen;
};

TEST(LabeledTextFieldTest, TheFieldsFocusEventsReachItsFocusEventOperationFirst) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto field = std::make_shared<FocusWatchingField>(false);
    field->setSize(435, 96);
    bed.place(field);
    // The tap is the sole cause of the focus change: the test never sets the focus itself before
    // this point, so the recorded event comes from the path a user's tap takes.
    bed.tap(*field->getTextField());
    ASSERT_FALSE(field->seen.empty()) << "a tap focuses the field";
    EXPECT_TRUE(field->seen.back().focused);
    EXPECT_EQ(field->seen.back().type, doz::scenes::scene2d::utils::FocusListener::FocusEvent::Type::keyboard);
    EXPECT_EQ(bed.stage().getKeyboardFocus(), field->getTextField().get()) << "passed on, the focus moved";
    // Emptied first, so that the events found below can come only from the focus leaving. Clearing
    // the keyboard focus has to report the loss within the call itself, since no frame is run
    // before the check.
    field->seen.clear();
    bed.stage().setKeyboardFocus(nullptr);
    ASSERT_FALSE(field->seen.empty());
    EXPECT_FALSE(field->seen.back().focused) << "the focus leaving it";
}

class TappedVideoButton : public WatchVideoButton {
public:
    using WatchVideoButton::WatchVideoButton;
    // Replaces the button's action with a count, so that both the guard against double taps and
    // the disabled state can be read off as a number.
    void onClick() override { ++clicks; }
    int clicks = 0;
};

// Follows the face through two sizes, then taps it. The scale is the smaller of width and height
// relative to the preferred size, and the face is the button's own size multiplied by that scale
// and centred.
TEST(WatchVideoButtonTest, TheFaceScalesByTheSmallerRatioAndTapsAreGuarded) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto button = std::make_shared<TappedVideoButton>(WatchVideoButton::Theme::Orange);
    const float width = button->getPrefWidth();
    const float height = button->getPrefHeight();
    EXPECT_FLOAT_EQ(button->getWidth(), width);
    EXPECT_FLOAT_EQ(button->getFace()->getWidth(), width);

    // The ratios are 2 for the width and 1 for the height, so the scale is 1 and the face fills
    // the full doubled width.
    button->setSize(2 * width, height);
    button->validate();
    EXPECT_FLOAT_EQ(button->getFace()->getWidth(), 2 * width) << "scale 1 stretches the face";

    // Now the ratios are 2 and 0.5, so the scale is 0.5. The face is half of the button's 2 *
    // width and half of its height / 2, which gives width by height / 4, and centring leaves width
    // / 2 free on its left.
    button->setSize(2 * width, height / 2);
    button->validate();
    const auto& face = *button->getFace();
    EXPECT_FLOAT_EQ(face.getWidth(), width);
    EXPECT_FLOAT_EQ(face.getHeight(), height / 4);
    EXPECT_FLOAT_EQ(face.getX(), width / 2);
    // The space between the two lines is 2 at full scale, hence 1 at the present scale of 0.5.
    const float gap = button->getTopLabel()->getY() - button->getBottomLabel()->getTop();
    EXPECT_FLOAT_EQ(gap, 1);

    button->setSize(190, 90);  // as the offers size it
    button->setTopText("1,000");
    button->setBottomText("x2");
    bed.place(button);
    bed.screenshot("watch-video-button");
    bed.tap(face);
    bed.tap(face);
    EXPECT_EQ(button->clicks, 1);
    // Waits out the double-tap guard before disabling the face. Without this the next tap would be
    // swallowed by the guard, and the unchanged count would say nothing about the disabled state.
    bed.settle();
    button->getFace()->setDisabled(true);
    bed.tap(face);
    EXPECT_EQ(button->clicks, 1) << "disabled";

    const std::string caption = button->getCaptionLabel()->getTextUtf8();
    EXPECT_FALSE(caption.empty());
    // Translating again may renew the button's own caption, but the two lines set by the owner
    // have to survive it.
    button->retranslateUI();
    EXPECT_EQ(button->getTopLabel()->getTextUtf8(), "1,000");
}

TEST(CoinsWidgetTest, AmountsAreCutNotRoundedAndThePanelKeepsItsAspect) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    // Amounts below 100000 are written in full; from there on thousands and then millions are
    // used, with at most two decimals and no trailing zeros. Cutting shows at 1999999, which gives
    // 1.99M where rounding would give 2M, and at 123456, which gives 123.45K and not 123.46K.
    const std::pair<int64_t, const char*> cases[] = {
        {99999, "99999"}, {100000, "100K"}, {123456, "123.45K"}, {1000000, "1M"}, {1999999, "1.99M"}, {2500000, "2.5M"}};
    for (const auto& [amount, text] : cases) EXPECT_EQ(CoinsWidget::amountText(amount), text) << amount;

    // The last argument asks for the crossing overlay. Without it getOverlay() is null, so callers
    // have to check before using it, and the widget has three children.
    auto plain = std::make_shared<CoinsWidget>(CoinsWidget::Type::FULL, 1500, false);
    EXPECT_EQ(plain->getOverlay(), nullptr);
    // The type picks the heap: a full one for FULL, the half heap for HALF.
    const auto heapOf = [](const CoinsWidget& widget) {
        // Another kind of drawable, or one without a region, gives null here, so the comparison
        // with the expected texture fails instead of the test crashing.
        const auto drawable =
            std::dynamic_pointer_cast<doz::scenes::scene2d::utils::TextureRegionDrawable>(widget.getCoins()->getDrawable());
        return drawable != nullptr && drawable->getRegion() != nullptr ? drawable->getRegion()->getTexture() : nullptr;
    };
    EXPECT_EQ(heapOf(*plain), global::Assets::texCoins.get());
    // The temporary widget lives until the end of the full expression, so heapOf can read it
    // although nobody keeps it.
    EXPECT_EQ(heapOf(*std::make_shared<CoinsWidget>(CoinsWidget::Type::HALF, 1500, false)), global::Assets::texCoinsHalf.get());
    EXPECT_EQ(plain->getChildren().size, 3);
    auto crossed = std::make_shared<CoinsWidget>(CoinsWidget::Type::FULL, 150000, true);
    ASSERT_NE(crossed->getOverlay(), nullptr);
    const float aspect = crossed->getPrefWidth() / crossed->getPrefHeight();
    // Twice as wide at the same height: a panel stretched to the widget would have double the
    // aspect. Keeping its own, it has to leave free space at the sides, shared equally.
    crossed->setSize(crossed->getPrefWidth() * 2, crossed->getPrefHeight());
    crossed->validate();
    const auto& panel = *crossed->getPanel();
    EXPECT_FLOAT_EQ(panel.getWidth() / panel.getHeight(), aspect);
    EXPECT_FLOAT_EQ(panel.getX() + panel.getWidth() / 2, crossed->getWidth() / 2) << "centred";

    plain->setPosition(60, 500);
    // Back to the preferred size, so the picture shows the widget as it normally looks and the two
    // do not overlap.
    crossed->setSize(crossed->getPrefWidth(), crossed->getPrefHeight());
    crossed->setPosition(320, 500);
    bed.stage().addActor(plain);
    bed.stage().addActor(crossed);
    bed.frame();
    bed.screenshot("coins-widgets");
}

class CountingSwitch : public SwitchWidget {
public:
    using SwitchWidget::SwitchWidget;
    // Counts the reports of a finished change. The tests below expect one when the knob arrives,
    // not when setState is called, and none for the state the switch was built with.
    void onStateChanged() override { ++changes; }
    int changes = 0;
};

/// The whitest drawn pixel (the least of its channels) within the label's box: white text shows
/// up to 255, a dimmed or covered caption stays far below.
int32_t whitestPixelOf(const testsupport::PopupBed& bed, const doz::scenes::scene2d::ui::Label& label) {
    // Both corners are converted to window pixels, because the label's own units are not what the
    // drawn frame is read in.
    const auto low = testsupport::ScreenTestBed::windowPointOf(label, 0, 0);
    const auto high = testsupport::ScreenTestBed::windowPointOf(label, label.getWidth(), label.getHeight());
    int32_t whitest = 0;
    // Starts one pixel in and stops before the far edge, so pixels shared with the surroundings
    // stay out. With edges at 10.6 and 20.2, pixels 11 to 19 are read. A box too small to hold a
    // pixel leaves the result at 0.
    for (auto y = static_cast<int32_t>(low[1]) + 1; y < static_cast<int32_t>(high[1]); ++y) {
        for (auto x = static_cast<int32_t>(low[0]) + 1; x < static_cast<int32_t>(high[0]); ++x) {
            const auto p = bed.pixel(x, y);
            // A pixel counts by its weakest channel, so strong colours do not pass for white:
            // (255, 200, 40) counts as 40. Alpha is not looked at.
            whitest = std::max(whitest, static_cast<int32_t>(std::min({p[0], p[1], p[2]})));
        }
    }
    return whitest;
}

TEST(SwitchWidgetTest, TheChosenStatesCaptionIsTheWhiteOneOnTheKnob) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    // Builds the switch in both states. The inner loop first sets the state it was built with,
    // which checks the look straight from construction, and then the opposite one, which checks it
    // after the knob has moved.
    for (const bool on : {true, false}) {
        auto toggle = std::make_shared<SwitchWidget>(on);
        bed.place(toggle);
        for (const bool state : {on, !on}) {
            toggle->setState(state);
            // Six frames are a tenth of a second on this bed, so 15 are a quarter, enough for the
            // knob's move of a fifth to end before positions and pixels are read.
            bed.frames(15);
            ASSERT_EQ(toggle->getState(), state);
            const auto& chosen = state ? *toggle->getOnLabel() : *toggle->getOffLabel();
            const auto& other = state ? *toggle->getOffLabel() : *toggle->getOnLabel();
            const auto& knob = *toggle->getKnob();
            // The knob lies under the chosen caption, which is drawn after it.
            EXPECT_LE(knob.getX(), chosen.getX() + 1) << state;
            EXPECT_GE(knob.getX() + knob.getWidth(), chosen.getX() + chosen.getWidth() - 1) << state;
            // Siblings are drawn in the order of their z-index, so a lower caption would be
            // covered by the knob and the pixel check below would find no white.
            EXPECT_GT(chosen.getZIndex(), knob.getZIndex()) << state;
            // The two limits leave a wide gap between 190 and 235, so small differences in how
            // glyph edges are blended do not decide the result.
            EXPECT_GE(whitestPixelOf(bed, chosen), 235) << "the chosen caption reads white, state " << state;
            EXPECT_LE(whitestPixelOf(bed, other), 190) << "the other one is dimmed, state " << state;
        }
        bed.screenshot(on ? "switch-built-on" : "switch-built-off");
        // Taken off the stage so that the switch of the next round is neither covered nor touched
        // by this one.
        toggle->remove();
    }
}

TEST(SwitchWidgetTest, LongCaptionsWidenTheSwitchButNeverMakeItTaller) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    for (const auto language : {enums::Language::English, enums::Language::Turkish, enums::Language::Russian}) {
        // Set before the switch is built, so its captions are taken and measured in this language.
        global::Zindo::changeLanguage(language);
        SwitchWidget toggle(true);
        EXPECT_GE(toggle.getPrefWidth(), 214);
        // Three times the wider caption may take up to 300, and the knob's offset of 9.1 is added
        // on both sides, so the limit is 318.2.
        EXPECT_LE(toggle.getPrefWidth(), 300 + 2 * 9.1f);
        EXPECT_FLOAT_EQ(toggle.getPrefHeight(), 65) << enums::toStringISO_639_1(language);
    }
    // The language is global state and would otherwise stay Russian for whatever runs next in this
    // process.
    global::Zindo::changeLanguage(enums::Language::English);
}

TEST(SwitchWidgetTest, TheKnobMovesInAFifthOfASecondAndTapsOnEachHalfChooseIt) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto toggle = std::make_shared<CountingSwitch>(true);
    EXPECT_GE(toggle->getPrefWidth(), 214);
    EXPECT_FLOAT_EQ(toggle->getPrefHeight(), 65);
    bed.place(toggle);
    // The initial state is placed without animation and without a report: an owner building a
    // switch from stored settings gets no onStateChanged for it.
    EXPECT_FLOAT_EQ(toggle->getKnob()->getX(), 0) << "on: the left half at once";
    EXPECT_EQ(toggle->changes, 0);

    // Setting the state it already has is logged but starts no move, so it also brings no report;
    // the counts further down depend on that.
    toggle->setState(true);
    EXPECT_TRUE(bed.logged("State: true. CurrentState: true") >= 1);
    EXPECT_FALSE(toggle->isAnimating());

    // The move takes 0.2 s. After 6 frames (0.1 s) it is still under way and nothing is reported;
    // after 8 more, 14 in all or about 0.23 s, it has ended and the report has come exactly once.
    toggle->setState(false);
    bed.frames(6);
    EXPECT_EQ(toggle->changes, 0) << "the knob is still moving after 0.1 s";
    bed.frames(8);
    EXPECT_EQ(toggle->changes, 1);
    EXPECT_GT(toggle->getKnob()->getX(), toggle->getWidth() / 3);

    const auto& track = *toggle->getTrack();
    bed.settle();
    const auto [cx, cy] = testsupport::ScreenTestBed::centreOf(track);
    // A quarter of the width from the centre is the middle of one half. The left half chooses on
    // and the right half off, so a tap picks the state under it and does not merely flip the
    // switch.
    bed.tapAt(cx - track.getWidth() / 4, cy);
    bed.frames(15);
    EXPECT_TRUE(toggle->getState());
    EXPECT_EQ(toggle->changes, 2);
    bed.screenshot("switch-on");
    bed.tapAt(cx + track.getWidth() / 4, cy);
    bed.frames(15);
    EXPECT_FALSE(toggle->getState());
    EXPECT_EQ(toggle->changes, 3);
}

TEST(SettingInfoWidgetTest, WithoutDescriptionItIsAsHighAsItsTitle) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    SettingInfoWidget info;
    info.setTitle("Sounds");
    // A description of nothing but spaces counts as none, so neither its line nor the 20 between
    // the two adds to the height.
    info.setDescription("  ");
    EXPECT_FLOAT_EQ(info.getPrefHeight(), info.getTitleLabel()->getPrefHeight());
    info.setDescription("Dice and button sounds");
    EXPECT_FLOAT_EQ(info.getPrefHeight(),
                    info.getTitleLabel()->getPrefHeight() + info.getDescriptionLabel()->getPrefHeight() + 20);
}

// Coins, amount and overlay on the panel, in shares of the panel at its own size; an overlay
// made invisible keeps where the last layout put it.
TEST(CoinsWidgetTest, CoinsAmountAndOverlayStandAtTheirSharesOfThePanel) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto coins = std::make_shared<CoinsWidget>(CoinsWidget::Type::FULL, 1200, true);
    // No size is set first, so the shares are measured at the size the widget gives itself.
    coins->validate();
    const auto& panel = *coins->getPanel();
    const float pw = panel.getWidth();
    const float ph = panel.getHeight();
    const auto& heap = *coins->getCoins();
    EXPECT_FLOAT_EQ(heap.getX(), 0.15f * pw);
    EXPECT_FLOAT_EQ(heap.getWidth(), 0.65f * pw);
    EXPECT_FLOAT_EQ(heap.getTop(), ph - 0.1f * ph);
    const auto& amount = *coins->getAmountLabel();
    EXPECT_FLOAT_EQ(amount.getX(), 0.15f * pw);
    EXPECT_FLOAT_EQ(amount.getY(), 0.22f * ph);
    // The label's height is what results from its two ends: it starts at 0.22 of the panel and
    // stops a tenth of the heap's height above the heap's bottom, so the two boxes overlap on
    // purpose.
    EXPECT_FLOAT_EQ(amount.getTop(), heap.getY() + 0.1f * heap.getHeight()) << "reaching a little into the coins";
    const auto& overlay = *coins->getOverlay();
    EXPECT_FLOAT_EQ(overlay.getTop(), ph - 0.15f * ph);
    EXPECT_FLOAT_EQ(overlay.getWidth(), 0.65f * pw);

    // Copied as a number, since overlay refers to the live actor and would show any later
    // position. pw and ph are copies for the same reason, while heap is meant to show the new
    // layout.
    const float overlayY = overlay.getY();
    coins->getOverlay()->setVisible(false);
    coins->setSize(2 * pw, 2 * ph);
    coins->validate();
    EXPECT_FLOAT_EQ(heap.getWidth(), 2 * 0.65f * pw);
    EXPECT_FLOAT_EQ(overlay.getY(), overlayY) << "left where it was";
}

// A circle's number stands a little above the middle, at 0.45 of its box below it; the quality
// icon is stretched to the indicator's size.
TEST(NumberNotificationWidgetTest, ACirclesNumberStandsJustAboveItsMiddleAndTheQualityIconFillsItsBox) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto circle = std::make_shared<NumberNotificationWidget>(NumberNotificationWidget::Type::CIRCLE);
    circle->setValue(3);
    circle->setSize(80, 80);
    circle->validate();
    const auto& label = *circle->getLabel();
    EXPECT_FLOAT_EQ(label.getWidth(), 40);
    // The point 0.45 up the label's box is what lands on the middle at 40. With a label 20 high it
    // starts at 31 and its centre is at 41, 1 above the middle; true centring would take 0.5.
    EXPECT_FLOAT_EQ(label.getY(), 40 - 0.45f * label.getHeight());

    auto quality = std::make_shared<ConnectionQualityButton>();
    quality->setSize(90, 70);
    quality->validate();
    const auto& style = *quality->getButton()->getStyle();
    // The size is read from the drawable itself: its minimum size has to be set to the box, 90 by
    // 70, rather than stay at what the picture brings along.
    EXPECT_FLOAT_EQ(style.imageUp->getMinWidth(), 90) << "the icon stretched to the box";
    EXPECT_FLOAT_EQ(style.imageUp->getMinHeight(), 70);
    EXPECT_FLOAT_EQ(quality->getButton()->getWidth(), 90);
}

// The bottom edge of a label's drawn glyphs, in the label's own units (the cache's quads carry a
// unit of padding).
float lowestGlyphOf(doz::scenes::scene2d::ui::Label& label) {
    // Lays the text out first, because the cache's quads are filled by the layout and would
    // otherwise be missing or out of date.
    label.validate();
    auto& cache = label.getBitmapFontCache();
    // Starting from the label's height means that a label without glyphs reports its top, not 0,
    // and so cannot pass for text sitting on the bottom.
    float lowest = label.getHeight();
    for (int32_t page = 0; page < cache.getPageCount(); ++page) {
        const auto& vertices = cache.getVertices(page);
        // A glyph takes 20 floats: four corners of five values, with y as the second. The bound
        // lets in complete quads only, so a count of 45 would give two.
        for (int32_t at = 0; at + 20 <= cache.getVertexCount(page); at += 20) {
            // Indexes 1 and 11 are the y of the first and third corner, which lie diagonally
            // opposite, so the smaller is the bottom edge whichever way up the quad was written.
            const float y = std::min(vertices[static_cast<size_t>(at + 1)], vertices[static_cast<size_t>(at + 11)]);
            lowest = std::min(lowest, y - cache.getY() + 1);
        }
    }
    return lowest;
}

// The caption's words sit on the bottom of its box, next to the field; the field's text starts
// 22 in from the left of its plate.
TEST(LabeledTextFieldTest, TheCaptionSitsOnItsBoxesBottomAndTheTextStartsTwentyTwoIn) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto field = std::make_shared<LabeledTextField>(false);
    field->getLabel()->setText("E-mail");
    field->setSize(870, 192);
    field->validate();
    auto& caption = *field->getLabel();
    // None of the letters in "E-mail" goes below the baseline, so the lowest glyph is the baseline
    // itself. At this size the caption's box is 80 high, which puts the limit at 12; text centred
    // in the box would lie well above it.
    EXPECT_LT(lowestGlyphOf(caption), 0.15f * caption.getHeight()) << "bottom-aligned";
    const auto& background = field->getTextField()->getStyle()->background;
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->getLeftWidth(), 22);
}

// Captions too wide for the switch shrink in steps of a tenth until three of the wider one fit in
// 300, and the switch is that wide plus the knob's two side offsets.
/// A switch whose captions are a long language's words, measured as its own would be.
class LongCaptionsSwitch : public SwitchWidget {
public:
    // While the base constructor runs, virtual calls do not reach this class yet, so the switch is
    // first measured with its ordinary captions. Translating again from here, with the base
    // complete, lets the override below take part.
    LongCaptionsSwitch() : SwitchWidget(true) { retranslateUI(); }
    // The long texts have to be in place before the base measures, because it derives the font
    // scale and the width from the captions it finds.
    void recalculatePrefSize() override {
        getOnLabel()->setText("Every sound and light on");
        getOffLabel()->setText("Every sound and light off");
        SwitchWidget::recalculatePrefSize();
    }
};

TEST(SwitchWidgetTest, CaptionsTooWideShrinkByTenthsAndTheSwitchAddsTheKnobsOffsets) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    LongCaptionsSwitch toggle;
    auto& on = *toggle.getOnLabel();
    auto& off = *toggle.getOffLabel();
    // A function and not a value, because the preferred widths change with the font scale and are
    // needed again after the scale is raised below.
    const auto captions = [&] { return 3 * std::max(on.getPrefWidth(), off.getPrefWidth()); };
    const float scale = on.getFontScaleX();
    const float fitted = captions();
    EXPECT_LT(scale, 1.0f);
    EXPECT_FLOAT_EQ(off.getFontScaleX(), scale);
    // Steps of a tenth mean that the distance from 1 is a whole number of tenths: a scale of 0.7
    // gives 3. The small tolerance allows for the error that repeated float subtraction leaves.
    const float tenths = (1.0f - scale) * 10;
    EXPECT_NEAR(tenths, std::round(tenths), 0.01f) << "scale " << scale;
    EXPECT_LE(fitted, 300);
    EXPECT_FLOAT_EQ(toggle.getPrefWidth(), fitted + 2 * 9.1f);
    EXPECT_FLOAT_EQ(toggle.getPrefHeight(), 65);
    // Raising both captions by one step has to break the limit, which shows that the shrinking
    // stopped at the first scale that fits and did not go further than needed.
    on.setFontScale(scale + 0.1f);
    off.setFontScale(scale + 0.1f);
    EXPECT_GT(captions(), 300) << "a tenth larger would not have fitted";
}

// A caption without description fills its whole row; with one, the description keeps at least 20
// of height under the title even in a row lower than both.
TEST(SettingInfoWidgetTest, ATitleAloneFillsTheRowAndADescriptionKeepsTwenty) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto info = std::make_shared<SettingInfoWidget>();
    info->setTitle("Sounds");
    bed.place(info);
    // The bounds are set after place(), so they replace whatever position and size the bed gave
    // the row.
    info->setBounds(10, 10, 400, 120);
    info->validate();
    auto& title = *info->getTitleLabel();
    EXPECT_FLOAT_EQ(title.getY(), 0);
    EXPECT_FLOAT_EQ(title.getHeight(), 120);
    EXPECT_FLOAT_EQ(title.getWidth(), 400);

    info->setDescription("Dice and button sounds");
    // A row only 5 higher than the title needs. The title keeps its preferred height at the top,
    // so it starts at 5, and the description still gets 20 from the bottom. With a title 30 high
    // the row is 35, the title covers 5 to 35 and the description 0 to 20, so the boxes overlap
    // instead of the description vanishing.
    info->setBounds(10, 10, 400, title.getPrefHeight() + 5);
    info->validate();
    const auto& description = *info->getDescriptionLabel();
    EXPECT_FLOAT_EQ(title.getY(), 5);
    EXPECT_FLOAT_EQ(description.getY(), 0);
    EXPECT_FLOAT_EQ(description.getHeight(), 20);
}

// The tilted video icon near the face's right edge, the two lines and the caption down its left
// half, the caption in capitals; each theme has its own face.
TEST(WatchVideoButtonTest, TheIconLinesAndCaptionStandOnTheFaceAndEachThemeHasItsFace) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto button = std::make_shared<TappedVideoButton>(WatchVideoButton::Theme::Green);
    button->setSize(2 * button->getPrefWidth(), button->getPrefHeight() / 2);  // scale 0.5
    button->validate();
    const auto& face = *button->getFace();
    const auto& icon = *button->getVideoIcon();
    EXPECT_FLOAT_EQ(icon.getRotation(), -15);
    EXPECT_FLOAT_EQ(icon.getHeight(), 0.5f * face.getHeight());
    // Measured from the unrotated box: its right edge stays 0.64 of the icon's width inside the
    // face, which leaves room for the tilt about to be drawn.
    EXPECT_FLOAT_EQ(icon.getX(), face.getRight() - 1.64f * icon.getWidth());
    // Of the height left free by the icon 0.7 lies below it, so it sits above the middle: on a
    // face 40 high with an icon of 20 it starts 14 up.
    EXPECT_FLOAT_EQ(icon.getY(), face.getY() + (face.getHeight() - icon.getHeight()) * 0.7f);
    const auto& top = *button->getTopLabel();
    const auto& bottom = *button->getBottomLabel();
    const auto& caption = *button->getCaptionLabel();
    EXPECT_FLOAT_EQ(top.getY(), face.getY() + 0.62f * face.getHeight());
    // The lines are chained downwards, each placed from the bottom of the one above, so moving the
    // top label moves the other two. The distances of 2 and 4 shrink with the scale of 0.5.
    EXPECT_FLOAT_EQ(bottom.getY(), top.getY() - bottom.getHeight() - 2 * 0.5f);
    EXPECT_FLOAT_EQ(caption.getY(), bottom.getY() - caption.getHeight() - 4 * 0.5f) << "4 under the second line";
    // The face's text offsets: 4 up at rest and checked, 3 pressed, none sideways.
    const auto& faceStyle = *face.getStyle();
    EXPECT_FLOAT_EQ(faceStyle.unpressedOffsetY, 4);
    EXPECT_FLOAT_EQ(faceStyle.checkedOffsetY, 4);
    EXPECT_FLOAT_EQ(faceStyle.pressedOffsetY, 3);
    EXPECT_FLOAT_EQ(faceStyle.pressedOffsetX, 0);
    // The expected text is looked up in the language now set and passed through the same
    // upper-casing helper, so the check does not depend on one translation.
    EXPECT_EQ(caption.getTextUtf8(), ui::widgets::common::detail::upperCase(global::Zindo::getText("MULTIPLY_REWARD_WATCH_VIDEO")));

    // Each theme's face in its own colour: the three drawn side by side differ from each other.
    std::vector<std::shared_ptr<WatchVideoButton>> themed;
    std::vector<std::array<uint8_t, 4>> colours;
    float x = 20;
    for (const auto theme : {WatchVideoButton::Theme::Green, WatchVideoButton::Theme::Orange, WatchVideoButton::Theme::Red}) {
        auto face = std::make_shared<WatchVideoButton>(theme);
        face->setPosition(x, 300);
        bed.stage().addActor(face);
        themed.push_back(face);
        // Stepping by the width plus 10 keeps the faces from overlapping, so each sampled pixel
        // belongs to one theme.
        x += face->getWidth() + 10;
    }
    bed.frame();
    for (const auto& face : themed) {
        // These buttons keep their own size, at which face and button are equally wide, so shares
        // of the button's size are also shares of the face.
        const auto point = testsupport::ScreenTestBed::windowPointOf(*face->getFace(), 0.3f * face->getWidth(), 0.5f * face->getHeight());
        colours.push_back(bed.pixel(static_cast<int32_t>(point[0]), static_cast<int32_t>(point[1])));
    }
    // Sums the differences of red, green and blue, leaving alpha out. The bytes are widened to int
    // before subtracting, so a negative difference does not wrap around.
    const auto apart = [](const std::array<uint8_t, 4>& a, const std::array<uint8_t, 4>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    EXPECT_GT(apart(colours[0], colours[1]), 40) << "green and orange";
    EXPECT_GT(apart(colours[1], colours[2]), 40) << "orange and red";
    // The third pair needs its own check: two colours can both be far from orange and still be
    // close to each other.
    EXPECT_GT(apart(colours[0], colours[2]), 40) << "green and red";
    bed.screenshot("watch-video-themes");
}

// A name wider than its label, even by half a percent, shrinks just enough to be drawn whole; one
// far wider stops at the readable scale and ends in an ellipsis.
TEST(PersonNameTest, ANameShrinksToFitDownToTheReadableScaleThenEndsInAnEllipsis) {
    using ui::widgets::common::detail::fitPersonName;
    using ui::widgets::common::detail::kMinNameCapHeight;
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    const auto& font = global::Assets::font24;
    // The font scale at which capitals are exactly the least readable height. Fitting does not go
    // below it.
    const float readable = kMinNameCapHeight / font->getCapHeight();
    struct Case {
        float widthShare;  // the label's width, of the name's at full size
        bool whole;
    };
    // The three shares stand for barely too narrow, clearly too narrow but still readable, and too
    // narrow for the readable scale. The last has to stay below that scale and the second above
    // it, so a change of font or of the minimum may call for new shares.
    for (const Case c : {Case{0.995f, true}, Case{0.75f, true}, Case{0.3f, false}}) {
        using doz::scenes::scene2d::ui::Label;
        auto label = Label::create("Jugador 3", std::make_shared<Label::LabelStyle>(font, doz::graphics::Color::WHITE));
        label->setAlignment(doz::utils::Align::center);
        label->setFontScale(1);  // a scale of its own, as a medal's name has
        // First wider than the name, as on a panel that is laid out again at its final size.
        const float full = label->getPrefWidth();
        label->setBounds(20, 500, 2 * full, 40);
        bed.stage().addActor(label);
        fitPersonName(label);
        bed.frame();
        label->setWidth(c.widthShare * full);
        // The second fitting has to start from the new width and not from what the first one, with
        // room to spare, decided.
        fitPersonName(label);
        bed.frame();
        const std::string what = "label " + std::to_string(c.widthShare) + " of the name";
        // Compares the characters really laid out for drawing, not the label's text, which would
        // not show whether an ellipsis took the place of the end.
        EXPECT_EQ(testsupport::drawnCharacters(*label) == u"Jugador 3", c.whole) << what << ": " << doz::utils::utf16ToUtf8(testsupport::drawnCharacters(*label));
        // The scale equals the label's share of the name until that would fall below the readable
        // one: 0.75 gives 0.75, while 0.3 gives the readable scale.
        EXPECT_NEAR(label->getFontScaleX(), std::max(c.widthShare, readable), 0.01f) << what;
        label->remove();
    }
}

}  // namespace
}  // namespace brisora

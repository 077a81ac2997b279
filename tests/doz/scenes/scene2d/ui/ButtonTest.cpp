/*
 * Drives buttons and button groups through simulated mouse input and direct calls, then checks
 * flags, drawables, labels, events and drawn pixels. The fixture gives each state a drawable of
 * its own, so a test can tell by pointer which look was chosen. Looks and text colours are brought
 * up to date while drawing, so tests render between changing a state and reading the result.
 * Groups start with limits of at least one and at most one checked button, which some tests
 * change. Style tests check that a refused style throws and leaves the button as it was.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/ui/ButtonGroup.h"
#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/CheckBox.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/ImageTextButton.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/scenes/scene2d/utils/ChangeListener.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/utils/Align.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::scenes::scene2d::ui {
namespace {

using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::BLUE;
using graphics::g2d::testing::GREEN;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;
using graphics::g2d::testing::WHITE;
using utils::ChangeListener;
using utils::Drawable;
using utils::LambdaChangeListener;

// Builds on the widget fixture's stage, font and input helpers and adds the named looks, a
// positioned button and an event counter.
class ButtonTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so this stops
        // before using what it may not have prepared.
        if (HasFatalFailure()) return;
        // With no minimum time for showing a press, the pressed look ends with the release, and
        // checks after touchUp do not depend on timing.
        utils::ClickListener::visualPressedDuration = 0;
        for (const char* name : {"up", "down", "over", "focused", "disabled", "checked", "checkedOver", "checkedDown",
                                 "checkedFocused"}) {
            // The drawables look alike; being separate objects is what tells them apart in look.
            looks[name] = solid(GREEN, 20, 10);
        }
    }
    /// A button at (10, 10), 20 x 10, on the stage, with the named looks.
    std::shared_ptr<Button> button(const std::vector<std::string>& names) {
        auto style = std::make_shared<Button::ButtonStyle>();
        // The arrays slots and slotNames run in parallel: an index must mean the same state in
        // both, and each holds the nine entries the loop counts.
        std::shared_ptr<Drawable>* slots[] = {&style->up,       &style->down,    &style->over,
                                              &style->focused,  &style->disabled, &style->checked,
                                              &style->checkedOver, &style->checkedDown, &style->checkedFocused};
        const char* slotNames[] = {"up", "down", "over", "focused", "disabled", "checked", "checkedOver", "checkedDown",
                                   "checkedFocused"};
        for (const std::string& name : names) {
            for (size_t i = 0; i < 9; i++) {
                if (name == slotNames[i]) *slots[i] = looks[name];
            }
        }
        auto created = Button::create(style);
        created->setPosition(10, 10);
        stage->addActor(created);
        return created;
    }
    /// The name of the look the button drew last.
    std::string look(Button& button) {
        // Drawing lets the button settle on a background for its present state before it is read.
        render();
        for (const auto& [name, drawable] : looks) {
            if (drawable == button.getBackground()) return name;
        }
        // A question mark stands for a drawable that is not one of the fixture's looks, "none" for
        // no background.
        return button.getBackground() ? "?" : "none";
    }
    /// Counts the change events the actor hears; cancels them while `veto` is set.
    std::shared_ptr<LambdaChangeListener> counter(int32_t& count, const bool& veto) {
        // Both variables are captured by reference, so they must outlive the listener's use, and a
        // test can switch veto midway without adding a new listener.
        return std::make_shared<LambdaChangeListener>([&count, &veto](ChangeListener::ChangeEvent& event, Actor*) {
            count++;
            if (veto) event.cancel();
        });
    }
    std::shared_ptr<TextButton::TextButtonStyle> textStyle() {
        auto style = std::make_shared<TextButton::TextButtonStyle>(looks["up"], looks["down"], nullptr, font);
        // This constructor sets no font colour, so the default text colour is given here.
        style->fontColor = graphics::Color(1, 1, 1, 1);
        return style;
    }

    std::map<std::string, std::shared_ptr<utils::TextureRegionDrawable>> looks;
};

TEST_F(ButtonTest, TheBackgroundFollowsTheStateInItsOrder) {
    struct Case {
        std::vector<std::string> looks;
        bool disabled, pressed, over, checked, focused;
        std::string expected;
    };
    // The flags are disabled, pressed, over, checked and focused, in that order. A state without a
    // look of its own falls through to the next that applies: in the fifth row, disabled and
    // pressed without a disabled look gives down. In the sixth, pressed and checked with both
    // checkedDown and down present, the checked variant wins.
    const Case cases[] = {
        {{"up"}, false, true, true, true, true, "up"},
        {{"up", "checked"}, false, false, true, true, false, "checked"},          // no checkedOver
        {{"up", "over"}, false, false, true, true, false, "over"},                // checked, hovered, rule 4
        {{"up", "down", "disabled"}, true, true, false, false, false, "disabled"},
        {{"up", "down"}, true, true, false, false, false, "down"},                // no disabled look
        {{"up", "checkedDown", "down"}, false, true, false, true, false, "checkedDown"},
        {{"up", "focused", "checkedFocused", "checked"}, false, false, false, true, true, "checkedFocused"},
        {{"up", "focused"}, false, false, false, false, true, "focused"},
    };
    for (const Case& c : cases) {
        // Buttons of earlier rows sit at the same place and would take part in the input.
        stage->clear();
        auto created = button(c.looks);
        created->setDisabled(c.disabled);
        created->setChecked(c.checked);
        if (c.focused) stage->setKeyboardFocus(created.get());
        if (c.over) mouseMoved(15, 15);
        if (c.pressed) touchDown(15, 15);
        EXPECT_EQ(look(*created), c.expected) << c.expected;
        // Released and moved away after the check, so neither the press nor the hover carries over
        // into the next row.
        if (c.pressed) touchUp(15, 15);
        mouseMoved(100, 100);
    }
}

TEST_F(ButtonTest, AButtonOfOneDrawableShowsItInEveryState) {
    auto created = Button::create(looks["up"]);
    ASSERT_NE(created->getStyle(), nullptr);
    EXPECT_EQ(created->getStyle()->up, looks["up"]);
    EXPECT_EQ(created->getStyle()->down, nullptr);
    EXPECT_EQ(created->getStyle()->checked, nullptr);
    EXPECT_EQ(created->getWidth(), 20) << "sized to the drawable";
    created->setPosition(10, 10);
    stage->addActor(created);
    created->setChecked(true);
    // Checked and pressed at once, but with neither look in the style the background stays at up.
    touchDown(15, 15);
    EXPECT_EQ(look(*created), "up");
    touchUp(15, 15);
}

TEST_F(ButtonTest, AClickTogglesWithAnEventThatMayBeCancelled) {
    auto created = button({"up"});
    created->setProgrammaticChangeEvents(false);
    int32_t events = 0;
    bool veto = false;
    created->addListener(counter(events, veto));
    created->setChecked(true);
    EXPECT_EQ(events, 0) << "programmatic changes are quiet here";
    tap(15, 15);
    EXPECT_EQ(events, 1) << "a click always fires";
    EXPECT_FALSE(created->isChecked());
    veto = true;
    // The tap turns the button on and fires its event, which raises events to 2 before the cancel
    // turns it off again.
    tap(15, 15);
    EXPECT_FALSE(created->isChecked()) << "the cancelled change was undone";
    created->setDisabled(true);
    // The veto is lifted so that being disabled is the one thing left that can stop the toggle.
    veto = false;
    tap(15, 15);
    EXPECT_FALSE(created->isChecked());
    EXPECT_EQ(events, 2) << "a disabled button does not toggle";
}

TEST_F(ButtonTest, AGroupKeepsItsCountsOfCheckedButtons) {
    auto a = button({"up"}), b = button({"up"}), c = button({"up"});
    ButtonGroup group;
    // The first button added is checked by the group, since none is checked yet and the minimum is
    // 1.
    group.add(a);
    group.add(b);
    group.add(c);
    EXPECT_TRUE(a->isChecked()) << "fewer buttons than the minimum";
    EXPECT_FALSE(b->isChecked() || c->isChecked());
    c->setChecked(true);
    EXPECT_FALSE(a->isChecked()) << "the maximum of 1 unchecks the last checked";
    c->setChecked(false);
    EXPECT_TRUE(c->isChecked()) << "the minimum of 1 refuses";
    EXPECT_EQ(group.getCheckedIndex(), 2);
    // With this off, a check beyond the maximum is refused instead of making room: c stays checked
    // and b does not become so.
    group.setUncheckLast(false);
    b->setChecked(true);
    EXPECT_FALSE(b->isChecked());
    // A maximum of 0 sets no limit, so a and b join c for three checked.
    group.setMaxCheckCount(0);
    a->setChecked(true);
    b->setChecked(true);
    EXPECT_EQ(group.getAllChecked().size, 3);
    // This goes below the minimum of 1, which a single setChecked(false) could not.
    group.uncheckAll();
    EXPECT_EQ(group.getAllChecked().size, 0);

    auto d = button({"up"}), e = button({"up"});
    ButtonGroup quiet{d.get(), e.get()};
    EXPECT_FALSE(d->isChecked() || e->isChecked()) << "made from buttons, none is forced on";
}

TEST_F(ButtonTest, LoweringTheMaximumMakesRoomOnceWithoutRetries) {
    auto a = button({"up"}), b = button({"up"}), c = button({"up"});
    ButtonGroup group;
    group.setMaxCheckCount(2);
    group.setMinCheckCount(0);
    group.add({a.get(), b.get(), c.get()});
    a->setChecked(true);
    b->setChecked(true);
    // Lowering the limit unchecks nothing yet: a and b stay on, above the new maximum, until the
    // next check.
    group.setMaxCheckCount(1);
    int32_t events = 0;
    const bool veto = false;
    // Added after the first two checks, so the count starts with c.
    for (auto& member : {a, b, c}) member->addListener(counter(events, veto));
    c->setChecked(true);
    EXPECT_TRUE(c->isChecked());
    EXPECT_FALSE(a->isChecked() || b->isChecked()) << "both older ones unchecked to make room";
    EXPECT_EQ(events, 3) << "two unchecks and the check, nothing more";
    EXPECT_EQ(group.getAllChecked().size, 1);
}

TEST_F(ButtonTest, ACancelledCheckPutsTheGroupBack) {
    auto a = button({"up"}), b = button({"up"});
    ButtonGroup group;
    group.add(a);
    group.add(b);
    int32_t events = 0;
    bool veto = true;
    b->addListener(counter(events, veto));
    // The group unchecks a to make room, but b's event is cancelled; b goes back, and a must be
    // checked again for the group to be as before.
    b->setChecked(true);
    EXPECT_FALSE(b->isChecked());
    EXPECT_TRUE(a->isChecked()) << "the button unchecked for room is checked again";
    EXPECT_EQ(group.getChecked(), a.get());
    EXPECT_EQ(group.getAllChecked().size, 1);
    veto = false;
    b->setChecked(true);
    EXPECT_EQ(group.getChecked(), b.get()) << "the group's lists followed the flags";
    EXPECT_FALSE(a->isChecked());
}

TEST_F(ButtonTest, ButtonsAndGroupsForgetEachOther) {
    auto a = button({"up"}), b = button({"up"});
    auto group = std::make_unique<ButtonGroup>();
    group->add(a);
    group->add(b);
    b->setChecked(true);
    // From here the group does not count b, so a can be checked without unchecking it.
    group->remove(b);
    EXPECT_EQ(b->getButtonGroup(), nullptr);
    a->setChecked(true);
    a->setChecked(false);
    EXPECT_TRUE(a->isChecked()) << "the minimum still holds for the members";
    EXPECT_TRUE(b->isChecked()) << "a removed button keeps its flag";
    group->add(b);
    EXPECT_TRUE(b->isChecked());
    group->clear();
    EXPECT_EQ(a->getButtonGroup(), nullptr) << "a cleared group is forgotten";
    EXPECT_EQ(b->getButtonGroup(), nullptr);
    b->setChecked(false);
    EXPECT_FALSE(b->isChecked()) << "a group that no longer lists the button holds it to no minimum";

    group->add(a);
    ButtonGroup other;
    other.add(a);
    EXPECT_EQ(group->getButtons().size, 0) << "a button has one group";
    auto gone = std::make_shared<TextButton>();
    // Given as a raw pointer, so the group does not keep the button alive and the reset below
    // destroys it.
    other.add(gone.get());
    gone.reset();
    EXPECT_EQ(other.getButtons().size, 1) << "a destroyed button leaves its group";
    // Destroying the old group must not clear the button's link to its new one.
    group.reset();
    EXPECT_EQ(a->getButtonGroup(), &other);
}

TEST_F(ButtonTest, PressedOffsetsMoveTheChildrenOnlyWhileDrawing) {
    auto style = std::make_shared<Button::ButtonStyle>(looks["up"], nullptr, nullptr);
    style->pressedOffsetX = 3;
    auto child = std::make_shared<scene2d::testing::SolidActor>(*graphics::g2d::testing::solidTexture(1, 1, WHITE));
    auto white = graphics::g2d::testing::solidTexture(1, 1, WHITE);
    child = std::make_shared<scene2d::testing::SolidActor>(*white);
    child->setSize(4, 4);
    auto created = Button::create(child, style);
    created->setBounds(10, 10, 20, 10);
    stage->addActor(created);
    render();
    // Read after drawing, which lays the button out and so places the child.
    const float restX = child->getX();
    touchDown(15, 15);
    render();
    EXPECT_EQ(child->getX(), restX);
    // The child is 4 wide, so without the offset it would cover restX up to restX + 3. The pixel
    // at + 3 is white either way; the green one to its left, at + 2, is what shows the shift.
    const int32_t childPixelX = static_cast<int32_t>(10 + restX + 3);
    EXPECT_EQ(pixel(childPixelX, 15), rgba(WHITE)) << "drawn 3 to the right";
    EXPECT_EQ(pixel(childPixelX - 1, 15), rgba(GREEN));
    touchUp(15, 15);
}

TEST_F(ButtonTest, ATextButtonColoursItsTextByState) {
    auto style = textStyle();
    style->downFontColor = graphics::Color(0.5f, 0.5f, 0.5f, 1);
    style->overFontColor = graphics::Color(0, 0, 1, 1);
    auto created = TextButton::create("ab", style);
    created->setPosition(10, 10);
    stage->addActor(created);
    EXPECT_EQ(created->getCells().size, 1);
    EXPECT_EQ(created->getLabel()->getLabelAlign(), doz::utils::Align::center);
    EXPECT_GE(created->getPrefWidth(), 20.0f);
    render();
    EXPECT_EQ(created->getLabel()->getStyle()->fontColor, graphics::Color(1, 1, 1, 1));
    touchDown(15, 15);
    render();
    EXPECT_EQ(created->getLabel()->getStyle()->fontColor, graphics::Color(0.5f, 0.5f, 0.5f, 1));
    // The release completes a click, so the button is now checked; with no checked colour in the
    // style the hover colour applies.
    touchUp(15, 15);
    mouseMoved(15, 15);
    render();
    EXPECT_EQ(created->getLabel()->getStyle()->fontColor, graphics::Color(0, 0, 1, 1)) << "checked, hovered: rule 4";
    auto bare = TextButton::create("x", std::make_shared<TextButton::TextButtonStyle>(nullptr, nullptr, nullptr, font));
    stage->addActor(bare);
    render();
    EXPECT_FALSE(bare->getLabel()->getStyle()->fontColor) << "no colours at all";
    EXPECT_EQ(bare->toString(), "TextButton: x");
}

TEST_F(ButtonTest, ButtonsRefuseStylesOfAnotherKind) {
    struct Case {
        std::function<void()> make;
        std::string message;
    };
    const Case cases[] = {
        {[&] { ImageButton::create(std::shared_ptr<ImageButton::ImageButtonStyle>()); }, "style must be an ImageButtonStyle."},
        {[&] { ImageTextButton::create("x", nullptr); }, "style must be a ImageTextButtonStyle."},
        {[&] { CheckBox::create("x", nullptr); }, "style must be a CheckBoxStyle."},
        {[&] { TextButton::create("x", textStyle())->setStyle(std::make_shared<Button::ButtonStyle>()); },
         "style must be a TextButtonStyle."},
        {[&] { Button::create()->setStyleAny(std::make_shared<Label::LabelStyle>()); }, "style must be a ButtonStyle."},
        {[&] { TextButton::create("x", std::make_shared<TextButton::TextButtonStyle>()); },
         "Missing TextButtonStyle font."},
        {[&] { CheckBox::create("x", std::make_shared<CheckBox::CheckBoxStyle>()); }, "Missing TextButtonStyle font."},
        {[&] { ImageTextButton::create("x", std::make_shared<ImageTextButton::ImageTextButtonStyle>()); },
         "Missing ImageTextButtonStyle font."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>(c.make), c.message);
    }
    EXPECT_THROW(TextButton::create("x", nullptr), doz::utils::NullPointerException);
    EXPECT_THROW(TextButton::create("x", textStyle())->setLabel(nullptr), doz::utils::IllegalArgumentException);
}

TEST_F(ButtonTest, ARefusedStyleChangesNothingAndTheLabelsStyleIsNotShared) {
    auto shared = std::make_shared<Label::LabelStyle>(font, graphics::Color(0, 0, 1, 1));
    auto other = Label::create("other", shared);
    const auto style = textStyle();
    const auto button = TextButton::create("x", style);
    // The new label arrives with the style that other uses as well, so applying the button's style
    // to it must work on a copy.
    button->setLabel(Label::create("y", shared));
    button->setStyle(textStyle());
    EXPECT_EQ(shared->fontColor, graphics::Color(0, 0, 1, 1)) << "the other label's style is untouched";
    EXPECT_NE(button->getLabel()->getStyle(), shared);

    const auto kept = button->getStyle();
    // A style without a font has to be refused before anything is stored; otherwise the button and
    // its label could be left with different styles.
    EXPECT_THROW(button->setStyle(std::make_shared<TextButton::TextButtonStyle>()), doz::utils::IllegalArgumentException);
    EXPECT_EQ(button->getStyle(), kept);
    EXPECT_EQ(button->getLabel()->getStyle()->font, font);

    const auto boxStyle = std::make_shared<CheckBox::CheckBoxStyle>(nullptr, nullptr, font, std::nullopt);
    const auto box = CheckBox::create("z", boxStyle);
    EXPECT_THROW(box->setStyle(std::make_shared<CheckBox::CheckBoxStyle>()), doz::utils::IllegalArgumentException);
    EXPECT_EQ(box->getStyle(), boxStyle);
    EXPECT_EQ(static_cast<TextButton&>(*box).getStyle(), boxStyle);
}

TEST_F(ButtonTest, ImageButtonsShowTheImageOfTheirState) {
    // The fourth and sixth arguments are the images at rest and when checked; the others are left
    // empty.
    auto style = std::make_shared<ImageButton::ImageButtonStyle>(nullptr, nullptr, nullptr, looks["up"], nullptr,
                                                                 looks["checked"]);
    style->imageOver = looks["over"];
    auto created = ImageButton::create(style);
    created->setPosition(10, 10);
    stage->addActor(created);
    EXPECT_EQ(created->getImage()->getDrawable(), looks["up"]);
    mouseMoved(15, 15);
    render();
    EXPECT_EQ(created->getImage()->getDrawable(), looks["over"]);
    // The mouse still hovers, and the style has no separate image for checked and hovered
    // together.
    created->setChecked(true);
    render();
    EXPECT_EQ(created->getImage()->getDrawable(), looks["checked"]) << "checked wins over hovered";
    EXPECT_EQ(created->toString(), "ImageButton: TextureRegionDrawable");

    auto both = ImageTextButton::create("ab", std::make_shared<ImageTextButton::ImageTextButtonStyle>(nullptr, nullptr,
                                                                                                   nullptr, font));
    ASSERT_EQ(both->getCells().size, 2);
    EXPECT_EQ(both->getCells().get(0)->getActor(), both->getImage().get());
    EXPECT_EQ(both->getCells().get(1)->getSpaceLeft(), 3);
}

TEST_F(ButtonTest, ACheckBoxShowsTheBoxOfItsState) {
    // The first two arguments are the boxes for off and on; the one for on is left empty.
    auto style = std::make_shared<CheckBox::CheckBoxStyle>(looks["up"], nullptr, font, graphics::Color(1, 1, 1, 1));
    style->checkboxOver = looks["over"];
    auto box = CheckBox::create("ab", style);
    box->setPosition(10, 10);
    stage->addActor(box);
    EXPECT_EQ(box->getImage()->getDrawable(), looks["up"]) << "off, right after construction";
    EXPECT_EQ(box->getLabel()->getLabelAlign(), doz::utils::Align::left);
    ASSERT_EQ(box->getCells().size, 2);
    box->setChecked(true);
    mouseMoved(12, 12);
    render();
    EXPECT_EQ(box->getImage()->getDrawable(), looks["over"]) << "checked without an on look, hovered";
    // The pointer still hovers and the box is still checked, yet the hover look is not used once
    // it is disabled.
    box->setDisabled(true);
    render();
    EXPECT_EQ(box->getImage()->getDrawable(), nullptr) << "the disabled off look, even when unset";
}

TEST_F(ButtonTest, AButtonIsDrawnWithItsPressedLookAndText) {
    auto style = textStyle();
    style->down = solid(RED, 20, 10);
    style->up = solid(BLUE, 20, 10);
    auto created = TextButton::create("a", style);
    // The button covers x 10 to 40 and y 10 to 24, so (11, 11) is background near a corner, (5, 5)
    // lies outside, and (25, 17) is the centre, where the letter sits.
    created->setBounds(10, 10, 30, 14);
    stage->addActor(created);
    render();
    EXPECT_EQ(pixel(11, 11), rgba(BLUE));
    EXPECT_EQ(pixel(5, 5), rgba(BLACK));
    touchDown(12, 12);
    render();
    EXPECT_EQ(pixel(11, 11), rgba(RED));
    EXPECT_EQ(pixel(25, 17), rgba(WHITE)) << "the centred letter block";
    touchUp(12, 12);
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui

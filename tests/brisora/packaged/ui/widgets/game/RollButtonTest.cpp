// The roll button: rolls left and the joker on its image, the player's colour, its start state,
// its layout and a real tap reaching the table's listener.

#include <gtest/gtest.h>

#include <memory>

#include "brisora/global/Assets.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/widgets/game/RollButton.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/game/TapListener.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/Sprite.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/utils/SpriteDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"

namespace brisora::ui::widgets::game {
namespace {

// Checks RollButton by comparing the pictures and styles it holds with the loaded assets, then by
// laying it out on a stage and tapping it. The first test needs no stage, since the setters change
// the drawables at once, and it reads rejected values back from the game log. The second needs a
// frame before sizes can be read, and its listener does the disabled check itself. The helper here
// yields null when the image holds some other kind of drawable, so a comparison with an asset
// fails instead of crashing.
const doz::graphics::g2d::TextureRegion* rollsRegionOf(const RollButton& button) {
    auto drawable = std::dynamic_pointer_cast<doz::scenes::scene2d::utils::TextureRegionDrawable>(
        button.getRollsImage()->getDrawable());
    return drawable ? drawable->getRegion().get() : nullptr;
}

TEST(RollButtonTest, RollsLeftJokerAndPlayerColour) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    auto roll = std::make_shared<RollButton>();
    EXPECT_TRUE(roll->isDisabled());
    EXPECT_EQ(roll->getRollsLeft(), 3);
    EXPECT_EQ(rollsRegionOf(*roll), global::Assets::texRollsLeft[3].get());

    roll->setRollsLeft(1, false);
    EXPECT_EQ(rollsRegionOf(*roll), global::Assets::texRollsLeft[1].get());
    // These lie just outside the valid 0 to 3. Both are refused, and the count and picture of the
    // earlier 1 remain.
    for (int32_t invalid : {4, -1}) {
        roll->setRollsLeft(invalid, false);
        EXPECT_EQ(roll->getRollsLeft(), 1);
        EXPECT_EQ(rollsRegionOf(*roll), global::Assets::texRollsLeft[1].get());
    }
    EXPECT_TRUE(bed.game().log().contains("Invalid number of rolls left: 4"));
    roll->setRollsLeft(0, true);
    EXPECT_EQ(rollsRegionOf(*roll), global::Assets::texRollsLeftJoker.get());
    // Rolls left together with a joker is contradictory: it is logged, but the joker picture is
    // still shown.
    roll->setRollsLeft(2, true);
    EXPECT_EQ(rollsRegionOf(*roll), global::Assets::texRollsLeftJoker.get());
    EXPECT_TRUE(bed.game().log().contains("Inconsistent values. Rolls left: 2. CanUseJoker: Yes"));

    const auto firstStyle = roll->getButton()->getStyle();
    // 0 is the index a new button starts with, so this call changes nothing.
    roll->setPlayerIndex(0);
    EXPECT_EQ(roll->getButton()->getStyle(), firstStyle) << "the same index keeps the style";
    roll->setPlayerIndex(2);
    EXPECT_NE(roll->getButton()->getStyle(), firstStyle);
    EXPECT_EQ(roll->getPlayerIndex(), 2);
    // Valid indices are 0 to 3; 4 is logged and the button keeps 2.
    roll->setPlayerIndex(4);
    EXPECT_EQ(roll->getPlayerIndex(), 2);
    EXPECT_TRUE(bed.game().log().contains("Invalid player index: 4"));

    // Each player's colour is its own picture, greyed 0.9 over it, 0.7 pressed and 0.5 while off.
    const auto tintOf = [](const std::shared_ptr<doz::scenes::scene2d::utils::Drawable>& drawable) {
        const auto sprite = std::dynamic_pointer_cast<doz::scenes::scene2d::utils::SpriteDrawable>(drawable);
        // A drawable that is not a tinted sprite gives CLEAR, which matches none of the three
        // greys, so the comparison fails without dereferencing null.
        return sprite != nullptr ? sprite->getSprite()->getColor() : doz::graphics::Color::CLEAR;
    };
    for (int32_t index = 0; index < 4; ++index) {
        roll->setPlayerIndex(index);
        const auto& style = *roll->getButton()->getStyle();
        const auto up = std::dynamic_pointer_cast<doz::scenes::scene2d::utils::TextureRegionDrawable>(style.imageUp);
        // Stops here on null because the next line dereferences it.
        ASSERT_NE(up, nullptr) << index;
        EXPECT_EQ(up->getRegion(), global::Assets::texRollButton[static_cast<size_t>(index)]) << index;
        EXPECT_EQ(tintOf(style.imageOver), ui::Utility::TINT_COLOR_OVER) << index;
        EXPECT_EQ(tintOf(style.imageDown), ui::Utility::TINT_COLOR_DOWN) << index;
        EXPECT_EQ(tintOf(style.imageDisabled), ui::Utility::TINT_COLOR_DISABLED) << index;
    }
}

TEST(RollButtonTest, LayoutAndTaps) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    auto roll = std::make_shared<RollButton>();
    int32_t taps = 0;
    // As the table's listener: taps on a disabled button are ignored.
    RollButton* button = roll.get();
    // The listener takes a raw pointer: a shared one, held by a listener that the button itself
    // holds, would keep the button alive for good.
    roll->addClickListener(TapListener::create([&taps, button] {
        if (!button->isDisabled()) ++taps;
    }));
    roll->setBounds(200, 100, 200, 150);
    bed.stage().addActor(roll);
    bed.frame();
    const auto& image = *roll->getRollsImage();
    // The image is 0.6 of the button each way, 200 to 120 and 150 to 90, and centred across: (200
    // - 120) / 2 = 40. Upwards it starts at 34.5, which is 4.5 above the centred position of 30.
    EXPECT_FLOAT_EQ(image.getWidth(), 120);
    EXPECT_FLOAT_EQ(image.getHeight(), 90);
    EXPECT_FLOAT_EQ(image.getX(), 40);
    EXPECT_FLOAT_EQ(image.getY(), 75 - 0.45f * 90);
    EXPECT_FLOAT_EQ(roll->getButton()->getWidth(), 200);

    bed.tap(*roll);
    EXPECT_EQ(taps, 0) << "disabled at start";
    roll->setDisabled(false);
    EXPECT_TRUE(bed.game().log().contains("RollButton. Disabled: false"));
    bed.tap(*roll);
    EXPECT_EQ(taps, 1);
    roll->setRollsLeft(2, false);
    bed.frame();
    bed.screenshot("roll-button");
    // The middle of the button's bounds: 200 + 200 / 2 and 100 + 150 / 2. A sum above 0 means that
    // something other than black was drawn there.
    const auto centre = bed.pixel(300, 175);
    EXPECT_GT(centre[0] + centre[1] + centre[2], 0);
}

}  // namespace
}  // namespace brisora::ui::widgets::game

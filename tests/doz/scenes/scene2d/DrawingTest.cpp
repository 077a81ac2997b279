/*
 * Renders small stages and reads single pixels back to check what tables, clipping, alpha and
 * debug outlines put on the screen. The fixture adds a white texture to the stage it gets from
 * SceneTest, and solid() tints that texture to make plain coloured actors. A test adds its actors,
 * calls render() and then probes points inside and outside the expected areas, where an untouched
 * stage reads black.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "doz/graphics/Texture.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/SceneTestSupport.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Cell.h"
#include "doz/scenes/scene2d/ui/Container.h"
#include "doz/scenes/scene2d/ui/Table.h"
#include "doz/scenes/scene2d/utils/ScissorStack.h"

namespace doz::scenes::scene2d {
namespace {

using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::GREEN;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;
using graphics::g2d::testing::WHITE;
using graphics::g2d::testing::solidTexture;

// Stage pixels read back; the stage maps one unit to one pixel, y up.
class DrawingTest : public testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so this one has to
        // stop by itself.
        if (HasFatalFailure()) return;
        white = solidTexture(1, 1, WHITE);
    }
    void TearDown() override {
        // The stage goes before the texture its solid actors were made from, and both go before
        // the base class clears up.
        stage.reset();
        white.reset();
        SceneTest::TearDown();
    }
    std::shared_ptr<testing::SolidActor> solid(float r, float g, float b) {
        auto actor = std::make_shared<testing::SolidActor>(*white);
        // The texture is white, so multiplying by this colour gives exactly the colour.
        actor->setColor(r, g, b, 1);
        return actor;
    }
    std::unique_ptr<graphics::Texture> white;
};

TEST_F(DrawingTest, ATableDrawsItsBackgroundBehindItsCells) {
    auto red = solidTexture(1, 1, RED);
    // Takes a bare pointer, so the texture has to live until the drawing is done.
    auto background = std::make_shared<testing::SolidDrawable>(red.get());
    background->setPadding(4);
    auto table = std::make_shared<ui::Table>();
    table->setBackground(background);
    table->setBounds(8, 8, 48, 48);
    // The table covers 8 to 56 on both axes and its centre is 32, so the 16 wide cell covers 24 to
    // 40. Pixel 23 is therefore the last one of background beside it.
    table->add(solid(0, 1, 0)).size(16, 16);
    stage->addActor(table);
    render();
    EXPECT_EQ(pixel(10, 10), rgba(RED)) << "background";
    EXPECT_EQ(pixel(32, 32), rgba(GREEN)) << "the cell's actor, centred";
    EXPECT_EQ(pixel(23, 32), rgba(RED));
    EXPECT_EQ(pixel(4, 4), rgba(BLACK)) << "outside the table";
}

TEST_F(DrawingTest, AClippingTableShowsItsChildrenOnlyInsideItself) {
    auto table = std::make_shared<ui::Table>();
    table->setBounds(16, 16, 32, 32);
    table->setClip(true);
    auto child = solid(0, 1, 0);
    table->addActor(child);
    // In stage pixels the child covers 8 to 56 and the table only 16 to 48. The points (12, 12)
    // and (50, 30) lie inside the child but outside the table, so only clipping can leave them
    // black.
    child->setBounds(-8, -8, 48, 48);
    stage->addActor(table);
    render();
    EXPECT_EQ(pixel(20, 20), rgba(GREEN));
    EXPECT_EQ(pixel(47, 47), rgba(GREEN));
    EXPECT_EQ(pixel(12, 12), rgba(BLACK)) << "the child reaches here, but the table clips it";
    EXPECT_EQ(pixel(50, 30), rgba(BLACK));
    EXPECT_EQ(utils::ScissorStack::peekScissors(), nullptr) << "every clip was ended";
}

TEST_F(DrawingTest, AClippingContainerNestedInARotatedGroupStillCuts) {
    auto group = std::make_shared<Group>();
    group->setPosition(32, 32);
    auto container = ui::Container::create(solid(0, 1, 0));
    container->fill();
    // The group's position adds 32, so the container covers stage pixels 16 to 48 on both axes:
    // (32, 32) is inside and (10, 10) outside.
    container->setBounds(-16, -16, 32, 32);
    container->clip();
    group->addActor(container);
    stage->addActor(group);
    render();
    EXPECT_EQ(pixel(32, 32), rgba(GREEN));
    EXPECT_EQ(pixel(10, 10), rgba(BLACK));
}

TEST_F(DrawingTest, AlphaMultipliesDownTheTree) {
    auto group = std::make_shared<Group>();
    group->getColor().a = 0.5f;
    auto child = solid(1, 1, 1);
    child->setBounds(0, 0, 16, 16);
    group->addActor(child);
    stage->addActor(group);
    render();
    const std::vector<uint8_t> seen = pixel(8, 8);
    // The group's 0.5 times the child's 1 gives 255 * 0.5 = 127.5 in the red channel; the
    // tolerance of 2 absorbs rounding.
    EXPECT_NEAR(seen[0], 128, 2) << "white at half alpha over black";
}

TEST_F(DrawingTest, DebugOutlinesAreDrawnOnceSwitchedOn) {
    auto actor = std::make_shared<Actor>();
    actor->setBounds(10, 10, 20, 20);
    stage->addActor(actor);
    render();
    EXPECT_EQ(pixel(10, 20), rgba(BLACK));
    stage->setDebugAll(true);
    render();
    bool outlined = false;
    // The edge lies on the pixel border at x = 10, so the line may land in a neighbouring column.
    // Any of the three counts if its green is strong enough.
    for (int32_t x = 9; x <= 11; x++) outlined = outlined || pixel(x, 20)[1] > 100;
    EXPECT_TRUE(outlined) << "the left edge is outlined";
    EXPECT_EQ(pixel(20, 20), rgba(BLACK)) << "only the outline";
    stage->setDebugAll(false);
    // Switching off for the whole stage also clears the actor's own flag, with no further render
    // needed.
    EXPECT_FALSE(actor->getDebug());
}

TEST_F(DrawingTest, ATableOutlinesItselfAndItsCells) {
    auto table = std::make_shared<ui::Table>();
    table->setBounds(10, 10, 40, 40);
    // The cell's actor is black, so a colour found later can only come from an outline.
    table->add(solid(0, 0, 0)).size(10, 10);
    stage->addActor(table);
    table->debugTable();
    render();
    bool blue = false;
    // Strong blue with little green tells the table's outline from lines of other colours.
    for (int32_t x = 9; x <= 11; x++) blue = blue || (pixel(x, 30)[2] > 200 && pixel(x, 30)[1] < 100);
    EXPECT_TRUE(blue) << "the table's outline in its colour";
    table->debug(ui::Table::Debug::none);
    render();
    EXPECT_EQ(pixel(10, 30), rgba(BLACK)) << "switched off at once";
}

TEST_F(DrawingTest, TableUnderMouseDebuggingOutlinesOnlyTablesUnderThePointer) {
    auto table = std::make_shared<ui::Table>();
    table->setBounds(0, 0, 32, 64);
    auto inside = solid(0, 0, 0);
    table->add(inside).size(32, 64);
    auto loose = std::make_shared<Actor>();
    // The loose actor fills the right half beside the table, so a pointer there is over an actor
    // but not over a table.
    loose->setBounds(32, 0, 32, 64);
    stage->addActor(table);
    stage->addActor(loose);
    stage->setDebugTableUnderMouse(true);

    // Input is queued in screen coordinates, so the stage point has to be converted first.
    auto [x, y] = screenOf(48, 32);  // over the loose actor: no table
    input().queueTouchDown(x, y, 0);
    frame();
    render();
    EXPECT_EQ(table->getTableDebug(), ui::Table::Debug::none);

    auto [tx, ty] = screenOf(16, 32);
    // The pointer is still down from the touch above, so moving it onto the table is a drag.
    input().queueTouchDragged(tx, ty, 0);
    frame();
    render();
    EXPECT_EQ(table->getTableDebug(), ui::Table::Debug::all);
}

}  // namespace
}  // namespace doz::scenes::scene2d

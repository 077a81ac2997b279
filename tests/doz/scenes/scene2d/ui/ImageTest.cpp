/*
 * Checks how an image fits its drawable into its own bounds, when a change of drawable makes its
 * parent lay out again, and how a scaled image is drawn. The first two read getters and layout
 * flags after validate(). The last puts images on the fixture's stage, renders, and samples pixels
 * just inside and outside the expected edges.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/utils/Align.h"
#include "doz/utils/Scaling.h"

namespace doz::scenes::scene2d::ui {
namespace {

using doz::utils::Align;
using doz::utils::Scaling;
using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::GREEN;
using graphics::g2d::testing::rgba;

class ImageTest : public testing::WidgetTest {};

TEST_F(ImageTest, TheDrawableIsFittedByTheScalingAndPlacedByTheAlignment) {
    const auto image = Image::create(solid(GREEN, 40, 20));
    EXPECT_EQ(image->getWidth(), 40);
    EXPECT_EQ(image->getHeight(), 20);
    // The drawable sets the starting size but no minimum, so a layout may shrink the image freely.
    EXPECT_EQ(image->getMinWidth(), 0);
    image->setSize(100, 100);
    image->validate();
    EXPECT_EQ(image->getImageWidth(), 100) << "stretched";
    EXPECT_EQ(image->getImageHeight(), 100);

    struct Case {
        const Scaling& scaling;
        int32_t align;
        float width, height, drawable;
        float x, y, imageWidth;
    };
    // Fit scales the 20 by 20 drawable by 2.5 to 50, the lesser side, leaving (100 - 50) / 2 = 25
    // on the left when centred. Without scaling the 10 stays 10, and the top right corner leaves
    // 15 - 10 = 5 on both axes.
    const Case cases[] = {
        {Scaling::fit, Align::center, 100, 50, 20, 25, 0, 50},
        {Scaling::fit, Align::left, 100, 50, 20, 0, 0, 50},
        {Scaling::none, Align::center, 15, 15, 10, 2, 2, 10},  // 2.5 truncated
        {Scaling::none, Align::topRight, 15, 15, 10, 5, 5, 10},
    };
    for (const Case& c : cases) {
        const auto fitted = Image::create(solid(GREEN, c.drawable, c.drawable), c.scaling, c.align);
        fitted->setSize(c.width, c.height);
        fitted->validate();
        EXPECT_EQ(fitted->getImageX(), c.x) << c.align;
        EXPECT_EQ(fitted->getImageY(), c.y) << c.align;
        EXPECT_EQ(fitted->getImageWidth(), c.imageWidth) << c.align;
    }
}

TEST_F(ImageTest, OnlyADrawableOfAnotherSizeInvalidates) {
    auto parent = std::make_shared<WidgetGroup>();
    const auto image = Image::create(solid(GREEN, 10, 10));
    parent->addActor(image);
    parent->validate();
    image->setDrawable(solid(BLACK, 10, 10));
    EXPECT_FALSE(parent->needsLayout()) << "the same size";
    image->setDrawable(solid(BLACK, 12, 10));
    EXPECT_TRUE(parent->needsLayout());
    // Clears the flag raised by the larger drawable; otherwise the next check would pass whatever
    // setDrawable(nullptr) did.
    parent->validate();
    image->setDrawable(nullptr);
    EXPECT_TRUE(parent->needsLayout()) << "no drawable";
    EXPECT_EQ(image->toString(), "Image: null");
    image->setDrawable(solid(GREEN, 1, 1));
    EXPECT_EQ(image->toString(), "Image: TextureRegionDrawable");
}

TEST_F(ImageTest, AScaledImageGrowsAboutItsOriginWhenItsDrawableCanTurn) {
    // A region drawable turns about the origin (the centre here); a plain one grows from the corner.
    const auto turning = Image::create(solid(GREEN, 10, 10));
    // The actor spans 20 to 30 on both axes, and doubling it about its centre at 25 gives 15 to
    // 35. Hence 16 and 33 are green and 36 is not.
    turning->setBounds(20, 20, 10, 10);
    turning->setOrigin(5, 5);
    turning->setScale(2);
    stage->addActor(turning);
    render();
    EXPECT_EQ(pixel(16, 16), rgba(GREEN)) << "grown to the lower left of the actor too";
    EXPECT_EQ(pixel(33, 33), rgba(GREEN));
    EXPECT_EQ(pixel(36, 36), rgba(BLACK));

    // A picture smaller than its actor turns about the actor's origin, not its own.
    const auto placed = Image::create(solid(GREEN, 10, 10), Scaling::none, Align::center);
    // The picture covers 60 to 70 by 30 to 40, and the actor's centre is at (65, 35). Doubled
    // about that point it covers 55 to 75 by 25 to 45, which includes (73, 43) but not (47, 27).
    placed->setBounds(50, 20, 30, 30);
    placed->setOrigin(15, 15);
    placed->setScale(2);
    stage->addActor(placed);
    render();
    EXPECT_EQ(pixel(73, 43), rgba(GREEN)) << "grown about the actor's centre";
    EXPECT_EQ(pixel(47, 27), rgba(BLACK));
    placed->remove();

    auto green = graphics::g2d::testing::solidTexture(1, 1, GREEN);
    // The drawable gets only a raw pointer, so the texture's owner must stay in scope until the
    // render below is done.
    auto corner = std::make_shared<scene2d::testing::SolidDrawable>(green.get());
    corner->setMinSize(10, 10);
    // The image keeps its bounds, origin and scale. Grown from the corner at 20, it now spans 20
    // to 40, so 16 turns black while 38 is green.
    turning->setDrawable(corner);
    render();
    EXPECT_EQ(pixel(16, 16), rgba(BLACK)) << "a drawable that cannot turn grows from the corner";
    EXPECT_EQ(pixel(21, 21), rgba(GREEN));
    EXPECT_EQ(pixel(38, 38), rgba(GREEN));
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui

/*
 * Checks the number, colour, font-scale, button and image helpers of Utility. The number tests are
 * plain calls, while the widget tests share a fixture that builds a block font and two styles on a
 * headless GL context before each test and disposes the font after it. Expected sizes are mostly
 * ratios of widths measured from labels in that same font, so the checks don't depend on absolute
 * pixel sizes. Where a helper accepts null entries, null pointers or empty lists, the tests pass
 * them in among the ordinary arguments.
 */
#include "brisora/ui/Utility.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "brisora/global/Assets.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/BaseDrawable.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "nubo/support/LogCapture.h"
#include "support/TempFolder.h"
#include "support/gl/HeadlessGL.h"

namespace brisora::ui {
namespace {

using doz::graphics::Color;
using doz::graphics::g2d::BitmapFont;
using doz::graphics::g2d::TextureRegion;
using doz::scenes::scene2d::ui::Image;
using doz::scenes::scene2d::ui::Label;
using doz::scenes::scene2d::ui::TextButton;
using doz::scenes::scene2d::utils::TextureRegionDrawable;

TEST(UtilityNumberTest, TrimmedNumbers) {
    struct Case {
        const char* text;
        int32_t decimals;
        const char* expected;
    };
    // With -1 the decimals are not limited and only trailing zeros go, so "12.500" gives "12.5"
    // and a bare point as in "12." is dropped. With a limit the text is cut first and trimmed
    // after: "3.05" at one decimal becomes "3.0" and then "3", and "3.99" at none becomes "3", not
    // "4".
    for (const Case& c : {Case{"100", -1, "100"}, Case{"12.500", -1, "12.5"}, Case{"12.000", -1, "12"},
                          Case{"12.", -1, "12"}, Case{"3.14159", 1, "3.1"}, Case{"3.05", 1, "3"},
                          Case{"3.99", 0, "3"}, Case{"1.250", 2, "1.25"}, Case{"10.0", 3, "10"}}) {
        EXPECT_EQ(Utility::getTrimmedDecimalNumberString(c.text, c.decimals), c.expected) << c.text << " " << c.decimals;
    }
}

TEST(UtilityNumberTest, NumbersWithUnits) {
    EXPECT_EQ(Utility::getStringWithUnitForBytes(512), "512 B");
    EXPECT_EQ(Utility::getStringWithUnitForBytes(1023), "1023 B");
    // Units of bytes step by 1024, so 1536 / 1024 = 1.5, while 1023 above still counts as plain
    // bytes. The K and M of getStringWithUnit below step by 1000.
    EXPECT_EQ(Utility::getStringWithUnitForBytes(1536), "1.5 KB");
    EXPECT_EQ(Utility::getStringWithUnitForBytes(1048576 * 2.25), "2.2 MB") << "cut, never rounded";
    EXPECT_EQ(Utility::getStringWithUnitForBytes(1073741824.0 * 3), "3 GB");
    EXPECT_EQ(Utility::getStringWithUnit(999), "999");
    EXPECT_EQ(Utility::getStringWithUnit(1000), "1K");
    EXPECT_EQ(Utility::getStringWithUnit(2500), "2.5K");
    // The second argument is the number of decimals kept. Without it one remains, so 1.25 is cut
    // to 1.2 in the next check.
    EXPECT_EQ(Utility::getStringWithUnit(1250000, 2), "1.25M");
    EXPECT_EQ(Utility::getStringWithUnit(1250000), "1.2M");
}

TEST(UtilityNumberTest, ColoursAndTexts) {
    // Channels come in as 0 to 255 and are stored as 0 to 1: 51 / 255 = 0.2. Alpha is full unless
    // a fourth argument is given.
    const Color color = Utility::createColor(255, 51, 0);
    EXPECT_FLOAT_EQ(color.r, 1.0f);
    EXPECT_FLOAT_EQ(color.g, 0.2f);
    EXPECT_FLOAT_EQ(color.b, 0.0f);
    EXPECT_FLOAT_EQ(color.a, 1.0f);
    EXPECT_FLOAT_EQ(Utility::createColor(0, 0, 0, 51).a, 0.2f);
    EXPECT_TRUE(Utility::isNullOrEmpty(std::optional<std::string>()));
    EXPECT_TRUE(Utility::isNullOrEmpty(std::optional<std::string>("")));
    EXPECT_FALSE(Utility::isNullOrEmpty(std::optional<std::string>("x")));
    EXPECT_EQ(Utility::VIRTUAL_WIDTH, 603);
    EXPECT_EQ(Utility::VIRTUAL_HEIGHT, 1072);
    EXPECT_FLOAT_EQ(Utility::TINT_COLOR_DOWN.g, 0.7f);
}

/// Labels and buttons in the block font (glyphs 5 pixels apart) on the headless GL context.
class UtilityWidgetTest : public doz::support::HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        // A fatal failure in the base SetUp returns only from that method, so it has to be asked
        // for here before the font is built.
        if (HasFatalFailure()) return;
        font = std::make_shared<BitmapFont>(doz::graphics::g2d::testing::writeBlockFont(folder.path()));
        labelStyle = std::make_shared<Label::LabelStyle>(font, Color::WHITE);
        buttonStyle = std::make_shared<TextButton::TextButtonStyle>(nullptr, nullptr, nullptr, font);
    }
    // GoogleTest runs this even after SetUp has failed, hence the check on the font. The static
    // font38 is reset so that no test sees a font left by an earlier one, and the font is disposed
    // before the base fixture is torn down.
    void TearDown() override {
        global::Assets::font38.reset();
        if (font) font->dispose();
        HeadlessGLTest::TearDown();
    }

    std::shared_ptr<Label> label(const std::string& text) { return Label::create(text, labelStyle); }
    // Measures a fresh label at scale 1, so the result is not affected by scales the test has
    // already set on other labels.
    float widthOf(const std::string& text) { return label(text)->getPrefWidth(); }

    // Declared before the font, so it is destroyed after it; the font's files are written into
    // this folder.
    doz::support::TempFolder folder;
    std::shared_ptr<BitmapFont> font;
    std::shared_ptr<Label::LabelStyle> labelStyle;
    std::shared_ptr<TextButton::TextButtonStyle> buttonStyle;
};

TEST_F(UtilityWidgetTest, FitTextScalesToTheTighterSideWithinTheLimits) {
    const auto fitted = label("abcdef");
    // Half the needed width against far more height than needed: the width is the tighter side,
    // and its ratio of 0.5 is used for both axes.
    fitted->setSize(widthOf("abcdef") / 2, 1000);
    Utility::fitText(fitted.get());
    EXPECT_FLOAT_EQ(fitted->getFontScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(fitted->getFontScaleY(), 0.5f);
    EXPECT_EQ(fitted->getWidth(), widthOf("abcdef") / 2) << "sizes stay";

    const auto limited = label("abcdef");
    limited->setSize(widthOf("abcdef") / 2, 1000);
    // The fitting scale would again be 0.5, but the lower limit of 0.8 wins, so this text stays
    // wider than its label.
    Utility::fitText(limited.get(), 0.8f, 2.0f);
    EXPECT_FLOAT_EQ(limited->getFontScaleX(), 0.8f);

    const auto same = label("abcdef");
    same->setSize(1, 1);
    // Equal limits leave no range to choose from. The label keeps scale 1 and is not set to 0.5,
    // even though its size of 1 x 1 is far too small for the text.
    Utility::fitText(same.get(), 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(same->getFontScaleX(), 1.0f) << "empty limits change nothing";

    const auto empty = label("");
    empty->setSize(10, 10);
    Utility::fitText(empty.get());
    EXPECT_FLOAT_EQ(empty->getFontScaleX(), 1.0f) << "a text without size has no fitting scale";
    // A null label must simply be accepted; the check is that the call returns.
    Utility::fitText(nullptr);
}

TEST_F(UtilityWidgetTest, ButtonsShareTheScaleAtWhichTheWidestTextFits) {
    const auto small = TextButton::create("ab", buttonStyle);
    const auto wide = TextButton::create("abcdefgh", buttonStyle);
    const auto wider = TextButton::create("abcdefghijklmnop", buttonStyle);
    // A quarter of the widest text's width, so the shared scale must come out near 0.25. The
    // narrower buttons get it too, although "ab" would fit without scaling, and the null entry is
    // passed over.
    const float maxWidth = widthOf("abcdefghijklmnop") / 4;
    Utility::adjustFontScale(std::vector<std::shared_ptr<TextButton>>{small, nullptr, wide, wider}, maxWidth);
    for (const auto& button : {small, wide, wider}) {
        EXPECT_NEAR(button->getLabel()->getFontScaleX(), 0.25f, 0.02f) << button->getText().toString();
    }
    // Every text now fits.
    wider->getLabel()->invalidate();
    // The scale is only met within a tolerance, so half a pixel of excess is allowed.
    EXPECT_LE(wider->getLabel()->getPrefWidth(), maxWidth + 0.5f);

    const auto labels = std::vector<std::shared_ptr<Label>>{label("abcd"), label("abcdefgh")};
    // The search starts at 0.9, where "abcdefgh" is too wide for half its width, and ends near
    // 0.5. "abcd" would fit at 0.9 but follows the wider label.
    Utility::adjustFontScale(labels, widthOf("abcdefgh") / 2, 0.9f);
    EXPECT_NEAR(labels[0]->getFontScaleX(), 0.5f, 0.02f);
    EXPECT_NEAR(labels[1]->getFontScaleX(), 0.5f, 0.02f);

    const auto fits = std::vector<std::shared_ptr<Label>>{label("ab")};
    Utility::adjustFontScale(fits, 1000, 0.9f);
    EXPECT_FLOAT_EQ(fits[0]->getFontScaleX(), 0.9f) << "the start scale when everything fits";
}

TEST_F(UtilityWidgetTest, LabelScalesAreSharedAndNeverBelowAHundredth) {
    const auto a = label("a"), b = label("b"), c = label("c");
    a->setFontScale(0.8f);
    // The two axes differ on purpose: the lowest of 0.8, 0.9, 0.6 and 0.7 is this label's vertical
    // 0.6, which shows that both axes are searched. The result is then set on both axes of each
    // label.
    b->setFontScale(0.9f, 0.6f);
    c->setFontScale(0.7f);
    Utility::setLowestFontScale({a, nullptr, b, c});
    for (const auto& l : {a, b, c}) {
        EXPECT_FLOAT_EQ(l->getFontScaleX(), 0.6f);
        EXPECT_FLOAT_EQ(l->getFontScaleY(), 0.6f);
    }
    // 0.605 is only 0.005 away from the current 0.6, too small a change to be applied.
    Utility::setLabelFontScale({a}, 0.605f);
    EXPECT_FLOAT_EQ(a->getFontScaleX(), 0.6f) << "within a hundredth: unchanged";
    // Zero is raised to the smallest scale, 0.01.
    Utility::setLabelFontScale({a}, 0);
    EXPECT_FLOAT_EQ(a->getFontScaleX(), 0.01f);
    Utility::setLowestFontScale({});
}

TEST_F(UtilityWidgetTest, ImageButtonsTintTheirPicture) {
    const auto texture = doz::graphics::g2d::testing::solidTexture(4, 2, doz::graphics::g2d::testing::WHITE);
    const auto button = Utility::createImageButton(*texture);
    const auto& style = button->getStyle();
    ASSERT_NE(style->imageUp, nullptr);
    for (const auto& tinted : {style->imageOver, style->imageDown, style->imageDisabled}) {
        ASSERT_NE(tinted, nullptr);
        EXPECT_NE(tinted, style->imageUp);
    }
    // The checked look stays unset, so setting the size below must cope with a style that lacks
    // one of its pictures.
    EXPECT_EQ(style->imageChecked, nullptr);
    Utility::setImageButtonSize(*button, 40, 20);
    EXPECT_EQ(button->getWidth(), 40);
    EXPECT_EQ(button->getHeight(), 20);
    // The size has to reach the minimum size of the four pictures as well as the button itself.
    for (const auto& image : {style->imageUp, style->imageOver, style->imageDown, style->imageDisabled}) {
        EXPECT_EQ(image->getMinWidth(), 40);
        EXPECT_EQ(image->getMinHeight(), 20);
    }
}

TEST_F(UtilityWidgetTest, TheBigButtonIsTheBigFontOnItsBackgroundAFifthLarger) {
    // createBigButton takes its font from this static, so it must be set before the call; TearDown
    // clears it again.
    global::Assets::font38 = font;
    const auto texture = doz::graphics::g2d::testing::solidTexture(60, 30, doz::graphics::g2d::testing::WHITE);
    const auto button = Utility::createBigButton("play", *texture);
    const auto& style = button->getStyle();
    EXPECT_EQ(style->font, font);
    EXPECT_EQ(style->fontColor, Color::WHITE);
    EXPECT_EQ(style->disabledFontColor, Color::GRAY);
    EXPECT_EQ(style->unpressedOffsetY, 10);
    EXPECT_EQ(style->checkedOffsetY, 10);
    // One less than the unpressed offset, so the text shifts by one unit while the button is
    // pressed.
    EXPECT_EQ(style->pressedOffsetY, 9);
    for (const auto& look : {style->up, style->over, style->down, style->disabled}) EXPECT_NE(look, nullptr);
    EXPECT_FLOAT_EQ(button->getWidth(), button->getPrefWidth() * 1.2f);
    EXPECT_FLOAT_EQ(button->getHeight(), button->getPrefHeight() * 1.2f);
    // The first number goes to the unpressed and checked offsets, the second to the pressed one.
    Utility::setTextOffsetsX(style.get(), 3, 2);
    EXPECT_EQ(style->unpressedOffsetX, 3);
    EXPECT_EQ(style->checkedOffsetX, 3);
    EXPECT_EQ(style->pressedOffsetX, 2);
    // The style type is spelled out because a bare nullptr gives the template nothing to deduce it
    // from.
    Utility::setTextOffsetsX<TextButton::TextButtonStyle>(nullptr, 3, 2);
}

TEST_F(UtilityWidgetTest, ImagesShowANewTextureOnlyThroughARegionDrawable) {
    nubo::support::LogCapture capture;
    const auto first = doz::graphics::g2d::testing::solidTexture(2, 2, doz::graphics::g2d::testing::WHITE);
    const auto second = doz::graphics::g2d::testing::solidTexture(3, 3, doz::graphics::g2d::testing::WHITE);
    const auto empty = Image::create();
    // An image without a drawable has nowhere to put the texture: the call logs an error and
    // returns. The same holds below for a drawable that has no region.
    Utility::setImageTexture(*empty, *first);
    EXPECT_EQ(capture.recorder().count("ERRO No drawable"), 1);
    const auto other = Image::create(std::make_shared<doz::scenes::scene2d::utils::BaseDrawable>());
    Utility::setImageTexture(*other, *first);
    EXPECT_EQ(capture.recorder().count("ERRO Unsupported drawable type"), 1);

    const auto drawable = std::make_shared<TextureRegionDrawable>(*first);
    const auto image = Image::create(drawable);
    // Kept to show that setting the texture already on display leaves the region in place and does
    // not build an equal one.
    const auto region = drawable->getRegion();
    Utility::setImageTexture(*image, *first);
    EXPECT_EQ(drawable->getRegion(), region) << "already showing it";
    Utility::setImageTexture(*image, *second);
    EXPECT_EQ(drawable->getRegion()->getTexture(), second.get());
    // The region takes the full width of the new 3 x 3 texture and does not keep the old width of
    // 2.
    EXPECT_EQ(drawable->getRegion()->getRegionWidth(), 3);
}

TEST_F(UtilityWidgetTest, ScaledSizesKeepTheAspectRatio) {
    const auto measured = label("abcd");
    const float width = measured->getPrefWidth(), height = measured->getPrefHeight();
    // Tripling the width must triple the height, and in the next check halving the height halves
    // the width.
    EXPECT_FLOAT_EQ(Utility::scaledHeight(*measured, width * 3), height * 3);
    EXPECT_FLOAT_EQ(Utility::scaledWidth(*measured, height / 2), width / 2);
}

}  // namespace
}  // namespace brisora::ui

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "doz/Input.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/scenes/scene2d/utils/UIUtils.h"

namespace doz::scenes::scene2d::utils {
namespace {

using Keys = Input::Keys;
using doz::utils::Os;

TEST(UIUtilsTest, KeyCodesAreTestedByTheRunningSystem) {
    struct Case {
        Os os;
        int32_t keycode;
        bool ctrl, shift, alt;
    };
    const Case cases[] = {
        {Os::Linux, Keys::SYM, false, false, false},         {Os::Linux, Keys::CONTROL_LEFT, true, false, false},
        {Os::Linux, Keys::CONTROL_RIGHT, true, false, false}, {Os::MacOsX, Keys::SYM, true, false, false},
        {Os::MacOsX, Keys::CONTROL_LEFT, false, false, false}, {Os::IOS, Keys::SHIFT_RIGHT, false, true, false},
        {Os::IOS, Keys::ALT_LEFT, false, false, true},        {Os::IOS, Keys::ALT_RIGHT, false, false, true},
        {Os::IOS, Keys::SHIFT_LEFT, false, true, false},
    };
    for (const Case& c : cases) {
        UIUtils::setOsForTests(c.os);
        EXPECT_EQ(UIUtils::ctrl(c.keycode), c.ctrl) << c.keycode;
        EXPECT_EQ(UIUtils::shift(c.keycode), c.shift) << c.keycode;
        EXPECT_EQ(UIUtils::alt(c.keycode), c.alt) << c.keycode;
    }
    UIUtils::setOsForTests(Os::IOS);
    EXPECT_TRUE(UIUtils::isIos());
    EXPECT_FALSE(UIUtils::isMac() || UIUtils::isAndroid() || UIUtils::isWindows() || UIUtils::isLinux());
    UIUtils::setOsForTests(std::nullopt);
    EXPECT_TRUE(UIUtils::isLinux()) << "detected";
    EXPECT_TRUE(UIUtils::left(0) && UIUtils::right(1) && UIUtils::middle(2) && !UIUtils::left(1));
}

class UIUtilsPollingTest : public ui::testing::WidgetTest {};

TEST_F(UIUtilsPollingTest, HeldKeysArePolledFromTheInputService) {
    UIUtils::setOsForTests(Os::IOS);
    EXPECT_FALSE(UIUtils::shift() || UIUtils::ctrl() || UIUtils::alt());
    keyDown(Keys::SHIFT_RIGHT);
    keyDown(Keys::CONTROL_RIGHT);
    keyDown(Keys::ALT_LEFT);
    EXPECT_TRUE(UIUtils::shift()) << "the right shift alone";
    EXPECT_TRUE(UIUtils::ctrl());
    EXPECT_TRUE(UIUtils::alt());
    UIUtils::setOsForTests(Os::MacOsX);
    EXPECT_FALSE(UIUtils::ctrl()) << "on a Mac control is the command key";
    keyDown(Keys::SYM);
    EXPECT_TRUE(UIUtils::ctrl());
}

}  // namespace
}  // namespace doz::scenes::scene2d::utils

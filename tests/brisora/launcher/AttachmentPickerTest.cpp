// The photo library's picker and the view controller it is presented from: kept weakly, and the
// orientations the library allows and prefers are that controller's own, asked each time.

#include <gtest/gtest.h>

#include <memory>

#include "brisora/launcher/AttachmentPicker.h"
#include "brisora/support/ScriptedViewController.h"
#include "platform/uikit/ImagePickerController.h"
#include "platform/uikit/UIKitTypes.h"
#include "support/TempFolder.h"

namespace brisora::launcher {
namespace {

using platform::uikit::InterfaceOrientation;

TEST(AttachmentPickerTest, TheOrientationsAreThoseOfTheKeptViewControllerWhileItLives) {
    doz::support::TempFolder pictures;
    AttachmentPicker picker(pictures.path(), 1.0);
    EXPECT_EQ(picker.getUIViewController(), nullptr) << "none given";
    auto controller = std::make_shared<testsupport::ScriptedViewController>();
    // Landscape right 1 << 3, landscape left 1 << 4.
    controller->supported = 8 | 16;
    controller->preferred = InterfaceOrientation::LandscapeLeft;
    picker.setUIViewController(controller);
    EXPECT_EQ(picker.getUIViewController(), controller);
    EXPECT_EQ(picker.getSupportedInterfaceOrientations(), 8 | 16);
    EXPECT_EQ(picker.getPreferredInterfaceOrientationForPresentation(), InterfaceOrientation::LandscapeLeft);

    // The controller turns to portrait (1 << 1, upside down 1 << 2): the library follows.
    controller->supported = 2 | 4;
    controller->preferred = InterfaceOrientation::PortraitUpsideDown;
    EXPECT_EQ(picker.getSupportedInterfaceOrientations(), 2 | 4);
    EXPECT_EQ(picker.getPreferredInterfaceOrientationForPresentation(), InterfaceOrientation::PortraitUpsideDown);

    // Another controller given: the picker answers for that one, not for the first.
    auto other = std::make_shared<testsupport::ScriptedViewController>();
    other->supported = 1 << 1;
    other->preferred = InterfaceOrientation::Portrait;
    picker.setUIViewController(other);
    EXPECT_EQ(picker.getUIViewController(), other);
    EXPECT_EQ(picker.getSupportedInterfaceOrientations(), 1 << 1);
    EXPECT_EQ(picker.getPreferredInterfaceOrientationForPresentation(), InterfaceOrientation::Portrait);
    other.reset();
    EXPECT_EQ(picker.getUIViewController(), nullptr) << "the first is not answered once replaced";

    // Kept weakly: once the controller is gone there is none, and nothing to answer.
    picker.setUIViewController(controller);
    const std::weak_ptr<testsupport::ScriptedViewController> watched = controller;
    controller.reset();
    EXPECT_TRUE(watched.expired()) << "the picker does not keep its presenter alive";
    EXPECT_EQ(picker.getUIViewController(), nullptr);
    EXPECT_EQ(picker.getSupportedInterfaceOrientations(), 0);
    EXPECT_EQ(picker.getPreferredInterfaceOrientationForPresentation(), InterfaceOrientation::Unknown);
}

TEST(AttachmentPickerTest, TheLibraryItPresentsAllowsEveryOrientationAndAlwaysTurns) {
    const ImagePickerController library;
    const platform::uikit::ImagePickerController& asTheSystemSeesIt = library;
    // Portrait 1 << 1, upside down 1 << 2, landscape right 1 << 3, landscape left 1 << 4.
    EXPECT_EQ(asTheSystemSeesIt.getSupportedInterfaceOrientations(), 2 | 4 | 8 | 16);
    EXPECT_TRUE(asTheSystemSeesIt.shouldAutorotate());
    EXPECT_EQ(platform::uikit::ImagePickerController().getSupportedInterfaceOrientations(), 2)
        << "unlike the system's own, which keeps to portrait";
}

}  // namespace
}  // namespace brisora::launcher

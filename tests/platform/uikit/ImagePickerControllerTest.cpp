// The system's photo library: laid out in portrait on its own, presented over one view controller
// at a time, and left without a presenter once it is dismissed or that controller goes.

#include "platform/uikit/ImagePickerController.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/uikit/Window.h"

namespace platform::uikit {
namespace {

class Presenter : public RootViewController {
public:
    int32_t getSupportedInterfaceOrientations() const override { return 1 << 3; }
    InterfaceOrientation getPreferredInterfaceOrientationForPresentation() const override {
        return InterfaceOrientation::LandscapeRight;
    }
};

TEST(ImagePickerController, OnItsOwnTheLibraryIsAPortraitPhotoLibraryThatDoesNotTurn) {
    const ImagePickerController library;
    EXPECT_EQ(library.getSupportedInterfaceOrientations(), 1 << 1) << "portrait only";
    EXPECT_FALSE(library.shouldAutorotate());
    EXPECT_EQ(library.getSourceType(), ImagePickerController::SourceType::PhotoLibrary);
    EXPECT_FALSE(library.getAllowsEditing());
    EXPECT_EQ(library.getDelegate(), nullptr);
    EXPECT_EQ(library.getPresentingViewController(), nullptr);
}

TEST(ImagePickerController, ItIsPresentedOverOneControllerAtATimeAndLetGoWhenDismissedOrWhenThatControllerGoes) {
    auto library = std::make_shared<ImagePickerController>();
    auto presenter = std::make_unique<Presenter>();
    EXPECT_FALSE(presenter->presentViewController(nullptr));
    ASSERT_TRUE(presenter->presentViewController(library));
    EXPECT_EQ(presenter->presentedViewController(), library);
    EXPECT_EQ(library->getPresentingViewController(), presenter.get());

    // One at a time: a second library over the same controller, or the same library over
    // another, is refused and changes nothing.
    const auto second = std::make_shared<ImagePickerController>();
    EXPECT_FALSE(presenter->presentViewController(second));
    EXPECT_EQ(second->getPresentingViewController(), nullptr);
    Presenter other;
    EXPECT_FALSE(other.presentViewController(library));
    EXPECT_EQ(other.presentedViewController(), nullptr);
    EXPECT_EQ(library->getPresentingViewController(), presenter.get());

    presenter->dismissViewController();
    EXPECT_EQ(presenter->presentedViewController(), nullptr);
    EXPECT_EQ(library->getPresentingViewController(), nullptr);
    EXPECT_NO_THROW(presenter->dismissViewController()) << "nothing to dismiss";

    // Presented again, then the controller goes: the library is left without a presenter.
    ASSERT_TRUE(presenter->presentViewController(library));
    presenter.reset();
    EXPECT_EQ(library->getPresentingViewController(), nullptr);
    EXPECT_TRUE(other.presentViewController(library)) << "free to be presented elsewhere";
}

}  // namespace
}  // namespace platform::uikit

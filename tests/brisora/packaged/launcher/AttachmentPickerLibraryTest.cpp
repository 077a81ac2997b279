// The photo library put up over the game from the view controller the picker keeps, as a library
// controller of the picker's own that allows every orientation and always turns: closing it
// cancels once and dismisses it; once the controller is gone (or it presents another library)
// nothing is put up and nothing is thrown, and the form hears a cancel so that its attach button
// works again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brisora/launcher/AttachmentPicker.h"
#include "brisora/packaged/support/MainScreenRun.h"
#include "brisora/support/ScriptedViewController.h"
#include "brisora/ui/popups/FilePickerWidget.h"
#include "brisora/ui/screens/MainScreen.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "nubo/core/wrappers/Attachment.h"
#include "nubo/core/wrappers/AttachmentPickerCallback.h"
#include "support/TempFolder.h"

namespace brisora::launcher {
namespace {

class RecordingAnswers : public nubo::core::wrappers::AttachmentPickerCallback {
public:
    void onAccept(std::shared_ptr<nubo::core::wrappers::Attachment> attachment) override {
        accepted.push_back(std::move(attachment));
    }
    void onCancel() override { ++cancels; }

    std::vector<std::shared_ptr<nubo::core::wrappers::Attachment>> accepted;
    int32_t cancels = 0;
};

class AttachmentPickerLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!run.openMainScreen()) GTEST_SKIP() << "no headless context";
        picker.setCallback(answers);
    }

    testsupport::MainScreenRun run;
    doz::support::TempFolder pictures;
    AttachmentPicker picker{pictures.path(), 1.0};
    std::shared_ptr<RecordingAnswers> answers = std::make_shared<RecordingAnswers>();
};

TEST_F(AttachmentPickerLibraryTest, ItIsPutUpFromTheKeptControllerAndNothingIsPutUpOnceThatIsGone) {
    auto controller = std::make_shared<testsupport::ScriptedViewController>();
    picker.setUIViewController(controller);
    auto& stage = run.screen->getStage();

    picker.show();
    auto library = picker.getLibrary();
    ASSERT_NE(library, nullptr);
    EXPECT_EQ(library->getStage(), &stage) << "over the game";
    // Presented over the kept controller: the picker's own library controller, which allows
    // every orientation and turns although the game's controller allows portrait only.
    const std::shared_ptr<ImagePickerController> presented = picker.getImagePicker();
    ASSERT_NE(presented, nullptr);
    EXPECT_EQ(controller->presentedViewController(), presented);
    EXPECT_EQ(presented->getPresentingViewController(), controller.get());
    EXPECT_EQ(presented->getSupportedInterfaceOrientations(), 2 | 4 | 8 | 16) << "every orientation";
    EXPECT_TRUE(presented->shouldAutorotate());
    EXPECT_EQ(presented->getSourceType(), platform::uikit::ImagePickerController::SourceType::PhotoLibrary);
    EXPECT_FALSE(presented->getAllowsEditing());
    EXPECT_EQ(presented->getDelegate(), &picker);
    EXPECT_EQ(presented->getDelegate()->getSupportedInterfaceOrientations(), 1 << 1)
        << "as its delegate the picker answers the kept controller's orientations";
    run.settle();
    // Closing it: one cancel, and the library is dismissed.
    run.tap(*library->getCancelButton());
    EXPECT_EQ(answers->cancels, 1);
    EXPECT_EQ(library->getStage(), nullptr);
    EXPECT_EQ(picker.getLibrary(), nullptr);
    EXPECT_EQ(picker.getImagePicker(), nullptr);
    EXPECT_EQ(controller->presentedViewController(), nullptr) << "dismissed from the controller";
    EXPECT_EQ(presented->getDelegate(), nullptr);
    run.frames(10);
    EXPECT_EQ(answers->cancels, 1) << "once";

    controller.reset();
    ASSERT_EQ(picker.getUIViewController(), nullptr) << "kept weakly";
    const int32_t actors = stage.getActors().size;
    const int32_t errors = run.bed.game().log().count("ERRO");
    EXPECT_NO_THROW(picker.show());
    EXPECT_EQ(picker.getLibrary(), nullptr) << "nothing to present from";
    EXPECT_EQ(stage.getActors().size, actors) << "nothing put over the game";
    EXPECT_EQ(answers->cancels, 2) << "the form hears a cancel, so that it can ask again";
    EXPECT_TRUE(answers->accepted.empty());
    EXPECT_EQ(run.bed.game().log().count("ERRO"), errors) << "no error";
}

TEST_F(AttachmentPickerLibraryTest, APresenterShowingAnotherLibraryPutsNothingUpAndAPickerThatGoesDismissesItsOwn) {
    auto controller = std::make_shared<testsupport::ScriptedViewController>();
    {
        AttachmentPicker first{pictures.path(), 1.0};
        first.setUIViewController(controller);
        first.show();
        ASSERT_NE(first.getImagePicker(), nullptr);
        EXPECT_EQ(controller->presentedViewController(), first.getImagePicker());

        // A second picker over the same controller: nothing is put up, the form hears a cancel.
        picker.setUIViewController(controller);
        picker.show();
        EXPECT_EQ(picker.getImagePicker(), nullptr);
        EXPECT_EQ(picker.getLibrary(), nullptr);
        EXPECT_EQ(answers->cancels, 1);
        EXPECT_EQ(controller->presentedViewController(), first.getImagePicker()) << "the first stays up";
    }
    // The first picker went while its library was up: the library went with it.
    EXPECT_EQ(controller->presentedViewController(), nullptr);
    picker.show();
    EXPECT_NE(picker.getImagePicker(), nullptr) << "the controller is free again";
    EXPECT_EQ(controller->presentedViewController(), picker.getImagePicker());
}

}  // namespace
}  // namespace brisora::launcher

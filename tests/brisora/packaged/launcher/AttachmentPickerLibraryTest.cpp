// The photo library put up over the game from the view controller the picker keeps: closing it
// cancels once and takes it away; once the controller is gone nothing is put up and nothing is
// thrown, and the form hears a cancel so that its attach button works again.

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
    run.settle();
    // Closing it: one cancel, and the library is taken away.
    run.tap(*library->getCancelButton());
    EXPECT_EQ(answers->cancels, 1);
    EXPECT_EQ(library->getStage(), nullptr);
    EXPECT_EQ(picker.getLibrary(), nullptr);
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

}  // namespace
}  // namespace brisora::launcher

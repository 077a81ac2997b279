// The launcher launched on a real window: the photo library it offers is presented from the
// window's root view controller, which the picker answers for while it lives and does not keep
// alive once the application is gone; Sign in with Apple shows its sheet over the key window.

#include <gtest/gtest.h>

#include <memory>

#include "brisora/launcher/AttachmentPicker.h"
#include "brisora/launcher/LinuxLauncher.h"
#include "doz/ApplicationListener.h"
#include "doz/backends/ios/IOSApplication.h"
#include "doz/backends/ios/IOSUIViewController.h"
#include "nubo/core/common/AppleSignInResult.h"
#include "nubo/core/wrappers/AbstractAppleSignInManager.h"
#include "nubo/core/wrappers/AbstractAttachmentPicker.h"
#include "platform/auth/AppleIdProvider.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/Window.h"
#include "support/TempFolder.h"
#include "support/shell/ShellTest.h"

namespace brisora::window {
namespace {

class LauncherWindowTest : public doz::support::ShellTest {};

class AppleSignInRecorder : public nubo::core::common::AppleSignInCallback {
public:
    void finished(const nubo::core::common::AppleSignInResult&) override {}
};

TEST_F(LauncherWindowTest, ThePhotoLibraryIsPresentedFromTheWindowsViewControllerWithoutKeepingItAlive) {
    doz::support::TempFolder pictures;
    auto services = launcher::LinuxLauncher::desktopServices();
    services.picturesFolder = pictures.path();
    auto launched = launcher::LinuxLauncher::create(
        std::move(services), [](std::shared_ptr<nubo::core::PlatformHelper>) -> std::unique_ptr<doz::ApplicationListener> {
            return std::make_unique<doz::support::RecordingListener>();
        });
    auto system = std::make_unique<platform::uikit::Application>();
    ASSERT_TRUE(system->launch(*launched));
    ASSERT_NE(launched->getApp(), nullptr);
    const doz::backends::ios::IOSUIViewController* root = launched->getApp()->getUIViewController();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(system->keyWindow() != nullptr ? system->keyWindow()->rootViewController() : nullptr, root)
        << "the window's own controller";

    const auto picker = launched->createAttachmentPicker();
    const auto* photos = dynamic_cast<const launcher::AttachmentPicker*>(picker.get());
    ASSERT_NE(photos, nullptr);
    EXPECT_EQ(photos->getUIViewController().get(), root) << "bound to the window's root view controller";
    EXPECT_EQ(photos->getSupportedInterfaceOrientations(), root->getSupportedInterfaceOrientations());
    EXPECT_EQ(photos->getPreferredInterfaceOrientationForPresentation(),
              root->getPreferredInterfaceOrientationForPresentation());

    // The application goes (its window with it): the picker keeps nothing of it.
    launched.reset();
    system.reset();
    EXPECT_EQ(photos->getUIViewController(), nullptr);
    EXPECT_EQ(photos->getSupportedInterfaceOrientations(), 0);
}

// Sign in with Apple shows its sheet over the application's key window: the service asks the
// launcher's manager for it before it shows the sheet.
TEST_F(LauncherWindowTest, SignInWithAppleShowsItsSheetOverTheKeyWindow) {
    auto apple = std::make_shared<platform::auth::ScriptedAppleIdProvider>();
    auto services = launcher::LinuxLauncher::desktopServices();
    services.apple = apple;
    auto launched = launcher::LinuxLauncher::create(
        std::move(services), [](std::shared_ptr<nubo::core::PlatformHelper>) -> std::unique_ptr<doz::ApplicationListener> {
            return std::make_unique<doz::support::RecordingListener>();
        });
    auto system = std::make_unique<platform::uikit::Application>();
    ASSERT_TRUE(system->launch(*launched));
    ASSERT_NE(system->keyWindow(), nullptr);
    const auto manager = launched->createAppleSignInManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(manager->isAvailable());
    manager->signIn(std::make_shared<AppleSignInRecorder>());
    ASSERT_EQ(apple->anchors.size(), 1u);
    EXPECT_EQ(apple->anchors[0], system->keyWindow()) << "the sheet's window";
    apple->fail("The user canceled");
    launched.reset();
    system.reset();
}

}  // namespace
}  // namespace brisora::window

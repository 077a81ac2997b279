// The launcher launched on a real window: the photo library it offers is presented from the
// window's root view controller, which the picker answers for while it lives and does not keep
// alive once the application is gone; Sign in with Apple shows its sheet over the key window. The
// game program started over settings files it cannot read (nested past the property-list reader's
// bound, a pipe, a link to a device) keeps each aside and reaches its menu; names a person passes it
// are shown masked when it refuses them.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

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
#include "brisora/window/support/GameWindow.h"
#include "support/PropertyListFiles.h"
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

using StartWindowTest = GameWindowTest;

TEST_F(StartWindowTest, SettingsFilesThatCannotBeReadAreKeptAsideAndTheGameStartsWithDefaults) {
    const std::string home = folder("home");
    const std::string library = home + "/.local/share/brisora/Library";
    std::filesystem::create_directories(library + "/local");
    // The credential file a pipe no one writes to: the start would wait on it for ever.
    ASSERT_EQ(mkfifo((library + "/local/Brisora.credentials").c_str(), 0600), 0);
    // The game's store nested 60,000 levels deep (within its 1 MiB), the social store a link to a
    // device that never ends, the nearby store a pipe no one writes to, and the earlier install's
    // store 116,000 levels deep in the binary form (the reader would take seconds, then crash).
    const std::string nested = doz::support::nestedXmlPropertyList(60000);
    doz::support::TempFolder::writeFile(library + "/Brisora.plist", nested);
    ASSERT_EQ(symlink("/dev/zero", (library + "/.fbsession.plist").c_str()), 0);
    ASSERT_EQ(mkfifo((library + "/BrisoraBT.plist").c_str(), 0600), 0);
    const std::string older = temp / "older-defaults.plist";
    const std::string olderBytes = doz::support::BinaryPropertyList::nested(116000);
    doz::support::TempFolder::writeFile(older, olderBytes);

    const std::string errorsFile = temp / "errors.txt";
    GameProcess game(home, folder("run"), shots, {"BRISORA_OLDER_DEFAULTS=" + older}, {}, errorsFile);
    ASSERT_TRUE(game.started());
    ASSERT_TRUE(reachQuietMenu(game)) << doz::support::TempFolder::readFile(errorsFile);
    EXPECT_TRUE(game.terminate()) << "the program did not end";

    // Each refusal is said on the console and kept in the game's log, the engine's own too.
    const std::string errors = doz::support::TempFolder::readFile(errorsFile);
    std::string kept;
    for (const auto& entry : std::filesystem::directory_iterator(library + "/local/logs")) {
        if (entry.path().extension() == ".log") kept += doz::support::TempFolder::readFile(entry.path());
    }
    const std::string refusals[] = {
        "Preferences file " + library + "/BrisoraBT.plist is a pipe; kept as " + library + "/BrisoraBT.plist.corrupt",
        "Credentials. " + library + "/local/Brisora.credentials is a pipe; kept as " + library +
            "/local/Brisora.credentials.corrupt, signed out",
    };
    for (const std::string& refusal : refusals) {
        EXPECT_NE(errors.find(refusal), std::string::npos) << refusal << "\n" << errors;
        EXPECT_NE(kept.find(refusal), std::string::npos) << refusal << "\n" << kept;
    }
    EXPECT_TRUE(std::filesystem::is_fifo(library + "/local/Brisora.credentials.corrupt"));

    EXPECT_TRUE(doz::support::TempFolder::readFile(library + "/Brisora.plist.corrupt") == nested) << "kept as it was";
    EXPECT_EQ(std::filesystem::read_symlink(library + "/.fbsession.plist.corrupt"), "/dev/zero");
    EXPECT_TRUE(std::filesystem::is_fifo(library + "/BrisoraBT.plist.corrupt"));
    for (const char* store : {"Brisora.plist", ".fbsession.plist", "BrisoraBT.plist"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(library + "/" + store)))
            << store << " is written anew";
    }
    EXPECT_TRUE(doz::support::TempFolder::readFile(older) == olderBytes) << "the earlier store is only read";
}

TEST_F(StartWindowTest, NamesAPersonPassesAreShownMaskedWhenTheStartRefusesThem) {
    // An escape sequence that clears the screen, a title change ended by a bell, a lone 0x9b.
    const std::string hostile = "\x1b[2J\x1b]0;owned\x07\x9b" "1m";
    const std::string shown = "?[2J?]0;owned??1m";
    const std::string home = folder("home");
    struct Case {
        std::vector<std::string> arguments;
        std::string said;
    };
    const Case cases[] = {
        {{"--push-payload", temp / hostile}, "Brisora: the push payload " + temp.path() + "/" + shown + " does not exist"},
        {{"--deployment", temp / hostile}, "Brisora cannot start: the deployment file " + temp.path() + "/" + shown + " does not exist"},
        {{hostile}, "Brisora: unknown argument " + shown},
    };
    for (const Case& c : cases) {
        const RefusedStart start = runToItsEnd(home, c.arguments, temp / "errors.txt");
        EXPECT_EQ(start.exitCode, 2) << c.said;
        EXPECT_EQ(start.errors.substr(0, start.errors.find('\n')), c.said);
        for (const char byte : start.errors) {
            EXPECT_TRUE(byte == '\n' || (byte >= 0x20 && byte < 0x7f)) << "a raw byte " << int(byte) << " in " << c.said;
        }
    }
}

}  // namespace
}  // namespace brisora::window

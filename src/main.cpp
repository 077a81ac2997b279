#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "brisora/Brisora.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/launcher/Deployment.h"
#include "brisora/launcher/LinuxLauncher.h"
#include "brisora/launcher/detail/ShownText.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/screens/ScreenProbe.h"
#include "nubo/core/p2p/bluetooth/NearbyRadio.h"
#include "platform/uikit/Application.h"

namespace {

constexpr const char* kUsage = "Usage: brisora [--deployment FILE] [--push-payload FILE]\n";

// The launch options of the command line: "--push-payload FILE" opens the game as a remote
// notification with that JSON payload would; "--deployment FILE" names the deployment file to
// read in place of the one in the configuration folder.
bool readLaunchOptions(int argc, char** argv, brisora::launcher::LinuxLauncher::LaunchOptions& options,
                       std::string& deploymentFile) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--deployment") == 0 && i + 1 < argc) {
            deploymentFile = argv[++i];
            if (deploymentFile.empty()) {
                std::fprintf(stderr, "Brisora: --deployment names no file\n%s", kUsage);
                return false;
            }
        } else if (std::strcmp(argv[i], "--push-payload") == 0 && i + 1 < argc) {
            try {
                options.remoteNotification = brisora::launcher::LinuxLauncher::LaunchOptions::readPushPayload(argv[++i]);
            } catch (const std::invalid_argument& e) {
                std::fprintf(stderr, "Brisora: %s\n", e.what());
                return false;
            }
        } else {
            // Shown as a file's text is: a terminal obeys none of what a person passed.
            std::fprintf(stderr, "Brisora: unknown argument %s\n%s", brisora::launcher::detail::shownText(argv[i]).c_str(), kUsage);
            return false;
        }
    }
    return true;
}

// The game with a window test's probe: after each frame the probe reports the screen.
class ProbedBrisora : public brisora::Brisora {
public:
    ProbedBrisora(std::shared_ptr<nubo::core::PlatformHelper> helper, std::unique_ptr<brisora::ui::screens::ScreenProbe> probe)
        : Brisora(std::move(helper)), probe(std::move(probe)) {}
    void render() override {
        Brisora::render();
        probe->afterFrame(getMainScreen() != nullptr && getScreen() == getMainScreen());
    }
    void pause() override {
        Brisora::pause();
        probe->setPaused(true);
    }
    void resume() override {
        Brisora::resume();
        probe->setPaused(false);
    }

private:
    std::unique_ptr<brisora::ui::screens::ScreenProbe> probe;
};

}  // namespace

// The program's entry: the launcher builds the platform helper and the game's application, the
// application shell opens the window and runs the frame loop.
int main(int argc, char** argv) {
    // The game's files (settings, history, logs, shares) and folders are the user's alone.
    umask(077);
    brisora::launcher::LinuxLauncher::LaunchOptions options;
    std::string deploymentFile;
    if (!readLaunchOptions(argc, argv, options, deploymentFile)) return 2;
    // The servers and addresses of this installation, before anything is loaded or stored: a file
    // that cannot be used stops the start here.
    brisora::launcher::Deployment::Values deployment;
    try {
        const bool named = !deploymentFile.empty();
        deployment = brisora::launcher::Deployment::load(named ? deploymentFile : brisora::launcher::Deployment::defaultPath(),
                                                         named, brisora::gamesettings::Settings::getBuildSettings());
    } catch (const brisora::launcher::Deployment::Error& e) {
        std::fprintf(stderr, "Brisora cannot start: %s\n", e.what());
        return 2;
    }
    try {
        platform::uikit::Application application;
        brisora::launcher::LinuxLauncher::Services services = brisora::launcher::LinuxLauncher::deployedServices(deployment);
        // An earlier installation's stored defaults to take over, when a person names them.
        if (const char* older = std::getenv("BRISORA_OLDER_DEFAULTS")) services.olderDataFile = older;
        const std::shared_ptr<brisora::launcher::LinuxLauncher> launcher = brisora::launcher::LinuxLauncher::create(
            std::move(services),
            [](std::shared_ptr<nubo::core::PlatformHelper> helper) -> std::unique_ptr<brisora::Brisora> {
                // A window test that started the program names its pipes in the environment.
                if (auto probe = brisora::ui::screens::ScreenProbe::fromEnvironment()) {
                    return std::make_unique<ProbedBrisora>(std::move(helper), std::move(probe));
                }
                return std::make_unique<brisora::Brisora>(std::move(helper));
            },
            std::move(options));
        if (!application.launch(*launcher)) return 1;
        application.run();
        // The nearby radio's claims on this machine end with the game: their files go too.
        nubo::core::p2p::NearbyRadio::shutdown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Brisora cannot start: %s\n", e.what());
        return 1;
    }
    return 0;
}

/*
 * Runs the game's global services on a headless application whose asset roots point at a temporary
 * folder filled from a map of paths to contents. The constructor writes the files, starts the
 * application, clears static state left by an earlier host and only then initializes Zindo with a
 * test platform helper. The destructor takes this down in reverse, with the application last.
 */
#include "brisora/support/GameHost.h"

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "doz/utils/I18NBundle.h"
#include "nubo/core/PlatformHelper.h"

namespace brisora::support {

GameHost::GameHost(const std::map<std::string, std::string>& packagedFiles,
                   doz::backends::headless::HeadlessApplicationConfiguration configuration)
    : assetsFolder(writeAssets(assetsRoot, packagedFiles)),
      application(
          std::make_unique<doz::support::TestApplication>(nullptr, withAssets(std::move(configuration), assetsFolder))),
      platformHelper(std::make_shared<TestPlatformHelper>()) {
    doz::utils::I18NBundle::resetForTests();
    gamesettings::Settings::resetForTests();
    global::Zindo::setPlatformHelper(platformHelper);
    global::Zindo::initialize();
}

GameHost::~GameHost() {
    global::Zindo::resetForTests();
    global::Zindo::setPlatformHelper(nullptr);
    gamesettings::Settings::resetForTests();
    doz::utils::I18NBundle::resetForTests();
    application.reset();
}

std::string GameHost::writeAssets(const doz::support::TempFolder& root,
                                  const std::map<std::string, std::string>& files) {
    for (const auto& [path, content] : files) {
        // Folders are made one level at a time: "a/b/c.txt" makes "a", then "a/b". A folder shared
        // by several files is made once.
        for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
            const std::string folder = root / path.substr(0, slash);
            if (!doz::support::TempFolder::isFolder(folder)) doz::support::TempFolder::makeFolder(folder);
        }
        doz::support::TempFolder::writeFile(root / path, content);
    }
    return root.path();
}

doz::backends::headless::HeadlessApplicationConfiguration GameHost::withAssets(
    doz::backends::headless::HeadlessApplicationConfiguration configuration, const std::string& assets) {
    // Only a root still named "assets" is redirected; a root chosen by the caller stays.
    if (configuration.internalRoot == "assets") configuration.internalRoot = assets;
    if (configuration.classpathRoot == "assets") configuration.classpathRoot = assets;
    return configuration;
}

}  // namespace brisora::support

/*
 * Assembles the desktop game from a set of platform services and starts it. The constructor fills
 * gaps in the set and tells the process-wide SDKs which services answer them; createApplication
 * then builds the platform helper, the game's listener and the application shell around it;
 * finishLaunching starts the logs, analytics, the social SDK and push messages. The other methods
 * serve the running game: they hand out managers, report the safe area and pass on progress
 * events. Several depend on that order, as the system version is read from the device in
 * createApplication and the social manager exists only after finishLaunching.
 */
#include "brisora/launcher/LinuxLauncher.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>
#include <system_error>

#include "bindings/analytics/AnalyticsSdkAdapters.h"
#include "bindings/social/SocialSdkTokens.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/SosData.h"
#include "brisora/launcher/AppleSignInManager.h"
#include "brisora/launcher/AttachmentPicker.h"
#include "brisora/launcher/LinuxFacebookManager.h"
#include "brisora/launcher/PlatformDataMigrator.h"
#include "doz/Application.h"
#include "doz/ApplicationListener.h"
#include "doz/Doz.h"
#include "doz/backends/ios/IOSApplicationLogger.h"
#include "doz/backends/ios/IOSUIViewController.h"
#include "doz/io/RegularFile.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/common/RewardedAdHelper.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/ScreenInfo.h"
#include "nubo/core/logger/FileLogger.h"
#include "nubo/core/logger/HostErrorLogger.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/PushNotification.h"
#include "nubo/core/wrappers/AbstractAttachmentPicker.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/VideoAdSdk.h"
#include "platform/consent/ConsentSdk.h"
#include "platform/social/SocialSdk.h"
#include "platform/http/HttpConnection.h"
#include "platform/uikit/Application.h"

namespace brisora::launcher {

namespace {

// The user's folder list is a few lines; a larger file is not read.
constexpr int64_t kMaxUserDirsBytes = 64 * 1024;

// An uncaught failure of the game ends the process with its text on the error output.
[[noreturn]] void reportUncaughtLauncherFailure() {
    // Inside a terminate handler the current exception is the uncaught one. It is null when the
    // process is terminated for another reason, and then nothing is printed.
    if (const std::exception_ptr failure = std::current_exception()) {
        try {
            std::rethrow_exception(failure);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "Uncaught exception: %s\n", e.what());
        } catch (...) {
            std::fprintf(stderr, "Uncaught exception of an unknown kind\n");
        }
    }
    // A terminate handler must not return, so each path ends here.
    std::abort();
}

}  // namespace

// Every outside service is an "unavailable" one, so the game runs with none of them connected. The
// random source and the reward video action stay empty here; the constructor supplies them. The
// build settings are read during the call, so they must be in place before it.
LinuxLauncher::Services LinuxLauncher::desktopServices() {
    Services services;
    services.push = std::make_shared<platform::push::UnavailablePushService>();
    services.adMob = std::make_shared<platform::ads::UnavailableRewardedNetwork>();
    services.unity = std::make_shared<platform::ads::UnavailableRewardedNetwork>();
    services.consent = std::make_shared<platform::consent::UnavailableConsentService>();
    services.social = std::make_shared<platform::social::UnavailableSocialLogin>();
    services.apple = std::make_shared<platform::auth::UnavailableAppleIdProvider>();
    services.tracking = std::make_shared<platform::tracking::UnavailableTrackingAuthorization>();
    services.picturesFolder = userPicturesFolder();
    services.helper.version = gamesettings::Settings::DEFAULT_ZINDO_VERSION;
    // The store page of this edition: where the player rates the game and updates it from.
    const auto& build = gamesettings::Settings::getBuildSettings();
    const std::string storePage =
        services.helper.buildFlavor == nubo::core::enums::BuildFlavor::Paid ? build.appStoreUrlPaid : build.appStoreUrlLite;
    services.helper.rateUri = storePage;
    // The app store that offers this edition, by its page: the list the helper hands the game.
    if (!storePage.empty()) services.helper.appStores = {storePage};
    return services;
}

// The build settings go first because desktopServices derives the store page from them; swapped,
// the page would come from the earlier settings. The HTTP settings are copied, changed in one
// field and put back, which keeps their other values. The extra authorities are needed twice: for
// the process's HTTP connections and for the helper's configuration.
LinuxLauncher::Services LinuxLauncher::deployedServices(const Deployment::Values& deployment) {
    gamesettings::Settings::setBuildSettings(deployment.build);
    platform::http::HttpConnection::Settings http = platform::http::HttpConnection::settings();
    http.additionalCaCertificates = deployment.extraAuthorities;
    platform::http::HttpConnection::setSettings(std::move(http));
    Services services = desktopServices();
    services.helper.additionalTrustedCertificates = deployment.extraAuthorities;
    return services;
}

bool LinuxLauncher::openURL(const std::string& url, const std::optional<std::string>& sourceApplication,
                            const std::optional<std::string>& annotation) {
    // The desktop's application is no SDK object: the stand-in SDK needs none.
    const bool handled = bindings::social::SocialSdkApplicationDelegate::getSharedInstance()->openURL(
        nullptr, url, sourceApplication, annotation);
    nubo::core::logger::Log::d(std::string("openURL. Handled: ") + (handled ? "true" : "false"));
    return handled;
}

std::shared_ptr<const global::VersionCheckResult> LinuxLauncher::checkVersion(const global::SosData& data) {
    const nubo::wrappers::LinuxPlatformHelper::Configuration& configuration = mServices.helper;
    // The helper exists only after createApplication; until then the fixed name stands in. A
    // missing rating address is passed on as an empty string.
    const std::string platform = mPlatformHelper ? mPlatformHelper->getPlatformName() : std::string("Linux");
    return std::make_shared<const global::VersionCheckResult>(
        global::VersionCheckResult::check(data, platform, configuration.version, configuration.rateUri.value_or("")));
}

// The launcher has to be owned by a shared_ptr from the start: createApplication passes
// weak_from_this() to the helper, and that pointer would be empty for an object without such an
// owner.
std::shared_ptr<LinuxLauncher> LinuxLauncher::create(Services services, ListenerFactory listenerFactory,
                                                     LaunchOptions options) {
    return std::shared_ptr<LinuxLauncher>(
        new LinuxLauncher(std::move(services), std::move(listenerFactory), std::move(options)));
}

LinuxLauncher::LinuxLauncher(Services services, ListenerFactory listenerFactory, LaunchOptions options)
    : mServices(std::move(services)),
      mListenerFactory(std::move(listenerFactory)),
      mLaunchOptions(std::move(options)),
      mSystemVersion(mServices.systemVersion) {
    // Only null services are replaced, so a caller may supply just the ones it has. The rest of
    // the set is kept as given: an empty pictures folder stays empty and means no attachment
    // picker. Filling comes before the SDK calls below, which would otherwise be handed the gaps.
    const Services desktop = desktopServices();
    if (!mServices.push) mServices.push = desktop.push;
    if (!mServices.adMob) mServices.adMob = desktop.adMob;
    if (!mServices.unity) mServices.unity = desktop.unity;
    if (!mServices.consent) mServices.consent = desktop.consent;
    if (!mServices.social) mServices.social = desktop.social;
    if (!mServices.apple) mServices.apple = desktop.apple;
    if (!mServices.tracking) mServices.tracking = desktop.tracking;
    if (!mServices.random) {
        // The generator sits behind a shared_ptr so that copies of this function draw from one
        // sequence instead of repeating each other's numbers. Values lie from 0 up to, but not
        // including, 1.
        mServices.random = [generator = std::make_shared<std::mt19937_64>(std::random_device{}())] {
            return std::uniform_real_distribution<double>(0.0, 1.0)(*generator);
        };
    }
    if (!mServices.rewardVideo) mServices.rewardVideo = [] { nubo::core::common::RewardedAdHelper::RewardVideo(); };
    // The SDKs are the process's: the launcher tells their stand-ins which services answer them.
    platform::ads::AdSdk::setNetwork(mServices.adMob);
    platform::ads::VideoAdSdkFacade::setNetwork(mServices.unity);
    platform::consent::ConsentSdk::setService(mServices.consent);
    platform::social::SocialSdk::setService(mServices.social);
}

LinuxLauncher::~LinuxLauncher() {
    // The shell goes before the game's listener it drives.
    app.reset();
}

// Portrait is always allowed, landscape only on a tablet.
doz::backends::ios::IOSApplicationConfiguration LinuxLauncher::makeConfiguration(bool tablet) {
    doz::backends::ios::IOSApplicationConfiguration config;
    config.allowIpod = true;
    config.useCompass = false;
    config.useAccelerometer = false;
    config.orientationPortrait = true;
    config.orientationLandscape = tablet;
    config.applicationName = "brisora";
    return config;
}

// Works in a fixed order: device profile, helper, listener, shell. The listener factory receives
// the finished helper, and the shell refers to the listener without owning it, so mListener must
// outlive the shell.
std::unique_ptr<doz::backends::ios::IOSApplication> LinuxLauncher::createApplication() {
    // `false` is provisional: whether this is a tablet is known only once the helper exists, and
    // the landscape setting is replaced then.
    doz::backends::ios::IOSApplicationConfiguration config = makeConfiguration(false);
    if (const platform::uikit::Application* application = platform::uikit::Application::shared()) {
        config.device = application->profile();
    }
    // Replaces the version taken from the services; the safe area and the Apple sign-in go by this
    // one.
    mSystemVersion = config.device.systemVersion;
    // A copy, so the tablet flag does not alter mServices.helper, which checkVersion goes on
    // reading.
    nubo::wrappers::LinuxPlatformHelper::Configuration helperConfiguration = mServices.helper;
    helperConfiguration.tablet = config.device.idiom == platform::uikit::Idiom::Pad;
    mPlatformHelper = std::make_shared<nubo::wrappers::LinuxPlatformHelper>(std::move(helperConfiguration));
    // Weak because the launcher owns the helper: a strong pointer back would keep both alive for
    // good.
    mPlatformHelper->setLauncher(weak_from_this());
    config.orientationLandscape = mPlatformHelper->getScreenInfo()->isTablet;

    // Installed before the game's listener is built, so that a failure in its construction is
    // reported too. The handler applies to the whole process.
    std::set_terminate(reportUncaughtLauncherFailure);
    mListener = mListenerFactory(mPlatformHelper);
    auto application = std::make_unique<doz::backends::ios::IOSApplication>(*mListener, std::move(config));
    // What the engine refuses (a settings file, a stored value) is kept in the game's log besides
    // the console.
    application->setApplicationLogger(std::make_shared<nubo::core::logger::HostErrorLogger>(
        std::make_shared<doz::backends::ios::IOSApplicationLogger>()));
    return application;
}

bool LinuxLauncher::didFinishLaunching(platform::uikit::Application& application) {
    // The base class goes first, and its answer is what the system receives; finishLaunching
    // returns nothing that could change it.
    const bool result = Delegate::didFinishLaunching(application);
    finishLaunching();
    return result;
}

void LinuxLauncher::finishLaunching() {
    nubo::core::logger::Log::i("didFinishLaunchingWithOptions");
    // Every start writes a new log: the older ones are bounded now, not only after an upload
    // (which never comes offline). Exception logs wait for their upload when there is a server.
    nubo::core::logger::FileLogger::deleteObsoleteLogs(gamesettings::Settings::hasGameServer());
    initializeAnalytics();
    initializeFacebook();
    if (initializeApn()) nubo::core::logger::Log::i("Initialized APN");
}

void LinuxLauncher::initializeAnalytics() {
    // The game logs no analytics events: the SDK is only configured, from its options file.
    bindings::analytics::AnalyticsSdkApp::configure();
    nubo::core::logger::Log::i("Initialized analytics");
    // A binding without a version function costs only a warning, and the start goes on. Other
    // exceptions are not caught here.
    try {
        nubo::core::logger::Log::i("Analytics version: " + bindings::analytics::AnalyticsSdkVersion::getVersion());
    } catch (const bindings::UnboundFunctionError& e) {
        nubo::core::logger::Log::w(e.what());
    }
}

void LinuxLauncher::initializeFacebook() {
    // Must precede the launch call below: the manager's constructor sets the SDK's service and app
    // id, which the SDK should have before it hears of the launch.
    mFacebookManager = std::make_shared<LinuxFacebookManager>(mServices.social);
    // The launch's options as the system gives them: none for a plain start, the remote
    // notification the game was opened with otherwise. The desktop's application is no SDK
    // object: the stand-in SDK needs none.
    std::optional<std::map<std::string, std::string>> launchOptions;
    // The options stay absent, rather than becoming an empty map, when no notification opened the
    // game.
    if (mLaunchOptions.remoteNotification) {
        launchOptions.emplace();
        (*launchOptions)[platform::social::SocialSdk::LAUNCH_OPTIONS_REMOTE_NOTIFICATION] =
            mLaunchOptions.remoteNotification->toJson(doz::utils::JsonWriter::OutputType::json).value_or("");
    }
    if (bindings::social::SocialSdkApplicationDelegate::getSharedInstance()->didFinishLaunching(nullptr, launchOptions)) {
        nubo::core::logger::Log::i("Initialized Facebook");
    }
}

// Systems before 11 have no safe area, so they get zero insets, as does a null pointer. Fractions
// are rounded up so that content never reaches under a cutout: 47.3 points become 48. The result
// takes its sides in the order top, right, bottom, left.
nubo::core::EdgeInsets LinuxLauncher::toEdgeInsets(int32_t systemVersion, const platform::uikit::EdgeInsets* insets) {
    if (systemVersion < 11 || insets == nullptr) return {};
    const auto side = [](double points) { return doz::utils::d2i(std::ceil(points)); };
    return nubo::core::EdgeInsets(side(insets->top), side(insets->right), side(insets->bottom), side(insets->left));
}

nubo::core::EdgeInsets LinuxLauncher::getEdgeInsets() {
    // Checked here as well as in toEdgeInsets, so that an old system returns before the messages
    // about a missing controller or view are logged.
    if (mSystemVersion < 11) return {};
    if (app == nullptr || app->getUIViewController() == nullptr) {
        nubo::core::logger::Log::i("GetEdgeInsets. No controller");
        return {};
    }
    const platform::uikit::Application* application = platform::uikit::Application::shared();
    if (application == nullptr) {
        nubo::core::logger::Log::i("GetEdgeInsets. No view");
        return {};
    }
    return toEdgeInsets(mSystemVersion, &application->profile().safeAreaInsets);
}

void LinuxLauncher::setKeepScreenOn(bool on) {
    // Without a running application the request is dropped, not remembered for later.
    if (platform::uikit::Application* application = platform::uikit::Application::shared()) {
        application->setIdleTimerDisabled(on);
    }
}

void LinuxLauncher::updateBadgeCount(int32_t count) {
    // A desktop window has no icon badge; the count is only noted.
    nubo::core::logger::Log::d("Badge count: " + std::to_string(static_cast<int64_t>(count)));
}

void LinuxLauncher::userRankIncreased(int64_t, int32_t, int32_t newRank) {
    // Ranks can rise before finishLaunching has made the manager; such an event is dropped. Only
    // the new rank is reported.
    if (mFacebookManager) mFacebookManager->logAchievedLevel(newRank);
}

void LinuxLauncher::upgradeFinished(nubo::core::enums::TokenProvider provider) {
    if (!mFacebookManager) return;
    using Method = nubo::core::wrappers::AbstractFacebookManager::RegistrationMethod;
    using nubo::core::enums::TokenProvider;
    // The default provider is reported as Plexa, and providers not listed send no event. A method
    // added here also needs an enumerator of the same name in the wrapper's enum, because the
    // manager converts it by name.
    switch (provider) {
        case TokenProvider::Default: return mFacebookManager->logCompletedRegistration(Method::Plexa);
        case TokenProvider::Facebook: return mFacebookManager->logCompletedRegistration(Method::Facebook);
        case TokenProvider::Google: return mFacebookManager->logCompletedRegistration(Method::Google);
        case TokenProvider::Apple: return mFacebookManager->logCompletedRegistration(Method::Apple);
        default: return;
    }
}

// Despite the name nothing is created: callers share the launcher's one manager, and get null
// before initializeFacebook has run.
std::shared_ptr<nubo::core::wrappers::AbstractFacebookManager> LinuxLauncher::createFacebookManager() {
    return mFacebookManager;
}

std::shared_ptr<nubo::core::wrappers::AbstractAppleSignInManager> LinuxLauncher::createAppleSignInManager() {
    const std::shared_ptr<AppleSignInManager> manager = AppleSignInManager::getInstance();
    // The manager is a shared instance, so its provider is set once per launcher and later calls
    // leave it alone. The system version is fixed at that first call, which should therefore come
    // after createApplication has read the device's.
    if (!mAppleProviderInstalled) {
        manager->setProvider(mServices.apple, mSystemVersion);
        mAppleProviderInstalled = true;
    }
    return manager;
}

std::unique_ptr<nubo::core::wrappers::AbstractAttachmentPicker> LinuxLauncher::createAttachmentPicker() {
    std::error_code error;
    // With the error_code overload a folder that cannot be examined counts as absent instead of
    // throwing. The null result tells the game that no picker can be offered.
    if (mServices.picturesFolder.empty() || !std::filesystem::is_directory(mServices.picturesFolder, error)) return nullptr;
    const platform::uikit::Application* application = platform::uikit::Application::shared();
    auto picker = std::make_unique<AttachmentPicker>(mServices.picturesFolder,
                                                     application != nullptr ? application->profile().nativeScale : 1.0);
    // Presented from the application's root view controller, which the picker does not keep alive.
    if (app != nullptr) picker->setUIViewController(app->getWeakUIViewController());
    return picker;
}

// Looks in three places, in order: the XDG_PICTURES_DIR variable, the user's folder list, and
// "Pictures" in the home folder. The result may be empty, and the folder need not exist;
// createAttachmentPicker checks both.
std::string LinuxLauncher::userPicturesFolder() {
    const char* home = std::getenv("HOME");
    const std::string user = home != nullptr ? home : "";
    // "$HOME/Pictures" or an absolute path, as the folder list writes it.
    const auto expanded = [&user](std::string path) -> std::string {
        // With HOME=/home/player, "$HOME/Images" becomes "/home/player/Images": the five
        // characters of "$HOME" are swapped for the value. A relative path, or "$HOME" without a
        // home folder, gives an empty string.
        if (path.rfind("$HOME", 0) == 0) {
            if (user.empty()) return "";
            path = user + path.substr(5);
        }
        return !path.empty() && path.front() == '/' ? path : std::string();
    };
    // A variable that is set decides alone: if its value is unusable, the result is empty and the
    // folder list is not consulted.
    if (const char* named = std::getenv("XDG_PICTURES_DIR"); named != nullptr && *named != '\0') return expanded(named);
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored in favour of ".config" in the home folder.
    const std::string listFile =
        (config != nullptr && *config == '/' ? std::string(config) : user.empty() ? std::string() : user + "/.config") +
        "/user-dirs.dirs";
    // A regular file of a few lines only: a pipe or a device in its place is neither waited on
    // nor read, and the start goes on with the usual folder.
    const doz::io::RegularFileContents list = doz::io::readRegularFile(listFile, kMaxUserDirsBytes);
    std::istringstream lines(list.outcome == doz::io::RegularFileContents::Outcome::Read
                                 ? std::string(list.data.begin(), list.data.end())
                                 : std::string());
    for (std::string line; std::getline(lines, line);) {
        static constexpr std::string_view KEY = "XDG_PICTURES_DIR=\"";
        // The key ends with the opening quote, so the length test makes sure the final quote is a
        // second one: a line that is just the key is skipped. From XDG_PICTURES_DIR="$HOME/Images"
        // the 12 characters between the quotes are taken. Commented lines fail the prefix test.
        if (line.rfind(KEY, 0) != 0 || line.size() < KEY.size() + 1 || line.back() != '"') continue;
        const std::string folder = expanded(line.substr(KEY.size(), line.size() - KEY.size() - 1));
        // The first usable entry wins; one that expands to nothing lets the search go on.
        if (!folder.empty()) return folder;
    }
    return user.empty() ? std::string() : user + "/Pictures";
}

std::unique_ptr<nubo::core::wrappers::AbstractDataMigrator> LinuxLauncher::createDataMigrator() {
    return std::make_unique<PlatformDataMigrator>(mServices.olderDataFile);
}

}  // namespace brisora::launcher

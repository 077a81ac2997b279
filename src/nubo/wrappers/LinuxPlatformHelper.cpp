/*
 * Answers questions about the Linux machine the program runs on and builds the platform objects it
 * needs. Requests for services such as ads, sharing, push notifications, analytics and sign-in go
 * to whatever launcher() returns; when that is null, they end in a refusal, a null, a log line or
 * nothing at all. The device description is put together from uname, the os-release file, the
 * firmware's files and the locale variables, through the small parsing helpers at the top. That
 * description, the screen information and the nearby name are worked out on first need and then
 * kept, so later changes to their sources are not seen. Threads, connections, formatters and
 * similar objects are made here directly and do not involve the launcher.
 */
#include "nubo/wrappers/LinuxPlatformHelper.h"

#include <openssl/rand.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/Graphics.h"
#include "doz/io/RegularFile.h"
#include "doz/math/Rectangle.h"
#include "doz/utils/Enums.h"
#include "nubo/core/DeviceInfo.h"
#include "nubo/core/EdgeInsets.h"
#include "nubo/core/ScreenInfo.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/net/AbstractNetConnection.h"
#include "nubo/core/p2p/P2PLogText.h"
#include "nubo/core/p2p/bluetooth/NearbyRadio.h"
#include "nubo/core/p2p/bluetooth/P2PIOSBluetoothAdapter.h"
#include "nubo/core/wrappers/AbstractAppleSignInManager.h"
#include "nubo/core/wrappers/AbstractAttachmentPicker.h"
#include "nubo/core/wrappers/AbstractFacebookManager.h"
#include "nubo/core/wrappers/AbstractDataMigrator.h"
#include "nubo/wrappers/PlatformCompressor.h"
#include "nubo/wrappers/PlatformDateTimeFormatter.h"
#include "nubo/wrappers/PlatformNetConnection.h"
#include "nubo/wrappers/PlatformPermissionManager.h"
#include "nubo/wrappers/PlatformScreenshotHelper.h"
#include "nubo/wrappers/PlatformThread.h"
#include "nubo/wrappers/PlatformTimeZone.h"
#include "nubo/wrappers/PlatformUtility.h"
#include "nubo/wrappers/PlatformWeakReference.h"

namespace nubo::wrappers {
namespace {

using core::logger::Log;

// No older installation of the game exists on Linux, so there is never anything to import.
class NoOlderInstallation : public core::wrappers::AbstractDataMigrator {
public:
    bool migrate() override { return false; }
    bool migrateSecondPhase() override { return false; }
};

// Takes its argument by value, so the caller's string stays as it was. The lambda's unsigned char
// matters: std::toupper is undefined for negative values, which a plain char holding a non-ASCII
// byte can be.
std::string upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

// The largest system description read (os-release, the firmware's names): far more than any holds.
constexpr int64_t kMaxSystemFileBytes = 64 * 1024;

// The text of a small system file; "" when it is missing, and with an error line when it is no
// regular file within kMaxSystemFileBytes (never waited on).
std::string systemFileText(const std::string& path) {
    // The size limit is handed to the reader itself, so an oversized file comes back as a problem
    // rather than as a shortened text.
    const doz::io::RegularFileContents contents = doz::io::readRegularFile(path, kMaxSystemFileBytes);
    if (contents.outcome == doz::io::RegularFileContents::Outcome::Read) {
        return std::string(contents.data.begin(), contents.data.end());
    }
    // A missing file stays silent because it is ordinary: a machine without DMI firmware tables,
    // for one, has no /sys/class/dmi/id files.
    if (contents.outcome != doz::io::RegularFileContents::Outcome::Missing) {
        Log::e("System file " + path + " " + contents.problem + "; left out of the device description");
    }
    // Missing, refused and truly empty files look the same to the callers, which is why they need
    // no error handling of their own.
    return "";
}

// The first line of a file, trimmed; nullopt when it cannot be read or is empty.
std::optional<std::string> firstLine(const std::string& path) {
    // An unreadable file arrives here as an empty text, so the getline below fails at once and the
    // answer is nullopt.
    std::istringstream in(systemFileText(path));
    std::string line;
    if (!std::getline(in, line)) return std::nullopt;
    while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
    // The loop above strips whitespace from the end only, a carriage return included. A line made
    // of nothing but spaces is empty by now and counts as no answer.
    if (line.empty()) return std::nullopt;
    return line;
}

// KEY=value lines of an os-release file, quotes removed.
std::map<std::string, std::string> readOsRelease(const std::string& path) {
    std::map<std::string, std::string> values;
    std::istringstream in(systemFileText(path));
    std::string line;
    while (std::getline(in, line)) {
        // The first equals sign divides key from value, so a value may hold more of them: A=b=c
        // gives key A and value b=c.
        const size_t equals = line.find('=');
        // Lines without an equals sign must be skipped before the substr below: npos + 1 wraps to
        // 0, and the whole line would be taken as the value.
        if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
        std::string value = line.substr(equals + 1);
        // Quotes go only as a matching pair, single or double. The size check keeps a lone quote
        // character from serving as both the opening and the closing one. NAME="Some Linux" yields
        // Some Linux; backslash escapes inside stay as written.
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
            value = value.substr(1, value.size() - 2);
        }
        // When a key occurs twice, the later line wins.
        values[line.substr(0, equals)] = value;
    }
    return values;
}

// Treats an empty value like an absent key, so VARIANT="" leaves the edition unset instead of
// setting it to an empty text.
std::optional<std::string> valueOf(const std::map<std::string, std::string>& values, const std::string& key) {
    const auto found = values.find(key);
    if (found == values.end() || found->second.empty()) return std::nullopt;
    return found->second;
}

// The processor family of a machine name: "X86", "ARM", or the name itself in upper case.
std::string processorFamily(const std::string& machine) {
    // The second test accepts i386, i486, i586 and i686 alike: four characters, a leading i, and
    // 86 at the end, with the second character left open.
    if (machine == "x86_64" || (machine.size() == 4 && machine[0] == 'i' && machine.substr(2) == "86")) return "X86";
    // Both armv7l and aarch64 end up as ARM, so 32-bit and 64-bit machines are not told apart
    // here. A name such as riscv64 falls through and becomes RISCV64.
    if (machine.starts_with("arm") || machine.starts_with("aarch")) return "ARM";
    return upper(machine);
}

// The interface language of the locale settings, ISO 639-1; "en" for the C locale or none.
std::string localeLanguage() {
    // The order is the POSIX precedence for messages: LC_ALL overrides LC_MESSAGES, which
    // overrides LANG. An empty variable counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        const std::string locale = value;
        // C.UTF-8 is caught here too. This answer is final: the variables further down the list
        // are not consulted.
        if (locale == "C" || locale == "POSIX" || locale.starts_with("C.")) return "en";
        // Cuts off territory, encoding and modifier: de_AT.UTF-8 gives de and sr@latin gives sr.
        // With none of these marks, end is npos and substr keeps the whole text.
        const size_t end = locale.find_first_of("_.@");
        std::string language = locale.substr(0, end);
        // Only two-letter codes are accepted. A value such as fil_PH does not end the search; the
        // loop goes on to the next variable, and "en" is left for when none fits.
        if (language.size() == 2 && std::isalpha(static_cast<unsigned char>(language[0])) &&
            std::isalpha(static_cast<unsigned char>(language[1]))) {
            std::transform(language.begin(), language.end(), language.begin(),
                           [](unsigned char c) { return std::tolower(c); });
            return language;
        }
    }
    return "en";
}

// Spells out an unset value as the word null, so the platform description keeps its shape
// whichever parts are unknown.
std::string text(const std::optional<std::string>& value) { return value.value_or("null"); }

}  // namespace

LinuxPlatformHelper::LinuxPlatformHelper() : LinuxPlatformHelper(Configuration{}) {}

LinuxPlatformHelper::LinuxPlatformHelper(Configuration configuration) : configuration_(std::move(configuration)) {}

LinuxPlatformHelper::~LinuxPlatformHelper() = default;

std::shared_ptr<const brisora::global::VersionCheckResult> LinuxPlatformHelper::checkVersion(const brisora::global::SosData& data) {
    if (const auto forward = launcher()) return forward->checkVersion(data);
    return nullptr;
}

// Concurrent first callers wait in call_once until one of them has built the description, and then
// all share that object. If building it throws, the flag stays unset and the next call tries
// again.
std::shared_ptr<const core::DeviceInfo> LinuxPlatformHelper::getDeviceInfo() {
    std::call_once(deviceOnce_, [this] { device_ = describeDevice(); });
    return device_;
}

// Fields whose source gives nothing are left unset rather than filled with a placeholder. Runs
// once, by way of getDeviceInfo.
std::shared_ptr<const core::DeviceInfo> LinuxPlatformHelper::describeDevice() const {
    auto device = std::make_shared<core::DeviceInfo>();
    utsname system{};
    const bool named = uname(&system) == 0;
    // When uname fails the machine name is empty, and both fields derived from it below are
    // skipped.
    const std::string machine = named ? system.machine : "";

    device->application->edition = std::string(doz::utils::enumName(configuration_.buildFlavor));
    device->application->language = localeLanguage();
    device->application->name = configuration_.applicationName;
    device->application->version = configuration_.version.toString();

    device->hardware->category = "Desktop";
    device->hardware->manufacturer = firstLine("/sys/class/dmi/id/sys_vendor");
    device->hardware->model = firstLine("/sys/class/dmi/id/product_name");
    // Holds the exact machine name in upper case, such as X86_64, while the architecture set
    // further down holds the family, X86.
    if (!machine.empty()) device->hardware->processorArch = upper(machine);

    const std::map<std::string, std::string> release = readOsRelease(configuration_.osReleasePath);
    if (!machine.empty()) device->os->architecture = processorFamily(machine);
    device->os->codeName = valueOf(release, "VERSION_CODENAME");
    device->os->edition = valueOf(release, "VARIANT");
    device->os->name = valueOf(release, "NAME");
    device->os->version = valueOf(release, "VERSION_ID");
    // The kernel's own name and release stand in only where os-release gave none, so these two
    // lines must follow the assignments above. Without an os-release file the name becomes Linux
    // and the version the kernel release.
    if (!device->os->name && named) device->os->name = std::string(system.sysname);
    if (!device->os->version && named) device->os->version = std::string(system.release);
    return device;
}

std::shared_ptr<const core::ScreenInfo> LinuxPlatformHelper::getScreenInfo() {
    // Only a successful answer is kept. A call made before the graphics exist gets null and leaves
    // screen_ empty, so a later call can still succeed.
    if (screen_) return screen_;
    // A configured choice settles the matter without measuring, and so works even when there are
    // no graphics.
    if (configuration_.tablet) {
        auto screen = std::make_shared<core::ScreenInfo>();
        screen->isTablet = *configuration_.tablet;
        screen->screenSizeQualifier = screen->isTablet ? "tablet" : "phone";
        screen->screenSizeDescription = screen->screenSizeQualifier;
        screen_ = std::move(screen);
        return screen_;
    }
    doz::Graphics* graphics = doz::Doz::graphics;
    // The densities are divisors below, so zero or negative ones are turned away here.
    if (graphics == nullptr || graphics->getPpiX() <= 0.0f || graphics->getPpiY() <= 0.0f) return nullptr;
    const float width = static_cast<float>(graphics->getWidth()) / graphics->getPpiX();
    const float height = static_cast<float>(graphics->getHeight()) / graphics->getPpiY();
    auto screen = std::make_shared<core::ScreenInfo>();
    // Width and height are in inches by now, and a diagonal of 7 or more makes a tablet. 1920x1080
    // at 96 pixels per inch is 20 by 11.25, about 22.9: tablet. 1280x720 at 240 is 5.33 by 3,
    // about 6.1: phone.
    screen->isTablet = std::sqrt(width * width + height * height) >= 7.0f;
    screen->screenSizeQualifier = screen->isTablet ? "tablet" : "phone";
    screen->screenSizeDescription = screen->screenSizeQualifier;
    screen_ = std::move(screen);
    return screen_;
}

core::EdgeInsets LinuxPlatformHelper::getEdgeInsets() {
    if (const auto forward = launcher()) return forward->getEdgeInsets();
    doz::Graphics* graphics = doz::Doz::graphics;
    if (graphics == nullptr) return {};
    // The insets go by position, clockwise from the top: top, right, bottom, left.
    return core::EdgeInsets(graphics->getSafeInsetTop(), graphics->getSafeInsetRight(), graphics->getSafeInsetBottom(),
                            graphics->getSafeInsetLeft());
}

// Gives, for example, "Some Linux 12 (X86), Model: null" on a machine whose firmware names no
// model. The first call may read the system files, through getDeviceInfo.
std::string LinuxPlatformHelper::getPlatformDescription() {
    const std::shared_ptr<const core::DeviceInfo> device = getDeviceInfo();
    return text(device->os->name) + " " + text(device->os->version) + " (" + text(device->os->architecture) +
           "), Model: " + text(device->hardware->model);
}

// The configured directory wins over the framework's local storage. The result is empty when there
// is neither, so callers must be ready for that.
std::string LinuxPlatformHelper::getPrivateDirectoryPath() {
    if (!configuration_.privateDirectory.empty()) return configuration_.privateDirectory;
    return doz::Doz::files != nullptr ? doz::Doz::files->getLocalStoragePath() : "";
}

std::string LinuxPlatformHelper::generateUUID() {
    uint8_t bytes[16];
    // RAND_bytes reports success with exactly 1. On any other result the buffer cannot be relied
    // on to be random, so no identifier is made from it.
    if (RAND_bytes(bytes, sizeof bytes) != 1) throw std::runtime_error("No random bytes for a UUID");
    // Sets the version digit to 4, for a random UUID, and keeps the low four bits: 0xE7 becomes
    // 0x47.
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
    // Sets the top two bits to 10, the standard variant, so the fourth group starts with 8, 9, a
    // or b: 0xFF becomes 0xBF.
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
    // Room for 32 hex digits, 4 hyphens and the terminating zero.
    char uuid[37];
    std::snprintf(uuid, sizeof uuid, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", bytes[0],
                  bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8], bytes[9], bytes[10],
                  bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return uuid;
}

bool LinuxPlatformHelper::canShareSocialData() {
    // The launcher is fetched once into a local, so the null test and the call concern the same
    // object. The other yes-or-no queries follow this pattern, with false meaning either no
    // launcher or its refusal.
    const auto forward = launcher();
    return forward && forward->canShareSocialData();
}

bool LinuxPlatformHelper::canCaptureAndShareScreenshot() {
    const auto forward = launcher();
    return forward && forward->canCaptureAndShareScreenshot();
}

bool LinuxPlatformHelper::shareSocialData(const core::common::SocialShareObject& content) {
    if (const auto forward = launcher()) return forward->shareSocialData(content);
    Log::d("Social sharing not available");
    return false;
}

void LinuxPlatformHelper::showBannerAd(bool show) {
    if (const auto forward = launcher()) return forward->showBannerAd(show);
    // Only a request to show is worth a log line; hiding a banner that cannot exist is already
    // done.
    if (show) Log::d("Ads not available");
}

bool LinuxPlatformHelper::showInterstitialAd() {
    const auto forward = launcher();
    return forward && forward->showInterstitialAd();
}

bool LinuxPlatformHelper::hasLoadedInterstitialAd() {
    const auto forward = launcher();
    return forward && forward->hasLoadedInterstitialAd();
}

bool LinuxPlatformHelper::supportsRewardedAd(brisora::enums::VideoRewardType type) {
    const auto forward = launcher();
    return forward && forward->supportsRewardedAd(type);
}

bool LinuxPlatformHelper::setRewardedAdUserId(brisora::enums::VideoRewardType type, int64_t userId) {
    const auto forward = launcher();
    return forward && forward->setRewardedAdUserId(type, userId);
}

bool LinuxPlatformHelper::showRewardedAd(brisora::enums::VideoRewardType type) {
    const auto forward = launcher();
    return forward && forward->showRewardedAd(type);
}

bool LinuxPlatformHelper::isRewardedAdReady(brisora::enums::VideoRewardType type) {
    const auto forward = launcher();
    return forward && forward->isRewardedAdReady(type);
}

bool LinuxPlatformHelper::hasNativeAppTrackingAuthorization() {
    const auto forward = launcher();
    return forward && forward->hasNativeAppTrackingAuthorization();
}

// The launcher is not asked here, unlike for the other ad calls: the answer is a default rectangle
// even when one is present.
doz::math::Rectangle LinuxPlatformHelper::getBannerRectangle() { return {}; }

void LinuxPlatformHelper::initializeAds() {
    if (const auto forward = launcher()) return forward->initializeAds();
    Log::d("Ads not available");
}

void LinuxPlatformHelper::setKeepScreenOn(bool on) {
    // Without a launcher this does nothing and logs nothing, as do the four notices that follow.
    if (const auto forward = launcher()) forward->setKeepScreenOn(on);
}

void LinuxPlatformHelper::updateBadgeCount(int32_t count) {
    if (const auto forward = launcher()) forward->updateBadgeCount(count);
}

void LinuxPlatformHelper::userRankIncreased(int64_t userId, int32_t oldRank, int32_t newRank) {
    if (const auto forward = launcher()) forward->userRankIncreased(userId, oldRank, newRank);
}

void LinuxPlatformHelper::upgradeFinished(core::enums::TokenProvider provider) {
    if (const auto forward = launcher()) forward->upgradeFinished(provider);
}

void LinuxPlatformHelper::loginFinished(core::enums::TokenProvider provider) {
    if (const auto forward = launcher()) forward->loginFinished(provider);
}

bool LinuxPlatformHelper::supportsPushNotifications() {
    const auto forward = launcher();
    return forward && forward->supportsPushNotifications();
}

void LinuxPlatformHelper::registerForPushNotifications() {
    if (const auto forward = launcher()) return forward->registerForPushNotifications();
    Log::d("Push notifications not available");
}

// Null means there is no launcher, or is whatever the launcher itself returned; callers must
// check.
std::shared_ptr<core::notifications::PushNotification> LinuxPlatformHelper::getPushNotification() {
    const auto forward = launcher();
    return forward ? forward->getPushNotification() : nullptr;
}

// The shorter overloads fill in empty parameters and an untimed event, then end in the
// three-argument one, the single place that reaches the launcher.
bool LinuxPlatformHelper::logEvent(const std::string& name) { return logEvent(name, Parameters{}, false); }

bool LinuxPlatformHelper::logEvent(const std::string& name, bool timed) { return logEvent(name, Parameters{}, timed); }

bool LinuxPlatformHelper::logEvent(const std::string& name, const Parameters& parameters) {
    return logEvent(name, parameters, false);
}

bool LinuxPlatformHelper::logEvent(const std::string& name, const Parameters& parameters, bool timed) {
    if (const auto forward = launcher()) return forward->logEvent(name, parameters, timed);
    Log::v("Analytics not available: " + name);
    return false;
}

bool LinuxPlatformHelper::endTimedEvent(const std::string& name) { return endTimedEvent(name, Parameters{}); }

bool LinuxPlatformHelper::endTimedEvent(const std::string& name, const Parameters& parameters) {
    const auto forward = launcher();
    return forward && forward->endTimedEvent(name, parameters);
}

// Without a launcher only the name reaches the log, at verbose level; the message and the
// exception are dropped, and false says so.
bool LinuxPlatformHelper::logError(const std::string& name, const std::string& message, std::exception_ptr error) {
    if (const auto forward = launcher()) return forward->logError(name, message, std::move(error));
    Log::v("Analytics not available: " + name);
    return false;
}

std::unique_ptr<core::wrappers::AbstractThread> LinuxPlatformHelper::createThread(Runnable runnable) {
    return std::make_unique<PlatformThread>(std::move(runnable));
}

std::unique_ptr<core::wrappers::AbstractWeakReference> LinuxPlatformHelper::createWeakReference(std::shared_ptr<void> object) {
    return std::make_unique<PlatformWeakReference>(object);
}

// The trust settings are copied from the configuration for each connection, so the connection may
// take them over by move without changing what the next one gets.
std::shared_ptr<core::net::AbstractNetConnection> LinuxPlatformHelper::createNetConnection(
    const core::net::HostAndPort& endpoint, std::optional<core::common::ConnType> type) {
    PlatformNetConnection::TlsSettings tls;
    tls.trustedCertificatesFile = configuration_.trustedCertificatesFile;
    tls.additionalCertificates = configuration_.additionalTrustedCertificates;
    return PlatformNetConnection::create(endpoint, type, std::move(tls), configuration_.connectRetryClock);
}

std::unique_ptr<core::wrappers::AbstractDateTimeFormatter> LinuxPlatformHelper::createDateTimeFormatter() {
    return std::make_unique<PlatformDateTimeFormatter>();
}

std::unique_ptr<core::wrappers::AbstractPermissionManager> LinuxPlatformHelper::createPermissionManager() {
    return std::make_unique<PlatformPermissionManager>();
}

std::unique_ptr<core::wrappers::AbstractTimeZone> LinuxPlatformHelper::createAbstractTimeZone() {
    return std::make_unique<PlatformTimeZone>();
}

std::unique_ptr<core::wrappers::AbstractUtility> LinuxPlatformHelper::createUtility() {
    return std::make_unique<PlatformUtility>();
}

std::unique_ptr<core::wrappers::AbstractCompressor> LinuxPlatformHelper::createCompressor() {
    return std::make_unique<PlatformCompressor>();
}

std::unique_ptr<core::wrappers::AbstractScreenshotHelper> LinuxPlatformHelper::createAbstractScreenshotHelper() {
    return std::make_unique<PlatformScreenshotHelper>();
}

std::shared_ptr<core::wrappers::AbstractFacebookManager> LinuxPlatformHelper::createFacebookManager() {
    const auto forward = launcher();
    return forward ? forward->createFacebookManager() : nullptr;
}

std::shared_ptr<core::wrappers::AbstractAppleSignInManager> LinuxPlatformHelper::createAppleSignInManager() {
    const auto forward = launcher();
    return forward ? forward->createAppleSignInManager() : nullptr;
}

std::unique_ptr<core::wrappers::AbstractAttachmentPicker> LinuxPlatformHelper::createAttachmentPicker() {
    const auto forward = launcher();
    return forward ? forward->createAttachmentPicker() : nullptr;
}

std::unique_ptr<core::wrappers::AbstractDataMigrator> LinuxPlatformHelper::createDataMigrator() {
    if (const auto forward = launcher()) return forward->createDataMigrator();
    return std::make_unique<NoOlderInstallation>();
}

doz::Preferences& LinuxPlatformHelper::getPreferences(const std::string& name) {
    // The result is a reference, which cannot express absence, so a missing application has to be
    // an exception. Doz::app must be set before preferences are asked for.
    if (doz::Doz::app == nullptr) throw std::logic_error("No application");
    return doz::Doz::app->getPreferences(name);
}

std::vector<std::shared_ptr<core::p2p::P2PAdapter>> LinuxPlatformHelper::getP2PAdapters() {
    // Each call makes a new adapter, but all go by the same name, since nearbyName keeps its first
    // result.
    return {core::p2p::NearbyRadio::newAdapter(nearbyName())};
}

std::string LinuxPlatformHelper::nearbyName() {
    using core::p2p::NearbyRadio;
    // Candidates are tried in order: the environment variable, the host name, then "Linux". The
    // first outcome is kept, so changing the variable or the host name mid-run has no effect.
    if (nearbyName_) return *nearbyName_;
    if (const char* given = std::getenv(DEVICE_NAME_VARIABLE)) {
        std::string why;
        if (const auto name = NearbyRadio::usableName(given, &why)) {
            nearbyName_ = NearbyRadio::nameForThisRun(*name, false);
            return *nearbyName_;
        }
        // A refused name is reported but does not stop the adapter from being made. The line
        // appears once, because the name chosen below is kept and later calls return before this
        // point.
        Log::e(std::string(DEVICE_NAME_VARIABLE) + " is no name for this phone (" + why + "): \"" + core::p2p::p2pLogText(given) +
               "\"; it goes by the machine's name");
    }
    // The buffer starts zeroed and gethostname is told of one byte less, because a name cut to fit
    // need not be terminated; the last byte stays zero either way.
    char host[256] = {};
    const auto machine = ::gethostname(host, sizeof(host) - 1) == 0 ? NearbyRadio::usableName(host) : std::nullopt;
    // A failed lookup and an unusable host name both leave machine empty, and "Linux" takes its
    // place.
    nearbyName_ = NearbyRadio::nameForThisRun(machine.value_or("Linux"));
    return *nearbyName_;
}

}  // namespace nubo::wrappers

/*
 * Wraps the analytics SDK's options and apps in adapters and configures apps from option objects,
 * an options file or the SDK's defaults. The adapters keep no copies of option values or app
 * settings; they read and write the native object's fields on each call. Files are read and
 * refused in one helper, shared by make(path) and the configure() without arguments. That
 * configure() also uses the one piece of state held here, a resource path behind a mutex, so
 * setResourceOptionsFile must run before it to have an effect.
 */
#include "bindings/analytics/AnalyticsSdkAdapters.h"

#include <cstdio>
#include <mutex>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/io/RegularFile.h"
#include "platform/analytics/AnalyticsSdk.h"

namespace bindings::analytics {

namespace {

using platform::analytics::AnalyticsSdk;
using platform::objects::NativeRef;

std::mutex& analyticsResourceLock() {
    static std::mutex lock;
    return lock;
}

// Returns a reference to the shared string, so the caller must hold analyticsResourceLock for as
// long as it uses it. Empty means that no path is set.
std::string& analyticsResourceFile() {
    static std::string path;
    return path;
}

std::shared_ptr<platform::analytics::AppObject> analyticsAppOf(ObjectAdapter& adapter) {
    return liveNativeAs<platform::analytics::AppObject>(adapter, "SDKAnalyticsApp");
}

constexpr const char* ANALYTICS_TAG = "AnalyticsSdk";

void analyticsError(const std::string& message) {
    // Without an application object there is no logger to call, so the line goes to stderr instead
    // of being lost.
    if (doz::Doz::app != nullptr) {
        doz::Doz::app->error(ANALYTICS_TAG, message);
    } else {
        std::fprintf(stderr, "[error] %s: %s\n", ANALYTICS_TAG, message.c_str());
    }
}

// The SDK's options from the options file at the path, read as a small regular file: a pipe
// there is not waited on, a device or a large file not read. None, with an error line saying
// why, when the file is refused.
NativeRef analyticsOptionsFromFile(const std::string& path) {
    const doz::io::RegularFileContents file = doz::io::readRegularFile(path, AnalyticsSdkOptions::MAX_FILE_BYTES);
    if (file.outcome != doz::io::RegularFileContents::Outcome::Read) {
        analyticsError("Options file " + path + " " + file.problem + "; no options from it");
        return nullptr;
    }
    // The view carries its length, so the file needs no terminating zero. It borrows file.data,
    // which lives until this function returns.
    return AnalyticsSdk::optionsFromText(
        std::string_view(reinterpret_cast<const char*>(file.data.data()), file.data.size()));
}

std::shared_ptr<AnalyticsSdkOptions> adoptAnalyticsOptions(NativeRef native) {
    auto adapter = std::make_shared<AnalyticsSdkOptions>(HandleMarker{});
    adapter->adopt(std::move(native));
    return adapter;
}

}  // namespace

// A refused file arrives as null, and adoptInitialised gets the text that goes with that failure.
// The file helper has already written its own error line by then.
std::shared_ptr<AnalyticsSdkOptions> AnalyticsSdkOptions::make(const std::string& path) {
    auto options = std::make_shared<AnalyticsSdkOptions>(HandleMarker{});
    options->adoptInitialised(analyticsOptionsFromFile(path), "no options from the file " + path);
    return options;
}

// Starts from the SDK's defaults and overwrites two values, so every other option stays as the
// defaults have it.
std::shared_ptr<AnalyticsSdkOptions> AnalyticsSdkOptions::make(const std::string& appId, const std::string& senderId) {
    auto options = adoptAnalyticsOptions(AnalyticsSdk::defaultOptions());
    options->setGoogleAppID(appId);
    options->setGCMSenderID(senderId);
    return options;
}

std::shared_ptr<AnalyticsSdkOptions> AnalyticsSdkOptions::defaultOptions() {
    return adoptAnalyticsOptions(AnalyticsSdk::defaultOptions());
}

std::optional<std::string> AnalyticsSdkOptions::value(const std::string& name) {
    const auto options = liveNativeAs<platform::analytics::OptionsObject>(*this, "SDKAnalyticsOptions");
    const auto found = options->values.find(name);
    // Empty has two sources: a name with no entry, and an entry that itself holds nullopt.
    return found == options->values.end() ? std::nullopt : found->second;
}

void AnalyticsSdkOptions::setValue(const std::string& name, const std::optional<std::string>& text) {
    // Setting nullopt keeps the name in the map with an empty value rather than erasing it;
    // value() reads both the same way.
    liveNativeAs<platform::analytics::OptionsObject>(*this, "SDKAnalyticsOptions")->values[name] = text;
}

void AnalyticsSdkDeleteCallback::NativeWrapper::invoke(bool deleted) {
    nativeAs<platform::objects::Block<void(bool)>>(block, "NSBlock")->invoke(deleted);
}

void AnalyticsSdkApp::setResourceOptionsFile(std::string path) {
    std::lock_guard<std::mutex> guard(analyticsResourceLock());
    analyticsResourceFile() = std::move(path);
}

void AnalyticsSdkApp::configure() {
    std::string path;
    {
        // The path is copied and the lock released before the file is read and the SDK called, so
        // slow work never blocks setResourceOptionsFile.
        std::lock_guard<std::mutex> guard(analyticsResourceLock());
        path = analyticsResourceFile();
    }
    if (path.empty()) {
        AnalyticsSdk::configure(AnalyticsSdk::DEFAULT_APP_NAME, AnalyticsSdk::defaultOptions());
    } else if (NativeRef options = analyticsOptionsFromFile(path)) {
        AnalyticsSdk::configure(AnalyticsSdk::DEFAULT_APP_NAME, std::move(options));
    }
}

// Null options are handed to the SDK as null, not replaced by the defaults as in configure()
// without a path.
void AnalyticsSdkApp::configure(const std::shared_ptr<AnalyticsSdkOptions>& options) {
    AnalyticsSdk::configure(AnalyticsSdk::DEFAULT_APP_NAME, options ? options->toNative() : nullptr);
}

void AnalyticsSdkApp::configure(const std::string& name, const std::shared_ptr<AnalyticsSdkOptions>& options) {
    AnalyticsSdk::configure(name, options ? options->toNative() : nullptr);
}

std::shared_ptr<AnalyticsSdkApp> AnalyticsSdkApp::defaultApp() {
    return fromNative<AnalyticsSdkApp>(AnalyticsSdk::app(AnalyticsSdk::DEFAULT_APP_NAME));
}

std::shared_ptr<AnalyticsSdkApp> AnalyticsSdkApp::app(const std::string& name) {
    return fromNative<AnalyticsSdkApp>(AnalyticsSdk::app(name));
}

std::map<std::string, std::shared_ptr<AnalyticsSdkApp>> AnalyticsSdkApp::getAllApps() {
    std::map<std::string, std::shared_ptr<AnalyticsSdkApp>> apps;
    for (const auto& [name, native] : AnalyticsSdk::allApps()) apps[name] = fromNative<AnalyticsSdkApp>(native);
    return apps;
}

void AnalyticsSdkApp::deleteApp(const std::shared_ptr<AnalyticsSdkDeleteCallback>& callback) {
    // The callback is converted before the deletion, so if the conversion throws, the app is still
    // there. The inner lambda holds a shared pointer, which keeps the callback alive as long as
    // the block exists.
    const NativeRef block = CompletionConversion<AnalyticsSdkDeleteCallback, void(bool)>::toNative(
        callback, [](std::shared_ptr<AnalyticsSdkDeleteCallback> target) {
            return [target](bool deleted) { target->invoke(deleted); };
        });
    // The SDK deletes by name, so the name is read from the live native object first.
    const bool deleted = AnalyticsSdk::deleteApp(analyticsAppOf(*this)->name);
    // The completion runs on the calling thread before deleteApp returns, with false as well as
    // true. A null block skips it and the result is dropped. The cast is unchecked, so its
    // signature must match the one given to CompletionConversion above.
    if (const auto completion = std::static_pointer_cast<platform::objects::Block<void(bool)>>(block)) {
        completion->invoke(deleted);
    }
}

std::string AnalyticsSdkApp::getName() { return analyticsAppOf(*this)->name; }

std::shared_ptr<AnalyticsSdkOptions> AnalyticsSdkApp::getOptions() {
    return fromNative<AnalyticsSdkOptions>(analyticsAppOf(*this)->options);
}

bool AnalyticsSdkApp::isDataCollectionDefaultEnabled() { return analyticsAppOf(*this)->dataCollectionDefaultEnabled; }

// Writes straight into the native app, so other adapters of the same app see the change.
void AnalyticsSdkApp::setDataCollectionDefaultEnabled(bool enabled) {
    analyticsAppOf(*this)->dataCollectionDefaultEnabled = enabled;
}

std::string AnalyticsSdkVersion::getVersion() {
    static BoundSymbol<std::function<std::string()>> version("AnalyticsSdkVersion", "getVersion()",
                                                             "SDKAnalyticsVersionString",
                                                             platform::analytics::exportAnalyticsSdkSymbols);
    // The first call pair fetches the bound function, the second runs it; the static binder is
    // reused by later calls.
    return version.get()();
}

}  // namespace bindings::analytics

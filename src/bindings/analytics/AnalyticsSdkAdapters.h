#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "bindings/Conversions.h"
#include "bindings/ObjectAdapter.h"

namespace bindings::analytics {

/// The options that describe the app to the analytics service.
class AnalyticsSdkOptions : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AnalyticsSdkOptions";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    /// The most an options file holds: a few lines of names.
    static constexpr int64_t MAX_FILE_BYTES = 64 * 1024;

    /// Options read from the options file at the path, a regular file of at most MAX_FILE_BYTES.
    /// Any other (missing, a pipe, a device, larger) gives no options: an error line says why, and
    /// the constructor fails (doz::utils::RarIvedeziZeredoruv).
    static std::shared_ptr<AnalyticsSdkOptions> make(const std::string& path);
    static std::shared_ptr<AnalyticsSdkOptions> make(const std::string& appId, const std::string& senderId);
    static std::shared_ptr<AnalyticsSdkOptions> defaultOptions();

    std::optional<std::string> getAPIKey() { return value("apiKey"); }
    void setAPIKey(const std::optional<std::string>& text) { setValue("apiKey", text); }
    std::optional<std::string> getBundleID() { return value("bundleID"); }
    void setBundleID(const std::optional<std::string>& text) { setValue("bundleID", text); }
    std::optional<std::string> getClientID() { return value("clientID"); }
    void setClientID(const std::optional<std::string>& text) { setValue("clientID", text); }
    std::optional<std::string> getGCMSenderID() { return value("gcmSenderID"); }
    void setGCMSenderID(const std::optional<std::string>& text) { setValue("gcmSenderID", text); }
    std::optional<std::string> getProjectID() { return value("projectID"); }
    void setProjectID(const std::optional<std::string>& text) { setValue("projectID", text); }
    std::optional<std::string> getGoogleAppID() { return value("googleAppID"); }
    void setGoogleAppID(const std::optional<std::string>& text) { setValue("googleAppID", text); }
    std::optional<std::string> getDatabaseURL() { return value("databaseURL"); }
    void setDatabaseURL(const std::optional<std::string>& text) { setValue("databaseURL", text); }
    std::optional<std::string> getDeepLinkURLScheme() { return value("deepLinkURLScheme"); }
    void setDeepLinkURLScheme(const std::optional<std::string>& text) { setValue("deepLinkURLScheme", text); }
    std::optional<std::string> getStorageBucket() { return value("storageBucket"); }
    void setStorageBucket(const std::optional<std::string>& text) { setValue("storageBucket", text); }
    std::optional<std::string> getAppGroupID() { return value("appGroupID"); }
    void setAppGroupID(const std::optional<std::string>& text) { setValue("appGroupID", text); }

private:
    std::optional<std::string> value(const std::string& name);
    void setValue(const std::string& name, const std::optional<std::string>& text);
};

/// The deletion's callback: the SDK's result.
class AnalyticsSdkDeleteCallback : public CompletionHandler {
public:
    static constexpr std::string_view ADAPTER_NAME = "AnalyticsSdkDeleteCallback";
    std::string_view completionName() const override { return ADAPTER_NAME; }
    class NativeWrapper;
    virtual ~AnalyticsSdkDeleteCallback() = default;
    virtual void invoke(bool deleted) = 0;
};

class AnalyticsSdkDeleteCallback::NativeWrapper : public AnalyticsSdkDeleteCallback {
public:
    explicit NativeWrapper(platform::objects::NativeRef block) : block(std::move(block)) {}
    void invoke(bool deleted) override;
    const platform::objects::NativeRef block;
};

/// An app the SDK configured.
class AnalyticsSdkApp : public ObjectAdapter {
public:
    static constexpr std::string_view ADAPTER_NAME = "AnalyticsSdkApp";
    using ObjectAdapter::ObjectAdapter;
    std::string_view adapterName() const override { return ADAPTER_NAME; }

    /// The default app from the options file in the application's resources (its path is a
    /// setting of the shell: setResourceOptionsFile), read as make(path) reads it; a file it
    /// refuses configures no app. The SDK's default options without a path.
    static void configure();
    static void configure(const std::shared_ptr<AnalyticsSdkOptions>& options);
    static void configure(const std::string& name, const std::shared_ptr<AnalyticsSdkOptions>& options);
    static std::shared_ptr<AnalyticsSdkApp> defaultApp();
    static std::shared_ptr<AnalyticsSdkApp> app(const std::string& name);
    static std::map<std::string, std::shared_ptr<AnalyticsSdkApp>> getAllApps();
    static void setResourceOptionsFile(std::string path);

    void deleteApp(const std::shared_ptr<AnalyticsSdkDeleteCallback>& callback);
    std::string getName();
    std::shared_ptr<AnalyticsSdkOptions> getOptions();
    bool isDataCollectionDefaultEnabled();
    void setDataCollectionDefaultEnabled(bool enabled);
};

class AnalyticsSdkVersion {
public:
    AnalyticsSdkVersion() = delete;
    /// The SDK's version text, from its version function (UnboundFunctionError without it).
    static std::string getVersion();
};

}  // namespace bindings::analytics

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/objects/NativeObject.h"

namespace platform::analytics {

using objects::NativeRef;

/// The analytics SDK as native objects: apps configured by name from options, and the SDK's
/// version function among the process's symbols. The game configures the default app at launch
/// and logs no events, so nothing leaves the process.

class OptionsObject : public objects::NativeObject {
public:
    OptionsObject() : NativeObject("SDKAnalyticsOptions") {}
    /// The options' strings by property name ("googleAppID", "gcmSenderID", "apiKey", ...).
    std::map<std::string, std::optional<std::string>> values;
};

class AppObject : public objects::NativeObject {
public:
    AppObject(std::string name, NativeRef options)
        : NativeObject("SDKAnalyticsApp"), name(std::move(name)), options(std::move(options)) {}
    const std::string name;
    const NativeRef options;
    bool dataCollectionDefaultEnabled = true;
};

class AnalyticsSdk {
public:
    static constexpr const char* DEFAULT_APP_NAME = "__DEFAULT__";

    /// Options from the text of the options file that ships in the application's resources:
    /// "key=value" lines; a line without '=' or beginning with '#' says nothing.
    static NativeRef optionsFromText(std::string_view text);
    static NativeRef defaultOptions();
    /// Configures an app under the name; a second configuration of a name keeps the first.
    static void configure(const std::string& name, NativeRef options);
    static NativeRef app(const std::string& name);
    static std::map<std::string, NativeRef> allApps();
    /// Deletes the app; whether it existed.
    static bool deleteApp(const std::string& name);
    static void resetForTests();
};

/// The SDK's version function, known to the process once the SDK is loaded.
void exportAnalyticsSdkSymbols();

}  // namespace platform::analytics

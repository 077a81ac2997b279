#include "bindings/analytics/AnalyticsSdkAdapters.h"

#include <gtest/gtest.h>

#include "platform/analytics/AnalyticsSdk.h"
#include "support/TempFolder.h"

namespace bindings::analytics {
namespace {

class AnalyticsSdkAdaptersTest : public ::testing::Test {
protected:
    void SetUp() override { platform::analytics::AnalyticsSdk::resetForTests(); }
    void TearDown() override {
        platform::analytics::AnalyticsSdk::resetForTests();
        AnalyticsSdkApp::setResourceOptionsFile("");
    }
};

class DeleteResult : public AnalyticsSdkDeleteCallback {
public:
    void invoke(bool deleted) override { results.push_back(deleted); }
    std::vector<bool> results;
};

TEST_F(AnalyticsSdkAdaptersTest, TheDefaultAppIsConfiguredFromTheResourceFileOnce) {
    doz::support::TempFolder folder;
    doz::support::TempFolder::writeFile(folder / "options.txt", "googleAppID=1:42:ios:abc\ngcmSenderID=42\n");
    AnalyticsSdkApp::setResourceOptionsFile(folder / "options.txt");
    EXPECT_EQ(AnalyticsSdkApp::defaultApp(), nullptr);
    AnalyticsSdkApp::configure();
    const auto app = AnalyticsSdkApp::defaultApp();
    ASSERT_NE(app, nullptr);
    EXPECT_EQ(AnalyticsSdkApp::defaultApp(), app);
    EXPECT_EQ(app->getOptions()->getGoogleAppID(), std::optional<std::string>("1:42:ios:abc"));
    EXPECT_EQ(app->getOptions()->getGCMSenderID(), std::optional<std::string>("42"));
    EXPECT_TRUE(app->isDataCollectionDefaultEnabled());

    AnalyticsSdkApp::configure("second", AnalyticsSdkOptions::make("app-2", "sender-2"));
    EXPECT_EQ(AnalyticsSdkApp::getAllApps().size(), 2u);
    auto result = std::make_shared<DeleteResult>();
    AnalyticsSdkApp::app("second")->deleteApp(result);
    EXPECT_EQ(result->results, std::vector<bool>{true});
    EXPECT_EQ(AnalyticsSdkApp::app("second"), nullptr);
    AnalyticsSdkApp::defaultApp()->deleteApp(nullptr);
    EXPECT_EQ(AnalyticsSdkApp::defaultApp(), nullptr);
}

TEST_F(AnalyticsSdkAdaptersTest, AMissingVersionFunctionFailsOnlyThatCall) {
    EXPECT_EQ(AnalyticsSdkVersion::getVersion(), "stand-in-10.0.0");
    platform::objects::SymbolTable::undefine("SDKAnalyticsVersionString");
    EXPECT_THROW(AnalyticsSdkVersion::getVersion(), UnboundFunctionError);
    AnalyticsSdkApp::configure();
    EXPECT_NE(AnalyticsSdkApp::defaultApp(), nullptr);
    platform::objects::SymbolTable::define("SDKAnalyticsVersionString",
                                           std::function<std::string()>([] { return std::string("stand-in-10.0.0"); }));
}

TEST_F(AnalyticsSdkAdaptersTest, EachOptionIsItsOwnValueInTheNativeOptions) {
    using Getter = std::optional<std::string> (AnalyticsSdkOptions::*)();
    using Setter = void (AnalyticsSdkOptions::*)(const std::optional<std::string>&);
    const struct {
        const char* key;
        Getter get;
        Setter set;
    } cases[] = {
        {"apiKey", &AnalyticsSdkOptions::getAPIKey, &AnalyticsSdkOptions::setAPIKey},
        {"bundleID", &AnalyticsSdkOptions::getBundleID, &AnalyticsSdkOptions::setBundleID},
        {"clientID", &AnalyticsSdkOptions::getClientID, &AnalyticsSdkOptions::setClientID},
        {"gcmSenderID", &AnalyticsSdkOptions::getGCMSenderID, &AnalyticsSdkOptions::setGCMSenderID},
        {"projectID", &AnalyticsSdkOptions::getProjectID, &AnalyticsSdkOptions::setProjectID},
        {"googleAppID", &AnalyticsSdkOptions::getGoogleAppID, &AnalyticsSdkOptions::setGoogleAppID},
        {"databaseURL", &AnalyticsSdkOptions::getDatabaseURL, &AnalyticsSdkOptions::setDatabaseURL},
        {"deepLinkURLScheme", &AnalyticsSdkOptions::getDeepLinkURLScheme, &AnalyticsSdkOptions::setDeepLinkURLScheme},
        {"storageBucket", &AnalyticsSdkOptions::getStorageBucket, &AnalyticsSdkOptions::setStorageBucket},
        {"appGroupID", &AnalyticsSdkOptions::getAppGroupID, &AnalyticsSdkOptions::setAppGroupID},
    };
    const auto options = AnalyticsSdkOptions::defaultOptions();
    ASSERT_NE(options, nullptr);
    for (const auto& c : cases) ((*options).*c.set)(std::string("value of ") + c.key);
    const auto native = std::dynamic_pointer_cast<platform::analytics::OptionsObject>(options->toNative());
    ASSERT_NE(native, nullptr);
    for (const auto& c : cases) {
        EXPECT_EQ(((*options).*c.get)(), std::string("value of ") + c.key) << c.key;
        EXPECT_EQ(native->values.at(c.key), std::string("value of ") + c.key) << "held by the native options";
        ((*options).*c.set)(std::nullopt);
        EXPECT_EQ(((*options).*c.get)(), std::nullopt) << c.key;
    }
}

}  // namespace
}  // namespace bindings::analytics

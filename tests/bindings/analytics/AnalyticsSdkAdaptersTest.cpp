/*
 * Runs the analytics adapters against the platform SDK and checks the apps, options and version
 * string they hand back. The SDK's apps, the resource options path and the symbol table are all
 * reached through static calls, so their state outlasts a single test. The fixture resets the
 * first two around each test, while the test that changes the symbol table restores it itself.
 * Options arrive either from a file of key=value lines or through setters, and are checked through
 * the getters and, for the setters, in the native object as well.
 */
#include "bindings/analytics/AnalyticsSdkAdapters.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "doz/utils/Exceptions.h"
#include "platform/analytics/AnalyticsSdk.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

namespace bindings::analytics {
namespace {

class AnalyticsSdkAdaptersTest : public ::testing::Test {
protected:
    void SetUp() override { platform::analytics::AnalyticsSdk::resetForTests(); }
    // A path set by a test points into a TempFolder local to the test body, which is already
    // destroyed when this runs, so the path is replaced along with the SDK reset.
    void TearDown() override {
        platform::analytics::AnalyticsSdk::resetForTests();
        AnalyticsSdkApp::setResourceOptionsFile("");
    }
};

// Keeps every answer instead of the last one, so comparing with {true} also proves that the
// callback ran exactly once.
class DeleteResult : public AnalyticsSdkDeleteCallback {
public:
    void invoke(bool deleted) override { results.push_back(deleted); }
    std::vector<bool> results;
};

TEST_F(AnalyticsSdkAdaptersTest, TheDefaultAppIsConfiguredFromTheResourceFileOnce) {
    doz::support::TempFolder folder;
    doz::support::TempFolder::writeFile(folder / "options.txt", "googleAppID=1:42:ios:abc\ngcmSenderID=42\n");
    AnalyticsSdkApp::setResourceOptionsFile(folder / "options.txt");
    // Setting the path alone creates no app; the file takes effect only through configure().
    EXPECT_EQ(AnalyticsSdkApp::defaultApp(), nullptr);
    AnalyticsSdkApp::configure();
    const auto app = AnalyticsSdkApp::defaultApp();
    ASSERT_NE(app, nullptr);
    // Shared pointers compare by address, so this requires the same adapter object on each call,
    // not merely an equal one.
    EXPECT_EQ(AnalyticsSdkApp::defaultApp(), app);
    EXPECT_EQ(app->getOptions()->getGoogleAppID(), std::optional<std::string>("1:42:ios:abc"));
    EXPECT_EQ(app->getOptions()->getGCMSenderID(), std::optional<std::string>("42"));
    EXPECT_TRUE(app->isDataCollectionDefaultEnabled());

    // A named app takes its options from the argument and joins the default app, which makes two.
    AnalyticsSdkApp::configure("second", AnalyticsSdkOptions::make("app-2", "sender-2"));
    EXPECT_EQ(AnalyticsSdkApp::getAllApps().size(), 2u);
    auto result = std::make_shared<DeleteResult>();
    AnalyticsSdkApp::app("second")->deleteApp(result);
    // Read straight after deleteApp() without any waiting, so the answer has to arrive before that
    // call returns.
    EXPECT_EQ(result->results, std::vector<bool>{true});
    EXPECT_EQ(AnalyticsSdkApp::app("second"), nullptr);
    // The callback is optional: deletion must still take effect when nobody is told about it.
    AnalyticsSdkApp::defaultApp()->deleteApp(nullptr);
    EXPECT_EQ(AnalyticsSdkApp::defaultApp(), nullptr);
}

TEST_F(AnalyticsSdkAdaptersTest, AnOptionsFileIsReadOnlyAsASmallRegularFile) {
    using doz::support::TempFolder;
    // Captures the log, which the checks below compare line by line.
    doz::support::TestApplication app;
    TempFolder folder;
    // "key=value" lines, a comment filling the file to `size` bytes.
    const auto options = [](size_t size) {
        // The prefix is 37 characters, so for 65536 bytes the padding is 65536 - 37 - 1 = 65498
        // spaces and the newline completes the size. A size below 38 would wrap the unsigned
        // subtraction.
        std::string text = "googleAppID=1:42:ios:abc\napiKey=key\n#";
        return text + std::string(size - text.size() - 1, ' ') + "\n";
    };
    const std::string full = folder / "full.txt";
    // Exactly 65536 bytes is still accepted; together with the 65537-byte case below this pins the
    // limit to the byte.
    TempFolder::writeFile(full, options(64 * 1024));
    EXPECT_EQ(AnalyticsSdkOptions::make(full)->getAPIKey(), std::optional<std::string>("key")) << "64 KiB are read";
    AnalyticsSdkApp::setResourceOptionsFile(full);
    AnalyticsSdkApp::configure();
    ASSERT_NE(AnalyticsSdkApp::defaultApp(), nullptr);
    EXPECT_EQ(AnalyticsSdkApp::defaultApp()->getOptions()->getGoogleAppID(), std::optional<std::string>("1:42:ios:abc"));
    EXPECT_TRUE(app.logger().lines().empty());

    struct Case {
        const char* what;
        // Puts the thing to be refused at the path, or leaves the path empty for the missing file.
        std::function<void(const std::string& path)> place;
        std::string problem;
    };
    // Two of these would hang a plain read: opening a pipe blocks until a writer appears, and
    // /dev/zero has no end. The link is reported as a device, so the check has to look at its
    // target and not at the link.
    const Case cases[] = {
        {"a pipe no one writes to", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "is a pipe"},
        {"one byte past 64 KiB", [&options](const std::string& path) { TempFolder::writeFile(path, options(64 * 1024 + 1)); },
         "is larger than 64 KiB"},
        {"a link to a device that never ends", [](const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0); },
         "is a device"},
        {"no file", [](const std::string&) {}, "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the reset the app configured earlier from full.txt would still be the default
        // one and hide a refusal.
        platform::analytics::AnalyticsSdk::resetForTests();
        app.logger().clear();
        const std::string path = folder / "refused.txt";
        c.place(path);
        try {
            // Asking for options directly reports the refusal by throwing, whereas configure()
            // below meets the same file without throwing and leaves no app.
            AnalyticsSdkOptions::make(path);
            ADD_FAILURE() << "options from a refused file";
        } catch (const doz::utils::RarIvedeziZeredoruv& failure) {
            EXPECT_EQ(std::string(failure.what()), "AnalyticsSdkOptions: no options from the file " + path);
        }
        AnalyticsSdkApp::setResourceOptionsFile(path);
        AnalyticsSdkApp::configure();
        EXPECT_EQ(AnalyticsSdkApp::defaultApp(), nullptr) << "no app from no options";
        const std::string said = "[error] AnalyticsSdk: Options file " + path + " " + c.problem + "; no options from it";
        // One line comes from make() and one from configure(), so each attempt logs its reason
        // once.
        EXPECT_EQ(app.logger().lines(), (std::vector<std::string>{said, said}));
        // Every case reuses the same path, and mkfifo and symlink fail if it exists. Removing a
        // link deletes the link, not the device behind it.
        std::remove(path.c_str());
    }
}

TEST_F(AnalyticsSdkAdaptersTest, AMissingVersionFunctionFailsOnlyThatCall) {
    EXPECT_EQ(AnalyticsSdkVersion::getVersion(), "stand-in-10.0.0");
    platform::objects::SymbolTable::undefine("SDKAnalyticsVersionString");
    // The call before succeeded, so a throw here shows that the function is looked up again on
    // each call and not kept from the first.
    EXPECT_THROW(AnalyticsSdkVersion::getVersion(), UnboundFunctionError);
    AnalyticsSdkApp::configure();
    EXPECT_NE(AnalyticsSdkApp::defaultApp(), nullptr);
    // Puts the function back for later tests in the process. The checks above are EXPECT ones, so
    // a failed check still reaches this line.
    platform::objects::SymbolTable::define("SDKAnalyticsVersionString",
                                           std::function<std::string()>([] { return std::string("stand-in-10.0.0"); }));
}

TEST_F(AnalyticsSdkAdaptersTest, EachOptionIsItsOwnValueInTheNativeOptions) {
    using Getter = std::optional<std::string> (AnalyticsSdkOptions::*)();
    using Setter = void (AnalyticsSdkOptions::*)(const std::optional<std::string>&);
    // Pairs each native key with the getter and setter that must use it; a new option needs only a
    // new row.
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
    // All options are set before any is read. If two shared a key, the later write would show up
    // in the earlier one, such as apiKey reading "value of bundleID".
    for (const auto& c : cases) ((*options).*c.set)(std::string("value of ") + c.key);
    const auto native = std::dynamic_pointer_cast<platform::analytics::OptionsObject>(options->toNative());
    ASSERT_NE(native, nullptr);
    // Each option is cleared right after its check while later rows still hold their values, so a
    // setter that cleared a neighbour would fail on that neighbour's row.
    for (const auto& c : cases) {
        EXPECT_EQ(((*options).*c.get)(), std::string("value of ") + c.key) << c.key;
        EXPECT_EQ(native->values.at(c.key), std::string("value of ") + c.key) << "held by the native options";
        ((*options).*c.set)(std::nullopt);
        EXPECT_EQ(((*options).*c.get)(), std::nullopt) << c.key;
    }
}

}  // namespace
}  // namespace bindings::analytics

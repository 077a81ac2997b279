/*
 * Drives a RestClient against an HTTP server on loopback and a recorded host, and checks what goes
 * over the wire, what is logged and what comes back to the host. Creating a client for a known
 * player starts a GET that asks for access; sendLogReport then POSTs a text together with the
 * lines held by the string logger behind Log. The tests wait on the server or the log for network
 * progress, and run application frames while they wait for effects on the client or the host. A
 * stalled answer holds a request open, so a test can act before it completes.
 */
#include "nubo/core/logger/RestClient.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "doz/utils/Json.h"
#include "nubo/core/DeviceInfo.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/logger/StringLogger.h"
#include "nubo/support/FramePump.h"
#include "nubo/support/LogCapture.h"
#include "support/LoopbackFrameServer.h"
#include "nubo/wrappers/LinuxPlatformHelper.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"

namespace nubo::core::logger {
namespace {

using doz::support::LoopbackHttpServer;

// The game's side, recorded: the player, the endpoint, the events and popups.
class GameHost : public RestClient::Host {
public:
    int64_t getUserId() override { return userId; }
    std::optional<std::string> getRestReportUrl() override { return url; }
    void publishRestAccessChanged() override { ++events; }
    void addUserDataChangeListener(RestClient::UserDataChangeListener* added) override { listener = added; }
    void removeUserDataChangeListener(RestClient::UserDataChangeListener* removed) override {
        // Clears the slot for the registered listener alone, so a null listener after dispose
        // proves that the client removed the very pointer it had added.
        if (listener == removed) listener = nullptr;
    }
    void showMessagePopup(const std::string& text) override { popups.push_back(text); }
    std::vector<std::string> getCredentials() override { return credentials; }

    // Calls the listener directly, so its immediate effects, such as one more event, can be
    // checked on the next line without running a frame.
    void userDataChanged() {
        if (listener != nullptr) listener->userDataChanged();
    }

    // 0 means no player; another id goes out as clid in the query, here clid=42.
    int64_t userId = 42;
    std::optional<std::string> url;
    int32_t events = 0;
    std::vector<std::string> popups;
    std::vector<std::string> credentials;
    // Not owned, and a single slot: a second add would replace the first.
    RestClient::UserDataChangeListener* listener = nullptr;
};

class RestClientTest : public ::testing::Test {
protected:
    RestClientTest() {
        // The members are built before this body runs, so the server can already give its address.
        host->url = server.url("/report.php");
        // A fixed os-release keeps the platform text independent of the machine's own file.
        doz::support::TempFolder::writeFile(app.folder() / "os-release", "NAME=\"Test OS\"\nVERSION_ID=\"9\"\n");
        nubo::wrappers::LinuxPlatformHelper::Configuration configuration;
        configuration.osReleasePath = app.folder() / "os-release";
        helper = std::make_shared<nubo::wrappers::LinuxPlatformHelper>(configuration);
        PlatformHelper::install(helper);
    }
    // Runs before the members are destroyed, so the helper is withdrawn while the application
    // still exists.
    ~RestClientTest() override { PlatformHelper::install(nullptr); }

    template <typename Condition>
    bool pumpUntil(Condition condition) {
        // Runs frames of the fixture's own application while polling, so work queued for a frame
        // gets its turn during the wait.
        return support::pumpFramesUntil(app.app(), condition);
    }

    doz::support::TestApplication app;
    LoopbackHttpServer server;
    support::LogCapture log;
    std::shared_ptr<GameHost> host = std::make_shared<GameHost>();
    std::shared_ptr<nubo::wrappers::LinuxPlatformHelper> helper;
};

LoopbackHttpServer::Response status(int32_t code) {
    LoopbackHttpServer::Response response;
    response.status = code;
    response.reason = "Status";
    // The code is repeated in the body, so a log line such as "Result: answer 200" can be tied to
    // the answer behind it.
    response.body = "answer " + std::to_string(code);
    return response;
}

TEST_F(RestClientTest, WithoutAPlayerNothingIsAskedAndNoReportGoesOut) {
    // Has to be set before create, which is when the access check would start.
    host->userId = 0;
    auto client = RestClient::create(host);
    EXPECT_EQ(host->events, 0);
    EXPECT_EQ(client->getReportGameLogUrl(), std::nullopt);
    client->sendLogReport("hello");
    EXPECT_TRUE(log.contains("WARN Cannot send log"));
    host->userDataChanged();
    // The event is published even though there is no player to ask about; the request list below
    // stays empty.
    EXPECT_EQ(host->events, 1);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(client->isCurrentUserAllowedAccess());
}

// An HTTP status of any kind settles the question for a player: 200 and 204 grant access, 404 and
// 500 deny it, and a denial is remembered just like a grant.
TEST_F(RestClientTest, EachPlayerIsAskedOnceAndAnyAnswerIsKept) {
    struct Case {
        int32_t status;
        bool allowed;
    };
    for (const Case c : {Case{200, true}, Case{204, true}, Case{404, false}, Case{500, false}}) {
        // A new endpoint for each case starts with an empty request list, so the size check
        // further down counts this case alone. The handler holds c by reference, which works
        // because the endpoint is destroyed before c.
        LoopbackHttpServer endpoint;
        endpoint.route("/report.php", [&](const LoopbackHttpServer::Request&) { return status(c.status); });
        // A new host starts again at 0 events.
        host = std::make_shared<GameHost>();
        host->url = endpoint.url("/report.php");
        host->userId = 7;
        auto client = RestClient::create(host);
        ASSERT_TRUE(endpoint.waitForRequests(1));
        EXPECT_EQ(endpoint.requests()[0].method, "GET");
        EXPECT_EQ(endpoint.requests()[0].query, "type=game_log&clid=7");
        // Waits for the exact count, so the answer has been taken in before access is read; an
        // additional event would break this wait or the count of 3 below.
        ASSERT_TRUE(pumpUntil([&] { return host->events == 2; })) << c.status;
        EXPECT_EQ(client->isCurrentUserAllowedAccess(), c.allowed) << c.status;
        host->userDataChanged();
        EXPECT_EQ(host->events, 3);
        // Still one request after the player data changed, also for 404 and 500: the stored answer
        // is used again.
        EXPECT_EQ(endpoint.requests().size(), 1u) << c.status;
        client->dispose();
        EXPECT_EQ(host->listener, nullptr);
    }
}

TEST_F(RestClientTest, AFailedCheckStoresNothingAndIsAskedAgain) {
    // Nothing listens on this port, so the check ends without an HTTP status. That is the
    // difference from a 500, which counts as an answer.
    const int32_t port = doz::support::unusedLoopbackPort();
    host->url = "http://127.0.0.1:" + std::to_string(port) + "/report.php";
    auto client = RestClient::create(host);
    ASSERT_TRUE(log.waitFor("WARN Failed to send the log!\n\nError: "));
    EXPECT_FALSE(client->isCurrentUserAllowedAccess());
    // Changed before the host reports new player data: the repeated check has to read the address
    // from the host again to arrive at this server.
    host->url = server.url("/report.php");
    server.route("/report.php", [](const LoopbackHttpServer::Request&) { return status(200); });
    host->userDataChanged();
    ASSERT_TRUE(server.waitForRequests(1));
    ASSERT_TRUE(pumpUntil([&] { return client->isCurrentUserAllowedAccess(); }));
}

TEST_F(RestClientTest, AReportCarriesTheDeviceTheMessageAndTheCapturedLines) {
    doz::backends::headless::HeadlessApplicationConfiguration phone;
    phone.width = 320;
    phone.height = 480;
    server.route("/report.php", [](const LoopbackHttpServer::Request& request) {
        LoopbackHttpServer::Response response = status(200);
        // The access check is answered at once, while the report stays open until releaseStalled.
        response.stall = request.method == "POST";
        return response;
    });
    Log::setStringLoggerEnabled(true);
    const std::shared_ptr<StringLogger> strings = Log::getStringLogger();
    strings->i("tag", "captured line");
    auto client = RestClient::create(host);
    // Waiting for access here also fixes the order of requests: the GET is number 0 and the report
    // number 1, which the index below relies on.
    ASSERT_TRUE(pumpUntil([&] { return client->isCurrentUserAllowedAccess(); }));

    client->sendLogReport("It froze");
    ASSERT_TRUE(server.waitForRequests(2));
    // Logged after the report was built: not sent, so it must survive the clean-up.
    strings->i("tag", "later line");
    server.releaseStalled();
    // The popup marks the end of the upload. The buffer is read straight after it, so the sent
    // lines must be gone by the time it shows.
    ASSERT_TRUE(pumpUntil([&] { return !host->popups.empty(); }));
    EXPECT_EQ(host->popups, std::vector<std::string>{"Log sent successfully"});
    // The log lines of the answer itself come after it.
    EXPECT_TRUE(strings->getData().starts_with("tag: later line\n")) << strings->getData();
    EXPECT_EQ(strings->getData().find("captured line"), std::string::npos);
    EXPECT_TRUE(log.contains("WARN Result: answer 200"));

    const LoopbackHttpServer::Request report = server.requests()[1];
    EXPECT_EQ(report.method, "POST");
    EXPECT_EQ(report.query, "type=game_log&clid=42");
    EXPECT_EQ(report.header("Content-Type"), "application/x-www-form-urlencoded");
    // Platform and device texts come from the same helper that is installed for the client, so the
    // comparison is exact on any machine and pins the order of the blocks and their blank lines.
    doz::utils::Json json(doz::utils::JsonWriter::OutputType::json);
    const std::string screen = "Tablet: false\nSize-Q: phone\nSize-D: phone\n\n";
    const std::string expected = screen + "Platform: " + helper->getPlatformDescription() + "\n\n" +
                                 "Dev-Info: " + json.prettyPrint(*helper->getDeviceInfo(), 50) + "\n\n" +
                                 "It froze\n\n" + "--- Log ------------------------------------\n" +
                                 "tag: captured line\n";
    EXPECT_EQ(report.body, expected);
}

TEST_F(RestClientTest, AFailedUploadKeepsTheLinesAndAReportWithoutAMessageHasNoBlankBlock) {
    server.route("/report.php", [](const LoopbackHttpServer::Request& request) {
        // Only the upload fails; the access check still succeeds.
        return status(request.method == "POST" ? 500 : 200);
    });
    Log::setStringLoggerEnabled(true);
    const std::shared_ptr<StringLogger> strings = Log::getStringLogger();
    strings->i("tag", "kept");
    auto client = RestClient::create(host);
    // Sent without waiting for the access check, so the two requests may arrive in either order.
    // The POST is therefore looked up by method below.
    client->sendLogReport("");
    ASSERT_TRUE(log.waitFor("WARN Failed to send the log\n\nError: 500"));
    // Lines leave the buffer after a successful upload; here they have to remain for a later
    // report.
    EXPECT_TRUE(strings->getData().starts_with("tag: kept\n")) << strings->getData();
    ASSERT_TRUE(server.waitForRequests(2));
    const std::vector<LoopbackHttpServer::Request> requests = server.requests();
    const auto post = std::find_if(requests.begin(), requests.end(), [](const auto& request) { return request.method == "POST"; });
    ASSERT_NE(post, requests.end());
    const std::string& body = post->body;
    // The block before the log ends in "\n\n". An empty message written as a block of its own
    // would add another "\n\n", giving the four line breaks that the next check rules out.
    EXPECT_NE(body.find("\n\n--- Log ------------------------------------\ntag: kept\n"), std::string::npos) << body;
    EXPECT_EQ(body.find("\n\n\n\n--- Log"), std::string::npos) << body;
    EXPECT_TRUE(host->popups.empty());
}

TEST_F(RestClientTest, EveryCredentialTheHostNamesIsHiddenInTheWholeReport) {
    server.route("/report.php", [](const LoopbackHttpServer::Request&) { return status(200); });
    Log::setStringLoggerEnabled(true);
    // The doubled "tok-1tok-1" checks that the search goes on right behind a replacement and
    // yields "[hidden][hidden]".
    Log::getStringLogger()->i("tag", "token tok-1 then tok-1tok-1, key k-2");
    // The empty entry must be skipped, since an empty search text matches at every position.
    host->credentials = {"tok-1", "", "k-2"};
    auto client = RestClient::create(host);
    // The secret is also in the message, so hiding it in the log lines alone would not be enough.
    client->sendLogReport("my tok-1");
    ASSERT_TRUE(server.waitForRequests(2));
    const std::vector<LoopbackHttpServer::Request> requests = server.requests();
    const auto post = std::find_if(requests.begin(), requests.end(), [](const auto& request) { return request.method == "POST"; });
    ASSERT_NE(post, requests.end());
    EXPECT_NE(post->body.find("my [hidden]\n\n"), std::string::npos) << post->body;
    EXPECT_NE(post->body.find("tag: token [hidden] then [hidden][hidden], key [hidden]\n"), std::string::npos) << post->body;
    EXPECT_EQ(post->body.find("tok-1"), std::string::npos);
    EXPECT_EQ(post->body.find("k-2"), std::string::npos);
    Log::setStringLoggerEnabled(false);
}

TEST(RestClientHidingTest, ASecretHoldingAnotherIsHiddenWhole) {
    // In any order of the list, the longer secret goes first: nothing of it is left behind.
    for (const std::vector<std::string>& secrets : {std::vector<std::string>{"tok", "tok-long"}, {"tok-long", "tok"}}) {
        // If "tok" were replaced first, "tok-long" would turn into "[hidden]-long" and the longer
        // secret could no longer be found.
        EXPECT_EQ(RestClient::hideCredentials("a tok-long b tok c", secrets), "a [hidden] b [hidden] c");
    }
    // An empty or absent secret leaves the text as it was.
    EXPECT_EQ(RestClient::hideCredentials("nothing here", {"", "absent"}), "nothing here");
}

TEST_F(RestClientTest, NothingReachesTheGameAfterDispose) {
    server.route("/report.php", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response = status(200);
        // Keeps the access check open, so that dispose falls between the request and its answer.
        response.stall = true;
        return response;
    });
    auto client = RestClient::create(host);
    ASSERT_TRUE(server.waitForRequests(1));
    // Taken as a baseline, since creating the client may already have published events.
    const int32_t events = host->events;
    client->dispose();
    server.releaseStalled();
    // The late answer is still stored in the client, which shows that it was processed and not
    // merely slow.
    ASSERT_TRUE(pumpUntil([&] { return client->isCurrentUserAllowedAccess(); }));
    // One more frame gives an event queued by that answer the chance to show up before the count
    // is compared.
    app.app().frame();
    EXPECT_EQ(host->events, events);
}

}  // namespace
}  // namespace nubo::core::logger

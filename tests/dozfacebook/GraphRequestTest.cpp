/*
 * Sends graph requests through IOSDOZFacebook to a loopback HTTP server and checks both ends: what
 * the server received and what the callback was told. Each test makes its FacebookTestBed first
 * and sets a route before the request that needs it goes out. Replies come back asynchronously, so
 * a test that expects one waits on the recording callback before it reads the reports or the
 * server's request list. Tests that need a token go through a silent sign-in first, which itself
 * leaves one request on that list.
 */
#include <gtest/gtest.h>

#include "doz/utils/JsonValue.h"
#include "dozfacebook/FacebookTestSupport.h"
#include "dozfacebook/IOSDOZFacebook.h"

namespace dozfacebook {
namespace {

using doz::support::LoopbackHttpServer;
using testing::FacebookTestBed;
using testing::MemorySecretStore;
using testing::RecordingFacebookCallback;

// A wrapper signed in with the SDK's token, proved by a batch reply granting public_profile.
std::shared_ptr<IOSDOZFacebook> graphWrapperSignedIn(FacebookTestBed& bed, const std::string& token) {
    // The second body is JSON text held in a JSON string, hence the doubled escaping; its granted
    // entry is what satisfies the public_profile requirement below.
    bed.server.route("/v23.0/", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.body =
            R"([{"code":200,"body":"{\"id\":\"1\"}"},)"
            R"({"code":200,"body":"{\"data\":[{\"permission\":\"public_profile\",\"status\":\"granted\"}]}"}])";
        return response;
    });
    // The new store holds no token, so the sign-in falls back to the SDK's token set below.
    DOZFacebookSystem::setSecretStore(std::make_shared<MemorySecretStore>());
    DOZFacebookConfig config;
    config.PREF_FILENAME = ".fbsession";
    auto facebook = IOSDOZFacebook::create(config);
    // The expiry has to lie in the future, because an expired SDK token is passed over and the GUI
    // login would start instead. The permission sets are empty, so the grant can come only from
    // the batch reply.
    platform::social::SocialSdk::setCurrentAccessToken(std::make_shared<platform::social::AccessTokenObject>(
        token, std::set<std::string>{}, std::set<std::string>{}, "1", "2", 4102444800000, 0, 4102444800000));
    auto signIn = std::make_shared<RecordingFacebookCallback<SignInResult>>();
    facebook->signIn(SignInMode::READ, {"public_profile"}, signIn);
    // EXPECT is used because ASSERT returns without a value, which does not compile in a function
    // that returns one.
    EXPECT_TRUE(signIn->waitFor(1));
    EXPECT_EQ(signIn->all(),
              std::vector<std::string>{"success: Silent sign in successful. Current token is still valid."});
    return facebook;
}

TEST(GraphRequestTest, RepliesAreMappedByStatus) {
    FacebookTestBed bed;
    // 299 and 300 mark the upper edge of success: 299 still parses its body, 300 reports the raw
    // body as an error. A 200 whose body is not JSON ends in fail, not in error.
    const struct {
        int32_t status;
        const char* body;
        const char* report;
    } cases[] = {
        {200, R"({"id":"7"})", R"(success: {"id":"7"})"},
        {299, "[1]", "success: [1]"},
        {300, "moved", "error: Error: moved"},
        {404, "gone", "error: Error: gone"},
        {200, "{not json", "fail: "},
    };
    for (const auto& c : cases) {
        // Routing the same path again replaces the answer of the previous round. Capturing c by
        // reference holds because the round waits for its reply before c moves on.
        bed.server.route("/v23.0/me", [&c](const LoopbackHttpServer::Request&) {
            LoopbackHttpServer::Response response;
            response.status = c.status;
            response.body = c.body;
            return response;
        });
        auto facebook = IOSDOZFacebook::create(DOZFacebookConfig{});
        auto callback = std::make_shared<RecordingFacebookCallback<JsonResult>>();
        DOZFacebookGraphRequest request;
        request.setNode("me");
        facebook->graph(request, callback);
        ASSERT_TRUE(callback->waitFor(1)) << c.status;
        const std::vector<std::string> reports = callback->all();
        ASSERT_EQ(reports.size(), 1u);
        // rfind with position 0 is a starts-with test; the "fail: " row needs it, as the parser's
        // own message follows the prefix.
        EXPECT_EQ(reports[0].rfind(c.report, 0), 0u) << reports[0];
    }
}

TEST(GraphRequestTest, ATokenTravelsInTheBodyOfAPostAndNeverChangesTheCallersRequest) {
    FacebookTestBed bed;
    auto facebook = graphWrapperSignedIn(bed, "SECRET token");
    const std::vector<LoopbackHttpServer::Request> batch = bed.server.requests();
    // The sign-in already sent one request, so index 0 is the batch and index 1 will be the graph
    // call made below.
    ASSERT_EQ(batch.size(), 1u);
    EXPECT_EQ(batch[0].method, "POST");
    // The blank in the token shows that it is form-encoded: "SECRET token" travels as
    // "SECRET+token".
    EXPECT_EQ(batch[0].body, "batch=" + DOZFacebookGraphRequest::encode(DOZFacebookBasic::SILENT_SIGN_IN_BATCH, "UTF-8") +
                                 "&include_headers=false&access_token=SECRET+token");

    DOZFacebookGraphRequest request;
    // Without a node the request goes to the base address, which the helper's "/v23.0/" route
    // still answers.
    request.setMethod("POST").putField("a", "1").useCurrentAccessToken();
    auto callback = std::make_shared<RecordingFacebookCallback<JsonResult>>();
    facebook->graph(request, callback);
    ASSERT_TRUE(callback->waitFor(1));
    const std::vector<LoopbackHttpServer::Request> requests = bed.server.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].body, "a=1&access_token=SECRET+token");
    EXPECT_EQ(requests[1].header("Authorization"), std::nullopt);
    // The token was added to the outgoing body only; the request still holds just "a", so sending
    // it again cannot carry an old token along.
    EXPECT_EQ(request.getFields().size(), 1u);
    EXPECT_FALSE(bed.logMentions("SECRET"));
}

TEST(GraphRequestTest, ATokenOfAGetGoesInAHeaderNeverInTheAddress) {
    FacebookTestBed bed;
    auto facebook = graphWrapperSignedIn(bed, "tok-1");
    bed.server.route("/v23.0/me", [](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Response{}; });
    DOZFacebookGraphRequest request;
    request.setNode("me").putField("fields", "id").useCurrentAccessToken();
    DOZFacebookGraphRequest withoutFlag;
    withoutFlag.setNode("me");
    auto callback = std::make_shared<RecordingFacebookCallback<JsonResult>>();
    facebook->graph(request, callback);
    facebook->graph(withoutFlag, callback);
    ASSERT_TRUE(callback->waitFor(2));
    const std::vector<LoopbackHttpServer::Request> requests = bed.server.requests();
    // One sign-in batch plus the two GETs; the loop therefore starts at 1.
    ASSERT_EQ(requests.size(), 3u);
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(requests[i].method, "GET");
        EXPECT_EQ(requests[i].path, "/v23.0/me");
        EXPECT_EQ(requests[i].query.find("access_token"), std::string::npos);
    }
    // The second GET is sent without waiting for the first, so they may arrive in either order;
    // the query tells them apart.
    const bool firstHasToken = requests[1].query == "fields=id";
    const LoopbackHttpServer::Request& flagged = firstHasToken ? requests[1] : requests[2];
    const LoopbackHttpServer::Request& plain = firstHasToken ? requests[2] : requests[1];
    EXPECT_EQ(flagged.header("Authorization"), std::optional<std::string>("Bearer tok-1"));
    EXPECT_EQ(plain.header("Authorization"), std::nullopt);
}

TEST(GraphRequestTest, RequestsOutsideTheConfiguredHostsOrHttpsAreRefusedUnsent) {
    FacebookTestBed bed;
    bed.server.route("/v23.0/me", [](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Response{}; });
    // The first address is not https, the second names a host other than the allowed one, and the
    // third puts a user name before the host. An empty hosts entry leaves allowedHosts at its
    // default.
    const struct {
        const char* base;
        const char* hosts;
    } cases[] = {
        {"http://127.0.0.1:1/", ""},
        {"https://elsewhere.test/", "127.0.0.1"},
        {"https://user@127.0.0.1/", ""},
    };
    for (const auto& c : cases) {
        GraphSettings settings;
        settings.baseUrl = c.base;
        if (*c.hosts != '\0') settings.allowedHosts = {c.hosts};
        // Set ahead of the wrapper and the request, since a request's address starts from the
        // current base URL.
        GraphSettings::set(settings);
        auto facebook = IOSDOZFacebook::create(DOZFacebookConfig{});
        auto callback = std::make_shared<RecordingFacebookCallback<JsonResult>>();
        DOZFacebookGraphRequest request;
        request.setNode("me");
        facebook->graph(request, callback);
        // Read without waiting: a refusal is reported before graph() returns.
        const std::vector<std::string> reports = callback->all();
        ASSERT_EQ(reports.size(), 1u) << c.base;
        EXPECT_EQ(reports[0].rfind("fail: Graph request refused", 0), 0u) << reports[0];
    }
    EXPECT_TRUE(bed.server.requests().empty());
}

TEST(GraphRequestTest, ARedirectIsNotFollowed) {
    FacebookTestBed bed;
    bed.server.route("/v23.0/me", [&bed](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        // A client that followed the redirect would reach the second route and leave two requests
        // on the server. Instead 307 is treated like any status outside 200 to 299, and its own
        // body becomes the error text.
        response.status = 307;
        response.headers = {{"Location", bed.server.url("/elsewhere")}};
        response.body = "moved";
        return response;
    });
    bed.server.route("/elsewhere", [](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Response{}; });
    auto facebook = IOSDOZFacebook::create(DOZFacebookConfig{});
    auto callback = std::make_shared<RecordingFacebookCallback<JsonResult>>();
    DOZFacebookGraphRequest request;
    request.setNode("me");
    facebook->graph(request, callback);
    ASSERT_TRUE(callback->waitFor(1));
    EXPECT_EQ(callback->all(), std::vector<std::string>{"error: Error: moved"});
    EXPECT_EQ(bed.server.requests().size(), 1u);
}

}  // namespace
}  // namespace dozfacebook

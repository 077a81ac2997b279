/*
 * Checks Graph requests and the connections that carry them, from the binding's adapters down to
 * the platform objects beneath. A test makes a request, adds it to a connection with a completion,
 * and starts the connection; the delegate and completion recorders then show what came back, in
 * what order and with which connection. With no delegate queue set, the callbacks have run by the
 * time start returns, so results are read straight after it. Where the desktop SDK produces no
 * answer, the tests call the native completion or fill the native connection by hand.
 */
#include "bindings/social/SocialSdkGraph.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/objects/Foundation.h"
#include "platform/social/SocialSdk.h"

namespace bindings::social {
namespace {

// Records the delegate callbacks as text in the order they arrive. The connection is noted only
// when loading begins.
class GraphProgress : public SocialSdkGraphRequestConnectionDelegate {
public:
    void willBeginLoading(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection) override {
        events.push_back("begin");
        connections.push_back(connection.get());
    }
    void didFinishLoading(const std::shared_ptr<SocialSdkGraphRequestConnection>&) override { events.push_back("finish"); }
    void didFail(const std::shared_ptr<SocialSdkGraphRequestConnection>&, const SocialSdkError& error) override {
        events.push_back("fail: " + error.localizedDescription);
    }
    // Left out of the record, so the event counts in the tests cover only beginning, finishing and
    // failing.
    void didSendBodyData(const std::shared_ptr<SocialSdkGraphRequestConnection>&, int64_t, int64_t, int64_t) override {}
    std::vector<std::string> events;
    // Plain pointers, kept for comparing identity only; they do not keep a connection alive.
    std::vector<const SocialSdkGraphRequestConnection*> connections;
};

// Keeps the three arguments of each call at the same index in three lists, so entry 0 of each
// belongs to the first call. The length of any list is the number of calls.
class GraphAnswer : public SocialSdkGraphRequestCompletion {
public:
    void invoke(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection,
                const std::shared_ptr<ObjectAdapter>& result, const std::optional<SocialSdkError>& error) override {
        connections.push_back(connection.get());
        results.push_back(result);
        errors.push_back(error);
    }
    std::vector<const SocialSdkGraphRequestConnection*> connections;
    std::vector<std::shared_ptr<ObjectAdapter>> results;
    std::vector<std::optional<SocialSdkError>> errors;
};

TEST(SocialSdkGraphTest, ConnectionsKeepOnlyTheirCurrentDelegate) {
    const auto connection = SocialSdkGraphRequestConnection::make();
    auto a = std::make_shared<GraphProgress>();
    auto b = std::make_shared<GraphProgress>();
    // Weak references let the test see when the connection lets go of a delegate without keeping
    // it alive itself.
    std::weak_ptr<GraphProgress> aWatch = a;
    std::weak_ptr<GraphProgress> bWatch = b;
    connection->setDelegate(a);
    connection->setDelegate(b);
    // From here only the connection can own either recorder. The first has been replaced and must
    // be gone, while the second must live on until the delegate is cleared.
    a.reset();
    b.reset();
    EXPECT_TRUE(aWatch.expired());
    ASSERT_FALSE(bWatch.expired());
    EXPECT_EQ(connection->getDelegate(), bWatch.lock());
    connection->setDelegate(nullptr);
    EXPECT_TRUE(bWatch.expired());
}

TEST(SocialSdkGraphTest, ACompletionIsCalledWithTheConnectionAdapter) {
    // In the five-argument form the token comes third, here null, then the version and the method.
    const auto request = SocialSdkGraphRequest::make("me", {{"fields", "id"}}, std::nullopt, std::string("v23.0"),
                                                     std::string("GET"));
    EXPECT_EQ(request->getGraphPath(), std::optional<std::string>("me"));
    EXPECT_EQ(request->getParameters()->get("fields"), std::optional<std::string>("id"));
    EXPECT_EQ(request->getTokenString(), std::nullopt);
    const auto connection = SocialSdkGraphRequestConnection::make();
    auto progress = std::make_shared<GraphProgress>();
    connection->setDelegate(progress);
    auto answer = std::make_shared<GraphAnswer>();
    connection->addRequest(request, answer);
    connection->start();
    ASSERT_EQ(answer->connections.size(), 1u);
    // The completion receives the very adapter the program started, not a second one over the same
    // native connection.
    EXPECT_EQ(answer->connections[0], connection.get());
    EXPECT_EQ(answer->results[0], nullptr);
    ASSERT_TRUE(answer->errors[0].has_value());
    // The desktop answers with a failure, so the delegate hears the beginning and then the reason,
    // and the completion gets an error with a null result.
    EXPECT_EQ(progress->events, (std::vector<std::string>{
                                    "begin", std::string("fail: ") + platform::social::GraphConnectionObject::NOT_AVAILABLE}));
    EXPECT_EQ(progress->connections[0], connection.get());
    // A request started without a completion passes none and reports to no one.
    EXPECT_NE(request->start(nullptr), nullptr);
}

TEST(SocialSdkGraphTest, AChangeThroughTheParametersIsWhatTheRequestCarries) {
    const auto request = SocialSdkGraphRequest::make("me", {{"fields", "id"}, {"limit", "5"}}, std::string("GET"));
    // This is the live dictionary: the edits below are made on it alone and never handed back to
    // the request.
    const std::shared_ptr<MutableDictionary> parameters = request->getParameters();
    ASSERT_NE(parameters, nullptr);
    parameters->set("fields", "id,name");
    parameters->set("locale", "nb_NO");
    parameters->remove("limit");
    // Removing a key that is not there does nothing.
    parameters->remove("never-there");
    EXPECT_EQ(request->getParameters(), parameters) << "the request's own dictionary, not a copy";
    // From fields and limit: fields is overwritten, locale is added and limit is removed, which
    // leaves two entries.
    const std::map<std::string, std::string> changed{{"fields", "id,name"}, {"locale", "nb_NO"}};
    EXPECT_EQ(request->getParameters()->entries(), changed);
    EXPECT_EQ(request->getParameters()->count(), 2u);
    // Looks beneath the adapter. The cast gives null if the native object has another class, hence
    // the assertion before it is used.
    const auto native = std::dynamic_pointer_cast<platform::social::GraphRequestObject>(request->toNative());
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->parameters->entries(), changed) << "what the SDK sends with the request";

    // Another request's parameters, and a dictionary made apart, are their own.
    const auto other = SocialSdkGraphRequest::make("me", {{"fields", "id"}});
    EXPECT_NE(other->getParameters(), parameters);
    EXPECT_EQ(other->getParameters()->get("fields"), std::optional<std::string>("id"));
    const auto apart = MutableDictionary::make(changed);
    apart->set("fields", "picture");
    EXPECT_EQ(parameters->get("fields"), std::optional<std::string>("id,name"));
    EXPECT_EQ(apart->get("locale"), std::optional<std::string>("nb_NO"));
    EXPECT_EQ(apart->get("limit"), std::nullopt);
}

TEST(SocialSdkGraphTest, ACompletionHearsWhateverObjectTheSdkProduced) {
    auto answer = std::make_shared<GraphAnswer>();
    // Turns the program's completion into the block the SDK would call, so the test can play the
    // SDK's part and pass results that a desktop request does not yield.
    const auto block = std::dynamic_pointer_cast<platform::social::GraphRequestCompletion>(
        SocialSdkGraphRequestConnection::completionToNative(answer));
    ASSERT_NE(block, nullptr);
    const auto connection = SocialSdkGraphRequestConnection::make();
    const auto dictionary = std::make_shared<platform::objects::MutableDictionary>(
        std::map<std::string, std::string>{{"id", "7"}});
    const auto text = std::make_shared<platform::objects::NativeString>("done");
    // Three results in turn: a dictionary, a text and none. The answers below are read by the same
    // positions.
    block->invoke(connection->toNative(), dictionary, nullptr);
    block->invoke(connection->toNative(), text, nullptr);
    block->invoke(connection->toNative(), nullptr, nullptr);
    ASSERT_EQ(answer->results.size(), 3u);
    ASSERT_NE(answer->results[0], nullptr);
    // Comparing the native objects shows that the adapter wraps the SDK's own result and not a
    // copy of it.
    EXPECT_EQ(answer->results[0]->toNative(), dictionary) << "a result of any class reaches the program";
    EXPECT_EQ(answer->results[1]->toNative(), text);
    EXPECT_EQ(answer->results[2], nullptr);

    // A completion of the SDK's own, handed to the program and called there, gets the same object.
    platform::objects::NativeRef heard;
    const auto foreign = std::make_shared<platform::social::GraphRequestCompletion>(
        [&heard](platform::objects::NativeRef, platform::objects::NativeRef result, platform::objects::NativeRef) {
            heard = std::move(result);
        });
    // The opposite direction: the wrapper takes adapters and unwraps them for the native block.
    // The call is made at once, so the local that the block captures by reference is still in
    // scope.
    SocialSdkGraphRequestCompletion::NativeWrapper(foreign).invoke(connection, answer->results[0], std::nullopt);
    EXPECT_EQ(heard, dictionary);
}

// Whether `make` takes these arguments, so that a form the SDK does not have is refused when the
// program is built.
template <typename... Arguments>
concept GraphRequestForm = requires(Arguments... arguments) { SocialSdkGraphRequest::make(arguments...); };
using GraphParameters = std::map<std::string, std::string>;
// The concept is false, not an error, when no overload fits, so a missing form can be asserted
// too. Two, three and five arguments must be accepted and four refused; a mismatch stops the
// build.
static_assert(GraphRequestForm<const char*, GraphParameters>);
static_assert(GraphRequestForm<const char*, GraphParameters, const char*>);
static_assert(GraphRequestForm<const char*, GraphParameters, const char*, const char*, const char*>);
static_assert(!GraphRequestForm<const char*, GraphParameters, const char*, const char*>,
              "a token and a version come only with the method after them");

TEST(SocialSdkGraphTest, EachRequestFormFillsThePartsItNames) {
    // The expected columns run method, token, version, whereas the five-argument call takes token,
    // version, method. That is why the last row passes "secret", "v23.0", "DELETE" but lists
    // "DELETE" first.
    const struct {
        const char* name;
        std::shared_ptr<SocialSdkGraphRequest> request;
        std::optional<std::string> method, token, version;
    } cases[] = {
        {"path and parameters", SocialSdkGraphRequest::make("me", {{"fields", "id"}}), std::nullopt, std::nullopt,
         std::nullopt},
        {"a third text is the method", SocialSdkGraphRequest::make("me", {{"fields", "id"}}, "POST"), "POST",
         std::nullopt, std::nullopt},
        {"token, version and method",
         SocialSdkGraphRequest::make("me", {{"fields", "id"}}, "secret", "v23.0", "DELETE"), "DELETE", "secret",
         "v23.0"},
    };
    // The row's name is added to each message, since a failing line number alone would not tell
    // which form broke.
    for (const auto& c : cases) {
        EXPECT_EQ(c.request->getGraphPath(), std::optional<std::string>("me")) << c.name;
        EXPECT_EQ(c.request->getParameters()->entries(), (GraphParameters{{"fields", "id"}})) << c.name;
        EXPECT_EQ(c.request->getHTTPMethod(), c.method) << c.name;
        EXPECT_EQ(c.request->getTokenString(), c.token) << c.name;
        EXPECT_EQ(c.request->getVersion(), c.version) << c.name;
    }
}

class SocialSdkGraphConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { platform::social::SocialSdk::resetForTests(); }
    void TearDown() override { platform::social::SocialSdk::resetForTests(); }
    // Gives the platform object under an adapter, so that tests can read or set what the binding
    // does not expose. It is null if the object has another class.
    static std::shared_ptr<platform::social::GraphConnectionObject> native(SocialSdkGraphRequestConnection& connection) {
        return std::dynamic_pointer_cast<platform::social::GraphConnectionObject>(connection.toNative());
    }
};

TEST_F(SocialSdkGraphConnectionTest, BatchNamesAndParametersReachTheSdkInEitherArgumentOrder) {
    const auto connection = SocialSdkGraphRequestConnection::make();
    const auto me = SocialSdkGraphRequest::make("me", {});
    const auto friends = SocialSdkGraphRequest::make("me/friends", {});
    auto answer = std::make_shared<GraphAnswer>();
    using Parameters = std::map<std::string, std::string>;
    // The explicit optional types keep a batch name apart from batch parameters, and the calls
    // alternate between completion last and completion in the middle. All four share one recorder.
    connection->addRequest(me, std::optional<std::string>("first"), answer);
    connection->addRequest(friends, answer, std::optional<std::string>("second"));
    connection->addRequest(me, std::optional<Parameters>(Parameters{{"depends_on", "first"}}), answer);
    connection->addRequest(friends, answer, std::optional<Parameters>(Parameters{{"omit_response_on_success", "false"}}));
    // The same request goes in for the third time, now without a completion.
    connection->addRequest(me, nullptr);

    const auto sdk = native(*connection);
    // Five calls give five entries: a request added again is kept as a further entry and not
    // merged with the earlier one.
    ASSERT_EQ(sdk->requests.size(), 5u);
    EXPECT_EQ(sdk->requests[0].request, me->toNative());
    EXPECT_EQ(sdk->requests[0].batchEntryName, std::optional<std::string>("first"));
    EXPECT_EQ(sdk->requests[1].request, friends->toNative());
    EXPECT_EQ(sdk->requests[1].batchEntryName, std::optional<std::string>("second"));
    EXPECT_EQ(sdk->requests[2].batchParameters, std::optional<Parameters>(Parameters{{"depends_on", "first"}}));
    // Giving batch parameters does not fill in a name.
    EXPECT_EQ(sdk->requests[2].batchEntryName, std::nullopt);
    EXPECT_EQ(sdk->requests[3].batchParameters, std::optional<Parameters>(Parameters{{"omit_response_on_success", "false"}}));
    EXPECT_EQ(sdk->requests[4].completion, nullptr) << "a null completion passes none";

    connection->start();
    // Five requests less the one with a null completion leaves four calls.
    ASSERT_EQ(answer->connections.size(), 4u) << "each request's completion once";
    for (const auto* carried : answer->connections) EXPECT_EQ(carried, connection.get());
}

TEST_F(SocialSdkGraphConnectionTest, TheDelegateHearsThroughItsQueueOnlyWhenTheQueueRuns) {
    const auto connection = SocialSdkGraphRequestConnection::make();
    auto progress = std::make_shared<GraphProgress>();
    connection->setDelegate(progress);
    const auto queue = OperationQueue::make();
    // With a queue set, start only puts the callbacks on it; the delegate hears nothing until the
    // queue is run.
    connection->setDelegateQueue(queue);
    connection->start();
    EXPECT_TRUE(progress->events.empty()) << "nothing before the queue runs";
    // The two pending callbacks are the beginning and the outcome.
    EXPECT_EQ(queue->runPending(), 2);
    ASSERT_EQ(progress->events.size(), 2u);
    EXPECT_EQ(progress->events[0], "begin");
    EXPECT_EQ(progress->connections[0], connection.get());

    // Clearing the queue returns to direct calls: the second start adds its two events at once,
    // making four, and leaves the old queue empty.
    connection->setDelegateQueue(nullptr);
    connection->start();
    EXPECT_EQ(progress->events.size(), 4u) << "without a queue, on the thread that starts it";
    EXPECT_EQ(queue->runPending(), 0);
}

TEST_F(SocialSdkGraphConnectionTest, VersionsTimeOutsAndTheResponseAreTheSdksOwn) {
    // Must be read before the default is changed on the next line, or it would show the new value.
    EXPECT_DOUBLE_EQ(SocialSdkGraphRequestConnection::make()->getTimeout(), 60);
    SocialSdkGraphRequestConnection::setDefaultConnectionTimeout(12.5);
    const auto connection = SocialSdkGraphRequestConnection::make();
    EXPECT_DOUBLE_EQ(connection->getTimeout(), 12.5) << "a connection made after the change";
    // Sets this connection's own time-out over the default it was made with.
    connection->setTimeout(3);
    EXPECT_DOUBLE_EQ(connection->getTimeout(), 3);

    // The full version and the version part are separate settings, and each is stored as given.
    connection->overrideGraphAPIVersion(std::string("v24.0"));
    connection->overrideVersionPart(std::string("24"));
    EXPECT_EQ(native(*connection)->graphAPIVersion, std::optional<std::string>("v24.0"));
    EXPECT_EQ(native(*connection)->versionPart, std::optional<std::string>("24"));

    EXPECT_EQ(connection->getURLResponse(), nullptr) << "no response before one came";
    // Put on the native connection by hand, as no response arrives in this test.
    native(*connection)->urlResponse = std::make_shared<platform::objects::HttpUrlResponse>(
        "https://graph.example/me", 200, std::map<std::string, std::string>{{"Content-Type", "application/json"}});
    const auto response = connection->getURLResponse();
    ASSERT_NE(response, nullptr);
    EXPECT_EQ(response->getStatusCode(), 200);
    EXPECT_EQ(response->getURL(), "https://graph.example/me");
    // While the native response stays the same, asking again gives the same adapter.
    EXPECT_EQ(connection->getURLResponse(), response);
    // Replaces the response after an adapter was already handed out, so the getter must look at
    // the native object again and not return the earlier adapter.
    native(*connection)->urlResponse = std::make_shared<platform::objects::NativeString>("not a response");
    // Caught by hand and not with EXPECT_THROW, because the message is compared too. FAIL covers
    // the case where nothing is thrown.
    try {
        connection->getURLResponse();
        FAIL() << "a text was taken for a response";
    } catch (const BindingConversionError& error) {
        EXPECT_STREQ(error.what(), "Cannot convert NSString to NSHTTPURLResponse");
    }
}

}  // namespace
}  // namespace bindings::social

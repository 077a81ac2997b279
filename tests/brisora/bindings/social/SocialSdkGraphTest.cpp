/*
 * Checks the adapters for graph requests: who owns a delegate, and in what order a started
 * connection reports to its delegate and its completion. The graph service is not available here,
 * so a request ends in an error, delivered before start() returns. The two recorder classes note
 * each call, which lets the tests compare order and identity afterwards.
 */
#include "brisora/bindings/social/SocialSdkGraph.h"

#include <gtest/gtest.h>

#include "platform/social/SocialSdk.h"

namespace brisora::bindings::social {
namespace {

// Records progress calls as text in the order they arrive. The connections are kept as plain
// pointers, for comparing identity only, so the recorder does not keep a connection alive.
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
    void didSendBodyData(const std::shared_ptr<SocialSdkGraphRequestConnection>&, int64_t, int64_t, int64_t) override {}
    std::vector<std::string> events;
    std::vector<const SocialSdkGraphRequestConnection*> connections;
};

// Stores the arguments of each completion call at the same index in three lists, so an index
// describes one call.
class GraphAnswer : public SocialSdkGraphRequestCompletion {
public:
    void invoke(const std::shared_ptr<SocialSdkGraphRequestConnection>& connection, const std::optional<std::string>& result,
                const std::optional<SocialSdkError>& error) override {
        connections.push_back(connection.get());
        results.push_back(result);
        errors.push_back(error);
    }
    std::vector<const SocialSdkGraphRequestConnection*> connections;
    std::vector<std::optional<std::string>> results;
    std::vector<std::optional<SocialSdkError>> errors;
};

TEST(SocialSdkGraphTest, ConnectionsKeepOnlyTheirCurrentDelegate) {
    const auto connection = SocialSdkGraphRequestConnection::make();
    auto a = std::make_shared<GraphProgress>();
    auto b = std::make_shared<GraphProgress>();
    std::weak_ptr<GraphProgress> aWatch = a;
    std::weak_ptr<GraphProgress> bWatch = b;
    connection->setDelegate(a);
    connection->setDelegate(b);
    // With the local pointers gone, the connection is the only possible owner. The first delegate
    // must then be dead because it was replaced, and the second alive because the connection holds
    // it.
    a.reset();
    b.reset();
    EXPECT_TRUE(aWatch.expired());
    ASSERT_FALSE(bWatch.expired());
    // The pointer from lock() is temporary and gone after this statement, so it does not keep the
    // delegate alive past the reset to null below.
    EXPECT_EQ(connection->getDelegate(), bWatch.lock());
    connection->setDelegate(nullptr);
    EXPECT_TRUE(bWatch.expired());
}

TEST(SocialSdkGraphTest, ACompletionIsCalledWithTheConnectionAdapter) {
    const auto request = SocialSdkGraphRequest::make("me", {{"fields", "id"}}, std::nullopt, std::string("v23.0"),
                                                     std::string("GET"));
    EXPECT_EQ(request->getGraphPath(), std::optional<std::string>("me"));
    EXPECT_EQ(request->getParameters().at("fields"), "id");
    EXPECT_EQ(request->getTokenString(), std::nullopt);
    const auto connection = SocialSdkGraphRequestConnection::make();
    auto progress = std::make_shared<GraphProgress>();
    connection->setDelegate(progress);
    auto answer = std::make_shared<GraphAnswer>();
    connection->addRequest(request, answer);
    connection->start();
    ASSERT_EQ(answer->connections.size(), 1u);
    // The callback must receive the same adapter object the caller created, not a new wrapper
    // around the platform's connection.
    EXPECT_EQ(answer->connections[0], connection.get());
    EXPECT_EQ(answer->results[0], std::nullopt);
    ASSERT_TRUE(answer->errors[0].has_value());
    // A failure ends the sequence: after begin comes the error, and no finish follows.
    EXPECT_EQ(progress->events, (std::vector<std::string>{
                                    "begin", std::string("fail: ") + platform::social::GraphConnectionObject::NOT_AVAILABLE}));
    EXPECT_EQ(progress->connections[0], connection.get());
    // A request started without a completion passes none and reports to no one.
    EXPECT_NE(request->start(nullptr), nullptr);
}

}  // namespace
}  // namespace brisora::bindings::social

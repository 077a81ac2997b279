#include "doz/net/NetStdImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/utils/Exceptions.h"
#include "RecordingHttpListener.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedHttpSettings.h"

namespace doz::net {
namespace {

using support::LoopbackHttpServer;
using Request = Net::HttpRequest;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

LoopbackHttpServer::Handler stalling() {
    return [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.stall = true;
        return response;
    };
}

template <typename E>
std::string failureMessage(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const E& error) {
        return error.what();
    } catch (const std::exception& other) {
        return std::string("unexpected failure: ") + other.what();
    }
}

// The kind and message of a failure, as "Kind: message".
std::string describe(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const utils::RarIvedeziZeredoruv& error) {
        return std::string("RarIvedeziZeredoruv: ") + error.what();
    } catch (const utils::NullPointerException& error) {
        return std::string("NullPointerException: ") + error.what();
    } catch (const utils::IllegalArgumentException& error) {
        return std::string("IllegalArgumentException: ") + error.what();
    } catch (const io::IOException& error) {
        return std::string("IOException: ") + error.what();
    } catch (const std::exception& error) {
        return std::string("other: ") + error.what();
    }
}

class NetStdImplTest : public ::testing::Test {
protected:
    // Sends and waits for the one final callback.
    std::shared_ptr<RecordingHttpListener> exchange(std::shared_ptr<Request> request) {
        auto listener = std::make_shared<RecordingHttpListener>();
        client.sendHttpRequest(request, listener);
        EXPECT_TRUE(listener->waitForCallbacks());
        return listener;
    }

    std::shared_ptr<Request> request(const std::string& method, const std::string& path) {
        auto made = std::make_shared<Request>(method);
        made->setUrl(server.url(path));
        return made;
    }

    LoopbackHttpServer server;
    NetStdImpl client;
};

TEST_F(NetStdImplTest, GetAndHeadAppendTheContentAsQueryWhateverTheCaseOfTheMethod) {
    struct Case {
        std::string method;
        std::optional<std::string> content;
        std::string expectedTarget;
    };
    const std::vector<Case> cases = {
        {"GET", std::string("a=1&b=2"), "/q?a=1&b=2"},
        {"get", std::string("a=1&b=2"), "/q?a=1&b=2"},
        {"Get", std::string("x=%20y"), "/q?x=%20y"},
        {"GET", std::string(""), "/q"},
        {"GET", std::nullopt, "/q"},
        {"HEAD", std::string("a=1"), "/q?a=1"},
        {"DELETE", std::string("a=1"), "/q"},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        auto sent = request(cases[i].method, "/q");
        sent->setContent(cases[i].content);
        auto listener = exchange(sent);
        ASSERT_EQ(listener->handled, 1) << cases[i].method;
        const auto received = server.requests().at(i);
        EXPECT_EQ(received.method, cases[i].method);
        EXPECT_EQ(received.target, cases[i].expectedTarget) << cases[i].method;
        EXPECT_EQ(received.body, "") << cases[i].method;
    }
}

TEST_F(NetStdImplTest, BodiesGoOnlyWithPostPutAndPatch) {
    auto stream = std::make_shared<io::ByteArrayInputStream>(std::vector<uint8_t>{'s', 't', 'r', 'e', 'a', 'm'});
    struct Case {
        std::string method;
        std::optional<std::string> content;
        std::shared_ptr<io::InputStream> stream;
        std::string expectedBody;
    };
    const std::vector<Case> cases = {
        {"POST", std::string("caf\xC3\xA9"), stream, "caf\xC3\xA9"},
        {"POST", std::nullopt, std::make_shared<io::ByteArrayInputStream>(std::vector<uint8_t>{'b', 'y', 't', 'e', 's'}),
         "bytes"},
        {"POST", std::nullopt, nullptr, ""},
        {"PUT", std::string("{\"k\":1}"), nullptr, "{\"k\":1}"},
        {"PATCH", std::string("p"), nullptr, "p"},
        {"DELETE", std::string("ignored"), nullptr, ""},
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        auto sent = request(cases[i].method, "/body");
        sent->setContent(cases[i].content);
        if (cases[i].stream) sent->setContent(cases[i].stream, 99);
        auto listener = exchange(sent);
        ASSERT_EQ(listener->handled, 1) << cases[i].method;
        const auto received = server.requests().at(i);
        EXPECT_EQ(received.method, cases[i].method);
        EXPECT_EQ(received.target, "/body");
        EXPECT_EQ(received.body, cases[i].expectedBody) << cases[i].method;
    }
    // The string won: the stream given beside it was never read.
    EXPECT_EQ(stream->available(), 6);
}

TEST_F(NetStdImplTest, ResponseStatusHeadersAndBodyAreReadInsideTheListener) {
    server.route("/hello", [](const LoopbackHttpServer::Request& received) {
        LoopbackHttpServer::Response response;
        response.headers = {{"Content-Type", "text/plain"}, {"X-Multi", "one"}, {"X-Multi", "two"}};
        response.body = "hello " + received.header("X-Name").value_or("?");
        return response;
    });
    auto sent = request("GET", "/hello");
    sent->setHeader("X-Name", "first");
    sent->setHeader("X-Name", "doz");
    auto listener = exchange(sent);
    ASSERT_EQ(listener->handled, 1);
    EXPECT_EQ(listener->status, HttpStatus::SC_OK);
    EXPECT_EQ(listener->body, "hello doz");
    EXPECT_EQ(listener->contentType, std::optional<std::string>("text/plain"));
    EXPECT_EQ(listener->headers.at("X-Multi"), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(listener->threadName, "NetThread0");
    // The request is forgotten once the listener returns; dispose waits for that.
    client.dispose();
    EXPECT_FALSE(client.isHttpRequestPending(*sent));
}

TEST_F(NetStdImplTest, ErrorStatusIsAResponseCarryingTheErrorBody) {
    server.route("/missing", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.status = 404;
        response.reason = "Not Found";
        response.body = "no such page";
        return response;
    });
    auto listener = exchange(request("GET", "/missing"));
    ASSERT_EQ(listener->handled, 1);
    EXPECT_EQ(listener->failures, 0);
    EXPECT_EQ(listener->status, HttpStatus::SC_NOT_FOUND);
    EXPECT_EQ(listener->body, "no such page");
}

TEST_F(NetStdImplTest, BodyIsConsumedOnceAndAlsoReadableAsStreamOrBytes) {
    server.route("/twice", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.body = "abc";
        return response;
    });
    std::vector<uint8_t> first;
    std::vector<uint8_t> second;
    int32_t firstByte = 0;
    auto signal = std::make_shared<RecordingHttpListener>();
    auto sent = request("GET", "/twice");
    client.sendHttpRequest(sent, std::make_shared<Net::LambdaHttpResponseListener>(
                                     [&](Net::HttpResponse& response) {
                                         firstByte = response.getResultAsStream()->read();
                                         first = response.getResult();
                                         second = response.getResult();
                                         signal->cancelled();
                                     },
                                     nullptr));
    ASSERT_TRUE(signal->waitForCallbacks());
    EXPECT_EQ(firstByte, 'a');
    EXPECT_EQ(first, (std::vector<uint8_t>{'b', 'c'}));
    EXPECT_TRUE(second.empty());
}

TEST_F(NetStdImplTest, OnlyAResponseWithABodyHasABodyStream) {
    struct Case {
        const char* method;
        int32_t status;
        std::string body;
        bool stream;
    };
    const std::vector<Case> cases = {
        {"GET", 200, "abc", true},
        {"GET", 404, "no such page", true},
        {"GET", 200, "", false},
        {"GET", 204, "", false},
        {"HEAD", 200, "never sent for HEAD", false},
    };
    for (const Case& c : cases) {
        server.route("/r", [&](const LoopbackHttpServer::Request&) {
            LoopbackHttpServer::Response response;
            response.status = c.status;
            response.reason = "Reason";
            response.body = c.body;
            return response;
        });
        bool hasStream = !c.stream;
        std::string streamed;
        auto listener = std::make_shared<RecordingHttpListener>();
        listener->onResponse = [&](Net::HttpResponse& response) {
            io::InputStream* stream = response.getResultAsStream();
            hasStream = stream != nullptr;
            for (int32_t b = stream ? stream->read() : -1; b >= 0; b = stream->read()) streamed += static_cast<char>(b);
        };
        client.sendHttpRequest(request(c.method, "/r"), listener);
        ASSERT_TRUE(listener->waitForCallbacks());
        EXPECT_EQ(listener->handled, 1) << c.method << " " << c.status;
        EXPECT_EQ(hasStream, c.stream) << c.method << " " << c.status;
    }
}

TEST_F(NetStdImplTest, ProblemsFoundBeforeSendingFailOnTheCallersThread) {
    struct Case {
        std::function<void(Request&)> setUp;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[](Request& r) { r.url.reset(); }, "RarIvedeziZeredoruv: can't process a HTTP request without URL set"},
        {[](Request& r) { r.httpMethod.reset(); }, "NullPointerException: HTTP method not set"},
        {[](Request& r) { r.setUrl("ftp://127.0.0.1/file"); }, "IOException: Unsupported protocol: ftp"},
        {[](Request& r) { r.setUrl("no url at all"); }, "IOException: Malformed URL: no url at all"},
        {[](Request& r) { r.setUrl("http://127.0.0.1/\r\nX: y"); },
         "IOException: Malformed URL: it holds a line break or NUL"},
        {[](Request& r) { r.setMethod("GE T"); }, "IOException: Invalid HTTP method: GE T"},
        {[](Request& r) { r.setHeader("X-Bad", "a\r\nInjected: yes"); }, "IOException: Invalid HTTP header: X-Bad"},
        {[](Request& r) { r.setHeader("Bad Name", "v"); }, "IOException: Invalid HTTP header: Bad Name"},
        {[](Request& r) { r.setContent("a=1\r\nInjected: yes"); },
         "IllegalArgumentException: HTTP query must not contain CR or LF"},
    };
    for (const auto& testCase : cases) {
        auto sent = request("GET", "/never");
        testCase.setUp(*sent);
        auto listener = std::make_shared<RecordingHttpListener>();
        client.sendHttpRequest(sent, listener);
        EXPECT_EQ(listener->failures, 1) << testCase.message;
        EXPECT_EQ(listener->total(), 1);
        EXPECT_EQ(listener->failedOnThread, std::this_thread::get_id());
        EXPECT_EQ(describe(listener->failure), testCase.message);
        EXPECT_FALSE(client.isHttpRequestPending(*sent));
    }
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(NetStdImplTest, MissingUrlIsTheEnginesFailure) {
    auto sent = std::make_shared<Request>("GET");
    auto listener = std::make_shared<RecordingHttpListener>();
    client.sendHttpRequest(sent, listener);
    EXPECT_EQ(failureMessage<utils::RarIvedeziZeredoruv>(listener->failure),
              "can't process a HTTP request without URL set");
}

TEST_F(NetStdImplTest, NullListenerIsRefused) {
    try {
        client.sendHttpRequest(request("GET", "/"), nullptr);
        FAIL() << "no failure";
    } catch (const utils::NullPointerException& error) {
        EXPECT_STREQ(error.what(), "listener cannot be null.");
    }
}

TEST_F(NetStdImplTest, BrokenRepliesFailInsteadOfAnsweringWithAStatus) {
    const std::vector<std::pair<std::string, std::string>> replies = {
        {"/garbage", "SPEAK FRIEND\r\n\r\n"},
        {"/short", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b"},
        {"/silent", ""},
    };
    for (const auto& [path, raw] : replies) {
        server.route(path, [raw = raw](const LoopbackHttpServer::Request&) {
            LoopbackHttpServer::Response response;
            response.rawReply = raw;
            return response;
        });
        auto listener = exchange(request("GET", path));
        EXPECT_EQ(listener->handled, 0) << path;
        ASSERT_EQ(listener->failures, 1) << path;
        const std::string message = failureMessage<io::IOException>(listener->failure);
        EXPECT_EQ(message.rfind("HTTP request to " + server.url(path) + " failed: ", 0), 0u) << message;
        EXPECT_NE(listener->threadName.find("NetThread"), std::string::npos);
    }
}

TEST_F(NetStdImplTest, UnreachableServersFailWithAnIoError) {
    // A port that was just free: nothing listens there.
    int32_t closedPort = 0;
    {
        LoopbackHttpServer gone;
        closedPort = gone.port();
    }
    const std::vector<std::string> urls = {
        "http://127.0.0.1:" + std::to_string(closedPort) + "/x",
        // TLS spoken to a plain HTTP server: the handshake fails, nothing is accepted.
        "https://127.0.0.1:" + std::to_string(server.port()) + "/secure?token=secret",
    };
    for (const auto& url : urls) {
        auto sent = std::make_shared<Request>("GET");
        sent->setUrl(url);
        auto listener = exchange(sent);
        EXPECT_EQ(listener->handled, 0) << url;
        ASSERT_EQ(listener->failures, 1) << url;
        const std::string message = failureMessage<io::IOException>(listener->failure);
        EXPECT_EQ(message.find("unexpected"), std::string::npos) << message;
        EXPECT_EQ(message.find("secret"), std::string::npos) << message;
    }
}

TEST_F(NetStdImplTest, ReadTimeOutFailsWithSocketTimeout) {
    server.route("/stall", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.stall = true;
        return response;
    });
    auto sent = request("GET", "/stall");
    sent->setTimeOut(200);
    auto listener = exchange(sent);
    server.releaseStalled();
    ASSERT_EQ(listener->failures, 1);
    EXPECT_EQ(failureMessage<io::SocketTimeoutException>(listener->failure), "Read timed out: " + server.url("/stall"));
}

TEST_F(NetStdImplTest, ARequestWithoutTimeOutGetsTheFiniteDefaults) {
    platform::http::HttpConnection::Settings shortWaits;
    shortWaits.readTimeoutMs = 100;
    const support::ScopedHttpSettings settings(shortWaits);
    server.route("/stall", stalling());
    auto sent = request("GET", "/stall");
    ASSERT_EQ(sent->getTimeOut(), 0);
    auto listener = exchange(sent);
    server.releaseStalled();
    ASSERT_EQ(listener->failures, 1);
    EXPECT_EQ(failureMessage<io::SocketTimeoutException>(listener->failure), "Read timed out: " + server.url("/stall"));
}

TEST_F(NetStdImplTest, RedirectsAreFollowedUnlessTurnedOff) {
    server.route("/from", [this](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.status = 302;
        response.reason = "Found";
        response.headers = {{"Location", server.url("/to")}};
        return response;
    });
    server.route("/to", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.body = "arrived";
        return response;
    });
    auto followed = exchange(request("GET", "/from"));
    EXPECT_EQ(followed->status, 200);
    EXPECT_EQ(followed->body, "arrived");

    auto notFollowed = request("GET", "/from");
    notFollowed->setFollowRedirects(false);
    auto listener = exchange(notFollowed);
    EXPECT_EQ(listener->status, HttpStatus::SC_MOVED_TEMPORARILY);
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(NetStdImplTest, EndlessRedirectsStopAfterFive) {
    server.route("/loop", [this](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.status = 301;
        response.reason = "Moved";
        response.headers = {{"Location", server.url("/loop")}};
        return response;
    });
    auto listener = exchange(request("GET", "/loop"));
    EXPECT_EQ(listener->failures, 1);
    EXPECT_EQ(server.requests().size(), 6u);
}

TEST_F(NetStdImplTest, CancellingAQueuedRequestTellsOnlyCancelledAndItNeverRuns) {
    NetStdImpl single(1);
    server.route("/stall", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.stall = true;
        return response;
    });
    auto blocker = request("GET", "/stall");
    auto blockerListener = std::make_shared<RecordingHttpListener>();
    single.sendHttpRequest(blocker, blockerListener);
    ASSERT_TRUE(server.waitForRequests(1));

    auto queued = request("GET", "/queued");
    auto listener = std::make_shared<RecordingHttpListener>();
    single.sendHttpRequest(queued, listener);
    EXPECT_TRUE(single.isHttpRequestPending(*queued));
    single.cancelHttpRequest(*queued);
    EXPECT_EQ(listener->cancels, 1);
    EXPECT_FALSE(single.isHttpRequestPending(*queued));

    server.releaseStalled();
    ASSERT_TRUE(blockerListener->waitForCallbacks());
    single.dispose();
    EXPECT_EQ(listener->total(), 1);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].path, "/stall");
}

TEST_F(NetStdImplTest, CancellingARunningRequestDropsItsLateResponse) {
    server.route("/stall", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.stall = true;
        response.body = "late";
        return response;
    });
    auto sent = request("GET", "/stall");
    auto listener = std::make_shared<RecordingHttpListener>();
    client.sendHttpRequest(sent, listener);
    ASSERT_TRUE(server.waitForRequests(1));
    client.cancelHttpRequest(*sent);
    EXPECT_EQ(listener->cancels, 1);
    EXPECT_FALSE(client.isHttpRequestPending(*sent));
    server.releaseStalled();
    // The late response arrives and is dropped; dispose waits for the exchange to end.
    client.dispose();
    EXPECT_EQ(listener->handled, 0);
    EXPECT_EQ(listener->failures, 0);
    EXPECT_EQ(listener->cancels, 1);
}

TEST_F(NetStdImplTest, CancellingARequestThatIsNotPendingDoesNothing) {
    auto listener = exchange(request("GET", "/done"));
    auto sent = request("GET", "/other");
    client.cancelHttpRequest(*sent);
    EXPECT_EQ(listener->total(), 1);
    EXPECT_FALSE(client.isHttpRequestPending(*sent));
}

TEST_F(NetStdImplTest, EveryRequestGetsExactlyOneOutcomeWhenCancelRacesCompletion) {
    server.route("/fast", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.body = "ok";
        return response;
    });
    std::vector<std::shared_ptr<RecordingHttpListener>> listeners;
    for (int i = 0; i < 40; ++i) {
        auto sent = request("GET", "/fast");
        auto listener = std::make_shared<RecordingHttpListener>();
        listeners.push_back(listener);
        client.sendHttpRequest(sent, listener);
        if (i % 4 != 0) std::this_thread::yield();
        client.cancelHttpRequest(*sent);
    }
    client.dispose();
    for (const auto& listener : listeners) EXPECT_EQ(listener->total(), 1);
}

TEST_F(NetStdImplTest, ListenerFailureInHandleHttpResponseComesBackThroughFailed) {
    auto listener = std::make_shared<RecordingHttpListener>();
    bool pendingDuringHandle = false;
    auto sent = request("GET", "/");
    listener->onResponse = [&](Net::HttpResponse&) {
        pendingDuringHandle = client.isHttpRequestPending(*sent);
        throw utils::IllegalStateException("listener broke");
    };
    client.sendHttpRequest(sent, listener);
    ASSERT_TRUE(listener->waitForCallbacks(2));
    EXPECT_TRUE(pendingDuringHandle);
    EXPECT_EQ(listener->handled, 1);
    EXPECT_EQ(listener->failures, 1);
    EXPECT_EQ(failureMessage<utils::IllegalStateException>(listener->failure), "listener broke");
    EXPECT_FALSE(client.isHttpRequestPending(*sent));
}

TEST_F(NetStdImplTest, SendingAPendingRequestAgainCancelsTheEarlierExchange) {
    server.route("/stall", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.stall = true;
        response.body = "answer";
        return response;
    });
    auto sent = request("GET", "/stall");
    auto first = std::make_shared<RecordingHttpListener>();
    auto second = std::make_shared<RecordingHttpListener>();
    client.sendHttpRequest(sent, first);
    ASSERT_TRUE(server.waitForRequests(1));
    client.sendHttpRequest(sent, second);
    EXPECT_EQ(first->cancels, 1);
    ASSERT_TRUE(server.waitForRequests(2));
    server.releaseStalled();
    ASSERT_TRUE(second->waitForCallbacks());
    client.dispose();
    EXPECT_EQ(first->total(), 1);
    EXPECT_EQ(second->handled, 1);
    EXPECT_EQ(second->body, "answer");
}

TEST_F(NetStdImplTest, ThePoolIsBoundedAndNamesItsThreads) {
    NetStdImpl pair(2);
    std::vector<std::shared_ptr<RecordingHttpListener>> listeners;
    for (int i = 0; i < 6; ++i) {
        auto listener = std::make_shared<RecordingHttpListener>();
        listeners.push_back(listener);
        pair.sendHttpRequest(request("GET", "/n" + std::to_string(i)), listener);
    }
    std::set<std::string> names;
    for (const auto& listener : listeners) {
        ASSERT_TRUE(listener->waitForCallbacks());
        names.insert(listener->threadName);
    }
    pair.dispose();
    for (const auto& name : names) EXPECT_TRUE(name == "NetThread0" || name == "NetThread1") << name;
    EXPECT_EQ(pair.getMaxThreads(), 2);
    EXPECT_EQ(NetStdImpl().getMaxThreads(), NetStdImpl::UNBOUNDED) << "no bound by default";
}

TEST_F(NetStdImplTest, WithoutABoundEveryExchangeStartsAtOnceSoSlowOnesHoldUpNoOther) {
    server.route("/stall", stalling());
    // More slow exchanges than a small pool would have threads, each held until the server lets go.
    constexpr size_t kSlow = 12;
    std::vector<std::shared_ptr<RecordingHttpListener>> slow;
    for (size_t i = 0; i < kSlow; ++i) {
        slow.push_back(std::make_shared<RecordingHttpListener>());
        client.sendHttpRequest(request("GET", "/stall"), slow.back());
    }
    ASSERT_TRUE(server.waitForRequests(kSlow)) << "every slow exchange reached the server";
    const auto quick = exchange(request("GET", "/quick"));
    EXPECT_EQ(quick->handled, 1) << "answered while the slow ones still wait";
    for (const auto& listener : slow) EXPECT_EQ(listener->total(), 0);

    server.releaseStalled();
    std::set<std::string> names{quick->threadName};
    for (const auto& listener : slow) {
        ASSERT_TRUE(listener->waitForCallbacks());
        EXPECT_EQ(listener->handled, 1);
        names.insert(listener->threadName);
    }
    EXPECT_EQ(names.size(), kSlow + 1) << "a thread each: none was idle when it came";
    client.dispose();
}

TEST_F(NetStdImplTest, AtLeastOneThreadIsRequired) {
    try {
        NetStdImpl none(0);
        FAIL() << "no failure";
    } catch (const utils::IllegalArgumentException& error) {
        EXPECT_STREQ(error.what(), "maxThreads must be at least 1: 0");
    }
}

TEST_F(NetStdImplTest, DisposeEndsRunningExchangesAtOnce) {
    server.route("/stall", stalling());
    // The best of a few tries, so that one slow wake-up on a loaded machine does not count.
    auto fastest = milliseconds::max();
    for (int i = 1; i <= 3; ++i) {
        NetStdImpl disposed(2);
        auto listeners = {std::make_shared<RecordingHttpListener>(), std::make_shared<RecordingHttpListener>()};
        for (const auto& listener : listeners) disposed.sendHttpRequest(request("GET", "/stall"), listener);
        ASSERT_TRUE(server.waitForRequests(static_cast<size_t>(2 * i)));
        const auto start = Clock::now();
        disposed.dispose();
        fastest = std::min(fastest, std::chrono::duration_cast<milliseconds>(Clock::now() - start));
        for (const auto& listener : listeners) EXPECT_EQ(listener->cancels, 1);
    }
    server.releaseStalled();
    EXPECT_LT(fastest, milliseconds(100));
}

TEST_F(NetStdImplTest, DisposeCancelsPendingRequestsAndRefusesNewOnes) {
    server.route("/stall", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.stall = true;
        return response;
    });
    auto sent = request("GET", "/stall");
    auto listener = std::make_shared<RecordingHttpListener>();
    client.sendHttpRequest(sent, listener);
    ASSERT_TRUE(server.waitForRequests(1));
    client.dispose();
    EXPECT_EQ(listener->cancels, 1);
    EXPECT_EQ(listener->total(), 1);
    EXPECT_FALSE(client.isHttpRequestPending(*sent));

    auto late = std::make_shared<RecordingHttpListener>();
    client.sendHttpRequest(request("GET", "/"), late);
    EXPECT_EQ(failureMessage<utils::IllegalStateException>(late->failure), "The HTTP client has been disposed.");
}

}  // namespace
}  // namespace doz::net

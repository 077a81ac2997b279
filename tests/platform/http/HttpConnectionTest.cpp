#include "platform/http/HttpConnection.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackHttpServer.h"

namespace platform::http {
namespace {

using doz::support::LoopbackHttpServer;

// The kind and message of the HttpError `action` raises.
std::pair<HttpError::Kind, std::string> errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const HttpError& error) {
        return {error.kind(), error.what()};
    }
    return {HttpError::Kind::Transfer, "no failure"};
}

TEST(HttpConnectionTest, RefusesUrlsThatAreNotPlainHttpOrHttps) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ftp://127.0.0.1/file", "Unsupported protocol: ftp"},
        {"file:///etc/passwd", "Unsupported protocol: file"},
        {"no url at all", "Malformed URL: no url at all"},
        {"http://127.0.0.1/a\r\nX-Injected: 1", "Malformed URL: it holds a line break or NUL"},
        {std::string("http://127.0.0.1/a\0b", 20), "Malformed URL: it holds a line break or NUL"},
    };
    for (const auto& [url, message] : cases) {
        const auto [kind, text] = errorOf([url = url] { HttpConnection connection(url); });
        EXPECT_EQ(kind, HttpError::Kind::InvalidRequest) << url;
        EXPECT_EQ(text, message);
    }
}

TEST(HttpConnectionTest, RefusesMethodsAndHeadersThatWouldBreakTheRequest) {
    HttpConnection connection("http://127.0.0.1/");
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { connection.setRequestMethod("GE T"); }, "Invalid HTTP method: GE T"},
        {[&] { connection.setRequestMethod(""); }, "Invalid HTTP method: "},
        {[&] { connection.setRequestMethod("GET\r\n"); }, "Invalid HTTP method: GET\r\n"},
        {[&] { connection.addRequestProperty("X-A", "v\r\nInjected: 1"); }, "Invalid HTTP header: X-A"},
        {[&] { connection.addRequestProperty("X A", "v"); }, "Invalid HTTP header: X A"},
        {[&] { connection.addRequestProperty("", "v"); }, "Invalid HTTP header: "},
    };
    for (const auto& [action, message] : cases) {
        const auto [kind, text] = errorOf(action);
        EXPECT_EQ(kind, HttpError::Kind::InvalidRequest);
        EXPECT_EQ(text, message);
    }
    // Nothing rejected was kept.
    EXPECT_EQ(connection.getRequestMethod(), "GET");
}

TEST(HttpConnectionTest, ExchangesMethodHeadersAndBodyAsGiven) {
    LoopbackHttpServer server;
    server.route("/echo", [](const LoopbackHttpServer::Request& request) {
        LoopbackHttpServer::Response response;
        response.status = 201;
        response.reason = "Created";
        response.headers = {{"X-Method", request.method}, {"Set-Cookie", "a=1"}, {"Set-Cookie", "b=2"}};
        response.body = request.body + "|" + request.header("X-Empty").value_or("absent") + "|" +
                        request.header("Expect").value_or("no expect");
        return response;
    });
    HttpConnection connection(server.url("/echo"));
    connection.setRequestMethod("put");
    connection.setDoOutput(true);
    connection.addRequestProperty("X-Empty", "");
    connection.setBody({'d', 'a', 't', 'a'});
    connection.connect();
    EXPECT_EQ(connection.getResponseCode(), 201);
    EXPECT_EQ(std::string(connection.getBody().begin(), connection.getBody().end()), "data||no expect");
    EXPECT_EQ(connection.getHeaderField("x-method"), std::optional<std::string>("put"));
    EXPECT_EQ(connection.getHeaderField("Set-Cookie"), std::optional<std::string>("a=1"));
    EXPECT_EQ(connection.getHeaderField("Missing"), std::nullopt);
    EXPECT_EQ(connection.getContentLengthLong(), 15);
    int cookies = 0;
    for (const auto& [name, value] : connection.getHeaderFields()) cookies += name == "Set-Cookie" ? 1 : 0;
    EXPECT_EQ(cookies, 2);
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].method, "put");
    EXPECT_EQ(server.requests()[0].header("Content-Length"), std::optional<std::string>("4"));
}

TEST(HttpConnectionTest, WithoutInputOnlyTheHeadIsRead) {
    LoopbackHttpServer server;
    server.route("/head", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.body = "never sent for HEAD";
        return response;
    });
    HttpConnection connection(server.url("/head"));
    connection.setRequestMethod("HEAD");
    connection.setDoInput(false);
    connection.connect();
    EXPECT_EQ(connection.getResponseCode(), 200);
    EXPECT_TRUE(connection.getBody().empty());
    EXPECT_EQ(server.requests().at(0).method, "HEAD");
}

TEST(HttpConnectionTest, RedirectHeadersAndBodiesAreNotMixedIntoTheFinalResponse) {
    LoopbackHttpServer server;
    server.route("/old", [&](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.status = 303;
        response.reason = "See Other";
        response.headers = {{"Location", "/new"}, {"X-Old", "1"}};
        response.body = "moved";
        return response;
    });
    server.route("/new", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.body = "fresh";
        return response;
    });
    HttpConnection connection(server.url("/old"));
    connection.connect();
    EXPECT_EQ(connection.getResponseCode(), 200);
    EXPECT_EQ(std::string(connection.getBody().begin(), connection.getBody().end()), "fresh");
    EXPECT_EQ(connection.getHeaderField("X-Old"), std::nullopt);
}

TEST(HttpConnectionTest, FailuresNameTheAddressWithoutItsQuery) {
    LoopbackHttpServer server;
    server.route("/garbage", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.rawReply = "NOT HTTP\r\n\r\n";
        return response;
    });
    HttpConnection connection(server.url("/garbage?token=secret"));
    const auto [kind, text] = errorOf([&] { connection.connect(); });
    EXPECT_EQ(kind, HttpError::Kind::Transfer);
    EXPECT_EQ(text.rfind("HTTP request to " + server.url("/garbage") + " failed: ", 0), 0u) << text;
    EXPECT_EQ(text.find("secret"), std::string::npos);
    EXPECT_EQ(connection.getResponseCode(), -1);
}

TEST(HttpConnectionTest, TlsToAPlainServerFailsCleanly) {
    LoopbackHttpServer server;
    HttpConnection connection("https://127.0.0.1:" + std::to_string(server.port()) + "/");
    const auto [kind, text] = errorOf([&] { connection.connect(); });
    EXPECT_EQ(kind, HttpError::Kind::Transfer);
    EXPECT_EQ(text.rfind("HTTP request to https://127.0.0.1:" + std::to_string(server.port()) + "/ failed: ", 0), 0u)
        << text;
    EXPECT_TRUE(server.requests().empty());
}

TEST(HttpConnectionTest, ReadTimeOutAndAbortEndAStalledExchange) {
    LoopbackHttpServer server;
    server.route("/stall", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.stall = true;
        return response;
    });
    HttpConnection timed(server.url("/stall"));
    timed.setReadTimeout(100);
    EXPECT_EQ(errorOf([&] { timed.connect(); }),
              std::make_pair(HttpError::Kind::Timeout, "Read timed out: " + server.url("/stall")));

    HttpConnection aborted(server.url("/stall"));
    std::thread aborter([&] {
        server.waitForRequests(2);
        aborted.abort();
    });
    const auto result = errorOf([&] { aborted.connect(); });
    aborter.join();
    server.releaseStalled();
    EXPECT_EQ(result, std::make_pair(HttpError::Kind::Aborted, "HTTP request aborted: " + server.url("/stall")));
}

TEST(HttpConnectionTest, TimeOutsDefaultWhenNoneIsSet) {
    HttpConnection connection("http://127.0.0.1/");
    EXPECT_EQ(connection.getConnectTimeout(), 0);
    EXPECT_EQ(HttpConnection::DEFAULT_CONNECT_TIMEOUT_MS, 15000);
    EXPECT_EQ(HttpConnection::DEFAULT_READ_TIMEOUT_MS, 30000);
    EXPECT_TRUE(connection.getInstanceFollowRedirects());
    EXPECT_TRUE(connection.getDoInput());
    EXPECT_FALSE(connection.getDoOutput());
}

}  // namespace
}  // namespace platform::http

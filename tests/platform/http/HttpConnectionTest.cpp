/*
 * Runs HttpConnection against a loopback server and checks what each side saw. A test registers a
 * route, configures a connection, calls connect(), which blocks until the exchange ends, and then
 * inspects the response and the requests the server recorded. Failures pass through errorOf, which
 * turns a thrown HttpError into a kind and message that can be compared. HttpConnection's settings
 * are static and so shared between connections; tests change them only while a ScopedHttpSettings
 * is in scope. The HTTPS tests vary the certificate and the trusted authorities, and also require
 * that a refused server never received the request.
 */
#include "platform/http/HttpConnection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/LoopbackHttpServer.h"
#include "support/ScopedHttpSettings.h"
#include "support/TempFolder.h"
#include "support/TestCertificateAuthority.h"

namespace platform::http {
namespace {

using doz::support::LoopbackHttpServer;
using doz::support::ScopedHttpSettings;
using doz::support::TempFolder;
using doz::support::TestCertificateAuthority;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How late a time-out or an abort may end the exchange at best of a few tries: a check made
// only now and then (every 200 ms or every second) misses it every time, while one slow wake-up
// on a loaded machine does not fail the test.
constexpr milliseconds kPromptly{100};
// Each try makes a new connection, and only the fastest result is held against kPromptly.
constexpr int kTries = 4;

// Both time-outs are plain integers in milliseconds, connect first, so the compiler will not
// notice them swapped. Settings not named here keep their defaults.
HttpConnection::Settings settingsWith(int32_t connectTimeoutMs, int32_t readTimeoutMs, std::string caBundle = "") {
    HttpConnection::Settings settings;
    settings.connectTimeoutMs = connectTimeoutMs;
    settings.readTimeoutMs = readTimeoutMs;
    settings.caBundle = std::move(caBundle);
    return settings;
}

// A route with this handler keeps the client waiting, so the exchange ends only through a time-out
// or an abort.
LoopbackHttpServer::Handler stalling() {
    return [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        response.stall = true;
        return response;
    };
}

// The kind and message of the HttpError `action` raises.
std::pair<HttpError::Kind, std::string> errorOf(const std::function<void()>& action) {
    try {
        // Only HttpError is translated. Any other exception passes through and fails the test that
        // called.
        action();
    } catch (const HttpError& error) {
        return {error.kind(), error.what()};
    }
    // Success is also reported with the kind Transfer, so the kind alone cannot tell it from a
    // failed transfer. Callers must compare the message too or keep a flag of their own, as
    // fetch() does.
    return {HttpError::Kind::Transfer, "no failure"};
}

TEST(HttpConnectionTest, RefusesUrlsThatAreNotPlainHttpOrHttps) {
    // The URL with a NUL is given its length of 20, because a string built from the bare literal
    // would end at the NUL and look valid. URLs with a line break or NUL are not repeated in the
    // message, unlike the merely malformed one.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ftp://127.0.0.1/file", "Unsupported protocol: ftp"},
        {"file:///etc/passwd", "Unsupported protocol: file"},
        {"no url at all", "Malformed URL: no url at all"},
        {"http://127.0.0.1/a\r\nX-Injected: 1", "Malformed URL: it holds a line break or NUL"},
        {std::string("http://127.0.0.1/a\0b", 20), "Malformed URL: it holds a line break or NUL"},
    };
    for (const auto& [url, message] : cases) {
        // The constructor itself throws, so a bad URL never yields a connection. The capture is
        // spelled url = url because C++17 lambdas cannot capture a structured binding directly.
        const auto [kind, text] = errorOf([url = url] { HttpConnection connection(url); });
        EXPECT_EQ(kind, HttpError::Kind::InvalidRequest) << url;
        EXPECT_EQ(text, message);
    }
}

TEST(HttpConnectionTest, RefusesMethodsAndHeadersThatWouldBreakTheRequest) {
    HttpConnection connection("http://127.0.0.1/");
    // The cases share one connection and run one after another, so a rejected value that stuck
    // would still be there for the check at the end. For headers the message gives the name but
    // not the value.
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
        // value_or separates a header that arrived empty from one that never arrived: the first
        // adds nothing between the bars, the second adds "absent".
        response.body = request.body + "|" + request.header("X-Empty").value_or("absent") + "|" +
                        request.header("Expect").value_or("no expect");
        return response;
    });
    HttpConnection connection(server.url("/echo"));
    // Lower case on purpose: the method must reach the server as given and not be turned into
    // "PUT".
    connection.setRequestMethod("put");
    connection.setDoOutput(true);
    connection.addRequestProperty("X-Empty", "");
    connection.setBody({'d', 'a', 't', 'a'});
    connection.connect();
    EXPECT_EQ(connection.getResponseCode(), 201);
    // The empty X-Empty was sent, and no Expect header was added to the request that carries a
    // body.
    EXPECT_EQ(std::string(connection.getBody().begin(), connection.getBody().end()), "data||no expect");
    // Lookup ignores case, and for a repeated field, as in the next line, it returns the first
    // value.
    EXPECT_EQ(connection.getHeaderField("x-method"), std::optional<std::string>("put"));
    EXPECT_EQ(connection.getHeaderField("Set-Cookie"), std::optional<std::string>("a=1"));
    EXPECT_EQ(connection.getHeaderField("Missing"), std::nullopt);
    // "data||no expect" is 4 + 2 + 9 = 15 bytes.
    EXPECT_EQ(connection.getContentLengthLong(), 15);
    int cookies = 0;
    // Unlike the lookup by name, the full list keeps both cookies, and in the spelling the server
    // used.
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
    // A reply to HEAD may announce a length without sending a body, so a client that waited for
    // those bytes would hang or time out.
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
        // The Location is relative and has to be resolved against the address of the first
        // request.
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
    // Redirects are followed by default, so one connect() covers both exchanges. What was gathered
    // from the 303 must be dropped when the second response begins, or "moved" and X-Old would
    // show up below.
    connection.connect();
    EXPECT_EQ(connection.getResponseCode(), 200);
    EXPECT_EQ(std::string(connection.getBody().begin(), connection.getBody().end()), "fresh");
    EXPECT_EQ(connection.getHeaderField("X-Old"), std::nullopt);
}

TEST(HttpConnectionTest, FailuresNameTheAddressWithoutItsQuery) {
    LoopbackHttpServer server;
    server.route("/garbage", [](const LoopbackHttpServer::Request&) {
        LoopbackHttpServer::Response response;
        // Sent in place of a proper response, so the client finds no status line it can parse.
        response.rawReply = "NOT HTTP\r\n\r\n";
        return response;
    });
    HttpConnection connection(server.url("/garbage?token=secret"));
    const auto [kind, text] = errorOf([&] { connection.connect(); });
    EXPECT_EQ(kind, HttpError::Kind::Transfer);
    // The address in the message stops before the question mark. A query can carry credentials,
    // and error texts tend to end up in logs.
    EXPECT_EQ(text.rfind("HTTP request to " + server.url("/garbage") + " failed: ", 0), 0u) << text;
    EXPECT_EQ(text.find("secret"), std::string::npos);
    // With no response parsed, the code is -1.
    EXPECT_EQ(connection.getResponseCode(), -1);
}

TEST(HttpConnectionTest, TlsToAPlainServerFailsCleanly) {
    LoopbackHttpServer server;
    HttpConnection connection("https://127.0.0.1:" + std::to_string(server.port()) + "/");
    const auto [kind, text] = errorOf([&] { connection.connect(); });
    EXPECT_EQ(kind, HttpError::Kind::Transfer);
    EXPECT_EQ(text.rfind("HTTP request to https://127.0.0.1:" + std::to_string(server.port()) + "/ failed: ", 0), 0u)
        << text;
    // The handshake comes before the request, so when it fails the server has no HTTP request to
    // record.
    EXPECT_TRUE(server.requests().empty());
}

TEST(HttpConnectionTest, ReadTimeOutIsKeptToTheMillisecond) {
    LoopbackHttpServer server;
    server.route("/stall", stalling());
    constexpr milliseconds timeout{30};
    auto leastLate = milliseconds::max();
    for (int i = 0; i < kTries; ++i) {
        HttpConnection timed(server.url("/stall"));
        timed.setReadTimeout(static_cast<int32_t>(timeout.count()));
        const auto start = Clock::now();
        EXPECT_EQ(errorOf([&] { timed.connect(); }),
                  std::make_pair(HttpError::Kind::Timeout, "Read timed out: " + server.url("/stall")));
        const auto elapsed = std::chrono::duration_cast<milliseconds>(Clock::now() - start);
        // Ending early is wrong on every try, so this is checked each time. The cast rounds down,
        // so an exchange of 29.9 ms counts as 29 and fails.
        EXPECT_GE(elapsed, timeout);
        // Lateness is judged on the best try only: runs of 34, 180, 36 and 33 ms are 4, 150, 6 and
        // 3 ms late, and the 3 is what counts.
        leastLate = std::min(leastLate, elapsed - timeout);
    }
    EXPECT_LT(leastLate, kPromptly);
}

TEST(HttpConnectionTest, AbortEndsAStalledExchangeAtOnce) {
    LoopbackHttpServer server;
    server.route("/stall", stalling());
    auto fastest = milliseconds::max();
    for (int i = 1; i <= kTries; ++i) {
        HttpConnection aborted(server.url("/stall"));
        Clock::time_point abortedAt;
        std::thread aborter([&] {
            // The server is shared by all tries and its count keeps growing, so try 3 waits for
            // the third request. Waiting puts the abort in the middle of the exchange and not
            // before it.
            server.waitForRequests(static_cast<size_t>(i));
            abortedAt = Clock::now();
            aborted.abort();
        });
        const auto result = errorOf([&] { aborted.connect(); });
        // Taken before the join, so that waiting for the other thread does not count as slowness
        // of the abort.
        const auto returnedAt = Clock::now();
        // The other thread writes abortedAt, so it may be read only after this join.
        aborter.join();
        EXPECT_EQ(result, std::make_pair(HttpError::Kind::Aborted, "HTTP request aborted: " + server.url("/stall")));
        fastest = std::min(fastest, std::chrono::duration_cast<milliseconds>(returnedAt - abortedAt));
    }
    server.releaseStalled();
    EXPECT_LT(fastest, kPromptly);

    // Aborted before it starts: nothing is sent.
    HttpConnection early(server.url("/stall"));
    // An abort is remembered: the later connect() fails at once, and the server's count stays at
    // the four requests of the loop.
    early.abort();
    EXPECT_EQ(errorOf([&] { early.connect(); }).first, HttpError::Kind::Aborted);
    EXPECT_EQ(server.requests().size(), static_cast<size_t>(kTries));
}

TEST(HttpConnectionTest, TimeOutsDefaultWhenNoneIsSet) {
    HttpConnection connection("http://127.0.0.1/");
    // 0 stands for "not set on this connection"; the value that then applies comes from the
    // settings.
    EXPECT_EQ(connection.getConnectTimeout(), 0);
    EXPECT_EQ(HttpConnection::DEFAULT_CONNECT_TIMEOUT_MS, 15000);
    EXPECT_EQ(HttpConnection::DEFAULT_READ_TIMEOUT_MS, 30000);
    EXPECT_EQ(HttpConnection::settings().connectTimeoutMs, HttpConnection::DEFAULT_CONNECT_TIMEOUT_MS);
    EXPECT_EQ(HttpConnection::settings().readTimeoutMs, HttpConnection::DEFAULT_READ_TIMEOUT_MS);
    EXPECT_EQ(HttpConnection::settings().caBundle, "");
    EXPECT_TRUE(connection.getInstanceFollowRedirects());
    EXPECT_TRUE(connection.getDoInput());
    EXPECT_FALSE(connection.getDoOutput());

    // Unset (0) or negative time-outs take the settings' finite ones, so a silent server still ends.
    LoopbackHttpServer server;
    server.route("/stall", stalling());
    // The read time-out of 100 ms is the one expected to fire. The limit of 1000 ms below lies far
    // under the 30000 ms default, so a connection that ignored these settings would fail the
    // check.
    const ScopedHttpSettings shortWaits(settingsWith(1000, 100));
    for (const int32_t unset : {0, -5}) {
        HttpConnection waiting(server.url("/stall"));
        waiting.setReadTimeout(unset);
        waiting.setConnectTimeout(unset);
        const auto start = Clock::now();
        EXPECT_EQ(errorOf([&] { waiting.connect(); }).first, HttpError::Kind::Timeout) << unset;
        EXPECT_LT(Clock::now() - start, milliseconds(1000)) << unset;
    }
    // The settings refuse 0, so the fallback for an unset time-out is itself always a finite wait.
    EXPECT_EQ(errorOf([] { HttpConnection::setSettings(settingsWith(0, 100)); }),
              std::make_pair(HttpError::Kind::InvalidRequest, std::string("HTTP time-outs must be at least 1 ms")));
}

// Servers whose certificates differ only in who signed them and for which name.
class HttpsTest : public ::testing::Test {
protected:
    void SetUp() override { authority.writeCertificate(bundle); }

    // One GET from a server presenting `certificate`, trusting `trusted`: "accepted: " and the body,
    // or "refused: " and the reason.
    std::string fetch(const doz::support::TestCertificate& certificate, const std::string& trusted,
                      int* failedHandshakes = nullptr) {
        // Each call has its own server, so the recorded requests and the handshake count belong to
        // this one exchange.
        LoopbackHttpServer server(TestCertificateAuthority::serverContext(certificate));
        server.route("/secret", [](const LoopbackHttpServer::Request&) {
            LoopbackHttpServer::Response response;
            response.body = "secret";
            return response;
        });
        HttpConnection connection(server.url("/secret"));
        connection.setCaBundle(trusted);
        // Needed because errorOf also returns Transfer when nothing was thrown.
        bool accepted = false;
        const auto [kind, message] = errorOf([&] {
            connection.connect();
            accepted = true;
        });
        // The client can return from a refused handshake before the server has finished with it,
        // so the server is stopped before its count is read.
        server.stop();
        if (failedHandshakes != nullptr) *failedHandshakes = server.failedHandshakes();
        if (accepted) return "accepted: " + std::string(connection.getBody().begin(), connection.getBody().end());
        EXPECT_EQ(kind, HttpError::Kind::Transfer) << message;
        EXPECT_TRUE(server.requests().empty()) << "a refused server was sent the request";
        const std::string prefix = "HTTP request to " + server.url("/secret") + " failed: ";
        EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
        // The check above does not end the function, and substr throws when its start lies past
        // the end. The min turns a message shorter than the prefix into a bare "refused: ".
        return "refused: " + message.substr(std::min(prefix.size(), message.size()));
    }

    TempFolder temp;
    TestCertificateAuthority authority;
    // Built from temp, so it has to stay declared after it.
    const std::string bundle = temp / "authority.pem";
};

TEST_F(HttpsTest, OnlyACertificateFromATrustedAuthorityForThisHostIsAccepted) {
    const TestCertificateAuthority unknown("Unknown Authority");
    struct Case {
        const char* what;
        doz::support::TestCertificate certificate;
        std::string trusted;
        std::string detail;  // "" when accepted
    };
    // Every later row changes one thing from the first: the signer, the name in the certificate,
    // or the trusted file. Nothing writes none.pem, so that row shows that an unreadable bundle
    // fails the exchange and does not fall back to other authorities.
    const std::vector<Case> cases = {
        {"trusted authority, this address", authority.issueServerCertificate({"127.0.0.1"}), bundle, ""},
        {"unknown authority", unknown.issueServerCertificate({"127.0.0.1"}), bundle, "SSL certificate problem"},
        {"another name", authority.issueServerCertificate({"elsewhere.test"}), bundle, "no alternative certificate"},
        {"system store only", authority.issueServerCertificate({"127.0.0.1"}), "", "SSL certificate problem"},
        {"missing bundle", authority.issueServerCertificate({"127.0.0.1"}), temp / "none.pem", "error setting"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts at -1 so that a count fetch() failed to fill in cannot pass for 0.
        int failedHandshakes = -1;
        const std::string outcome = fetch(c.certificate, c.trusted, &failedHandshakes);
        if (c.detail.empty()) {
            EXPECT_EQ(outcome, "accepted: secret");
            EXPECT_EQ(failedHandshakes, 0);
        } else {
            EXPECT_EQ(outcome.rfind("refused: ", 0), 0u) << outcome;
            EXPECT_NE(outcome.find(c.detail), std::string::npos) << outcome;
        }
    }
}

TEST_F(HttpsTest, TheSettingsBundleServesConnectionsThatNameNone) {
    // The same certificate is used throughout, so only the trusted authorities can change the
    // outcome.
    const auto certificate = authority.issueServerCertificate({"127.0.0.1"});
    EXPECT_EQ(fetch(certificate, "").rfind("refused: ", 0), 0u);
    const ScopedHttpSettings trusting(
        settingsWith(HttpConnection::DEFAULT_CONNECT_TIMEOUT_MS, HttpConnection::DEFAULT_READ_TIMEOUT_MS, bundle));
    EXPECT_EQ(fetch(certificate, ""), "accepted: secret");
    // A connection's own bundle comes first.
    const TestCertificateAuthority other("Other Authority");
    other.writeCertificate(temp / "other.pem");
    // The connection's bundle replaces the one in the settings and is not added to it: the
    // settings would accept this certificate, yet it is refused.
    EXPECT_EQ(fetch(certificate, temp / "other.pem").rfind("refused: ", 0), 0u);
}

TEST_F(HttpsTest, AnAdditionalAuthorityIsTrustedBesidesTheOthersWithEveryCheckKept) {
    // Starts from a copy of the current settings, so the time-outs stay valid and only the extra
    // authority differs.
    HttpConnection::Settings settings = HttpConnection::settings();
    // This setting takes the text of the certificates, whereas caBundle takes a path.
    settings.additionalCaCertificates = TempFolder::readFile(bundle);
    const ScopedHttpSettings adding(settings);
    // Its certificates are accepted beside the system's authorities...
    EXPECT_EQ(fetch(authority.issueServerCertificate({"127.0.0.1"}), ""), "accepted: secret");
    // ... and beside a connection's own bundle, which stays trusted.
    const TestCertificateAuthority other("Other Authority");
    other.writeCertificate(temp / "other.pem");
    EXPECT_EQ(fetch(other.issueServerCertificate({"127.0.0.1"}), temp / "other.pem"), "accepted: secret");
    // The bundle named here did not sign this certificate; the additional authority did. With only
    // a bundle in the settings the same combination is refused, as the previous test shows.
    EXPECT_EQ(fetch(authority.issueServerCertificate({"127.0.0.1"}), temp / "other.pem"), "accepted: secret");
    // The host name and the signer are still checked.
    const std::string wrongName = fetch(authority.issueServerCertificate({"elsewhere.test"}), "");
    EXPECT_NE(wrongName.find("no alternative certificate"), std::string::npos) << wrongName;
    const TestCertificateAuthority unknown("Unknown Authority");
    EXPECT_NE(fetch(unknown.issueServerCertificate({"127.0.0.1"}), "").find("SSL certificate problem"), std::string::npos);
    // Text that holds no authority fails the exchange; nothing is sent.
    settings.additionalCaCertificates = "no certificate here";
    // Replaces the settings while the scoped object above is still in scope.
    HttpConnection::setSettings(settings);
    EXPECT_EQ(fetch(authority.issueServerCertificate({"127.0.0.1"}), "").rfind("refused: ", 0), 0u);
}

}  // namespace
}  // namespace platform::http

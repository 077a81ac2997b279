// The facade's log reports through the log-report client, against a back office on loopback over
// TLS: the player's permission asked once, the report posted only for an allowed player, and no
// credential of the player in what goes out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "brisora/User.h"
#include "brisora/detail/PublishEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/OnlineTestBed.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/logger/StringLogger.h"

namespace brisora::global {
namespace {

using doz::support::LoopbackHttpServer;
using gamesettings::Settings;

// One route plays both sides of the back office: the permission question arrives as a GET and the
// report as a POST on the same path, told apart only by method. Tests steer the answer through
// `permission` and follow progress by counting announcements and recorded requests.
class ZindoLogReportTest : public ::testing::Test {
protected:
    static constexpr const char* REPORT_PATH = "/zindo/rest/report.php";

    // The route's lambda reads `permission` when a request arrives, so a test can still change it
    // after construction, as long as it does so before `signIn`.
    ZindoLogReportTest() {
        Settings::restReportUrl = online.backoffice().url(REPORT_PATH);
        online.backoffice().route(REPORT_PATH, [this](const LoopbackHttpServer::Request& request) {
            LoopbackHttpServer::Response response;
            response.status = request.method == "GET" ? permission : 200;
            return response;
        });
        Zindo::getEventDispatcher()->addListener(announcements);
    }
    // The listener counts into a member through `this` while the dispatcher is reached statically,
    // so it is taken off before the members go. The string logger is a process-wide switch and
    // would otherwise stay on for the next test.
    ~ZindoLogReportTest() override {
        Zindo::getEventDispatcher()->removeListener(announcements);
        nubo::core::logger::Log::setStringLoggerEnabled(false);
    }

    /// The player signs in (the user data change); frames until the back office's answer was
    /// announced (the first announcement comes with the question).
    void signIn(int64_t id) {
        // Both counts are relative, so `signIn` works more than once in a test: the first call
        // waits for 0 to reach 2, a second one for 2 to reach 4. A failed ASSERT in here leaves
        // only this helper, not the calling test.
        const int32_t before = announced;
        const size_t asked = reportRequests("GET").size();
        Zindo::getUser()->id = id;
        publish(events::UserDataChangeEvent());
        ASSERT_TRUE(online.framesUntil([&] { return announced == before + 2; }));
        ASSERT_EQ(reportRequests("GET").size(), asked + 1);
    }
    bool reportRecorded() {
        const std::vector<std::string> requests = Zindo::getInterfaceRequests();
        return std::find(requests.begin(), requests.end(), "LogReport") != requests.end();
    }
    std::vector<LoopbackHttpServer::Request> reportRequests(const std::string& method) {
        std::vector<LoopbackHttpServer::Request> found;
        for (const auto& request : online.backoffice().requests()) {
            if (request.path == REPORT_PATH && request.method == method) found.push_back(request);
        }
        return found;
    }

    // Declared first and so destroyed last, after the listener that counts for it.
    testsupport::OnlineTestBed online;
    int32_t permission = 200;
    int32_t announced = 0;
    std::shared_ptr<events::EventListener<events::RestAccessChangedEvent>> announcements =
        events::LambdaEventListener<events::RestAccessChangedEvent>::create([this](const auto&) { ++announced; });
};

TEST_F(ZindoLogReportTest, AnAllowedPlayersReportGoesOutOverTlsWithoutItsCredentials) {
    signIn(77);
    ASSERT_TRUE(Zindo::isCurrentUserAllowedRestAccess());
    EXPECT_EQ(reportRequests("GET")[0].query, "type=game_log&clid=77");

    // Two of the secrets reach the report through the log lines and the third through the text
    // handed to `sendLogReport`, so both sources are checked for hiding.
    Settings::authToken = "account-token-0f3c9e";
    Settings::pushNotificationsToken = "push-token-7a1b2c";
    Settings::pushNotificationsStatusKey = "status-key-55d0e1";
    nubo::core::logger::Log::setStringLoggerEnabled(true);
    nubo::core::logger::Log::getStringLogger()->i("Tag", "Signed in with account-token-0f3c9e and push-token-7a1b2c");
    Zindo::sendLogReport("--- GameReport\nCurGameMod: H2H\nNote: status-key-55d0e1\n");
    ASSERT_TRUE(online.framesUntil([&] { return reportRequests("POST").size() == 1; }));
    EXPECT_TRUE(reportRecorded());

    // `rfind` with position 0 can match only at the start, which makes this a prefix test.
    ASSERT_EQ(Settings::restReportUrl->rfind("https://", 0), 0u) << "over TLS";
    const auto report = reportRequests("POST")[0];
    EXPECT_EQ(report.query, "type=game_log&clid=77");
    EXPECT_EQ(report.header("Content-Type"), "application/x-www-form-urlencoded");
    // The text passed in ended with one line break; the body carries two more after it.
    EXPECT_NE(report.body.find("--- GameReport\nCurGameMod: H2H\nNote: [hidden]\n\n\n"), std::string::npos) << report.body;
    EXPECT_NE(report.body.find("Signed in with [hidden] and [hidden]"), std::string::npos) << report.body;
    for (const std::string secret : {"account-token-0f3c9e", "push-token-7a1b2c", "status-key-55d0e1"}) {
        EXPECT_EQ(report.body.find(secret), std::string::npos) << secret;
        EXPECT_EQ(report.query.find(secret), std::string::npos) << secret;
    }
}

TEST_F(ZindoLogReportTest, ARefusedPlayerSendsNothing) {
    // Must come before `signIn`, since the route answers with the value it finds at that moment.
    permission = 404;
    signIn(78);
    EXPECT_FALSE(Zindo::isCurrentUserAllowedRestAccess());
    Zindo::sendLogReport("--- GameReport\n");
    // Another player's permission check: a round trip after the refused report.
    signIn(79);
    // Sending is asynchronous, so an empty list proves something only after the later round trip,
    // during which a stray POST would have had time to arrive.
    EXPECT_TRUE(reportRequests("POST").empty());
    EXPECT_FALSE(reportRecorded());
}

}  // namespace
}  // namespace brisora::global

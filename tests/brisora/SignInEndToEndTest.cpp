// The whole sign-in with nothing faked between the game and the wire: a loopback TLS frame server
// plays the platform server, a loopback HTTPS server the back office, and every step runs on the
// render thread of the headless application, frame by frame.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "brisora/Authenticator.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/PlatformConnectionState.h"
#include "brisora/User.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/OnlineTestBed.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/enums/TokenProvider.h"
#include "support/LoopbackFrameServer.h"
#include "support/TempFolder.h"

namespace brisora {
namespace {

using gamesettings::Settings;
using global::Zindo;
using nubo::core::enums::TokenProvider;
using testsupport::OnlineTestBed;
using State = PlatformConnectionState::State;

// The token a sign-in frame carries, or "" when the frame is no sign-in.
std::string signInToken(const std::string& frame) {
    const auto value = doz::utils::JsonReader().parse(frame);
    if (!value || value->getInt("category", -1) != 1 || value->getInt("code", -1) != 1) return "";
    return nubo::core::common::Utility::hexToString(value->getString("token", ""));
}

class SignInEndToEndTest : public ::testing::Test {
protected:
    ~SignInEndToEndTest() override { Authenticator::resetForTests(); }

    std::shared_ptr<PlatformConnectionState> state() { return PlatformConnectionManager::getInstance().getConnectionState(); }
    bool reaches(State wanted) {
        return online.framesUntil([&] { return state() && state()->getState() == wanted; });
    }

    OnlineTestBed online;
};

TEST_F(SignInEndToEndTest, AFreshInstallSignsInAsAGuestSurvivesALostLinkAndARedirectAndSignsInAgainAtTheNextStart) {
    const auto renderThread = std::this_thread::get_id();
    ASSERT_EQ(Settings::authToken, "") << "a fresh install";

    // First start: a guest account from the back office, then the token sign-in.
    PlatformConnectionManager::getInstance().start();
    const std::string firstSignIn = online.platformFrame(1);
    EXPECT_EQ(signInToken(firstSignIn), "guest-plexa-token");
    EXPECT_EQ(online.backoffice().requests().size(), 1u);
    EXPECT_EQ(online.backoffice().requests()[0].path, OnlineTestBed::USER_PROFILE_PATH);
    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(501, "plexa-501", "9")));
    ASSERT_TRUE(reaches(State::Authenticated));
    EXPECT_EQ(Zindo::getUser()->type, User::Type::Guest);
    EXPECT_EQ(Zindo::getUserId(), 501);
    EXPECT_EQ(Settings::authToken, "plexa-501");

    // The link drops: the channel connects again and sends the very same request.
    online.platform().dropConnections();
    ASSERT_TRUE(online.framesUntil([&] { return state()->getState() == State::Waiting; }));
    EXPECT_EQ(Zindo::getUserId(), 0) << "no signed-in user while the link is down";
    EXPECT_EQ(online.platformFrame(2), firstSignIn);
    EXPECT_EQ(online.bed().log().count("INFO State: WaitingRedirect"), 1);
    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(501, "plexa-501", "9")));
    ASSERT_TRUE(reaches(State::Authenticated));

    // The platform moves the channel to another server, where the request goes once more.
    doz::support::LoopbackFrameServer moved(online.serverCertificate());
    moved.setEcho(false);
    ASSERT_TRUE(online.platform().sendFrame(R"({"category":1,"code":2,"status":2,"data":{"conn":{"host":"127.0.0.1","port":)" +
                                            std::to_string(moved.port()) + "}}}"));
    ASSERT_TRUE(online.framesUntil([&] { return moved.received().size() == 1; }));
    EXPECT_EQ(moved.received()[0], firstSignIn);
    EXPECT_EQ(online.bed().log().count("INFO State: WaitingRedirect"), 2);
    ASSERT_TRUE(moved.sendFrame(OnlineTestBed::authenticationResponse(501, "plexa-501", "9")));
    ASSERT_TRUE(reaches(State::Authenticated));
    EXPECT_EQ(online.backoffice().requests().size(), 1u) << "one guest account in all";

    // The next start of the game reads the stored credentials and signs in with them.
    PlatformConnectionManager::dispose();
    moved.stop();
    online.restartSettings();
    EXPECT_EQ(Settings::authToken, "plexa-501");
    EXPECT_EQ(Settings::authProvider, TokenProvider::Default);
    EXPECT_EQ(Settings::clid, 501);
    const size_t before = online.platform().received().size();
    PlatformConnectionManager::getInstance().start();
    EXPECT_EQ(signInToken(online.platformFrame(before + 1)), "plexa-501");
    ASSERT_TRUE(online.platform().sendFrame(OnlineTestBed::authenticationResponse(501, "plexa-501b", "9")));
    ASSERT_TRUE(reaches(State::Authenticated));
    EXPECT_EQ(online.backoffice().requests().size(), 1u);
    EXPECT_EQ(Settings::authToken, "plexa-501b");

    // The credentials live only in the private credential file, and no token reached the log.
    const std::string preferences = doz::support::TempFolder::readFile(online.bed().folder() / "preferences/Brisora");
    EXPECT_EQ(preferences.find("plexa-501"), std::string::npos);
    EXPECT_EQ(doz::support::TempFolder::readFile(online.bed().local() + "/Brisora.credentials").find("plexa-501b"), 0u);
    for (const std::string& line : online.bed().log().lines()) {
        for (const char* secret : {"guest-plexa-token", "plexa-501", "session-501"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    for (const std::thread::id thread : online.bed().helper().store("Brisora").threads()) EXPECT_EQ(thread, renderThread);
}

}  // namespace
}  // namespace brisora

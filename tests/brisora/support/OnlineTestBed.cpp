/*
 * Connects a game test bed to a platform server and a back office on loopback, and walks the game
 * through sign-in against them. Construction starts the servers, installs a test host that is
 * given the test's certificate authority, and reloads the settings with the servers' ports. From
 * then on a test runs frames until the expected message has arrived and sends the reply itself;
 * only the guest account request is answered without its help, by a reply that can be swapped at
 * run time.
 */
#include "brisora/support/OnlineTestBed.h"

#include <utility>

#include "brisora/Authenticator.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/PlatformConnectionState.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "nubo/wrappers/LinuxPlatformHelper.h"

namespace brisora::testsupport {

using doz::support::LoopbackHttpServer;
using gamesettings::Settings;

namespace {

platform::http::HttpConnection::Settings trustingOnly(const std::string& authorityFile) {
    platform::http::HttpConnection::Settings settings;
    settings.caBundle = authorityFile;
    return settings;
}

// Returns the path so that the file can be written inside the constructor's initialiser list,
// before the next member reads it.
std::string writtenAuthority(const doz::support::TestCertificateAuthority& authority, const std::string& path) {
    authority.writeCertificate(path);
    return path;
}

}  // namespace

OnlineTestBed::OnlineTestBed(PackagedFiles packagedFiles)
    : OnlineTestBed(std::make_unique<GameTestBed>(packagedFiles), nullptr) {}

// Only a reference is kept, so the borrowed bed has to outlive this object.
OnlineTestBed::OnlineTestBed(GameTestBed& borrowed) : OnlineTestBed(nullptr, &borrowed) {}

// One of the two arguments must be non-null. The bed is taken from ownedBed because `owned` has
// been moved from by then. Later members build on earlier ones (bed and authority, then file, then
// trust settings), so their order in the class matters.
OnlineTestBed::OnlineTestBed(std::unique_ptr<GameTestBed> owned, GameTestBed* borrowed)
    : ownedBed(std::move(owned)),
      testBed(borrowed != nullptr ? *borrowed : *ownedBed),
      certificate(authority.issueServerCertificate({"127.0.0.1"})),
      authorityFile(writtenAuthority(authority, testBed.folder() / "authority.pem")),
      trusting(trustingOnly(authorityFile)),
      platformServer(std::make_unique<doz::support::LoopbackFrameServer>(certificate)),
      backofficeServer(doz::support::TestCertificateAuthority::serverContext(certificate)) {
    platformServer->setEcho(false);
    backofficeServer.route(USER_PROFILE_PATH, [this](const LoopbackHttpServer::Request&) { return answerGuestAccount(); });
    nubo::wrappers::LinuxPlatformHelper::Configuration configuration;
    configuration.trustedCertificatesFile = authorityFile;
    // Done before restartSettings(), so the settings load with the new host in place.
    testBed.installHelper(configuration);
    restartSettings();
}

OnlineTestBed::~OnlineTestBed() {
    // The facade is reset while both servers still run and the bed still exists; the servers stop
    // afterwards.
    global::Zindo::resetForTests();
    platformServer->stop();
    backofficeServer.stop();
}

// `count` starts at 1: platformFrame(3) waits for three frames in total and returns the third. An
// empty string means that they did not arrive in time.
std::string OnlineTestBed::platformFrame(size_t count) {
    if (!framesUntil([&] { return platformServer->received().size() >= count; })) return "";
    return platformServer->received()[count - 1];
}

bool OnlineTestBed::signIn(int64_t playerId) {
    // Counted before the start, so frames from earlier in the test are not taken for the new one:
    // with 2 already there, the third is awaited.
    const size_t before = platformServer->received().size();
    PlatformConnectionManager::getInstance().start();
    if (platformFrame(before + 1).empty()) return false;
    if (!platformServer->sendFrame(authenticationResponse(playerId, "plexa-" + std::to_string(playerId), "9"))) return false;
    return framesUntil(
        [] {
            // There may be no state yet; that counts as not signed in, and the wait goes on.
            const auto state = PlatformConnectionManager::getInstance().getConnectionState();
            return state && state->getState() == PlatformConnectionState::State::Authenticated;
        },
        0.0f);
}

// The order matters: old settings are dropped, the build settings put in place, and only then is
// the load run that uses them. The ports come from the servers, so those must exist first.
void OnlineTestBed::restartSettings() {
    Settings::resetForTests();
    Settings::BuildSettings build;
    build.productionPlatformHost = "127.0.0.1";
    for (Settings::BuildSettings::Ports& ports : build.platformPorts) ports = {platformServer->port(), platformServer->port()};
    build.productionBackofficeHost = "127.0.0.1:" + std::to_string(backofficeServer.port());
    Settings::setBuildSettings(build);
    Settings::load();
}

void OnlineTestBed::setGuestAccountReply(std::function<LoopbackHttpServer::Response()> reply) {
    std::lock_guard guard(replyLock);
    guestAccountReply = std::move(reply);
}

LoopbackHttpServer::Response OnlineTestBed::answerGuestAccount() {
    std::function<LoopbackHttpServer::Response()> reply;
    {
        std::lock_guard guard(replyLock);
        // Copied under the lock and called outside it, so a slow reply does not block
        // setGuestAccountReply(), and a reply may even install its successor.
        reply = guestAccountReply;
    }
    if (reply) return reply();
    return jsonReply(R"({"ID":"g1","PlexaToken":"guest-plexa-token","PlatformUserId":501,"GameSessionTimeout":30,)"
                     R"("IsPlatformUser":false,"ProviderId":9})");
}

// The token and provider are pasted in without escaping, so they must not contain quotes or
// backslashes. Id 501 gives "session-501", "Player 501" and "p501".
std::string OnlineTestBed::authenticationResponse(int64_t playerId, const std::string& plexaToken,
                                                  const std::string& provider, int32_t status) {
    return R"({"category":1,"code":1,"status":)" + std::to_string(status) + R"(,"sessionId":"session-)" +
           std::to_string(playerId) + R"(","plexaToken":")" + plexaToken + R"(","name":"Player )" +
           std::to_string(playerId) + R"(","nickName":"p)" + std::to_string(playerId) + R"(","provider":")" + provider +
           R"(","playerId":)" + std::to_string(playerId) + "}";
}

LoopbackHttpServer::Response OnlineTestBed::jsonReply(std::string body, int32_t status) {
    LoopbackHttpServer::Response response;
    response.status = status;
    response.reason = "Status";
    response.headers = {{"Content-Type", "application/json"}};
    response.body = std::move(body);
    return response;
}

}  // namespace brisora::testsupport

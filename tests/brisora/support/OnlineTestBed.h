#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "brisora/support/GameTestBed.h"
#include "support/LoopbackFrameServer.h"
#include "support/LoopbackHttpServer.h"
#include "support/ScopedHttpSettings.h"
#include "support/TestCertificateAuthority.h"

namespace brisora::testsupport {

/// A game test bed whose servers run on loopback over TLS with certificates of an authority made
/// for the test, which the game's sockets and HTTP requests alone trust: a frame server plays the
/// platform server (it echoes nothing; the test answers), an HTTPS server plays the back office
/// (its guest-account method answers `guestAccountReply`). The settings point every endpoint at
/// them and are loaded, as at the game's start, from the bed's private storage.
class OnlineTestBed {
public:
    /// The path of the guest-account method on the test back office.
    static constexpr const char* USER_PROFILE_PATH = "/Plexa.WebServices/Services/SocialIntegration.svc/UserProfile";

    explicit OnlineTestBed(PackagedFiles packagedFiles = {});
    /// Over a game test bed the caller keeps (a screen test bed's), which must outlive this one.
    explicit OnlineTestBed(GameTestBed& borrowed);
    ~OnlineTestBed();
    OnlineTestBed(const OnlineTestBed&) = delete;
    OnlineTestBed& operator=(const OnlineTestBed&) = delete;

    GameTestBed& bed() { return testBed; }
    doz::support::LoopbackFrameServer& platform() { return *platformServer; }
    doz::support::LoopbackHttpServer& backoffice() { return backofficeServer; }
    /// The certificate every test server presents (for "127.0.0.1"), trusted by the game alone.
    const doz::support::TestCertificate& serverCertificate() const { return certificate; }

    /// Steps frames of `seconds` of test time until `done` answers true; false when it did not
    /// within 20 s of real time (other threads deliver what the frames wait for).
    template <typename Done>
    bool framesUntil(Done done, float seconds = 1.0f / 60.0f) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            testBed.frame(seconds);
            std::this_thread::yield();
        }
        return true;
    }
    /// Steps frames until the platform server holds `count` frames; its last frame, or "" when
    /// they did not come.
    std::string platformFrame(size_t count);

    /// A fresh start of the game's settings: reset, the test build, loaded from the storage.
    void restartSettings();
    /// Starts the platform channel and answers its first sign-in for the player (session
    /// "session-" + id); whether the sign-in completed. Frames carry no frame time once the
    /// sign-in request went out.
    bool signIn(int64_t playerId);
    /// The answer of the back office's guest-account method; by default a profile with the
    /// platform token "guest-plexa-token". Called on the server's thread.
    void setGuestAccountReply(std::function<doz::support::LoopbackHttpServer::Response()> reply);

    /// An authentication answer of the platform: status, player id, platform token, provider.
    static std::string authenticationResponse(int64_t playerId, const std::string& plexaToken,
                                              const std::string& provider = "0", int32_t status = 0);
    /// A back-office reply of JSON text.
    static doz::support::LoopbackHttpServer::Response jsonReply(std::string body, int32_t status = 200);

private:
    OnlineTestBed(std::unique_ptr<GameTestBed> owned, GameTestBed* borrowed);
    doz::support::LoopbackHttpServer::Response answerGuestAccount();

    std::unique_ptr<GameTestBed> ownedBed;
    GameTestBed& testBed;
    doz::support::TestCertificateAuthority authority;
    doz::support::TestCertificate certificate;
    std::string authorityFile;
    doz::support::ScopedHttpSettings trusting;
    std::unique_ptr<doz::support::LoopbackFrameServer> platformServer;
    doz::support::LoopbackHttpServer backofficeServer;
    std::mutex replyLock;
    std::function<doz::support::LoopbackHttpServer::Response()> guestAccountReply;
};

}  // namespace brisora::testsupport

#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "brisora/support/GameTestBed.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/wrappers/LinuxPlatformHelper.h"
#include "support/LoopbackFrameServer.h"
#include "support/TestCertificateAuthority.h"

namespace brisora::testsupport {

/// A game test bed with a game server on loopback: TLS with a certificate of a test authority,
/// the only root the installed Linux host trusts, answering nothing by itself (the test plays the
/// server). The wall clock of the connections is `clock`, which only the test moves.
class GameServerBed {
public:
    GameServerBed() {
        authority.writeCertificate(bed.application().folder() / "authority.pem");
        nubo::wrappers::LinuxPlatformHelper::Configuration configuration;
        configuration.trustedCertificatesFile = bed.application().folder() / "authority.pem";
        nubo::core::PlatformHelper::install(std::make_shared<nubo::wrappers::LinuxPlatformHelper>(configuration));
        server.setEcho(false);
    }
    ~GameServerBed() { nubo::core::PlatformHelper::install(nullptr); }
    GameServerBed(const GameServerBed&) = delete;
    GameServerBed& operator=(const GameServerBed&) = delete;

    /// Frames without frame time, running what other threads posted, until the condition holds;
    /// whether it did within 20 s.
    template <typename Condition>
    bool pump(Condition condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            bed.frame(0.0f);
            if (condition()) return true;
            std::this_thread::yield();
        }
        return false;
    }
    /// The wall clock for the connections.
    std::function<int64_t()> wallClock() {
        return [this] { return clock.load(); };
    }

    GameTestBed bed;
    doz::support::TestCertificateAuthority authority;
    doz::support::LoopbackFrameServer server{authority.issueServerCertificate({"127.0.0.1"})};
    std::atomic<int64_t> clock{1700000000000};
};

}  // namespace brisora::testsupport

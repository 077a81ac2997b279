#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace nubo::core::common {
class PeriodicTask;
}
namespace nubo::core::enums {
enum class TokenProvider;
}
namespace nubo::core::general {
class AuthenticationResponse;
class TokenAuthenticationRequest;
}  // namespace nubo::core::general
namespace nubo::core::net {
class PlatformConnection;
}

namespace brisora {

class PlatformConnectionState;

/// Signs the player in on the platform channel each time it connects. On CONNECTED it waits
/// one frame and then 0.2 s of frame time, then sends a token sign-in made from the stored
/// credentials (the provider Guest sent as Default), or first obtains a guest account from the
/// back office when none are stored. A reconnection of the same channel (also after a redirect)
/// sends the stored request again. The answer fills the current User, stores the platform's
/// token as the new credentials and sets the state Authenticated; every change of the state is
/// published as PlatformConnectionStateChangedEvent.
///
/// Credentials: three answers of status Error in a row (other failures leave the count as it is)
/// clear the credentials for the next sign-in, which makes a new guest account. The stored token
/// stays stored until that account has signed in, so a guest account that cannot be made or
/// signed in loses nothing; meanwhile every sign-in of the run uses the guest account made for it.
/// An answer without a token keeps the stored one.
///
/// The user signed in last is kept while the state is not Authenticated (the facade's user is
/// then an empty one), so that the next sign-in of another player announces the outgoing one
/// with UserAboutToChangeEvent.
///
/// Ownership and threads: made by PlatformConnectionManager::start for its channel, which it
/// holds weakly; dispose() leaves the channel and drops the pending steps. Everything runs on the
/// render thread: the back office's answer to the guest-account request is handed there, and
/// does nothing once the authenticator is gone.
class Authenticator : public std::enable_shared_from_this<Authenticator> {
public:
    /// Answers of status Error in a row after which a new guest account is made.
    static constexpr int32_t MAX_FAILED_AUTHENTICATIONS = 3;

    /// Subscribes to the channel's state changes and starts in Waiting / WaitingConnection
    /// (without an event).
    static std::shared_ptr<Authenticator> create(std::weak_ptr<nubo::core::net::PlatformConnection> connection);
    ~Authenticator();
    Authenticator(const Authenticator&) = delete;
    Authenticator& operator=(const Authenticator&) = delete;

    /// Leaves the channel and cancels the pending delayed steps. Idempotent.
    void dispose();

    const std::shared_ptr<PlatformConnectionState>& getConnectionState() const { return connectionState; }
    /// Applies an authentication answer of the channel.
    void handleResponse(const nubo::core::general::AuthenticationResponse& response);
    /// Drops the stored sign-in request: the next CONNECTED makes a new one from the settings.
    void invalidateCredentials();

    /// The build's guest-account token, "##GE##", then the same token again.
    static std::string generateNewGuestToken();
    /// The process-wide count of Error answers in a row.
    static int32_t getNumConsecutiveFailedAuthentications();
    /// Forgets the process-wide count, the condemned token and the outgoing user, for the next test.
    static void resetForTests();

private:
    class StateListener;
    class GuestAccountRequester;

    explicit Authenticator(std::weak_ptr<nubo::core::net::PlatformConnection> connection);

    void stateChanged(bool connected);
    void executeDelayedAuthenticationRequest(int64_t scheduledAt, bool create);
    void sendDelayedCreateAuthenticationRequest();
    void sendDelayedAuthenticationRequest();
    bool isChannelConnected() const;
    void createAuthenticationRequest();
    void requestGuestAccount();
    void guestAccountReceived(const std::optional<std::string>& plexaToken);
    void guestAccountFailed();
    void setTokenAuthentication(const std::string& token, nubo::core::enums::TokenProvider provider);
    void sendAuthenticationRequest();
    void connectionStateChanged();
    bool storedTokenRejected() const;

    std::weak_ptr<nubo::core::net::PlatformConnection> connection;
    std::shared_ptr<StateListener> stateListener;
    std::shared_ptr<PlatformConnectionState> connectionState;
    std::shared_ptr<nubo::core::general::TokenAuthenticationRequest> authenticationRequest;
    /// Counts the channel's state changes; a delayed step made before a later change does nothing.
    int64_t stateChanges = 0;
    std::vector<std::shared_ptr<nubo::core::common::PeriodicTask>> tasks;
    bool disposed = false;
};

}  // namespace brisora

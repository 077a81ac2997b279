#pragma once

#include <array>
#include <string>
#include <string_view>

#include "doz/utils/Enums.h"

namespace brisora {

/// Where the sign-in on the platform channel stands. The authenticator of the current channel
/// owns it and alone changes it; PlatformConnectionStateChangedEvent carries this same object, so
/// a listener reads the values as they are at delivery. Every setter keeps the waiting state
/// NotWaiting unless the state is Waiting, and the error state NoError unless it is Error, and
/// answers whether anything changed. Render thread only.
class PlatformConnectionState {
public:
    enum class State { Idle, Waiting, Authenticating, Authenticated, Error };
    enum class WaitingState {
        NotWaiting,
        /// The channel is not connected; nothing is sent until it is.
        WaitingConnection,
        /// Connected; the sign-in request is being made from the stored credentials or a new
        /// guest account.
        WaitingAuthenticationData,
        /// Connected again (after a redirect or any reconnection) with a stored sign-in request,
        /// which is sent once more.
        WaitingRedirect,
    };
    enum class ErrorState {
        NoError,
        /// The channel refused the sign-in request.
        ErrorSending,
        /// The platform answered the sign-in with a status other than OK.
        ErrorAuthenticating,
    };

    static constexpr std::string_view TAG = "PlatformConnectionState";

    State getState() const { return state; }
    WaitingState getWaitingState() const { return waitingState; }
    ErrorState getErrorState() const { return errorState; }

    bool setIdleState();
    bool setWaitingState(WaitingState waiting);
    bool setAuthenticatingState();
    bool setAuthenticatedState();
    bool setErrorState(ErrorState error);

    /// "PlatformConnectionState[state=Waiting,waitingState=WaitingConnection,errorState=NoError",
    /// without a closing bracket, as the logs have always shown it.
    std::string toString() const;

private:
    bool set(State newState, WaitingState newWaiting, ErrorState newError);

    State state = State::Idle;
    WaitingState waitingState = WaitingState::NotWaiting;
    ErrorState errorState = ErrorState::NoError;
};

}  // namespace brisora

template <>
struct doz::utils::EnumTraits<brisora::PlatformConnectionState::State> {
    static constexpr std::string_view typeName = "PlatformConnectionState.State";
    static constexpr std::array<std::string_view, 5> names{"Idle", "Waiting", "Authenticating", "Authenticated", "Error"};
};

template <>
struct doz::utils::EnumTraits<brisora::PlatformConnectionState::WaitingState> {
    static constexpr std::string_view typeName = "PlatformConnectionState.WaitingState";
    static constexpr std::array<std::string_view, 4> names{"NotWaiting", "WaitingConnection", "WaitingAuthenticationData",
                                                           "WaitingRedirect"};
};

template <>
struct doz::utils::EnumTraits<brisora::PlatformConnectionState::ErrorState> {
    static constexpr std::string_view typeName = "PlatformConnectionState.ErrorState";
    static constexpr std::array<std::string_view, 3> names{"NoError", "ErrorSending", "ErrorAuthenticating"};
};

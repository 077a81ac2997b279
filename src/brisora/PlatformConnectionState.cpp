/*
 * Holds the sign-in state as one triple of state, waiting reason and error. The named setters
 * return false when the object already stands where they would put it, and otherwise pass a whole
 * triple to set(). Writing all three at once means that leaving Waiting or Error also clears the
 * reason that belonged to it.
 */
#include "brisora/PlatformConnectionState.h"

namespace brisora {

bool PlatformConnectionState::set(State newState, WaitingState newWaiting, ErrorState newError) {
    if (state == newState && waitingState == newWaiting && errorState == newError) return false;
    state = newState;
    waitingState = newWaiting;
    errorState = newError;
    return true;
}

bool PlatformConnectionState::setIdleState() {
    if (state == State::Idle) return false;
    return set(State::Idle, WaitingState::NotWaiting, ErrorState::NoError);
}

bool PlatformConnectionState::setWaitingState(WaitingState waiting) {
    if (state == State::Waiting && waitingState == waiting) return false;
    return set(State::Waiting, waiting, ErrorState::NoError);
}

bool PlatformConnectionState::setAuthenticatingState() {
    if (state == State::Authenticating) return false;
    return set(State::Authenticating, WaitingState::NotWaiting, ErrorState::NoError);
}

bool PlatformConnectionState::setAuthenticatedState() {
    if (state == State::Authenticated) return false;
    return set(State::Authenticated, WaitingState::NotWaiting, ErrorState::NoError);
}

bool PlatformConnectionState::setErrorState(ErrorState error) {
    // The reason counts as part of the state: going from ErrorSending to ErrorAuthenticating
    // returns true, while reporting ErrorSending twice returns false the second time.
    if (state == State::Error && errorState == error) return false;
    return set(State::Error, WaitingState::NotWaiting, error);
}

std::string PlatformConnectionState::toString() const {
    return std::string(TAG) + "[state=" + std::string(doz::utils::enumName(state)) +
           ",waitingState=" + std::string(doz::utils::enumName(waitingState)) +
           ",errorState=" + std::string(doz::utils::enumName(errorState));
}

}  // namespace brisora

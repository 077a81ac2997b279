/*
 * Walks a single connection state object through a chain of setter calls and compares its return
 * value and its full text after each. The setters report whether anything changed, and they keep
 * the sub-states in line with the main state: a waiting reason exists only while waiting, an error
 * reason only after an error. Since every step starts from the result of the one before, the order
 * of the table matters.
 */
#include "brisora/PlatformConnectionState.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace brisora {
namespace {

using State = PlatformConnectionState::State;
using WaitingState = PlatformConnectionState::WaitingState;
using ErrorState = PlatformConnectionState::ErrorState;

TEST(PlatformConnectionStateTest, SettersChangeOnlyWhatDiffersAndKeepTheSubStatesConsistent) {
    PlatformConnectionState state;
    EXPECT_EQ(state.toString(), "PlatformConnectionState[state=Idle,waitingState=NotWaiting,errorState=NoError");
    struct Step {
        std::function<bool(PlatformConnectionState&)> set;
        bool changed;
        const char* text;
    };
    const Step steps[] = {
        {[](auto& s) { return s.setIdleState(); }, false, "state=Idle,waitingState=NotWaiting,errorState=NoError"},
        {[](auto& s) { return s.setWaitingState(WaitingState::WaitingConnection); }, true,
         "state=Waiting,waitingState=WaitingConnection,errorState=NoError"},
        {[](auto& s) { return s.setWaitingState(WaitingState::WaitingConnection); }, false,
         "state=Waiting,waitingState=WaitingConnection,errorState=NoError"},
        {[](auto& s) { return s.setWaitingState(WaitingState::WaitingRedirect); }, true,
         "state=Waiting,waitingState=WaitingRedirect,errorState=NoError"},
        {[](auto& s) { return s.setErrorState(ErrorState::ErrorSending); }, true,
         "state=Error,waitingState=NotWaiting,errorState=ErrorSending"},
        {[](auto& s) { return s.setErrorState(ErrorState::ErrorSending); }, false,
         "state=Error,waitingState=NotWaiting,errorState=ErrorSending"},
        {[](auto& s) { return s.setErrorState(ErrorState::ErrorAuthenticating); }, true,
         "state=Error,waitingState=NotWaiting,errorState=ErrorAuthenticating"},
        {[](auto& s) { return s.setAuthenticatedState(); }, true,
         "state=Authenticated,waitingState=NotWaiting,errorState=NoError"},
        {[](auto& s) { return s.setAuthenticatedState(); }, false,
         "state=Authenticated,waitingState=NotWaiting,errorState=NoError"},
        {[](auto& s) { return s.setAuthenticatingState(); }, true,
         "state=Authenticating,waitingState=NotWaiting,errorState=NoError"},
        {[](auto& s) { return s.setIdleState(); }, true, "state=Idle,waitingState=NotWaiting,errorState=NoError"},
    };
    for (const Step& step : steps) {
        // Taken before the setter runs, so that a failure message names the state the step started
        // from.
        const std::string before = state.toString();
        EXPECT_EQ(step.set(state), step.changed) << before;
        EXPECT_EQ(state.toString(), "PlatformConnectionState[" + std::string(step.text)) << before;
    }
}

}  // namespace
}  // namespace brisora

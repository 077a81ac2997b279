/*
 * Signs the player in over the platform channel and publishes each step as a
 * PlatformConnectionState. When the channel connects, a delayed task either builds an
 * authentication request, from the stored token or from a guest account fetched over HTTP, or
 * resends the request already held. handleResponse turns the answer into the current User, the
 * stored credentials and the change events. A record shared by successive authenticators counts
 * Error answers, so that a stored token refused too often gives way to a guest account. Callbacks
 * hold weak references, and delayed tasks also compare a state counter, so late ones do nothing.
 */
#include "brisora/Authenticator.h"

#include <functional>
#include <limits>
#include <utility>

#include "brisora/BuddyManager.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/PlatformConnectionState.h"
#include "brisora/User.h"
#include "brisora/detail/PublishEvent.h"
#include "brisora/events/PlatformConnectionStateChangedEvent.h"
#include "brisora/events/UserAboutToChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/utils/JavaNumbers.h"
#include "nubo/core/backoffice/BackofficeRequester.h"
#include "nubo/core/backoffice/socialintegration/UserProfileRequest.h"
#include "nubo/core/backoffice/socialintegration/UserProfileResponse.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/enums/WireIds.h"
#include "nubo/core/general/AuthenticationResponse.h"
#include "nubo/core/general/TokenAuthenticationRequest.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/net/PlatformConnection.h"

namespace brisora {

using gamesettings::Settings;
using global::Zindo;
using nubo::core::enums::Status;
using nubo::core::enums::TokenProvider;
using nubo::core::logger::Log;
using State = PlatformConnectionState::State;
using WaitingState = PlatformConnectionState::WaitingState;
using ErrorState = PlatformConnectionState::ErrorState;

namespace {

// What outlives one authenticator: the Error answers in a row; the stored token they condemned,
// which stays stored until a new account has signed in, and the guest account made to replace it;
// the user signed in last, until the next one is known. Render thread only.
struct Rejections {
    int32_t count = 0;
    // Compared by value with Settings::authToken, so storing a different token lifts the
    // condemnation even before this field is reset.
    std::optional<std::string> rejectedToken;
    // Consulted only while the stored token is the condemned one.
    std::optional<std::string> replacementToken;
    std::shared_ptr<User> outgoingUser;
};

Rejections& rejections() {
    static Rejections instance;
    return instance;
}

std::string nameOf(TokenProvider provider) { return std::string(doz::utils::enumName(provider)); }

// The provider of a sign-in answer: none for an absent, empty or unreadable text.
std::optional<TokenProvider> getTokenProviderFromProviderId(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    // Trims spaces and control characters at both ends: a tab, "12" and a space give start 1, end
    // 3 and the text "12". The unsigned cast keeps bytes from 0x80 up from turning negative and
    // being trimmed as well.
    size_t start = 0;
    size_t end = text->size();
    while (start < end && static_cast<unsigned char>((*text)[start]) <= ' ') ++start;
    while (end > start && static_cast<unsigned char>((*text)[end - 1]) <= ' ') --end;
    // Blank text counts as no provider and is not logged, unlike text that cannot be read as a
    // number.
    if (start == end) return std::nullopt;
    const std::string trimmed = text->substr(start, end - start);
    const std::optional<int64_t> id = doz::utils::parseLong(trimmed);
    // Parsed as 64 bits and range-checked before the cast, which would otherwise wrap: 4294967297
    // would turn into provider id 1.
    if (!id || *id < std::numeric_limits<int32_t>::min() || *id > std::numeric_limits<int32_t>::max()) {
        Log::e("Invalid ProviderID: For input string: \"" + trimmed + "\"");
        return std::nullopt;
    }
    const std::optional<TokenProvider> provider = doz::utils::enumFromId<TokenProvider>(static_cast<int32_t>(*id));
    if (!provider) Log::e("Invalid ProviderID: " + trimmed);
    return provider;
}

// Providers without a user type of their own are logged and treated as Plexa, so a sign-in is
// never refused on account of its provider.
User::Type userTypeOf(TokenProvider provider) {
    switch (provider) {
        case TokenProvider::Default: return User::Type::Plexa;
        case TokenProvider::Guest: return User::Type::Guest;
        case TokenProvider::Facebook: return User::Type::Facebook;
        default: break;
    }
    Log::w("Unsupported provider: " + nameOf(provider));
    return User::Type::Plexa;
}

}  // namespace

// Stands between the channel and the authenticator. Its weak reference means that being registered
// does not keep the authenticator alive, and a state change arriving after the authenticator's end
// is dropped.
class Authenticator::StateListener : public nubo::core::net::AbstractNetConnection::StateChangedListener {
public:
    explicit StateListener(std::weak_ptr<Authenticator> owner) : owner(std::move(owner)) {}
    void stateChanged(nubo::core::net::AbstractNetConnection::State newState) override {
        if (const std::shared_ptr<Authenticator> authenticator = owner.lock()) {
            // Every channel state other than CONNECTED is passed on as a disconnection.
            authenticator->stateChanged(newState == nubo::core::net::AbstractNetConnection::State::CONNECTED);
        }
    }

private:
    std::weak_ptr<Authenticator> owner;
};

// The guest-account request: its answer, which arrives on the HTTP service's thread, is handed to
// the render thread and applied there while the authenticator lives.
class Authenticator::GuestAccountRequester : public nubo::core::backoffice::BackofficeRequester {
public:
    GuestAccountRequester(const std::string& base, std::weak_ptr<Authenticator> owner)
        : BackofficeRequester(base), owner(std::move(owner)) {}

    void onRequestFinished(const Request&,
                           const std::shared_ptr<nubo::core::backoffice::packets::BackofficeResponse>& response) override {
        std::optional<std::string> token;
        // A missing response or one of another type makes the cast yield null, so the token stays
        // absent and guestAccountReceived stops with an error line.
        if (const auto* profile = dynamic_cast<const nubo::core::backoffice::socialintegration::UserProfileResponse*>(response.get())) {
            token = profile->plexaToken;
        }
        onRenderThread([token = std::move(token)](Authenticator& authenticator) { authenticator.guestAccountReceived(token); });
    }
    void onRequestFailed(const Request&) override {
        onRenderThread([](Authenticator& authenticator) { authenticator.guestAccountFailed(); });
    }
    void onRequestCancelled(const Request&) override { Log::e("CANCELLED"); }

private:
    void onRenderThread(std::function<void(Authenticator&)> task) {
        if (doz::Doz::app == nullptr) return;
        // The weak pointer is copied into the task, which therefore does not depend on this
        // requester. It is locked on the render thread and not here, as a lock held on the HTTP
        // thread could become the last owner and run the destructor there.
        doz::Doz::app->postRunnable([owner = owner, task = std::move(task)] {
            const std::shared_ptr<Authenticator> authenticator = owner.lock();
            // Being alive is not enough: dispose() may have been called while someone still holds
            // a shared pointer.
            if (authenticator && !authenticator->disposed) task(*authenticator);
        });
    }

    std::weak_ptr<Authenticator> owner;
};

Authenticator::Authenticator(std::weak_ptr<nubo::core::net::PlatformConnection> connection)
    : connection(std::move(connection)), connectionState(std::make_shared<PlatformConnectionState>()) {}

// Registration is done here and not in the constructor, because the listener needs a weak pointer
// to the authenticator and none exists until a shared pointer owns it.
std::shared_ptr<Authenticator> Authenticator::create(std::weak_ptr<nubo::core::net::PlatformConnection> connection) {
    std::shared_ptr<Authenticator> authenticator(new Authenticator(std::move(connection)));
    authenticator->stateListener = std::make_shared<StateListener>(authenticator);
    if (const std::shared_ptr<nubo::core::net::PlatformConnection> channel = authenticator->connection.lock()) {
        channel->addStateChangedListener(authenticator->stateListener);
    }
    // The starting state is set without calling connectionStateChanged, so creating an
    // authenticator publishes no event and leaves the current user alone.
    authenticator->connectionState->setWaitingState(WaitingState::WaitingConnection);
    return authenticator;
}

Authenticator::~Authenticator() { dispose(); }

void Authenticator::dispose() {
    // May be called by the owner and again by the destructor; the second call does nothing.
    if (disposed) return;
    disposed = true;
    if (const std::shared_ptr<nubo::core::net::PlatformConnection> channel = connection.lock()) {
        channel->removeStateChangeListener(stateListener);
    }
    if (nubo::core::common::PeriodicTaskManager* manager = Zindo::getPeriodicTaskManager()) {
        // Tasks still waiting are taken out of the manager, which would otherwise hold them until
        // they ran.
        for (const auto& task : tasks) manager->remove(task);
    }
    tasks.clear();
}

void Authenticator::stateChanged(bool connected) {
    if (disposed) return;
    // Serves as a generation number for delayed requests. If a connect makes it 1, a drop 2 and a
    // reconnect 3 before the first delay is over, the task made at 1 finds 3 and stops, and only
    // the task made at 3 sends.
    ++stateChanges;
    Log::i(connected ? "State: CONNECTED" : "State: DISCONNECTED");
    if (!connected) {
        // The setters' result decides whether the change is announced, here and throughout the
        // class.
        if (connectionState->setWaitingState(WaitingState::WaitingConnection)) connectionStateChanged();
        return;
    }
    // A request survives a disconnect, so finding one means the channel came back, for instance
    // after a redirect, and the same request is sent again. Without one, credentials have to be
    // found first.
    const bool create = authenticationRequest == nullptr;
    if (connectionState->setWaitingState(create ? WaitingState::WaitingAuthenticationData : WaitingState::WaitingRedirect)) {
        connectionStateChanged();
    }
    Log::i(create ? "Post delayed create authentication request" : "Post delayed authentication request");
    if (doz::Doz::app == nullptr) return;
    // The counter is captured now and not when the runnable runs, so a state change in between
    // also cancels the request.
    doz::Doz::app->postRunnable([owner = weak_from_this(), scheduledAt = stateChanges, create] {
        if (const std::shared_ptr<Authenticator> authenticator = owner.lock()) {
            authenticator->executeDelayedAuthenticationRequest(scheduledAt, create);
        }
    });
}

void Authenticator::executeDelayedAuthenticationRequest(int64_t scheduledAt, bool create) {
    nubo::core::common::PeriodicTaskManager* manager = Zindo::getPeriodicTaskManager();
    if (disposed || manager == nullptr) return;
    // Finished tasks are swept out here; otherwise each reconnect would leave one more in the list
    // until dispose().
    std::erase_if(tasks, [](const auto& task) { return task->isFinished(); });
    auto task = std::make_shared<nubo::core::common::PeriodicTask>(
        [owner = weak_from_this(), scheduledAt, create] {
            const std::shared_ptr<Authenticator> authenticator = owner.lock();
            if (!authenticator || authenticator->disposed) return;
            if (authenticator->stateChanges != scheduledAt) {
                Log::i("State changed after scheduling");
                return;
            }
            if (create) authenticator->sendDelayedCreateAuthenticationRequest();
            else authenticator->sendDelayedAuthenticationRequest();
        },
        0.2f);
    // Kept here as well as in the manager, so that dispose() can remove a task that has not run
    // yet.
    tasks.push_back(task);
    manager->add(std::move(task));
}

// The counter covers channel changes only. In the meantime the sign-in may have moved on or a
// request may have been set, so each condition is tested again, and a failed test just logs its
// reason.
void Authenticator::sendDelayedCreateAuthenticationRequest() {
    if (connectionState->getState() != State::Waiting) {
        Log::i("State: " + std::string(doz::utils::enumName(connectionState->getState())));
    } else if (connectionState->getWaitingState() != WaitingState::WaitingAuthenticationData) {
        Log::i("Wait state: " + std::string(doz::utils::enumName(connectionState->getWaitingState())));
    } else if (authenticationRequest) {
        Log::i("Already has authentication request.");
    } else if (!isChannelConnected()) {
        Log::i("Not connected.");
    } else {
        Log::i("Sending request.");
        createAuthenticationRequest();
    }
}

// The counterpart for a resend: it needs the WaitingRedirect state and an existing request, where
// the creating variant needs WaitingAuthenticationData and none.
void Authenticator::sendDelayedAuthenticationRequest() {
    if (connectionState->getState() != State::Waiting) {
        Log::i("State: " + std::string(doz::utils::enumName(connectionState->getState())));
    } else if (connectionState->getWaitingState() != WaitingState::WaitingRedirect) {
        Log::i("Wait state: " + std::string(doz::utils::enumName(connectionState->getWaitingState())));
    } else if (!authenticationRequest) {
        Log::i("No authentication request.");
    } else if (!isChannelConnected()) {
        Log::i("Not connected.");
    } else {
        Log::i("Sending request.");
        sendAuthenticationRequest();
    }
}

bool Authenticator::isChannelConnected() const {
    const std::shared_ptr<nubo::core::net::PlatformConnection> channel = connection.lock();
    // A channel that no longer exists counts as not connected.
    return channel && channel->getState() == nubo::core::net::AbstractNetConnection::State::CONNECTED;
}

bool Authenticator::storedTokenRejected() const {
    const std::optional<std::string>& rejected = rejections().rejectedToken;
    return rejected && *rejected == Settings::authToken;
}

void Authenticator::createAuthenticationRequest() {
    Log::i("Begin");
    // Tested again because guestAccountReceived also calls this, possibly after the channel has
    // dropped. Nothing is lost then: the new token is already in Settings or in the rejection
    // record, and the next connection picks it up.
    if (connectionState->getState() != State::Waiting ||
        connectionState->getWaitingState() != WaitingState::WaitingAuthenticationData) {
        return;
    }
    if (Settings::authToken.empty() || storedTokenRejected()) {
        // The condemned token is still stored: the guest account made for it signs in instead.
        if (const std::optional<std::string>& replacement = rejections().replacementToken; replacement && storedTokenRejected()) {
            Log::i("Found AuthToken. Provider: " + nameOf(TokenProvider::Guest));
            setTokenAuthentication(*replacement, TokenProvider::Guest);
            return;
        }
        Log::i("Creating guest account");
        // The sign-in pauses here with no request made. guestAccountReceived resumes it by calling
        // createAuthenticationRequest again, or guestAccountFailed resets the connection.
        requestGuestAccount();
        return;
    }
    Log::i("Found AuthToken. Provider: " + nameOf(Settings::authProvider));
    // This also sends the request, since none exists yet and the state is
    // WaitingAuthenticationData.
    setTokenAuthentication(Settings::authToken, Settings::authProvider);
}

void Authenticator::requestGuestAccount() {
    auto requester = std::make_shared<GuestAccountRequester>(Settings::backofficeUrl.value_or(""), weak_from_this());
    auto request = std::make_shared<nubo::core::backoffice::socialintegration::UserProfileRequest>();
    request->provider = TokenProvider::Guest;
    request->token = generateNewGuestToken();
    requester->sendRequest(std::move(request));
}

// What happens to the new token depends on what is stored by the time it arrives. With nothing
// stored it is saved at once, with a condemned token stored it is held aside, and with any other
// token stored it is dropped, so that credentials gained in the meantime are not overwritten.
void Authenticator::guestAccountReceived(const std::optional<std::string>& plexaToken) {
    if (!plexaToken || plexaToken->empty()) {
        Log::e("No Plexa token!");
        return;
    }
    if (Settings::authToken.empty()) {
        Log::i("Got Plexa Guest token");
        Settings::saveCredentials(*plexaToken, TokenProvider::Guest);
        // On this second pass a token is stored, so the call goes on to send it instead of asking
        // for another guest account.
        createAuthenticationRequest();
    } else if (storedTokenRejected()) {
        // The condemned token stays stored until the new account has signed in.
        Log::i("Got Plexa Guest token");
        rejections().replacementToken = *plexaToken;
        // The stored token is still the condemned one, so this pass takes the branch that signs in
        // with the replacement.
        createAuthenticationRequest();
    } else {
        Log::e("Already has auth token!");
    }
}

void Authenticator::guestAccountFailed() {
    Log::e("FAILED");
    // No token is available to sign in with at this point, so the attempt starts over from the
    // connection.
    PlatformConnectionManager::getInstance().resetConnection(false);
}

void Authenticator::setTokenAuthentication(const std::string& token, TokenProvider provider) {
    // A guest's Plexa token is presented to the platform under the Default provider. The mapping
    // must come before the comparison below, or the same guest credentials would look changed.
    if (provider == TokenProvider::Guest) provider = TokenProvider::Default;
    if (authenticationRequest) {
        if (authenticationRequest->token == token && authenticationRequest->provider == provider) return;
        // A request already held is changed in place but not sent; the new credentials go out with
        // the next send.
        authenticationRequest->provider = provider;
        authenticationRequest->token = token;
        return;
    }
    auto request = std::make_shared<nubo::core::general::TokenAuthenticationRequest>();
    request->provider = provider;
    request->token = token;
    // Stored before the send, because sendAuthenticationRequest reads the member.
    authenticationRequest = std::move(request);
    // In any other state the request just waits. The next connect then finds it and takes the
    // resend path.
    if (connectionState->getState() == State::Waiting &&
        connectionState->getWaitingState() == WaitingState::WaitingAuthenticationData) {
        sendAuthenticationRequest();
    }
}

// Needs authenticationRequest to be set; both callers see to that.
void Authenticator::sendAuthenticationRequest() {
    const std::shared_ptr<nubo::core::net::PlatformConnection> channel = connection.lock();
    if (!channel) {
        // With the channel gone there is nothing to send on, so the state returns to waiting for a
        // connection.
        if (connectionState->setWaitingState(WaitingState::WaitingConnection)) connectionStateChanged();
        return;
    }
    // Announced before the send, so listeners see the authenticating state before an ErrorSending
    // that may follow at once. Leaving the Authenticated state here also sets the signed-in user
    // aside, through connectionStateChanged.
    if (connectionState->setAuthenticatingState()) connectionStateChanged();
    if (channel->sendRequest(authenticationRequest.get())) {
        Log::i("Request sent");
        return;
    }
    Log::w("Failed to send request");
    if (connectionState->setErrorState(ErrorState::ErrorSending)) connectionStateChanged();
}

// On success the order matters: rejection record, old user announced, User filled, credentials
// stored, state announced, then the user change. On failure only the state and the count of Error
// answers change. Either way UserDataChangeEvent comes last.
void Authenticator::handleResponse(const nubo::core::general::AuthenticationResponse& response) {
    if (response.status == Status::OK) {
        Rejections& rejected = rejections();
        // The guest account made for a condemned token is what just signed in.
        const std::optional<std::string> replacement = storedTokenRejected() ? rejected.replacementToken : std::nullopt;
        // Cleared only after `replacement` has been taken, because storedTokenRejected() depends
        // on rejectedToken.
        rejected.count = 0;
        rejected.rejectedToken.reset();
        rejected.replacementToken.reset();
        // Compared with the last stored player id before setPlayerID below overwrites it.
        const bool userChanged = Settings::clid != response.playerId;
        // Usually this is the blank user that connectionStateChanged put in place when the state
        // left Authenticated. An id of 0 is treated as nobody, and the user set aside then is
        // taken instead.
        std::shared_ptr<User> user = Zindo::getUser();
        // The user signed in before, kept while the state was not Authenticated.
        const std::shared_ptr<User> outgoing = user && user->id != 0 ? user : rejected.outgoingUser;
        rejected.outgoingUser.reset();
        // A copy is published because `user` may be the same object, and its fields are
        // overwritten just below while a listener may still hold the event's user.
        if (userChanged && outgoing && outgoing->id != 0) publish(events::UserAboutToChangeEvent(std::make_shared<User>(*outgoing)));
        if (!user) {
            user = std::make_shared<User>();
            Zindo::setUser(user);
        }
        user->id = response.playerId;
        user->realName = response.name.value_or("");
        user->userName = response.userName.value_or("");
        user->sessionId = response.sessionId.value_or("");
        user->plexaToken = response.plexaToken.value_or("");
        user->pictureUrl = response.pictureUrl.value_or("");
        user->isAuthenticated = true;
        std::optional<TokenProvider> provider = getTokenProviderFromProviderId(response.provider);
        if (!provider) {
            // Read before saveCredentials below, which may store Default and so hide that this
            // account is a guest.
            provider = Settings::authProvider;
            Log::w("No ProviderID. Setting to: " + nameOf(*provider));
        }
        user->type = userTypeOf(*provider);
        Log::i("Authenticated. Type: " + std::string(doz::utils::enumName(user->type)) + ". CLID: " + std::to_string(user->id));
        // An answer without a token leaves the stored credentials: they still sign this account in.
        if (user->plexaToken.empty() && replacement) {
            // The condemned token must not come back at the next start: the guest's own token
            // signs this account in.
            Log::w("No Plexa token in the answer. The guest account's token is stored");
            Settings::saveCredentials(*replacement, TokenProvider::Guest);
        } else if (user->plexaToken.empty()) {
            Log::w("No Plexa token in the answer. Credentials kept");
        } else {
            // Here a condemned token is finally replaced in storage, now that an account has
            // signed in.
            Settings::saveCredentials(user->plexaToken, TokenProvider::Default);
        }
        if (userChanged) Settings::setPlayerID(response.playerId);
        // Announced after the user is filled and the credentials are stored, so listeners that
        // look them up get the new account.
        if (connectionState->setAuthenticatedState()) connectionStateChanged();
        if (userChanged) publish(events::UserChangeEvent());
        // Suggested once per installation's settings: 0 means not shown yet, and the third game
        // start is the first to pass the test. Storing 3 then makes the first condition fail at
        // later sign-ins.
        if (user->type == User::Type::Guest && Settings::lastLoginSuggestionPopupGameStartCount == 0 &&
            Settings::gameStartCount > 2) {
            Settings::lastLoginSuggestionPopupGameStartCount = Settings::gameStartCount;
            Settings::save();
            Zindo::showLoginSuggestionPopup();
        }
    } else {
        // Any status other than OK ends in the error state, but only Status::Error counts against
        // the stored token; other failures leave the count as it was.
        if (connectionState->setErrorState(ErrorState::ErrorAuthenticating)) connectionStateChanged();
        if (response.status == Status::Error) {
            Rejections& rejected = rejections();
            // The count continues across authenticators, and a successful sign-in sets it back to
            // 0.
            ++rejected.count;
            Log::w("ConsecutiveFailedAuthentications: " + std::to_string(rejected.count));
            // Equality makes this happen once, at the answer that reaches the limit. Further Error
            // answers raise the count without condemning whatever token is stored by then.
            if (rejected.count == MAX_FAILED_AUTHENTICATIONS) {
                // Passed over by the next sign-in, which makes a guest account; the token stays
                // stored until that account has signed in, so a guest account that cannot be made
                // or signed in loses nothing.
                Log::w("Stored token rejected: the next sign-in makes a guest account; the token stays stored until it signs in");
                rejected.rejectedToken = Settings::authToken;
            }
        }
    }
    publish(events::UserDataChangeEvent());
}

// With the request gone, the next connect takes the creating path and reads the credentials
// afresh. The stored token and the current user are not touched.
void Authenticator::invalidateCredentials() { authenticationRequest.reset(); }

// Called after a setter reported a change. The user and the buddies are dealt with before the
// event is published, so listeners never see a signed-in user together with a state that is not
// Authenticated.
void Authenticator::connectionStateChanged() {
    switch (connectionState->getState()) {
        case State::Waiting:
            Log::i("State: " + std::string(doz::utils::enumName(connectionState->getWaitingState())));
            break;
        case State::Error:
            Log::i("State: " + std::string(doz::utils::enumName(connectionState->getErrorState())));
            break;
        default: Log::i("State: " + std::string(doz::utils::enumName(connectionState->getState()))); break;
    }
    if (connectionState->getState() != State::Authenticated) {
        const std::shared_ptr<User> user = Zindo::getUser();
        // Only the first step away from Authenticated passes this test. Later steps, such as
        // waiting and then authenticating, find the blank user and so do not overwrite
        // outgoingUser.
        if (user && user->isAuthenticated) {
            rejections().outgoingUser = user;
            // A new object is set instead of blanking the old one, whose data handleResponse needs
            // to announce the outgoing user.
            Zindo::setUser(std::make_shared<User>());
        }
        BuddyManager::getInstance().clear();
    }
    publish(events::PlatformConnectionStateChangedEvent(connectionState));
}

std::string Authenticator::generateNewGuestToken() {
    const std::string& token = Settings::getBuildSettings().guestAccountToken;
    return token + "##GE##" + token;
}

int32_t Authenticator::getNumConsecutiveFailedAuthentications() { return rejections().count; }

// Replaces the whole record, so the count, both tokens and the user set aside are all forgotten
// together.
void Authenticator::resetForTests() { rejections() = Rejections{}; }

}  // namespace brisora

/*
 * Holds two lists, buddies and pending requests, and turns buddy actions into friend-status
 * requests to the platform. Data flows one way round: an action leaves through sendStatus(), and
 * the lists change only when setBuddies() or setBuddyRequests() is called with a whole new list.
 * Each setter stores first and publishes its event second, and clear() goes through the same
 * setters.
 */
#include "brisora/BuddyManager.h"

#include <algorithm>

#include "brisora/PlatformConnectionManager.h"
#include "brisora/User.h"
#include "brisora/detail/PublishEvent.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "nubo/core/enums/SocialContactFriendsStatus.h"

namespace brisora {

using global::Zindo;
using nubo::core::enums::SocialContactFriendsStatus;

namespace {

std::unique_ptr<BuddyManager>& buddyManagerInstance() {
    static std::unique_ptr<BuddyManager> manager;
    return manager;
}

// Every buddy action ends here and differs only in the status it sends. False when there is no
// platform connection.
bool sendStatus(int64_t playerId, SocialContactFriendsStatus status) {
    return PlatformConnectionManager::getInstance().sendUpdateFriendsStatusRequest(playerId, status);
}

}  // namespace

BuddyManager& BuddyManager::getInstance() {
    if (!buddyManagerInstance()) buddyManagerInstance() = std::make_unique<BuddyManager>();
    return *buddyManagerInstance();
}

void BuddyManager::resetForTests() { buddyManagerInstance().reset(); }

// With three buddies and no requests only the buddy event goes out; a second call publishes
// nothing.
void BuddyManager::clear() {
    if (!buddies.empty()) setBuddies(Buddies());
    if (!buddyRequests.empty()) setBuddyRequests(Buddies());
}

void BuddyManager::setBuddies(std::optional<Buddies> list) {
    // Stored before the event is published, so a listener that reads getBuddies() gets the new
    // list.
    buddies = std::move(list).value_or(Buddies());
    publish(events::BuddyListChangedEvent());
}

void BuddyManager::setBuddyRequests(std::optional<Buddies> list) {
    buddyRequests = std::move(list).value_or(Buddies());
    publish(events::BuddyRequestsChangedEvent());
}

std::optional<nubo::core::common::BuddyInfoEx> BuddyManager::getBuddy(int64_t playerId) const {
    for (const nubo::core::common::BuddyInfoEx& buddy : buddies) {
        // Returned as a copy, which stays valid when setBuddies() replaces the list.
        if (buddy.clid == playerId) return buddy;
    }
    return std::nullopt;
}

int32_t BuddyManager::getBuddyCount(bool onlineOnly) const {
    if (!onlineOnly) return static_cast<int32_t>(buddies.size());
    // Of five buddies with two online this gives 2, and 5 without the filter.
    return static_cast<int32_t>(std::count_if(buddies.begin(), buddies.end(), [](const auto& b) { return b.online; }));
}

bool BuddyManager::containsPlayerId(const Buddies* list, int64_t playerId) {
    if (list == nullptr) return false;
    return std::any_of(list->begin(), list->end(), [playerId](const auto& b) { return b.clid == playerId; });
}

bool BuddyManager::canInitiateBuddyAction() {
    const std::shared_ptr<User> user = Zindo::getUser();
    return user && user->type != User::Type::Unknown && user->type != User::Type::Guest;
}

// The popup reports only whether the request was sent; the player is not in the list until a later
// setBuddies().
bool BuddyManager::addBuddy(int64_t playerId) {
    const bool sent = sendStatus(playerId, SocialContactFriendsStatus::Requested);
    Zindo::showMessagePopup(sent ? Zindo::getText("BUDDY_INVITATION_SENT")
                                 : Zindo::getGeneralErrorText(enums::ErrorCode::AddBuddyFailedToSendRequest));
    return sent;
}

// Unlike addBuddy(), this and the actions below show no popup, so the caller has to handle a false
// result.
bool BuddyManager::removeBuddy(int64_t playerId) { return sendStatus(playerId, SocialContactFriendsStatus::Delete); }

bool BuddyManager::acceptBuddy(int64_t playerId) { return sendStatus(playerId, SocialContactFriendsStatus::Accept); }

bool BuddyManager::declineBuddy(int64_t playerId) { return sendStatus(playerId, SocialContactFriendsStatus::Decline); }

bool BuddyManager::ignoreBuddy(int64_t playerId) { return sendStatus(playerId, SocialContactFriendsStatus::Ignore); }

}  // namespace brisora

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "nubo/core/common/BuddyInfoEx.h"

namespace brisora {

/// The player's buddies and pending buddy requests as the platform last reported them, and the
/// buddy actions, sent through the platform connection manager. The lists are replaced whole by
/// the game application (setBuddies, setBuddyRequests), each with its event; the authenticator
/// empties both whenever the sign-in leaves Authenticated. The actions change no list: fresh lists
/// arrive when the platform answers. Render thread only.
class BuddyManager {
public:
    using Buddies = std::vector<nubo::core::common::BuddyInfoEx>;

    /// The one manager, made with two empty lists at first use.
    static BuddyManager& getInstance();
    /// Forgets the manager, for the next test.
    static void resetForTests();

    /// Empties each list that is not empty, with that list's event only.
    void clear();
    const Buddies& getBuddies() const { return buddies; }
    /// Stores the list (none is an empty list) and publishes BuddyListChangedEvent.
    void setBuddies(std::optional<Buddies> list);
    const Buddies& getBuddyRequests() const { return buddyRequests; }
    /// Stores the list (none is an empty list) and publishes BuddyRequestsChangedEvent.
    void setBuddyRequests(std::optional<Buddies> list);
    /// The first buddy with that player id.
    std::optional<nubo::core::common::BuddyInfoEx> getBuddy(int64_t playerId) const;
    int32_t getBuddyCount(bool onlineOnly) const;
    int32_t getOnlineBuddyCount() const { return getBuddyCount(true); }
    bool isBuddy(int64_t playerId) const { return containsPlayerId(&buddies, playerId); }
    bool hasPendingRequest(int64_t playerId) const { return containsPlayerId(&buddyRequests, playerId); }
    /// False for a null list.
    static bool containsPlayerId(const Buddies* list, int64_t playerId);
    /// Whether the signed-in account may start buddy actions: not without an account, nor for an
    /// unknown account or a guest.
    static bool canInitiateBuddyAction();

    /// Asks the player to become a buddy and shows the outcome in a message popup
    /// ("BUDDY_INVITATION_SENT", or the general error of AddBuddyFailedToSendRequest); whether it
    /// was sent.
    bool addBuddy(int64_t playerId);
    bool removeBuddy(int64_t playerId);
    bool acceptBuddy(int64_t playerId);
    bool declineBuddy(int64_t playerId);
    bool ignoreBuddy(int64_t playerId);

private:
    Buddies buddies;
    Buddies buddyRequests;
};

}  // namespace brisora

/*
 * Builds the events that carry no data from a single template, PlainZindoEvent, which is given a
 * different ZindoEvent::Type for each event. Under it, pairs of aliases name the event and its
 * matching EventListener, so adding an event takes a type tag and two aliases but no new class
 * body. An event of this kind tells a listener only that something changed; the listener has to
 * get the new state from elsewhere. The names are aliases and not classes, so code that uses one
 * must include this header and cannot forward-declare it as a class.
 */
#pragma once

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace brisora::events {

/// An event without a payload: its class says what changed. Each tag below is its own class, so
/// the dispatcher keeps one listener list per event.
template <ZindoEvent::Type T>
class PlainZindoEvent final : public ZindoEvent {
public:
    // Takes no argument because the template parameter already fixes the type:
    // BalanceChangeEvent{} is built with Type::BalanceChange and cannot be given another tag, so
    // the class and the type it reports always agree. The reverse also holds: two aliases with the
    // same tag would be one and the same class, and their listeners could not be told apart, so
    // each new event needs a tag of its own.
    PlainZindoEvent() : ZindoEvent(T) {}
};

using BalanceChangeEvent = PlainZindoEvent<ZindoEvent::Type::BalanceChange>;
using BalanceChangeListener = EventListener<BalanceChangeEvent>;

using UserChangeEvent = PlainZindoEvent<ZindoEvent::Type::UserChange>;
using UserChangeListener = EventListener<UserChangeEvent>;

using UserDataChangeEvent = PlainZindoEvent<ZindoEvent::Type::UserDataChange>;
using UserDataChangeListener = EventListener<UserDataChangeEvent>;

using GameDataReceivedEvent = PlainZindoEvent<ZindoEvent::Type::GameDataReceived>;
using GameDataReceivedListener = EventListener<GameDataReceivedEvent>;

using LevelInfosReceivedEvent = PlainZindoEvent<ZindoEvent::Type::LevelInfosReceived>;
using LevelInfosReceivedListener = EventListener<LevelInfosReceivedEvent>;

using MatchConfigsReceivedEvent = PlainZindoEvent<ZindoEvent::Type::MatchConfigsReceived>;
using MatchConfigsReceivedListener = EventListener<MatchConfigsReceivedEvent>;

using LeaderboardInfosReceivedEvent = PlainZindoEvent<ZindoEvent::Type::LeaderboardInfosReceived>;
using LeaderboardInfosReceivedListener = EventListener<LeaderboardInfosReceivedEvent>;

using OnlinePlayerCountChangeEvent = PlainZindoEvent<ZindoEvent::Type::OnlinePlayerCountChange>;
using OnlinePlayerCountChangeListener = EventListener<OnlinePlayerCountChangeEvent>;

using BuddyListChangedEvent = PlainZindoEvent<ZindoEvent::Type::BuddyListChanged>;
using BuddyListChangedListener = EventListener<BuddyListChangedEvent>;

using BuddyRequestsChangedEvent = PlainZindoEvent<ZindoEvent::Type::BuddyRequestsChanged>;
using BuddyRequestsChangedListener = EventListener<BuddyRequestsChangedEvent>;

// The one class whose tag is not its name without "Event".
using HistoryChangeEvent = PlainZindoEvent<ZindoEvent::Type::HistoryChanged>;
using HistoryChangeListener = EventListener<HistoryChangeEvent>;

using ChatSettingChangeEvent = PlainZindoEvent<ZindoEvent::Type::ChatSettingChange>;
using ChatSettingChangeListener = EventListener<ChatSettingChangeEvent>;

using ConsentSettingChangeEvent = PlainZindoEvent<ZindoEvent::Type::ConsentSettingChange>;
using ConsentSettingChangeListener = EventListener<ConsentSettingChangeEvent>;

using PushSettingChangeEvent = PlainZindoEvent<ZindoEvent::Type::PushSettingChange>;
using PushSettingChangeListener = EventListener<PushSettingChangeEvent>;

using AsyncActiveMatchesChangedEvent = PlainZindoEvent<ZindoEvent::Type::AsyncActiveMatchesChanged>;
using AsyncActiveMatchesChangedListener = EventListener<AsyncActiveMatchesChangedEvent>;

using AsyncClientRequestsChangedEvent = PlainZindoEvent<ZindoEvent::Type::AsyncClientRequestsChanged>;
using AsyncClientRequestsChangedListener = EventListener<AsyncClientRequestsChangedEvent>;

using AdMobRewardedVideoPlayableChangedEvent = PlainZindoEvent<ZindoEvent::Type::AdMobRewardedVideoPlayableChanged>;
using AdMobRewardedVideoPlayableChangedListener = EventListener<AdMobRewardedVideoPlayableChangedEvent>;

using RestAccessChangedEvent = PlainZindoEvent<ZindoEvent::Type::RestAccessChanged>;
using RestAccessChangedListener = EventListener<RestAccessChangedEvent>;

using VideoRewardsPerLevelChangedEvent = PlainZindoEvent<ZindoEvent::Type::VideoRewardsPerLevelChanged>;
using VideoRewardsPerLevelChangedListener = EventListener<VideoRewardsPerLevelChangedEvent>;

using NearbySupportedChangedEvent = PlainZindoEvent<ZindoEvent::Type::NearbySupportedChanged>;
using NearbySupportedChangedListener = EventListener<NearbySupportedChangedEvent>;

using AdsInitializedEvent = PlainZindoEvent<ZindoEvent::Type::AdsInitialized>;
using AdsInitializedListener = EventListener<AdsInitializedEvent>;

}  // namespace brisora::events

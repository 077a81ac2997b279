#pragma once

#include <array>
#include <string>
#include <string_view>

#include "doz/utils/Enums.h"

namespace brisora::events {

/// The base of the game's typed events. An event is made by its publisher, never changed after,
/// and handed to every listener of its class by ZindoEventDispatcher on the render thread.
class ZindoEvent {
public:
    /// The tag of each kind of event. Carried by every event and part of its text form; routing
    /// is by the event's class, never by the tag. PlayerRankChange, UserAuthenticated and
    /// HistoryEntryAdded have no event class.
    enum class Type {
        PlatformConnectionStateChanged,
        ReadyOnlineStateChange,
        LanguageChange,
        ThemeChange,
        BalanceChange,
        PlayerRankChange,
        UserAboutToChange,
        UserChange,
        UserDataChange,
        UserAuthenticated,
        GameDataReceived,
        LevelInfosReceived,
        MatchConfigsReceived,
        LeaderboardInfosReceived,
        LeaderboardDataReceived,
        OnlinePlayerCountChange,
        SearchPlayersReceived,
        SearchPlayersResult,
        PlatformNotification,
        PlatformGeneralResponse,
        PlatformMatchResponse,
        PlatformKnockoutResponse,
        BuddyListChanged,
        BuddyRequestsChanged,
        HistoryChanged,
        HistoryEntryAdded,
        ChatSettingChange,
        ConsentSettingChange,
        PushSettingChange,
        AsyncActiveMatchesChanged,
        AsyncClientRequestsChanged,
        PushServiceRegistration,
        AdMobRewardedVideoPlayableChanged,
        RestAccessChanged,
        VideoRewarded,
        VideoRewardsPerLevelChanged,
        FreezeBalanceStateChanged,
        NearbySupportedChanged,
        AdsInitialized,
    };

    explicit ZindoEvent(Type type) : type(type) {}
    virtual ~ZindoEvent() = default;

    Type getType() const { return type; }
    /// "ZindoEvent[type=" + the tag's name + "]", whatever the event's class.
    virtual std::string toString() const;

private:
    Type type;
};

}  // namespace brisora::events

template <>
struct doz::utils::EnumTraits<brisora::events::ZindoEvent::Type> {
    static constexpr std::string_view typeName = "ZindoEvent.Type";
    static constexpr std::array<std::string_view, 39> names{
        "PlatformConnectionStateChanged",
        "ReadyOnlineStateChange",
        "LanguageChange",
        "ThemeChange",
        "BalanceChange",
        "PlayerRankChange",
        "UserAboutToChange",
        "UserChange",
        "UserDataChange",
        "UserAuthenticated",
        "GameDataReceived",
        "LevelInfosReceived",
        "MatchConfigsReceived",
        "LeaderboardInfosReceived",
        "LeaderboardDataReceived",
        "OnlinePlayerCountChange",
        "SearchPlayersReceived",
        "SearchPlayersResult",
        "PlatformNotification",
        "PlatformGeneralResponse",
        "PlatformMatchResponse",
        "PlatformKnockoutResponse",
        "BuddyListChanged",
        "BuddyRequestsChanged",
        "HistoryChanged",
        "HistoryEntryAdded",
        "ChatSettingChange",
        "ConsentSettingChange",
        "PushSettingChange",
        "AsyncActiveMatchesChanged",
        "AsyncClientRequestsChanged",
        "PushServiceRegistration",
        "AdMobRewardedVideoPlayableChanged",
        "RestAccessChanged",
        "VideoRewarded",
        "VideoRewardsPerLevelChanged",
        "FreezeBalanceStateChanged",
        "NearbySupportedChanged",
        "AdsInitialized",
    };
};

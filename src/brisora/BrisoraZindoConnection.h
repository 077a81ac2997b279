#pragma once

#include <memory>
#include <string>

#include "brisora/net/ZindoConnection.h"

namespace brisora {

class Brisora;

/// The application's own channel to the game server, opened once the platform named the server:
/// it completes the channel's start when the server accepts the announce, and takes the messages
/// that arrive outside any running game (the game data, leaderboard infos, the player search, the
/// chip balance). The owning application outlives it (it closes the channel before it goes).
class BrisoraZindoConnection : public net::ZindoConnection {
public:
    BrisoraZindoConnection(Brisora& owner, const nubo::core::net::HostAndPort& endpoint, nubo::core::common::ConnType type,
                           Clock clock = {});

    using ZindoConnection::onNotification;
    using ZindoConnection::onResponse;

    void onResponse(std::shared_ptr<nubo::core::plugin::AnnounceResponse> response) override;
    void onResponse(std::shared_ptr<nubo::zindo::messages::GameDataResponse> response) override;
    void onResponse(std::shared_ptr<nubo::zindo::messages::SearchPlayersResponse> response) override;
    void onResponse(std::shared_ptr<nubo::zindo::messages::VirtualMoneyBalanceResponse> response) override;
    void onResponse(std::shared_ptr<nubo::core::plugin::GetLeaderboardInfosResponse> response) override;
    /// A page replaces the held page of the same leaderboard index.
    void onResponse(std::shared_ptr<nubo::core::plugin::GetLeaderboardDataResponse> response) override;
    /// The daily bonus, handed to the facade.
    void onNotification(std::shared_ptr<nubo::zindo::notifications::BonusNotification> notification) override;
    /// Each entry of the server's change log, in order, shown as a server notice.
    void onNotification(std::shared_ptr<nubo::core::notifications::ChangeLogNotification> notification) override;
    /// Passed on to the main screen through the facade.
    void onConnectionQualityUpdate(enums::ConnectionQuality quality) override;

    /// "BrisoraZindoConnection[host:port]".
    std::string toString();

private:
    Brisora& owner;
};

}  // namespace brisora

#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace nubo::core::common {
class BuddyInfo;
}

namespace brisora::events {

/// The players found by a search, as the answer or the search cache gives them; also published
/// after a failed search, with whatever name and list the answer carried.
class SearchPlayersResultEvent final : public ZindoEvent {
public:
    using Players = std::vector<nubo::core::common::BuddyInfo>;

    SearchPlayersResultEvent(std::optional<std::string> userName, std::shared_ptr<Players> data)
        : ZindoEvent(Type::SearchPlayersResult), userName(std::move(userName)), data(std::move(data)) {}

    const std::optional<std::string>& getUserName() const { return userName; }
    const std::shared_ptr<Players>& getData() const { return data; }

private:
    std::optional<std::string> userName;
    std::shared_ptr<Players> data;
};

using SearchPlayersResultListener = EventListener<SearchPlayersResultEvent>;

}  // namespace brisora::events

/*
 * Turns the final result into JSON and back, the envelope first and then one list of player
 * records. Each record converts itself, so the outer methods handle a single key.
 */
#include "nubo/zindo/notifications/GameFinishedNotification.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::notifications {

using common::readRequired;
using doz::utils::Json;
using doz::utils::JsonValue;

void GameFinishedNotification::PlayerInfo::write(Json& json) const {
    json.writeValue("id", clid);
    json.writeValue("award", award);
    json.writeValue("score", score);
    json.writeValue("rank", rank);
}

void GameFinishedNotification::PlayerInfo::read(Json& json, const JsonValue& data) {
    clid = readRequired<int64_t>(json, "id", data);
    award = readRequired<int64_t>(json, "award", data);
    score = readRequired<int32_t>(json, "score", data);
    rank = readRequired<int32_t>(json, "rank", data);
}

void GameFinishedNotification::write(Json& json) const {
    ZindoNetNotification::write(json);
    json.writeValue("scores", scores);
}

void GameFinishedNotification::read(Json& json, const JsonValue& data) {
    ZindoNetNotification::read(json, data);
    // The list is read as an optional, so it can end up unset, while the four fields of each
    // record go through readRequired.
    scores = json.readValue<std::optional<std::vector<PlayerInfo>>>("scores", data);
}

}  // namespace nubo::zindo::notifications

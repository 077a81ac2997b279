#pragma once

#include <memory>
#include <optional>

#include "nubo/core/enums/CompressionType.h"
#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::common {
class GameData;
}

namespace nubo::zindo::messages {

/// The rules data. Under status OK the keys of GameData stand at the top level of the answer,
/// or, with "compression" "zlib" (any letter case), in its "cdata" payload alone; a payload that
/// cannot be decoded fails the read. Another status leaves an empty GameData and no compression.
/// Writing puts the GameData's keys into the answer (never compressed) and then "compression".
class GameDataResponse : public ZindoNetResponse {
public:
    GameDataResponse() : ZindoNetResponse(enums::ZindoNetRequestType::GameData) {}

    /// Never null after a read; shared so that the game can keep it as the server copy.
    std::shared_ptr<common::GameData> gameData;
    std::optional<core::enums::CompressionType> compression;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::messages

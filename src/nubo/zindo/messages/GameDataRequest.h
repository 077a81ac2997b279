#pragma once

#include "nubo/core/enums/CompressionType.h"
#include "nubo/zindo/messages/ZindoNetRequest.h"

namespace nubo::zindo::messages {

/// Ask for the rules data, saying which compression the answer may use ("compression", written
/// only when not none). The game passes its compression setting (Settings::compressionType, zlib
/// but on a web back end); made without one, the request asks for none.
class GameDataRequest : public ZindoNetRequest {
public:
    GameDataRequest() : GameDataRequest(core::enums::CompressionType::none) {}
    explicit GameDataRequest(core::enums::CompressionType compression)
        : ZindoNetRequest(enums::ZindoNetRequestType::GameData), compression(compression) {}

    core::enums::CompressionType compression;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::messages

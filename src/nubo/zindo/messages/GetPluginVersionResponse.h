#pragma once

#include <optional>
#include <string>

#include "nubo/zindo/messages/ZindoNetResponse.h"

namespace nubo::zindo::messages {

/// The version text of the game-server plug-in; the client never asks, it only receives this.
class GetPluginVersionResponse : public ZindoNetResponse {
public:
    GetPluginVersionResponse() : ZindoNetResponse(enums::ZindoNetRequestType::GetPluginVersion) {}

    std::optional<std::string> version;

    static const core::packets::WireSchema wireSchema;
    const core::packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::zindo::messages

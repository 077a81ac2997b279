#pragma once

#include <optional>
#include <string>

#include "nubo/core/enums/CompressionType.h"
#include "nubo/core/plugin/PluginRequest.h"

namespace nubo::core::plugin {

/// Binds the socket to the player ("sessionId", the platform session: a credential, left out of
/// every log line) and, for a match, to a game session ("gameSessionId", empty when the socket
/// only serves the player). It goes only over TLS.
class AnnounceRequest : public PluginRequest {
public:
    /// No session, an empty game session, the library's version and no compression.
    AnnounceRequest();

    std::optional<std::string> sessionId;
    std::optional<std::string> gameSessionId = std::string();
    std::optional<std::string> version;
    /// Written only when not none, as its name.
    enums::CompressionType compression = enums::CompressionType::none;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }
};

}  // namespace nubo::core::plugin

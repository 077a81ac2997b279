#pragma once

#include "nubo/core/plugin/PluginResponse.h"

namespace nubo::core::plugin {

/// The answer to the announce: its status alone.
class AnnounceResponse : public PluginResponse {
public:
    AnnounceResponse() : PluginResponse(enums::PluginRequestType::Announce) {}
};

}  // namespace nubo::core::plugin

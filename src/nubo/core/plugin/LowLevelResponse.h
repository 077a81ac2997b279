#pragma once

#include "nubo/core/enums/LowLevelRequestType.h"
#include "nubo/core/plugin/PluginResponse.h"

namespace nubo::core::plugin {

/// A low-level answer: "status", "code" its type, then its own keys.
class LowLevelResponse : public PluginResponse {
public:
    enums::LowLevelRequestType code;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }

protected:
    explicit LowLevelResponse(enums::LowLevelRequestType code) : PluginResponse(enums::PluginRequestType::LowLevel), code(code) {}
};

}  // namespace nubo::core::plugin

#pragma once

#include "nubo/core/enums/LowLevelRequestType.h"
#include "nubo/core/plugin/PluginObject.h"

namespace nubo::core::plugin {

/// A low-level request: "request" LowLevel (255), "code" its type, then its own keys.
class LowLevelRequest : public PluginObject {
public:
    enums::LowLevelRequestType code;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }

protected:
    explicit LowLevelRequest(enums::LowLevelRequestType code) : PluginObject(enums::PluginRequestType::LowLevel), code(code) {}
};

}  // namespace nubo::core::plugin

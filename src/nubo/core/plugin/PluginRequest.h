#pragma once

#include "nubo/core/plugin/PluginObject.h"

namespace nubo::core::plugin {

/// A plugin-level request: "request", then its own keys.
class PluginRequest : public PluginObject {
public:
    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }

protected:
    explicit PluginRequest(enums::PluginRequestType request) : PluginObject(request) {}
};

}  // namespace nubo::core::plugin

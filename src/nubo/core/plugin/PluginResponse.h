#pragma once

#include "nubo/core/enums/PluginResponseStatus.h"
#include "nubo/core/plugin/PluginObject.h"

namespace nubo::core::plugin {

/// A plugin-level answer: "status" (OK when constructed), then its own keys. A status of Error
/// parses like any other; the receiver checks it.
class PluginResponse : public PluginObject {
public:
    enums::PluginResponseStatus status = enums::PluginResponseStatus::OK;

    static const packets::WireSchema wireSchema;
    const packets::WireSchema& schema() const override { return wireSchema; }

protected:
    explicit PluginResponse(enums::PluginRequestType request) : PluginObject(request) {}
};

/// The condition of the keys read only when a plugin answer's status is OK.
bool pluginStatusOk(const packets::WireRecord& response);

}  // namespace nubo::core::plugin

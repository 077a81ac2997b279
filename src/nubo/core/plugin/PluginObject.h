#pragma once

#include "nubo/core/enums/PluginRequestType.h"
#include "nubo/core/packets/NetObject.h"

namespace nubo::core::plugin {

/// A message of the plugin channel, the level every game plugin of the platform understands.
/// Requests write "request" (and a low-level request "code"); answers write "status" (and a
/// low-level answer "code") but never "request", which their class fixes.
class PluginObject : public packets::NetObject {
public:
    enums::PluginRequestType request;

protected:
    explicit PluginObject(enums::PluginRequestType request) : request(request) {}
};

}  // namespace nubo::core::plugin

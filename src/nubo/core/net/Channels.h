#pragma once

// What both server channels (the platform channel and a game-server channel) do with their
// transport wrapper: send one message, and replace the transport keeping its state listeners.

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "nubo/core/common/ConnType.h"
#include "nubo/core/logger/LogLevel.h"
#include "nubo/core/net/HostAndPort.h"

namespace nubo::core::packets {
class NetObject;
}

namespace nubo::core::net {

class NuboConnection;

/// How a channel sends: the mark its log lines begin with ("PC.", "PGC."), whether this message
/// carries a credential and so goes only over TLS (with the reason logged when refused), and the
/// level of the logged text.
struct SendRules {
    std::string_view mark;
    bool tlsOnly = false;
    std::string_view refusal;
    logger::LogLevel level = logger::LogLevel::Debug;
};

/// Writes the message as standard JSON and queues its UTF-8 bytes on the transport; true when the
/// transport took them. False, with one line "<mark> sendRequest. ...", for no transport, no
/// message, a message that cannot be written, a refused credential over plain TCP, or a transport
/// that refuses the bytes. Logged texts leave the credential values out.
bool sendMessage(NuboConnection* connection, const packets::NetObject* message, const SendRules& rules);

/// Closes and lets go of the transport (when there is one), makes a new one to the endpoint,
/// lets `attach` fit it with the channel's own listeners, gives it the old transport's state
/// listeners (when it had any), and opens it.
void reopenTransport(std::unique_ptr<NuboConnection>& connection, const std::optional<HostAndPort>& endpoint,
                     std::optional<common::ConnType> type, const std::function<void(NuboConnection&)>& attach);

}  // namespace nubo::core::net

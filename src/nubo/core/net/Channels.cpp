#include "nubo/core/net/Channels.h"

#include <string>
#include <vector>

#include "nubo/core/common/Utility.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/net/NuboConnection.h"
#include "nubo/core/packets/NetObject.h"

namespace nubo::core::net {

using logger::Log;
using logger::LogLevel;

bool sendMessage(NuboConnection* connection, const packets::NetObject* message, const SendRules& rules) {
    const std::string prefix = std::string(rules.mark) + " sendRequest. ";
    if (!connection) {
        Log::i(prefix + "no connection");
        return false;
    }
    if (!message) {
        Log::i(prefix + "no request");
        return false;
    }
    std::string json;
    try {
        json = message->toJson();
    } catch (const std::exception& e) {
        Log::e(prefix + "Cannot write the request: " + e.what());
        return false;
    }
    if (rules.tlsOnly && connection->getConnectionType() != common::ConnType::TcpSsl) {
        Log::e(prefix + "Refused: " + std::string(rules.refusal) + " JSON: " + common::Utility::toLogText(json));
        return false;
    }
    if (Log::getInstance().hasLoggers(rules.level)) {
        const std::string line = prefix + "JSON: " + common::Utility::toLogText(json);
        if (rules.level == LogLevel::Verbose) Log::v(line);
        else Log::d(line);
    }
    if (connection->sendData(std::vector<uint8_t>(json.begin(), json.end()))) return true;
    Log::e(prefix + "Failed: " + common::Utility::toLogText(json));
    return false;
}

void reopenTransport(std::unique_ptr<NuboConnection>& connection, const std::optional<HostAndPort>& endpoint,
                     std::optional<common::ConnType> type, const std::function<void(NuboConnection&)>& attach) {
    std::vector<std::shared_ptr<AbstractNetConnection::StateChangedListener>> listeners;
    if (connection) {
        listeners = connection->getStateChangedListeners();
        connection->close();
        connection->setDataReceivedListener(nullptr);
        connection->setStateChangedListeners({});
        connection.reset();
    }
    connection = std::make_unique<NuboConnection>(endpoint, type);
    attach(*connection);
    if (!listeners.empty()) connection->setStateChangedListeners(std::move(listeners));
    connection->open();
}

}  // namespace nubo::core::net

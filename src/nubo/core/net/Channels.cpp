#include "nubo/core/net/Channels.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "nubo/core/common/Utility.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/net/NuboConnection.h"
#include "nubo/core/packets/NetObject.h"

namespace nubo::core::net {

using logger::Log;
using logger::LogLevel;

namespace {

// The requests a channel failed to send since its last sent one, by channel (mark and endpoint)
// and request kind: while the link is down every ping fails alike, and one line says so.
class FailedSends {
public:
    // Whether this kind of request failing on this channel is news; remembers it.
    static bool firstFailure(const std::string& channel, const std::string& kind) {
        std::lock_guard guard(instance().lock);
        return instance().failed.insert(channel + "\n" + kind).second;
    }
    static void sent(const std::string& channel) {
        std::lock_guard guard(instance().lock);
        auto& failed = instance().failed;
        const std::string prefix = channel + "\n";
        for (auto entry = failed.lower_bound(prefix); entry != failed.end() && entry->rfind(prefix, 0) == 0;) {
            entry = failed.erase(entry);
        }
    }

private:
    static FailedSends& instance() {
        static FailedSends sends;
        return sends;
    }
    std::mutex lock;
    std::set<std::string> failed;
};

}  // namespace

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
    const std::optional<HostAndPort> endpoint = connection->getHostAndPort();
    const std::string channel = std::string(rules.mark) + " " + (endpoint ? endpoint->host.value_or("") + ":" + std::to_string(endpoint->port) : "");
    if (connection->sendData(std::vector<uint8_t>(json.begin(), json.end()))) {
        FailedSends::sent(channel);
        return true;
    }
    // The transport said why (once per lasting condition); the first request of each kind that
    // it refused is named, the same kind again only once a send went out in between.
    if (FailedSends::firstFailure(channel, typeid(*message).name())) Log::e(prefix + "Failed: " + common::Utility::toLogText(json));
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

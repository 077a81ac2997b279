#pragma once

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/bluetooth/AirLink.h"

// A program of the test's own on the radio broker's socket, as a client or in the broker's place:
// it speaks the broker's protocol directly, as a broken or hostile program of this user could. Its users link platform_bluetooth.
namespace doz::support {

/// A raw client connected to the broker on `path`; -1 when nobody listens there.
inline int rawClient(const std::string& path) {
    const int socket = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

/// A listening socket on `path` for a broker of the test's own, which sends what it likes; -1 when
/// it cannot listen there.
inline int listenRaw(const std::string& path) {
    const int listener = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listener, 1) != 0) {
        ::close(listener);
        return -1;
    }
    return listener;
}

/// A raw client's message; whether it went whole.
inline bool sendRaw(int socket, const platform::bluetooth::AirMessage& message) {
    const auto bytes = message.encode();
    return ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

/// The next message the broker sends a raw client, waiting at most five seconds; none when the
/// broker closed the connection or said nothing.
inline std::optional<platform::bluetooth::AirMessage> receiveRaw(int socket) {
    pollfd ready{socket, POLLIN, 0};
    if (::poll(&ready, 1, 5000) <= 0) return std::nullopt;
    std::vector<uint8_t> buffer(platform::bluetooth::AirMessage::MAX_BYTES);
    const ssize_t got = ::recv(socket, buffer.data(), buffer.size(), 0);
    if (got <= 0) return std::nullopt;
    buffer.resize(static_cast<size_t>(got));
    return platform::bluetooth::AirMessage::decode(buffer);
}

/// The broker's answer to a raw client's claim of `radio`, skipping what else it sends. Since the
/// broker handles a client's messages in order, an answer also means all sent before it is handled.
inline std::optional<bool> claimRaw(int socket, const std::string& radio) {
    platform::bluetooth::AirMessage own;
    own.kind = platform::bluetooth::AirMessage::Kind::Own;
    own.from = radio;
    if (!sendRaw(socket, own)) return std::nullopt;
    while (const auto answer = receiveRaw(socket)) {
        if (answer->kind == platform::bluetooth::AirMessage::Kind::Claimed && answer->from == radio) return answer->flag;
    }
    return std::nullopt;
}

}  // namespace doz::support

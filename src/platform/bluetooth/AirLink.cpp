#include "platform/bluetooth/AirLink.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>

namespace platform::bluetooth {

namespace {

// ---- the message codec: a kind byte, then fields; texts and byte strings carry a 16-bit length.

class AirWriter {
public:
    void byte(uint8_t value) { out.push_back(value); }
    void u32(uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
    }
    void bytes(const uint8_t* data, size_t size) {
        out.push_back(static_cast<uint8_t>(size >> 8));
        out.push_back(static_cast<uint8_t>(size));
        out.insert(out.end(), data, data + size);
    }
    void text(const std::string& value) { bytes(reinterpret_cast<const uint8_t*>(value.data()), value.size()); }
    std::vector<uint8_t> out;
};

class AirReader {
public:
    explicit AirReader(const std::vector<uint8_t>& in) : in(in) {}
    bool byte(uint8_t& value) {
        if (at + 1 > in.size()) return fail("message cut short");
        value = in[at++];
        return true;
    }
    bool u32(uint32_t& value) {
        if (at + 4 > in.size()) return fail("message cut short");
        value = 0;
        for (int i = 0; i < 4; ++i) value = value << 8 | in[at++];
        return true;
    }
    bool bytes(std::vector<uint8_t>& value, size_t limit) {
        if (at + 2 > in.size()) return fail("message cut short");
        const size_t size = static_cast<size_t>(in[at]) << 8 | in[at + 1];
        at += 2;
        if (size > limit) return fail("field of " + std::to_string(size) + " bytes, at most " + std::to_string(limit));
        if (at + size > in.size()) return fail("message cut short");
        value.assign(in.begin() + static_cast<std::ptrdiff_t>(at), in.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        return true;
    }
    bool text(std::string& value) {
        std::vector<uint8_t> raw;
        if (!bytes(raw, AirMessage::MAX_TEXT)) return false;
        value.assign(raw.begin(), raw.end());
        return true;
    }
    bool count(size_t& value, size_t limit) {
        uint8_t raw = 0;
        if (!byte(raw)) return false;
        if (raw > limit) return fail("count " + std::to_string(raw) + ", at most " + std::to_string(limit));
        value = raw;
        return true;
    }
    bool done() { return at == in.size() || fail("bytes after the message"); }
    bool fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }
    std::string error;

private:
    const std::vector<uint8_t>& in;
    size_t at = 0;
};

void airLog(const std::string& line) { std::fprintf(stderr, "[air] %s\n", line.c_str()); }

bool sendPacket(int socket, const std::vector<uint8_t>& bytes) {
    return ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT) == static_cast<ssize_t>(bytes.size());
}

/// Reads one packet; none when nothing waits; `closed` when the other end went away.
std::optional<std::vector<uint8_t>> receivePacket(int socket, bool& closed) {
    std::vector<uint8_t> buffer(AirMessage::MAX_BYTES + 1);
    const ssize_t got = ::recv(socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
    if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
        closed = true;
        return std::nullopt;
    }
    if (got < 0) return std::nullopt;
    buffer.resize(static_cast<size_t>(got));
    return buffer;
}

sockaddr_un addressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof(address.sun_path)) throw std::runtime_error("Socket path too long: " + path);
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return address;
}

int connectTo(const std::string& path) {
    const sockaddr_un address = addressOf(path);
    const int socket = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (socket < 0) return -1;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(socket);
        return -1;
    }
    return socket;
}

/// Whether the process at the other end of `socket` runs as this user.
bool sameUser(int socket) {
    ucred credentials{};
    socklen_t size = sizeof(credentials);
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 && credentials.uid == ::getuid();
}

}  // namespace

std::vector<uint8_t> AirMessage::encode() const {
    AirWriter writer;
    writer.byte(static_cast<uint8_t>(kind));
    writer.text(from);
    writer.text(to);
    writer.byte(flag ? 1 : 0);
    writer.text(name);
    writer.text(uuid);
    writer.bytes(value.data(), value.size());
    writer.byte(static_cast<uint8_t>(services.size()));
    for (const auto& service : services) {
        writer.text(service.uuid);
        writer.byte(service.primary ? 1 : 0);
        writer.byte(static_cast<uint8_t>(service.characteristics.size()));
        for (const auto& characteristic : service.characteristics) {
            writer.text(characteristic.uuid);
            writer.u32(characteristic.properties);
        }
    }
    return std::move(writer.out);
}

std::optional<AirMessage> AirMessage::decode(const std::vector<uint8_t>& bytes, std::string* error) {
    AirReader reader(bytes);
    AirMessage message;
    uint8_t kind = 0;
    uint8_t flag = 0;
    size_t serviceCount = 0;
    bool ok = bytes.size() <= MAX_BYTES || reader.fail("message longer than " + std::to_string(MAX_BYTES) + " bytes");
    ok = ok && reader.byte(kind) &&
         ((kind >= static_cast<uint8_t>(Kind::Own) && kind <= static_cast<uint8_t>(Kind::Notify)) ||
          reader.fail("unknown kind " + std::to_string(kind)));
    ok = ok && reader.text(message.from) && reader.text(message.to) && reader.byte(flag) && reader.text(message.name) &&
         reader.text(message.uuid) && reader.bytes(message.value, MAX_VALUE) && reader.count(serviceCount, MAX_SERVICES);
    for (size_t s = 0; ok && s < serviceCount; ++s) {
        PublishedService service;
        uint8_t primary = 0;
        size_t characteristicCount = 0;
        ok = reader.text(service.uuid) && reader.byte(primary) && reader.count(characteristicCount, MAX_CHARACTERISTICS);
        service.primary = primary != 0;
        for (size_t c = 0; ok && c < characteristicCount; ++c) {
            PublishedCharacteristic characteristic;
            ok = reader.text(characteristic.uuid) && reader.u32(characteristic.properties);
            service.characteristics.push_back(std::move(characteristic));
        }
        message.services.push_back(std::move(service));
    }
    ok = ok && reader.done() && (!message.from.empty() || reader.fail("message from no radio"));
    if (!ok) {
        if (error != nullptr) *error = reader.error;
        return std::nullopt;
    }
    message.kind = static_cast<Kind>(kind);
    message.flag = flag != 0;
    return message;
}

// ---- the broker

AirBroker::AirBroker(const std::string& socketPath) : socketPath(socketPath) {
    const sockaddr_un address = addressOf(socketPath);
    listener = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0) throw std::runtime_error("Cannot make the radio broker's socket: " + std::string(std::strerror(errno)));
    if (::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || ::listen(listener, 16) != 0) {
        const std::string why = std::strerror(errno);
        ::close(listener);
        throw std::runtime_error("Cannot listen on " + socketPath + ": " + why);
    }
    ::chmod(socketPath.c_str(), 0600);
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        ::close(listener);
        ::unlink(socketPath.c_str());
        throw std::runtime_error("Cannot make the radio broker's wake pipe");
    }
    thread = std::thread([this] { run(); });
}

AirBroker::~AirBroker() {
    const uint8_t stop = 1;
    (void)!::write(wake[1], &stop, 1);
    thread.join();
    ::close(listener);
    ::close(wake[0]);
    ::close(wake[1]);
    ::unlink(socketPath.c_str());
}

void AirBroker::run() {
    std::set<int> clients;
    std::map<std::string, int> owners;                       // radio -> client
    std::map<std::string, std::vector<uint8_t>> presences;  // radio -> latest presence
    const auto dropClient = [&](int client) {
        clients.erase(client);
        ::close(client);
        for (auto it = owners.begin(); it != owners.end();) {
            if (it->second != client) {
                ++it;
                continue;
            }
            AirMessage gone;
            gone.kind = AirMessage::Kind::Gone;
            gone.from = it->first;
            const auto bytes = gone.encode();
            presences.erase(it->first);
            it = owners.erase(it);
            for (int other : clients) sendPacket(other, bytes);
        }
    };
    for (;;) {
        std::vector<pollfd> waits{{wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
        for (int client : clients) waits.push_back({client, POLLIN, 0});
        if (::poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) break;
        if (waits[0].revents != 0) break;
        if (waits[1].revents & POLLIN) {
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client >= 0 && !sameUser(client)) {
                airLog("refused a process of another user");
                ::close(client);
            } else if (client >= 0) {
                clients.insert(client);
                for (const auto& [radio, presence] : presences) sendPacket(client, presence);
            }
        }
        for (size_t i = 2; i < waits.size(); ++i) {
            const int client = waits[i].fd;
            if (waits[i].revents == 0) continue;
            bool closed = false;
            while (auto packet = receivePacket(client, closed)) {
                std::string error;
                const auto message = AirMessage::decode(*packet, &error);
                if (!message) {
                    airLog("dropped a malformed message: " + error);
                    continue;
                }
                // A process speaks only for the radios it owns.
                const auto owner = owners.find(message->from);
                if (message->kind == AirMessage::Kind::Own) {
                    if (owner == owners.end()) owners[message->from] = client;
                    else if (owner->second != client) airLog("radio " + message->from + " is owned by another process");
                    continue;
                }
                if (owner == owners.end() || owner->second != client || message->kind == AirMessage::Kind::Gone) {
                    airLog("dropped a message for a radio the sender does not own: " + message->from);
                    continue;
                }
                if (message->kind == AirMessage::Kind::Presence) {
                    presences[message->from] = *packet;
                    for (int other : clients) {
                        if (other != client) sendPacket(other, *packet);
                    }
                    continue;
                }
                const auto target = owners.find(message->to);
                if (target != owners.end() && target->second != client) sendPacket(target->second, *packet);
            }
            if (closed || (waits[i].revents & (POLLHUP | POLLERR)) != 0) dropClient(client);
        }
    }
    for (int client : std::set<int>(clients)) ::close(client);
}

// ---- a process's link

std::string AirLink::defaultSocketPath() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime == '/') return privateSocketPath(runtime);
    const std::string folder = "/tmp/brisora-air-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);
    return privateSocketPath(folder);
}

std::string AirLink::privateSocketPath(const std::string& folder) {
    struct stat info{};
    // A folder of another user, or one open to others, is not ours to talk through.
    if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() || (info.st_mode & 077) != 0) {
        return {};
    }
    return folder + "/brisora-air.sock";
}

std::unique_ptr<AirLink> AirLink::join(const std::string& socketPath) {
    if (socketPath.empty()) {
        airLog("no private folder for the radio's socket; nearby play stays within this game");
        return nullptr;
    }
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (const int socket = connectTo(socketPath); socket >= 0) {
            if (sameUser(socket)) return std::unique_ptr<AirLink>(new AirLink(socket, nullptr));
            ::close(socket);
            airLog("the radio broker on " + socketPath + " runs as another user");
            return nullptr;
        }
        // Nobody answers: a socket file left by a game that ended is removed, and this game hosts.
        struct stat info{};
        if (::lstat(socketPath.c_str(), &info) == 0) {
            if (!S_ISSOCK(info.st_mode) || info.st_uid != ::getuid()) {
                airLog(socketPath + " is not a socket of this user");
                return nullptr;
            }
            ::unlink(socketPath.c_str());
        }
        try {
            auto broker = std::make_unique<AirBroker>(socketPath);
            const int socket = connectTo(socketPath);
            if (socket >= 0) return std::unique_ptr<AirLink>(new AirLink(socket, std::move(broker)));
        } catch (const std::exception& failure) {
            // Another game started hosting at the same moment: join it on the next attempt.
            airLog(failure.what());
        }
    }
    airLog("cannot join or host the radio broker on " + socketPath);
    return nullptr;
}

AirLink::~AirLink() { close(); }

void AirLink::close() {
    if (socket >= 0) ::close(socket);
    socket = -1;
}

bool AirLink::send(const AirMessage& message) {
    if (socket < 0) return false;
    if (!sendPacket(socket, message.encode())) {
        if (errno != EAGAIN && errno != EWOULDBLOCK) close();
        return false;
    }
    return true;
}

bool AirLink::wait(int32_t millis) const {
    if (socket < 0) return false;
    pollfd waitFor{socket, POLLIN, 0};
    return ::poll(&waitFor, 1, millis) > 0;
}

std::vector<AirMessage> AirLink::receive() {
    std::vector<AirMessage> messages;
    bool closed = false;
    while (socket >= 0) {
        auto packet = receivePacket(socket, closed);
        if (!packet) break;
        std::string error;
        if (auto message = AirMessage::decode(*packet, &error)) {
            messages.push_back(std::move(*message));
        } else {
            airLog("dropped a malformed message: " + error);
        }
    }
    if (closed) close();
    return messages;
}

}  // namespace platform::bluetooth

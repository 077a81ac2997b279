#include "platform/bluetooth/AirLink.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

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

void airLog(const std::string& line) { AirLink::defaultLog(line); }

/// Nothing said on the radio is dropped because the other side reads late, unless it falls this
/// far behind (then the link is given up, and the game joins again).
constexpr size_t kAirOutboxLimit = AirBroker::MAX_OUTBOX_BYTES;

enum class AirSent { All, Later, Broken };

/// Whether `size` more bytes fit in the outbox of at most `limit` bytes.
bool fitsInOutbox(const AirOutbox& outbox, size_t size, size_t limit) { return size <= limit - std::min(outbox.bytes, limit); }

/// Queues `bytes` from `origin`; false when the outbox would pass its limit.
bool queueInOutbox(AirOutbox& outbox, std::vector<uint8_t> bytes, size_t limit = kAirOutboxLimit, uint64_t origin = 0) {
    if (!fitsInOutbox(outbox, bytes.size(), limit)) return false;
    outbox.bytes += bytes.size();
    outbox.messages.push_back({std::move(bytes), origin});
    return true;
}

/// Sends what waits, oldest first, until the socket has no room.
AirSent flushOutbox(int socket, AirOutbox& outbox) {
    while (!outbox.messages.empty()) {
        const auto& bytes = outbox.messages.front().bytes;
        const ssize_t sent = ::send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return AirSent::Later;
        if (sent != static_cast<ssize_t>(bytes.size())) return AirSent::Broken;
        outbox.bytes -= bytes.size();
        outbox.messages.pop_front();
    }
    return AirSent::All;
}

/// The broker's answer about `radio`: whether it is the receiver's.
std::vector<uint8_t> claimedAnswer(const std::string& radio, bool owned) {
    AirMessage answer;
    answer.kind = AirMessage::Kind::Claimed;
    answer.from = radio;
    answer.flag = owned;
    return answer.encode();
}

/// The broker's first word to a process that joins: admitted, or refused as full.
std::vector<uint8_t> joinedAnswer(bool admitted) {
    AirMessage answer;
    answer.kind = AirMessage::Kind::Joined;
    answer.from = "broker";
    answer.flag = admitted;
    return answer.encode();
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

/// A connection to the broker on `path`, or -1 with the reason in `failure` (an errno).
int connectTo(const std::string& path, int* failure = nullptr) {
    const sockaddr_un address = addressOf(path);
    const int socket = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        if (failure != nullptr) *failure = errno;
        return -1;
    }
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
        if (failure != nullptr) *failure = errno;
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
         ((kind >= static_cast<uint8_t>(Kind::Own) && kind <= static_cast<uint8_t>(Kind::Joined)) ||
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

std::string AirMessage::printable(std::string_view text) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
            shown += c;
        } else {
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 0xf];
        }
    }
    return shown;
}

std::optional<std::string> AirLogPace::admit(const std::string& line, int64_t now) {
    if (now - refilledAt >= refillMillis) {
        const int64_t refills = (now - refilledAt) / refillMillis;
        tokens = static_cast<int>(std::min<int64_t>(burst, tokens + refills));
        refilledAt += refills * refillMillis;
    }
    if (tokens == 0) {
        ++leftOut;
        return std::nullopt;
    }
    --tokens;
    const uint64_t before = std::exchange(leftOut, 0);
    return before == 0 ? line : line + " (" + std::to_string(before) + " lines before it were not logged)";
}

// ---- the broker

AirBroker::AirBroker(const std::string& socketPath, AirLogSink log, std::function<int64_t()> millis, size_t outboxLimit)
    : socketPath(socketPath), log(std::move(log)), millis(std::move(millis)), outboxLimit(outboxLimit) {
    if (!this->log) this->log = airLog;
    if (!this->millis) {
        this->millis = [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
        };
    }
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

namespace {

/// One process joined to the broker: its number (an outbox entry's origin), what waits for it and
/// when its socket last took some of it, how many radios it owns, and how many of its refused
/// messages were logged and how many only counted.
struct AirClient {
    uint64_t id = 0;
    AirOutbox outbox;
    int64_t movedAt = 0;
    size_t radios = 0;
    int logged = 0;
    uint64_t unlogged = 0;
};

/// Who has the most bytes waiting in `outbox`, counting `size` more from `origin`.
uint64_t largestShare(const AirOutbox& outbox, uint64_t origin, size_t size) {
    std::map<uint64_t, size_t> shares{{origin, size}};
    for (const auto& waiting : outbox.messages) shares[waiting.origin] += waiting.bytes.size();
    return std::max_element(shares.begin(), shares.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
}

}  // namespace

void AirBroker::run() {
    std::map<int, AirClient> clients;
    std::map<std::string, int> owners;                      // radio -> client
    std::map<std::string, std::vector<uint8_t>> presences;  // radio -> latest presence
    std::set<int> broken;
    uint64_t lastId = 0;
    uint64_t turnedAway = 0;  // games refused since the broker became full
    // Every line goes through one bucket: LOG_BURST at once, then one a LOG_REFILL_MILLIS.
    AirLogPace pace(LOG_BURST, LOG_REFILL_MILLIS, millis());
    const auto write = [&](const std::string& line) {
        if (const auto admitted = pace.admit(line, millis())) log(*admitted);
    };
    // A line about what one process did: the first few are written, the rest counted.
    const auto note = [&](AirClient& client, const std::string& line) {
        if (client.logged < LOGGED_DROPS_PER_CLIENT) {
            ++client.logged;
            write(line);
        } else {
            ++client.unlogged;
        }
    };
    // Sends what waits for `client`; the time its socket took something, or had nothing to take.
    const auto flush = [&](int client, AirClient& state) {
        const size_t waiting = state.outbox.messages.size();
        const AirSent sent = flushOutbox(client, state.outbox);
        if (state.outbox.messages.size() < waiting || state.outbox.messages.empty()) state.movedAt = millis();
        if (sent == AirSent::Broken) broken.insert(client);
    };
    // A process that sends more than another takes from its socket is let go, and what it has
    // waiting for the others is dropped, so they keep up again.
    const auto letGoFlooder = [&](uint64_t id) {
        for (auto& [client, state] : clients) {
            if (state.id == id) {
                write("a game sent more than another game could read; it is let go");
                broken.insert(client);
            }
            AirOutbox& outbox = state.outbox;
            const auto kept = std::remove_if(outbox.messages.begin(), outbox.messages.end(), [&](const AirOutbox::Waiting& message) {
                if (message.origin != id) return false;
                outbox.bytes -= message.bytes.size();
                return true;
            });
            outbox.messages.erase(kept, outbox.messages.end());
        }
    };
    // `bytes` for `client`, relayed from `from` (-1: the broker's own word).
    const auto sendTo = [&](int client, std::vector<uint8_t> bytes, int from) {
        const auto found = clients.find(client);
        if (found == clients.end() || broken.count(client) != 0 || broken.count(from) != 0) return;
        AirClient& receiver = found->second;
        const uint64_t origin = from < 0 ? 0 : clients[from].id;
        // A receiver that keeps reading is not to blame for a full outbox: whoever fills it most
        // is let go, until this message fits (or it was that sender's own).
        while (!fitsInOutbox(receiver.outbox, bytes.size(), outboxLimit) && millis() - receiver.movedAt < STALL_MILLIS) {
            const uint64_t flooder = largestShare(receiver.outbox, origin, bytes.size());
            if (flooder == 0) break;
            letGoFlooder(flooder);
            if (flooder == origin) return;
        }
        if (!queueInOutbox(receiver.outbox, std::move(bytes), outboxLimit, origin)) {
            write("a game stopped reading the radio; it is let go");
            broken.insert(client);
            return;
        }
        flush(client, receiver);
    };
    const auto dropClient = [&](int client) {
        const auto found = clients.find(client);
        if (found == clients.end()) return;
        if (found->second.unlogged > 0) {
            write("a game left; " + std::to_string(found->second.unlogged) + " more of its refused messages were not logged");
        }
        clients.erase(found);
        ::close(client);
        if (turnedAway > 0) {
            write("a place is free again; " + std::to_string(turnedAway) + " games were turned away while " +
                  std::to_string(MAX_CLIENTS) + " were joined");
            turnedAway = 0;
        }
        std::vector<std::string> radios;
        for (auto it = owners.begin(); it != owners.end();) {
            if (it->second != client) {
                ++it;
                continue;
            }
            radios.push_back(it->first);
            presences.erase(it->first);
            it = owners.erase(it);
        }
        // At most MAX_RADIOS_PER_CLIENT of these to each of the others.
        for (const std::string& radio : radios) {
            AirMessage gone;
            gone.kind = AirMessage::Kind::Gone;
            gone.from = radio;
            const auto bytes = gone.encode();
            for (const auto& [other, state] : clients) sendTo(other, bytes, -1);
        }
    };
    for (;;) {
        std::vector<pollfd> waits{{wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
        for (const auto& [client, state] : clients) {
            const bool waiting = !state.outbox.messages.empty();
            waits.push_back({client, static_cast<short>(POLLIN | (waiting ? POLLOUT : 0)), 0});
        }
        if (::poll(waits.data(), waits.size(), -1) < 0 && errno != EINTR) break;
        if (waits[0].revents != 0) break;
        if (waits[1].revents & POLLIN) {
            const int client = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client >= 0 && !sameUser(client)) {
                write("refused a process of another user");
                ::close(client);
            } else if (client >= 0 && clients.size() >= MAX_CLIENTS) {
                // Told so, the game waits before it tries again; one line while the broker stays full.
                const auto full = joinedAnswer(false);
                (void)!::send(client, full.data(), full.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
                if (turnedAway++ == 0) write("refused a game: " + std::to_string(MAX_CLIENTS) + " are joined already");
                ::close(client);
            } else if (client >= 0) {
                AirClient& joined = clients[client];
                joined.id = ++lastId;
                joined.movedAt = millis();
                sendTo(client, joinedAnswer(true), -1);
                for (const auto& [radio, presence] : presences) sendTo(client, presence, -1);
            }
        }
        for (size_t i = 2; i < waits.size(); ++i) {
            const int client = waits[i].fd;
            if (waits[i].revents == 0 || clients.count(client) == 0) continue;
            if ((waits[i].revents & POLLOUT) != 0 && broken.count(client) == 0) flush(client, clients[client]);
            bool closed = false;
            while (broken.count(client) == 0) {
                auto packet = receivePacket(client, closed);
                if (!packet) break;
                AirClient& sender = clients[client];
                std::string error;
                const auto message = AirMessage::decode(*packet, &error);
                if (!message) {
                    note(sender, "dropped a malformed message: " + error);
                    continue;
                }
                // A process speaks only for the radios it owns.
                const auto owner = owners.find(message->from);
                const std::string shown = AirMessage::printable(message->from);
                if (message->kind == AirMessage::Kind::Own) {
                    bool owned = owner != owners.end() && owner->second == client;
                    if (owner == owners.end() && sender.radios < MAX_RADIOS_PER_CLIENT) {
                        owners[message->from] = client;
                        ++sender.radios;
                        owned = true;
                    } else if (owner == owners.end()) {
                        note(sender, "refused radio " + shown + ": a game owns at most " +
                                         std::to_string(MAX_RADIOS_PER_CLIENT) + " radios");
                    } else if (!owned) {
                        note(sender, "refused radio " + shown + ": another game owns it");
                    }
                    sendTo(client, claimedAnswer(message->from, owned), -1);
                    continue;
                }
                if (message->kind == AirMessage::Kind::Gone || message->kind == AirMessage::Kind::Claimed ||
                    message->kind == AirMessage::Kind::Joined) {
                    note(sender, "dropped a message that only the broker sends, from " + shown);
                    continue;
                }
                if (owner == owners.end() || owner->second != client) {
                    note(sender, "dropped a message for a radio the sender does not own: " + shown);
                    sendTo(client, claimedAnswer(message->from, false), -1);
                    continue;
                }
                if (message->kind == AirMessage::Kind::Presence) {
                    presences[message->from] = *packet;
                    for (const auto& [other, state] : clients) {
                        if (other != client) sendTo(other, *packet, client);
                    }
                    continue;
                }
                const auto target = owners.find(message->to);
                if (target != owners.end() && target->second != client) sendTo(target->second, *packet, client);
            }
            if (closed || (waits[i].revents & (POLLHUP | POLLERR)) != 0) broken.insert(client);
        }
        // Letting one go may overflow another's outbox with its radios' departures: those go too.
        while (!broken.empty()) {
            const int client = *broken.begin();
            broken.erase(broken.begin());
            dropClient(client);
        }
    }
    for (const auto& [client, state] : clients) ::close(client);
}

// ---- a process's link

void AirLink::defaultLog(const std::string& line) { std::fprintf(stderr, "[air] %s\n", line.c_str()); }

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
        int failure = 0;
        if (const int socket = connectTo(socketPath, &failure); socket >= 0) {
            if (sameUser(socket)) return std::unique_ptr<AirLink>(new AirLink(socket, nullptr, socketPath));
            ::close(socket);
            airLog("the radio broker on " + socketPath + " runs as another user");
            return nullptr;
        }
        // Nobody answers: a socket file left by a game that ended is removed, and this game hosts.
        // Only a refused connection says nobody listens there; a socket of another kind (a stream
        // a program listens on) is that program's.
        struct stat info{};
        if (::lstat(socketPath.c_str(), &info) == 0) {
            if (!S_ISSOCK(info.st_mode) || info.st_uid != ::getuid()) {
                airLog(socketPath + " is not a socket of this user");
                return nullptr;
            }
            if (failure != ECONNREFUSED) {
                airLog(socketPath + " is taken by another program (" + std::strerror(failure) +
                       "); nearby play stays within this game");
                return nullptr;
            }
            ::unlink(socketPath.c_str());
        }
        try {
            auto broker = std::make_unique<AirBroker>(socketPath);
            const int socket = connectTo(socketPath);
            if (socket >= 0) return std::unique_ptr<AirLink>(new AirLink(socket, std::move(broker), socketPath));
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

void AirLink::lose() {
    // The broker has gone, so what waits is all it will ever have sent.
    if (socket >= 0) read(std::numeric_limits<size_t>::max());
    close();
}

bool AirLink::send(const AirMessage& message) {
    if (socket < 0) return false;
    if (!queueInOutbox(outbox, message.encode())) {
        // Nothing more of it is read either: a program in the broker's place that sends without
        // end while it reads nothing would keep this game reading.
        airLog("the radio broker stopped reading; the link is given up");
        close();
        return false;
    }
    if (flushOutbox(socket, outbox) == AirSent::Broken) lose();
    return socket >= 0;
}

bool AirLink::wait(int32_t millis) const {
    if (!inbox.empty()) return true;
    if (socket < 0) return false;
    pollfd waitFor{socket, POLLIN, 0};
    return ::poll(&waitFor, 1, millis) > 0;
}

bool AirLink::read(size_t most) {
    // A broker that closes while words from this game are still unread leaves a reset, reported
    // before the packets it sent: those are read after it.
    for (int ends = 0; ends < 2;) {
        if (most == 0) return false;
        bool closed = false;
        auto packet = receivePacket(socket, closed);
        if (!packet) {
            if (!closed) return false;
            ++ends;
            continue;
        }
        --most;
        std::string error;
        if (auto message = AirMessage::decode(*packet, &error)) {
            inbox.push_back(std::move(*message));
        } else if (malformedLogged < AirBroker::LOGGED_DROPS_PER_CLIENT) {
            ++malformedLogged;
            airLog("dropped a malformed message: " + error);
        }
    }
    return true;
}

std::vector<AirMessage> AirLink::receive(size_t most) {
    if (socket >= 0 && flushOutbox(socket, outbox) == AirSent::Broken) lose();
    if (socket >= 0 && inbox.size() < most && read(most - inbox.size())) close();
    const auto taken = inbox.begin() + static_cast<std::ptrdiff_t>(std::min(most, inbox.size()));
    std::vector<AirMessage> messages(std::make_move_iterator(inbox.begin()), std::make_move_iterator(taken));
    inbox.erase(inbox.begin(), taken);
    return messages;
}

}  // namespace platform::bluetooth

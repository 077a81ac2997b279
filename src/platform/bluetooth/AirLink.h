#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

/// The simulated radio between processes of one user on one machine: every process's Air joins
/// a broker over a Unix seqpacket socket in the user's runtime folder, and the broker relays what
/// one Air says to the process that owns the radio it is addressed to (or to every other process
/// for a presence). The first game to start hosts the broker on a thread of its own; the others
/// join it; when the host goes, the games left join again and the first of them hosts it.
namespace platform::bluetooth {

/// Where the radio's own log lines go (stderr unless a test or the game gives a sink).
using AirLogSink = std::function<void(const std::string& line)>;

/// One message between Airs: a kind, the radio it is from, the radio it is for (empty for every
/// other process) and its fields. Read from a socket, every length and count is checked.
struct AirMessage {
    enum class Kind : uint8_t {
        /// The sender owns `from` (broker bookkeeping; never relayed).
        Own = 1,
        /// `from`'s peripheral: advertising flag, name and published services (to everyone).
        Presence = 2,
        /// `from` (a process) is gone: sent by the broker for each radio of a closed process.
        Gone = 3,
        /// Central `from` connected to peripheral `to`.
        Connect = 4,
        /// The link between central and peripheral ended; `central` says which side is which.
        Disconnect = 5,
        /// Central `from` subscribed (`on`) or unsubscribed to `uuid` of peripheral `to`.
        Subscribe = 6,
        /// Peripheral `from` notified `value` of `uuid` to central `to`.
        Notify = 7,
        /// The broker's answer to a claim (Own) of `from`, and to a message from a radio its
        /// sender does not own: `flag` says whether `from` is the sender's (broker only).
        Claimed = 8,
        /// The broker's first word to a process that joins: `flag` says whether it is admitted;
        /// off, the broker is full and closes the connection (broker only; `from` is "broker").
        Joined = 9,
    };
    struct PublishedCharacteristic {
        std::string uuid;
        uint32_t properties = 0;
    };
    struct PublishedService {
        std::string uuid;
        bool primary = true;
        std::vector<PublishedCharacteristic> characteristics;
    };

    static constexpr size_t MAX_BYTES = 4096;
    static constexpr size_t MAX_TEXT = 128;
    static constexpr size_t MAX_SERVICES = 8;
    static constexpr size_t MAX_CHARACTERISTICS = 8;
    static constexpr size_t MAX_VALUE = 20;

    // Every member has its initializer, so a message is written with the members it uses alone
    // ({.kind = Kind::Own, .from = radio}).
    Kind kind = Kind::Own;
    std::string from{};
    std::string to{};
    bool flag = false;  // Presence: advertising; Subscribe: on; Disconnect: `from` is the central
    std::string name{};  // Presence: the advertised name
    std::string uuid{};  // Subscribe, Notify: the characteristic
    std::vector<uint8_t> value{};
    std::vector<PublishedService> services{};

    std::vector<uint8_t> encode() const;
    /// The message, or none (with the reason in `error`) when the bytes are not a whole, valid one.
    static std::optional<AirMessage> decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
    /// A text another process chose (a radio's name), fit for a log line: control characters,
    /// bytes outside ASCII and the backslash written as \xNN.
    static std::string printable(std::string_view text);
};

/// The pace of log lines about what others do: at most `burst` at once and one more each
/// `refillMillis` after; a line that does not fit is left out and counted, and the next line
/// written says how many were. One owner, one thread.
class AirLogPace {
public:
    AirLogPace(int burst, int64_t refillMillis, int64_t now) : burst(burst), refillMillis(refillMillis), tokens(burst), refilledAt(now) {}
    /// `line` as it is to be written now, or none when it is left out.
    std::optional<std::string> admit(const std::string& line, int64_t now);

private:
    int burst;
    int64_t refillMillis;
    int tokens;
    int64_t refilledAt;
    uint64_t leftOut = 0;
};

/// Messages waiting for room in a socket, with their size in bytes. The broker notes which
/// process each one is relayed from (`origin`; 0 for its own words, and in a game's outbox).
struct AirOutbox {
    struct Waiting {
        std::vector<uint8_t> bytes;
        uint64_t origin = 0;
    };
    std::deque<Waiting> messages;
    size_t bytes = 0;
};

/// The relay: accepts processes of this user only (peer credentials checked), routes each message
/// to the owner of its `to` radio, broadcasts presences (and replays the latest of each radio to a
/// process that joins), and announces the radios of a process that closes.
///
/// A radio's name is the first claimant's until it leaves: a later claim is answered with a
/// refusal (Claimed, flag false), and so is a message from a radio its sender does not own, so
/// the refused game knows. Each process that joins is told whether it is admitted (Joined): past
/// MAX_CLIENTS processes it is refused as full and its connection closed, so it waits before it
/// tries again; the broker logs the first refusal and, when a place frees, how many it turned
/// away. What one process may make the broker keep is bounded: MAX_RADIOS_PER_CLIENT radios (and
/// their presences) each, and MAX_OUTBOX_BYTES waiting for it. When a message does not fit in
/// a process's outbox, the broker lets go of the process with the most waiting there, and drops
/// everything it has waiting for anyone: a game that reads its radio keeps its link however fast
/// another sends to it. Only a process that has taken nothing from its socket for STALL_MILLIS
/// (or whose outbox holds mostly the broker's own words) is let go itself for reading late; a
/// game let go joins again. The first LOGGED_DROPS_PER_CLIENT refusals of a process are logged,
/// with its names escaped; the rest are counted and the count logged when it leaves. Whatever
/// processes come and go, the broker writes at most LOG_BURST lines at once and one more each
/// LOG_REFILL_MILLIS after; the lines it leaves out are counted in the next one it writes.
class AirBroker {
public:
    static constexpr size_t MAX_CLIENTS = 16;
    static constexpr size_t MAX_RADIOS_PER_CLIENT = 16;
    static constexpr size_t MAX_OUTBOX_BYTES = size_t{2} << 20;
    static constexpr int64_t STALL_MILLIS = 5000;
    static constexpr int LOGGED_DROPS_PER_CLIENT = 8;
    static constexpr int LOG_BURST = 64;
    static constexpr int64_t LOG_REFILL_MILLIS = 1000;

    /// Starts relaying on `socketPath` (which must not be in use), logging to `log` (stderr when
    /// none; it is called on the broker's thread), with `millis` (a steady clock when none) for
    /// the log's pace and a reader's stall, keeping at most `outboxLimit` bytes waiting for one
    /// process (tests make it small); throws std::runtime_error when it cannot listen there.
    explicit AirBroker(const std::string& socketPath, AirLogSink log = {}, std::function<int64_t()> millis = {},
                       size_t outboxLimit = MAX_OUTBOX_BYTES);
    ~AirBroker();
    AirBroker(const AirBroker&) = delete;
    AirBroker& operator=(const AirBroker&) = delete;
    const std::string& path() const { return socketPath; }

private:
    void run();

    std::string socketPath;
    AirLogSink log;
    std::function<int64_t()> millis;
    size_t outboxLimit;
    int listener = -1;
    int wake[2] = {-1, -1};
    std::thread thread;
};

/// A process's end of the radio between processes: a non-blocking seqpacket connection to the
/// broker. Render thread only (the Air's).
class AirLink {
public:
    /// The default place of the broker's socket: "brisora-air.sock" in $XDG_RUNTIME_DIR, or in a
    /// private folder of /tmp for this user when there is none.
    static std::string defaultSocketPath();
    /// "<folder>/brisora-air.sock" when `folder` is a folder of this user closed to others;
    /// empty (nothing to talk through) otherwise.
    static std::string privateSocketPath(const std::string& folder);
    /// Writes a line of the radio's own to stderr (where a sink is not given).
    static void defaultLog(const std::string& line);
    /// Joins the broker on `socketPath`, hosting it here first when none answers. Null, with a
    /// log line on stderr, when neither works.
    static std::unique_ptr<AirLink> join(const std::string& socketPath = defaultSocketPath());

    ~AirLink();
    AirLink(const AirLink&) = delete;
    AirLink& operator=(const AirLink&) = delete;

    /// Queues the message and sends what the socket has room for; the rest goes with the next
    /// send or receive. False when the broker is gone (nothing more is sent or received), and
    /// when it stopped reading: past AirBroker::MAX_OUTBOX_BYTES waiting, the link is given up
    /// without reading more of it.
    bool send(const AirMessage& message);
    /// The messages waiting, in order, at most `most` of them: the rest wait in the socket for
    /// the next call, so a broker that sends without end costs a bounded amount per call.
    /// Malformed ones are dropped (the first few with a log line) and count towards `most`. When
    /// the broker ends the link, what it said before it went is still returned.
    std::vector<AirMessage> receive(size_t most);
    /// Waits at most `millis` for a message (or the broker's end); whether one is there.
    bool wait(int32_t millis) const;
    bool connected() const { return socket >= 0; }
    /// Whether messages read from the socket wait to be received (also once it is closed).
    bool hasWaiting() const { return !inbox.empty(); }
    /// Whether this process hosts the broker.
    bool hostsBroker() const { return broker != nullptr; }
    /// The socket it joined on, to join again when the link is lost.
    const std::string& socketPath() const { return path; }

private:
    AirLink(int socket, std::unique_ptr<AirBroker> broker, std::string path)
        : socket(socket), broker(std::move(broker)), path(std::move(path)) {}
    void close();
    /// Ends the link after reading what the broker said before it went.
    void lose();
    /// Reads the packets waiting into `inbox`, at most `most` of them; true when the broker ended
    /// the link.
    bool read(size_t most);

    int socket = -1;
    AirOutbox outbox;
    std::deque<AirMessage> inbox;
    std::unique_ptr<AirBroker> broker;
    std::string path;
    int malformedLogged = 0;
};

}  // namespace platform::bluetooth

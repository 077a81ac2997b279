/*
 * Keeps a framed TCP or TLS link to one endpoint alive, reconnecting until it is closed. Each
 * open() starts a receiver thread that connects, reads frames for the data listener and, while a
 * link is up, owns the socket and a sender thread. sendData() only queues; the sender joins queued
 * payloads into frames and writes them. Callers and both threads share one Core, whose lock guards
 * the state bits, the queue and the listeners, and whose condition variable announces their
 * changes. A generation number, raised by each open(), tells threads left from an earlier opening
 * to end.
 */
#include "nubo/wrappers/PlatformNetConnection.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <utility>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/io/IOException.h"
#include "doz/net/SocketHints.h"
#include "doz/utils/Enums.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/net/FrameReader.h"
#include "nubo/core/wrappers/AbstractThread.h"
#include "nubo/wrappers/ClientSocket.h"

namespace nubo::wrappers {
namespace {

using core::common::ConnType;
using core::logger::Log;
using core::net::FrameReader;
using core::net::HostAndPort;
using State = core::net::AbstractNetConnection::State;
using Clock = std::chrono::steady_clock;

// The size of one socket read; longer payloads are read straight into their own buffer.
constexpr size_t readChunk = 16384;

std::string identOf(const std::optional<HostAndPort>& endpoint, const std::optional<ConnType>& type) {
    if (!endpoint) return "[null]. ";
    if (type != ConnType::Tcp && type != ConnType::TcpSsl) {
        doz::utils::throwIllegalStateException("ConnType: " +
                                               (type ? std::string(doz::utils::enumName(*type)) : std::string("null")));
    }
    return std::string(type == ConnType::Tcp ? "tcp://" : "ssl://") + endpoint->host.value_or("null") + ":" +
           std::to_string(endpoint->port) + ". ";
}

// Lasting conditions of an endpoint (no link to send on, the reason connects fail) are logged
// once and again when they change, across the connection objects that reach the endpoint one
// after another (a reset makes a new one): a server that stays away would otherwise fill the
// log with the same lines every few seconds. A link that comes up clears them. Any thread.
class LastingConditions {
public:
    // Whether `text` is news for the condition `key` of the endpoint `ident`; remembers it.
    static bool changed(const std::string& ident, const char* key, const std::string& text) {
        std::lock_guard guard(instance().lock);
        // The first call for a key creates its entry here. One text is held per key, so failures
        // that go A, A, B, A are news at the first, third and fourth.
        std::string& said = instance().said[ident + key];
        if (said == text) return false;
        said = text;
        return true;
    }
    static void forgetAll() {
        std::lock_guard guard(instance().lock);
        instance().said.clear();
    }
    static void clear(const std::string& ident) {
        std::lock_guard guard(instance().lock);
        auto& said = instance().said;
        for (auto entry = said.lower_bound(ident); entry != said.end() && entry->first.rfind(ident, 0) == 0;) {
            entry = said.erase(entry);
        }
    }

private:
    static LastingConditions& instance() {
        // One instance for the whole process, since the memory has to outlast the single
        // connection objects.
        static LastingConditions conditions;
        return conditions;
    }
    // Taken last: sendData and startConnected come here while holding a connection's lock, so code
    // under this lock must not take that one.
    std::mutex lock;
    std::map<std::string, std::string> said;
};

// The writer of one socket. Its queue and flag are guarded by the connection's lock.
struct Sender {
    explicit Sender(uint64_t generation) : generation(generation) {}

    // The open() this writer belongs to; runSender ends when Core has moved on from it.
    const uint64_t generation;
    // The receiver's socket; alive until the receiver has joined this sender's thread.
    ClientSocket* socket = nullptr;
    // Payloads in sending order, without their length prefix. What is left when the writer ends
    // goes to the dropped listener.
    std::deque<std::vector<uint8_t>> queue;
    // Set in the same locked step that takes the sender out of Core, so nothing is queued once the
    // writer can see it.
    bool done = false;
    std::unique_ptr<core::wrappers::AbstractThread> thread;
};

}  // namespace

// What callers, receivers and senders share. Receivers hold it by shared_ptr, so it lives until
// the last of them is gone. `lock` is not recursive: methods marked "Under `lock`" need it held,
// while notifyStateChanged and reportDropped take it themselves and must be called without it.
struct PlatformNetConnection::Core {
    // `ident` is built from the member endpoint because the parameter has been moved from by then.
    // That relies on `endpoint` being declared before `ident`, as members are initialised in order
    // of declaration.
    Core(std::optional<HostAndPort> endpoint, std::optional<ConnType> type, TlsSettings tls,
         std::shared_ptr<ConnectRetryClock> retryClock)
        : endpoint(std::move(endpoint)),
          type(type),
          tls(std::move(tls)),
          retryClock(std::move(retryClock)),
          ident(identOf(this->endpoint, type)) {}
    ~Core() {
        if (tlsContext != nullptr) freeTlsContext(tlsContext);
    }

    // Under `lock`: whether a receiver or sender of `of` is superseded, or the connection closed.
    bool over(uint64_t of) const { return of != generation || state == STATE_CLOSED; }

    // Under `lock`: closed; the writer stops, the reader wakes from any wait to notice.
    void markClosed() {
        // All of this happens in one hold of the lock. With `sender` null, sendData refuses at
        // once, and the writer, seeing `done`, hands its remaining queue to reportDropped.
        state = STATE_CLOSED;
        if (sender) sender->done = true;
        sender = nullptr;
        if (waker) waker->wake();
        waker = nullptr;
        changed.notify_all();
    }

    // Listeners run later, in a runnable posted to the application. The list is copied under the
    // lock and used without it, so a listener may call back into the connection; one removed after
    // the copy still hears of this change. Without an application the change is only logged.
    void notifyStateChanged(State newState) {
        Log::d(ident + "State: " + std::string(doz::utils::enumName(newState)));
        std::vector<std::shared_ptr<StateChangedListener>> listeners;
        {
            std::lock_guard guard(lock);
            listeners = stateListeners;
        }
        if (listeners.empty()) return;
        doz::Application* app = doz::Doz::app;
        if (app == nullptr) return;
        app->postRunnable([listeners = std::move(listeners), newState] {
            for (const std::shared_ptr<StateChangedListener>& listener : listeners) listener->stateChanged(newState);
        });
    }

    // Takes over the payloads and passes them to the listener in a posted runnable. The warning is
    // logged even when there is no listener or application to receive them.
    void reportDropped(std::vector<std::vector<uint8_t>> payloads) {
        if (payloads.empty()) return;
        Log::w(ident + "Dropped " + std::to_string(payloads.size()) + " unsent payload(s)");
        std::shared_ptr<DataDroppedListener> listener;
        {
            std::lock_guard guard(lock);
            listener = droppedListener;
        }
        doz::Application* app = doz::Doz::app;
        if (!listener || app == nullptr) return;
        app->postRunnable([listener = std::move(listener), payloads = std::move(payloads)]() mutable {
            listener->dataDropped(std::move(payloads));
        });
    }

    // Built at the first TLS connect and reused by later ones. If building throws, the pointer
    // stays null and the next attempt tries again. Receivers of two generations can overlap, hence
    // a lock; it is a separate one so that building does not hold up sendData or close.
    ssl_ctx_st* tlsContextForConnect() {
        std::lock_guard guard(tlsLock);
        if (tlsContext == nullptr) tlsContext = newClientTlsContext(tls.trustedCertificatesFile, tls.additionalCertificates);
        return tlsContext;
    }

    const std::optional<HostAndPort> endpoint;
    const std::optional<ConnType> type;
    const TlsSettings tls;
    // Null for the wall clock.
    const std::shared_ptr<ConnectRetryClock> retryClock;
    const std::string ident;

    std::mutex lock;
    // Receiver and sender wait on it for different conditions, so it is signalled with notify_all:
    // waking just one could reach the wrong thread.
    std::condition_variable changed;
    // Apart from STATE_CLOSED, a set of bits: PAUSED can stand beside CONNECTED or DISCONNECTED.
    // Changing one bit must therefore leave the others alone.
    int32_t state = STATE_CLOSED;
    // Counts open() calls; each receiver and sender belongs to one.
    uint64_t generation = 0;
    // Set while a link is up and null otherwise; sendData takes null as "no link".
    std::shared_ptr<Sender> sender;
    // Wakes the current receiver from a socket wait.
    std::shared_ptr<Waker> waker;
    std::shared_ptr<DataReceivedListener> dataListener;
    std::shared_ptr<DataDroppedListener> droppedListener;
    std::vector<std::shared_ptr<StateChangedListener>> stateListeners;
    // Read at the start of each paused wait in readyToRead, so a wait in progress keeps the limit
    // it began with.
    int64_t maxPauseMs = MAX_PAUSE_TIME_MS;

    std::mutex tlsLock;
    ssl_ctx_st* tlsContext = nullptr;
};

namespace {

using Core = PlatformNetConnection::Core;
using DataReceivedListener = PlatformNetConnection::DataReceivedListener;
constexpr int32_t STATE_DISCONNECTED = PlatformNetConnection::STATE_DISCONNECTED;
constexpr int32_t STATE_CONNECTED = PlatformNetConnection::STATE_CONNECTED;
constexpr int32_t STATE_PAUSED = PlatformNetConnection::STATE_PAUSED;
constexpr int32_t READ_TIMEOUT_MS = PlatformNetConnection::READ_TIMEOUT_MS;
constexpr int32_t RETRY_DELAY_MS = PlatformNetConnection::RETRY_DELAY_MS;

// The most bytes of queued payloads joined into one write.
constexpr size_t maxBatchBytes = 64 * 1024;

// Body of the sender thread. It takes a batch under the lock and writes it without, so sendData
// and close never wait for the network. Payloads that could not be sent are gathered and reported
// once, when the thread ends.
void runSender(Core& core, Sender& sender) {
    ignoreBrokenPipesOnThisThread();
    Log::d(core.ident + "Sender started");
    std::vector<std::vector<uint8_t>> dropped;
    std::vector<std::vector<uint8_t>> batch;
    std::vector<uint8_t> frames;
    for (;;) {
        batch.clear();
        {
            std::unique_lock guard(core.lock);
            // The state must equal CONNECTED exactly. With PAUSED or DISCONNECTED set as well, the
            // queue only grows, and the writer waits for a resume or for its end.
            core.changed.wait(guard, [&] {
                return sender.done || core.over(sender.generation) ||
                       (core.state == STATE_CONNECTED && !sender.queue.empty());
            });
            // Tested before the queue is touched: once the sender is over, queued payloads are
            // dropped, not flushed.
            if (sender.done || core.over(sender.generation)) break;
            // Everything queued goes out in one write (up to a batch's size), each payload as its
            // own frame: a length, then the payload.
            size_t bytes = 0;
            // The first payload is taken whatever its size, or one above the limit would never
            // leave. After that the limit holds: with 40000 and 30000 bytes queued, the first
            // brings `bytes` to 40004, and 40004 + 30000 exceeds 65536, so the second goes in the
            // next write.
            while (!sender.queue.empty() && (batch.empty() || bytes + sender.queue.front().size() <= maxBatchBytes)) {
                bytes += sender.queue.front().size() + 4;
                batch.push_back(std::move(sender.queue.front()));
                sender.queue.pop_front();
            }
        }
        frames.clear();
        for (const std::vector<uint8_t>& payload : batch) {
            const auto length = core::common::Utility::intToByteArray(static_cast<int32_t>(payload.size()));
            frames.insert(frames.end(), length.begin(), length.end());
            frames.insert(frames.end(), payload.begin(), payload.end());
        }
        try {
            sender.socket->write(frames);
        } catch (const std::exception& failure) {
            Log::i(core.ident + "IOException: " + failure.what());
            // The whole batch counts as unsent, whatever part of it went out before the failure.
            for (std::vector<uint8_t>& payload : batch) dropped.push_back(std::move(payload));
            bool lost = false;
            {
                std::lock_guard guard(core.lock);
                // The loop is not left after a failed write. The DISCONNECTED bit makes
                // readyToRead give up the link and keeps the wait above from taking more payloads,
                // until tearDown sets `done`. If the connection is already over, the state belongs
                // to the close or to a newer open() and is not touched.
                if (!core.over(sender.generation) && (core.state & STATE_DISCONNECTED) == 0) {
                    core.state |= STATE_DISCONNECTED;
                    core.changed.notify_all();
                    lost = true;
                }
            }
            if (lost) core.notifyStateChanged(State::DISCONNECTED);
        }
    }
    {
        std::lock_guard guard(core.lock);
        // Added after any failed batch, so the listener gets the payloads in the order they were
        // sent.
        for (std::vector<uint8_t>& payload : sender.queue) dropped.push_back(std::move(payload));
        sender.queue.clear();
    }
    Log::d(core.ident + "Sender finished");
    core.reportDropped(std::move(dropped));
}

// ConnectRetryClock::wait on the wall clock.
int32_t waitOnWallClock(int32_t milliseconds, Waker& cancel) {
    // Fixed before the wait, so that the time spent in it counts.
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    if (!cancel.await(milliseconds)) return 0;
    const int64_t left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left > 0 ? static_cast<int32_t>(left) : 0;
}

// One receiver thread: connects, reads frames, and reconnects until its generation is over.
class Receiver {
public:
    Receiver(std::shared_ptr<Core> core, uint64_t generation, std::shared_ptr<Waker> waker,
             std::shared_ptr<core::PlatformHelper> helper)
        : core_(std::move(core)), generation_(generation), waker_(std::move(waker)), helper_(std::move(helper)) {}

    // One pass of the loop is one attempt and, if it succeeds, the whole life of one link.
    // startCycle decides at the top of each pass whether there is to be another.
    void run() {
        ignoreBrokenPipesOnThisThread();
        Log::d(core_->ident + "Started");
        while (startCycle()) {
            bool cancelled = false;
            std::unique_ptr<ClientSocket> socket = connect(cancelled);
            if (!socket) {
                // A cancelled attempt is no failure: startCycle at once waits out the pause or
                // ends the thread.
                if (!cancelled) waitBeforeRetry();
                continue;
            }
            std::shared_ptr<Sender> sender = startConnected(socket);
            // Closed while connecting; startConnected has already released the socket.
            if (!sender) break;
            core_->notifyStateChanged(State::CONNECTED);
            readFrames(*socket);
            // Comes before any back-off, so that during the wait the socket is gone and sendData
            // refuses instead of queueing for a dead link.
            tearDown(socket, sender);
            backOffAfterRepeatedProtocolErrors();
        }
        Log::d(core_->ident + "Finished");
    }

private:
    // The top of a connection cycle; false when the receiver must end.
    bool startCycle() {
        bool lost = false;
        {
            // The checks and the drain below share one hold of the lock. pause() and close() wake
            // under the same lock, so a wake-up that is drained belongs to a change already seen
            // here, and a later one stays pending.
            std::unique_lock guard(core_->lock);
            // Paused without a socket: no attempt until resumed (or closed).
            for (;;) {
                if (core_->over(generation_)) return false;
                if ((core_->state & STATE_PAUSED) == 0) break;
                // No time limit here, unlike the pause in readyToRead: there is no link to give
                // up.
                core_->changed.wait(guard);
            }
            if ((core_->state & STATE_CONNECTED) != 0) {
                core_->state &= ~STATE_CONNECTED;
                lost = true;
            }
            if ((core_->state & STATE_DISCONNECTED) == 0) {
                core_->state |= STATE_DISCONNECTED;
                core_->changed.notify_all();
            }
            // A wake-up still pending is from a pause already waited out; left there, it would
            // cancel every later attempt at its first wait, at once and without end.
            waker_->drain();
        }
        if (lost) core_->notifyStateChanged(State::DISCONNECTED);
        return true;
    }

    // The wait after a failed connect (RETRY_DELAY_MS), cut short by a close only: paused and
    // resumed meanwhile, the receiver still waits the whole delay before its next attempt.
    void waitBeforeRetry() {
        // A wait woken early returns what is left, and the loop goes on with that, not with the
        // full delay.
        for (int32_t left = RETRY_DELAY_MS; left > 0;) {
            left = core_->retryClock ? core_->retryClock->wait(left, *waker_) : waitOnWallClock(left, *waker_);
            if (left == 0) return;
            std::lock_guard guard(core_->lock);
            if (core_->over(generation_)) return;
            // A pause: the cycle after the wait sees it.
            waker_->drain();
        }
    }

    std::unique_ptr<ClientSocket> connect(bool& cancelled) {
        // Never empty here, as open() starts no receiver without an endpoint.
        const HostAndPort& endpoint = *core_->endpoint;
        try {
            // Inside the try, so that a TLS context that cannot be built is logged and retried
            // like any failed connect. A plain TCP link passes null.
            ssl_ctx_st* tls = core_->type == ConnType::TcpSsl ? core_->tlsContextForConnect() : nullptr;
            doz::net::SocketHints hints;
            hints.socketTimeout = READ_TIMEOUT_MS;
            return ClientSocket::connect(endpoint.host.value_or(""), endpoint.port, hints, tls, READ_TIMEOUT_MS, *waker_);
        } catch (const ConnectCancelled&) {
            // Closed or paused meanwhile: the next cycle decides.
            cancelled = true;
            return nullptr;
        } catch (const CertificateRefused& refusal) {
            // Kept from the player until the server or the trust changes: an error, so that the
            // log kept on the device (errors only) says why nothing connects.
            if (LastingConditions::changed(core_->ident, "connect", refusal.what())) {
                Log::e(core_->ident + "Socket connect exception: " + refusal.what());
                Log::d(core_->ident + "Failed to connect");
            }
        } catch (const std::exception& failure) {
            // A server that stays away fails every retry alike: said once, until the reason changes.
            if (LastingConditions::changed(core_->ident, "connect", failure.what())) {
                Log::w(core_->ident + "Socket connect exception: " + failure.what());
                Log::d(core_->ident + "Failed to connect");
            }
        }
        // Both kinds of failure end here with `cancelled` still false, which makes run() wait
        // before the next attempt. They share the key "connect", so a change from one kind to the
        // other is logged.
        return nullptr;
    }

    // Marks the link up and starts its sender; null when the connection was closed meanwhile.
    std::shared_ptr<Sender> startConnected(std::unique_ptr<ClientSocket>& socket) {
        Log::d(core_->ident + "Connected");
        // Half a frame left from the last link must not be joined to the first bytes of this one.
        reader_.reset();
        auto sender = std::make_shared<Sender>(generation_);
        sender->socket = socket.get();
        Core* core = core_.get();
        Sender* writer = sender.get();
        // The plain pointers stay valid because this receiver holds Core, and tearDown ends the
        // thread before it lets go of the Sender. A shared_ptr to the Sender in here would make it
        // own itself through its thread.
        sender->thread = helper_->createThread([core, writer] { runSender(*core, *writer); });
        std::lock_guard guard(core_->lock);
        // close() may have come between the end of the connect and this lock. The sender's thread
        // has not been started yet, so it can simply be discarded.
        if (core_->over(generation_)) {
            socket.reset();
            return nullptr;
        }
        // A PAUSED bit set during the connect is kept: the link then starts paused, with writer
        // and reader both waiting.
        core_->state = (core_->state & ~STATE_DISCONNECTED) | STATE_CONNECTED;
        core_->sender = sender;
        // The next outage is then logged again, even if its reason is the same as before.
        LastingConditions::clear(core_->ident);
        core_->changed.notify_all();
        sender->thread->start();
        return sender;
    }

    void readFrames(ClientSocket& socket) {
        for (;;) {
            // Tested before each read, so a pause, a close or a failed write takes effect between
            // two reads.
            if (!readyToRead()) return;
            // The data listener runs inside this try as well, so an exception it throws costs the
            // link and not the thread.
            try {
                if (!readOnce(socket)) return;
            } catch (const doz::io::IOException& failure) {
                Log::i(core_->ident + "Sock IOException: " + failure.what());
                return;
            } catch (const std::exception& failure) {
                Log::w(core_->ident + "Sock Exception: " + failure.what());
                return;
            } catch (...) {
                Log::w(core_->ident + "Sock Exception: unknown failure");
                return;
            }
        }
    }

    // Tests the state before a read, waiting out a pause; false when the link must go.
    bool readyToRead() {
        std::unique_lock guard(core_->lock);
        for (;;) {
            if (core_->over(generation_) || (core_->state & STATE_DISCONNECTED) != 0) return false;
            // While paused nothing is read, but the socket stays open, so a short pause does not
            // cost a reconnect.
            if ((core_->state & STATE_PAUSED) == 0) break;
            const int64_t limit = core_->maxPauseMs;
            Log::i(core_->ident + "PNC. Receiver. Pausing max " + std::to_string(limit) + " ms");
            const Clock::time_point start = Clock::now();
            core_->changed.wait_for(guard, std::chrono::milliseconds(limit));
            const int64_t elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            Log::i(core_->ident + "PNC. Receiver. Awaken after " + std::to_string(elapsed) + " ms");
            // The link is given up but PAUSED stays set: after the teardown, startCycle holds the
            // receiver until resume() or close().
            if (elapsed >= limit) {
                Log::w(core_->ident + "Paused for " + doz::utils::floatToString(static_cast<float>(elapsed) / 1000.0f) +
                       " sec. Disconnecting.");
                return false;
            }
        }
        if ((core_->state & STATE_CONNECTED) == 0) {
            Log::w(core_->ident + "Invalid state: " + std::to_string(core_->state));
            return false;
        }
        return true;
    }

    // One read and the frames it completes; false when the link must go.
    bool readOnce(ClientSocket& socket) {
        std::vector<uint8_t> frame;
        const std::span<uint8_t> pending = reader_.pendingBody();
        // With at least a full chunk of the payload outstanding, the read goes straight into its
        // buffer and saves a copy. The last part, below 16384 bytes, goes through buffer_, which
        // can also take in the start of the next frame.
        if (pending.size() >= readChunk) {
            const int32_t count = socket.read(pending, READ_TIMEOUT_MS, waker_.get());
            if (count < 0) return disconnected();
            // A count of 0 brings no data and is no error: it leads back to readyToRead, which
            // looks at the state again.
            if (count > 0 && reader_.filled(static_cast<size_t>(count), frame) == FrameReader::Status::Frame) deliver(frame);
            return true;
        }
        const int32_t count = socket.read(buffer_, READ_TIMEOUT_MS, waker_.get());
        if (count < 0) return disconnected();
        std::span<const uint8_t> input(buffer_.data(), static_cast<size_t>(count));
        // One read can end several frames and begin another. If 30 bytes hold two frames of 4 + 10
        // bytes, the passes use 14, 14 and 2, and the reader keeps the last 2 as the start of the
        // next length.
        while (!input.empty()) {
            size_t used = 0;
            const FrameReader::Status status = reader_.feed(input, used, frame);
            input = input.subspan(used);
            if (status == FrameReader::Status::BadLength) {
                Log::e(core_->ident + "Invalid data size (" + std::to_string(reader_.badLength()) + ")");
                // After a bad length the start of the next frame is unknown, so the link cannot be
                // continued. The flag tells run() why it ended.
                protocolError_ = true;
                return false;
            }
            if (status == FrameReader::Status::Frame) deliver(frame);
        }
        return true;
    }

    // A bad frame reconnects at once; one on the next link too (a server that breaks every link)
    // waits as a failed connect does, so such a server is not called ever faster.
    void backOffAfterRepeatedProtocolErrors() {
        if (!protocolError_) {
            // A link that ends in any other way breaks the row: bad, good, bad leaves the count at
            // 1.
            protocolErrors_ = 0;
            return;
        }
        protocolError_ = false;
        // The first bad link makes it 1 and reconnects at once; a second in a row makes it 2 and
        // waits. Failed connects in between leave the count as it is.
        if (++protocolErrors_ < 2) return;
        Log::w(core_->ident + "Protocol errors in a row: " + std::to_string(protocolErrors_) + ". Reconnecting in " +
               std::to_string(RETRY_DELAY_MS) + " ms");
        waitBeforeRetry();
    }

    bool disconnected() {
        Log::d(core_->ident + "Disconnected");
        return false;
    }

    // Calls the listener on the receiver thread, without the lock, so it may use the connection,
    // but no more is read until it returns. Without a listener the frame is discarded.
    void deliver(std::vector<uint8_t>& frame) {
        std::shared_ptr<DataReceivedListener> listener;
        {
            std::lock_guard guard(core_->lock);
            listener = core_->dataListener;
        }
        if (listener) listener->dataReceived(std::move(frame));
        // A moved-from vector has no defined content; this makes it empty for the next frame of
        // the same read.
        frame = {};
    }

    void tearDown(std::unique_ptr<ClientSocket>& socket, std::shared_ptr<Sender>& sender) {
        bool lost = false;
        {
            std::lock_guard guard(core_->lock);
            // When the connection is over, the state belongs to close() or to a newer open(), and
            // close() has reported the loss itself.
            if (!core_->over(generation_)) {
                if ((core_->state & STATE_CONNECTED) != 0) {
                    core_->state &= ~STATE_CONNECTED;
                    lost = true;
                }
                core_->state |= STATE_DISCONNECTED;
            }
            sender->done = true;
            // After a reopen, Core may already hold the sender of the newer generation, which must
            // stay.
            if (core_->sender == sender) core_->sender = nullptr;
            core_->changed.notify_all();
        }
        if (lost) core_->notifyStateChanged(State::DISCONNECTED);
        // The order matters from here on: shut the socket down while the writer may still be in a
        // write, then end and join its thread, and free the socket last, since the writer uses it
        // through a plain pointer.
        socket->shutdown();
        sender->thread.reset();
        sender.reset();
        socket.reset();
    }

    // The Receiver lives on its thread's stack. Its own fields are used by that thread alone and
    // need no lock; what `core_` points to does.
    std::shared_ptr<Core> core_;
    const uint64_t generation_;
    std::shared_ptr<Waker> waker_;
    std::shared_ptr<core::PlatformHelper> helper_;
    FrameReader reader_;
    // The link just ended on a bad frame; links in a row that did.
    bool protocolError_ = false;
    int32_t protocolErrors_ = 0;
    std::vector<uint8_t> buffer_ = std::vector<uint8_t>(readChunk);
};

}  // namespace

std::shared_ptr<PlatformNetConnection> PlatformNetConnection::create(std::optional<HostAndPort> endpoint,
                                                                     std::optional<ConnType> type, TlsSettings tls,
                                                                     std::shared_ptr<ConnectRetryClock> retryClock) {
    return std::make_shared<PlatformNetConnection>(std::move(endpoint), type, std::move(tls), std::move(retryClock));
}

PlatformNetConnection::PlatformNetConnection(std::optional<HostAndPort> endpoint, std::optional<ConnType> type,
                                             TlsSettings tls, std::shared_ptr<ConnectRetryClock> retryClock)
    : core_(std::make_shared<Core>(std::move(endpoint), type, std::move(tls), std::move(retryClock))) {}

// Closes without telling the state listeners, then waits for the receiver threads.
PlatformNetConnection::~PlatformNetConnection() {
    {
        std::lock_guard guard(core_->lock);
        core_->markClosed();
    }
    // Outside the lock: the threads need it to notice the close, so joining them while holding it
    // would deadlock.
    receivers_.clear();
}

// Returns before any connect is made; the outcome arrives through the state listeners. Without an
// endpoint or an installed helper, the state stays closed and no thread starts.
void PlatformNetConnection::open() {
    std::lock_guard guard(core_->lock);
    if (core_->state != STATE_CLOSED) {
        Log::w(core_->ident + "Already opened");
        return;
    }
    if (!core_->endpoint) {
        Log::e(core_->ident + "No endpoint to connect to");
        return;
    }
    const std::shared_ptr<core::PlatformHelper> helper = core::PlatformHelper::installed();
    if (!helper) return;
    // Only receivers that have left run() are removed, since this thread holds the lock and one
    // still running may need it to end. The others stay in the list until a later open() or the
    // destructor.
    std::erase_if(receivers_, [](const ReceiverThread& receiver) { return receiver.finished->load(); });
    core_->state = STATE_DISCONNECTED;
    const uint64_t generation = ++core_->generation;
    // A new one for each opening: the old receiver keeps its own, so neither can take a wake-up
    // meant for the other.
    core_->waker = std::make_shared<Waker>();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // Captured by value, so that Core and the helper last as long as the thread needs them.
    ReceiverThread receiver{helper->createThread([core = core_, generation, waker = core_->waker, helper, finished] {
                                Receiver(core, generation, waker, helper).run();
                                finished->store(true);
                            }),
                            finished};
    receiver.thread->start();
    receivers_.push_back(std::move(receiver));
}

// Does not wait for the threads to end; open() may follow at once, and the new generation then
// runs beside the old one.
void PlatformNetConnection::close() {
    bool wasConnected = false;
    {
        std::lock_guard guard(core_->lock);
        if (core_->state == STATE_CLOSED) {
            Log::w(core_->ident + "Already closed");
            return;
        }
        wasConnected = (core_->state & STATE_CONNECTED) != 0;
        core_->markClosed();
    }
    // Reported from here because the receiver's tearDown, finding itself over, stays silent.
    if (wasConnected) core_->notifyStateChanged(State::DISCONNECTED);
}

void PlatformNetConnection::pause() {
    std::lock_guard guard(core_->lock);
    if (core_->state == STATE_CLOSED) {
        Log::w(core_->ident + "Connection closed");
    } else if ((core_->state & STATE_PAUSED) != 0) {
        Log::w(core_->ident + "Already paused");
    } else {
        Log::d(core_->ident + "Pausing");
        core_->state |= STATE_PAUSED;
        // Breaks off a connect, a retry wait or a read in progress, none of which waits on
        // `changed`.
        if (core_->waker) core_->waker->wake();
        core_->changed.notify_all();
    }
}

void PlatformNetConnection::resume() {
    std::lock_guard guard(core_->lock);
    if (core_->state == STATE_CLOSED) {
        Log::w(core_->ident + "Connection closed");
    } else if ((core_->state & STATE_PAUSED) != 0) {
        Log::d(core_->ident + "Resuming");
        core_->state &= ~STATE_PAUSED;
        // No wake-up for the socket waits: a paused receiver waits on `changed`, and so does the
        // sender with its queue.
        core_->changed.notify_all();
    } else {
        Log::w(core_->ident + "Not paused");
    }
}

// True means queued, not sent: the payload can still come back through the dropped listener.
// During a pause the sender remains, so data is accepted and held until the resume.
bool PlatformNetConnection::sendData(std::vector<uint8_t> data) {
    std::lock_guard guard(core_->lock);
    if (core_->state == STATE_CLOSED) {
        Log::w(core_->ident + "PNC. Connection closed");
        return false;
    }
    if (!core_->sender) {
        // Refused at every send until the link is up (a ping every 2 s while offline): said once.
        if (LastingConditions::changed(core_->ident, "sender", "none")) Log::e(core_->ident + "PNC. No sender");
        return false;
    }
    // An empty payload never becomes a frame.
    if (data.empty()) {
        Log::e(core_->ident + "PNC. Null data");
        return false;
    }
    core_->sender->queue.push_back(std::move(data));
    core_->changed.notify_all();
    return true;
}

// Needs no lock, like the type and the ident: they do not change after construction.
std::optional<HostAndPort> PlatformNetConnection::getHostAndPort() { return core_->endpoint; }

std::optional<ConnType> PlatformNetConnection::getConnectionType() { return core_->type; }

bool PlatformNetConnection::isRunning() {
    std::lock_guard guard(core_->lock);
    return core_->state != STATE_CLOSED;
}

// CONNECTED here means opened and not closed, even while the link is down; getStateBits tells
// whether it is up.
PlatformNetConnection::State PlatformNetConnection::getState() { return isRunning() ? State::CONNECTED : State::DISCONNECTED; }

bool PlatformNetConnection::addStateChangedListener(std::shared_ptr<StateChangedListener> listener) {
    if (!listener) return false;
    std::lock_guard guard(core_->lock);
    auto& listeners = core_->stateListeners;
    // Compares pointers, so the same object is held once and is called once per change.
    if (std::find(listeners.begin(), listeners.end(), listener) != listeners.end()) return false;
    listeners.push_back(std::move(listener));
    return true;
}

bool PlatformNetConnection::removeStateChangedListener(const std::shared_ptr<StateChangedListener>& listener) {
    if (!listener) return false;
    std::lock_guard guard(core_->lock);
    auto& listeners = core_->stateListeners;
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found == listeners.end()) return false;
    listeners.erase(found);
    return true;
}

std::vector<std::shared_ptr<PlatformNetConnection::StateChangedListener>> PlatformNetConnection::getStateChangedListeners() {
    std::lock_guard guard(core_->lock);
    // A copy: changing it does not change the connection's own list.
    return core_->stateListeners;
}

// Replaces the list as given, without the checks of addStateChangedListener. It must hold no null,
// as notifyStateChanged calls every entry.
void PlatformNetConnection::setStateChangedListeners(std::vector<std::shared_ptr<StateChangedListener>> listeners) {
    std::lock_guard guard(core_->lock);
    core_->stateListeners = std::move(listeners);
}

// Takes effect from the next frame; one being delivered still goes to the former listener.
void PlatformNetConnection::setDataReceivedListener(std::shared_ptr<DataReceivedListener> listener) {
    std::lock_guard guard(core_->lock);
    core_->dataListener = std::move(listener);
}

// Looked up when a sender ends, so payloads queued earlier go to the listener set by then.
void PlatformNetConnection::setDataDroppedListener(std::shared_ptr<DataDroppedListener> listener) {
    std::lock_guard guard(core_->lock);
    core_->droppedListener = std::move(listener);
}

int32_t PlatformNetConnection::getStateBits() {
    std::lock_guard guard(core_->lock);
    return core_->state;
}

const std::string& PlatformNetConnection::getIdent() const { return core_->ident; }

void PlatformNetConnection::setMaxPauseTimeForTests(int64_t milliseconds) {
    std::lock_guard guard(core_->lock);
    core_->maxPauseMs = milliseconds;
}

// Clears the memory for the endpoints of all connections in the process.
void PlatformNetConnection::forgetLoggedConditionsForTests() { LastingConditions::forgetAll(); }

}  // namespace nubo::wrappers

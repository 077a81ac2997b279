// Small frames through PlatformNetConnection (its receiver and sender threads) to the loopback
// echo server, plain and TLS, beside a minimal blocking client on one thread that writes a frame
// and reads its echo itself. Round trips: one frame in flight, with the median and 99th
// percentile. Throughput: a window of frames in flight. Each connection figure carries its ratio
// to the blocking client's ("vs_raw"), which runs first. Run by hand: bash scripts/bench.sh transport

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "nubo/core/PlatformHelper.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/logger/LogEnvironment.h"
#include "nubo/wrappers/LinuxPlatformHelper.h"
#include "nubo/wrappers/PlatformNetConnection.h"
#include "support/LoopbackFrameServer.h"
#include "support/TempFolder.h"
#include "support/TestCertificateAuthority.h"

namespace {

using doz::support::LoopbackFrameServer;
using doz::support::TestCertificateAuthority;
using nubo::core::common::ConnType;
using nubo::core::net::HostAndPort;
using nubo::wrappers::PlatformNetConnection;
using Clock = std::chrono::steady_clock;

// Measures frame rates in pairs: a raw run stores its rate in a shared table under a key such as
// "tls round trip", and the connection run of the same mode divides its own rate by that entry.
// All runs share one set of servers. Connection runs learn of echoes through a listener that
// counts them, so an iteration ends when a running total is reached. Connecting and the TLS
// handshake happen before the clock starts.
constexpr size_t payloadSize = 64;
// The raw client writes a whole window before it reads anything, so the window must stay small
// enough for the socket buffers: 64 frames of 4 + 64 bytes make 4352 bytes.
constexpr int32_t window = 64;

// The servers and the trusted root, made once for the whole run.
struct Servers {
    // The authority's certificate has to be on disk before a client connects under TLS, since the
    // raw client loads it from this path.
    Servers() : tlsServer(authority.issueServerCertificate({"127.0.0.1"})) {
        authority.writeCertificate(folder / "authority.pem");
        nubo::wrappers::LinuxPlatformHelper::Configuration configuration;
        configuration.trustedCertificatesFile = folder / "authority.pem";
        nubo::core::PlatformHelper::install(std::make_shared<nubo::wrappers::LinuxPlatformHelper>(configuration));
        nubo::core::logger::Log::setEnvironment(std::make_shared<nubo::core::logger::DefaultLogEnvironment>(true));
    }
    int32_t port(bool tls) const { return tls ? tlsServer.port() : plainServer.port(); }

    // Members are built in this order, and the initialiser of tlsServer calls authority, so
    // authority must stay declared before it.
    doz::support::TempFolder folder;
    TestCertificateAuthority authority;
    LoopbackFrameServer plainServer;
    LoopbackFrameServer tlsServer;
};

// Made on the first call and never deleted, so the reference stays valid until the process ends
// and no destructor runs at exit.
Servers& servers() {
    static Servers* const shared = new Servers();
    return *shared;
}

// A repeated run overwrites its entry, so the last one stands. A key not yet stored reads as 0,
// which makes a ratio meaningless.
std::map<std::string, double>& rawRates() {
    static std::map<std::string, double> rates;
    return rates;
}

// Counts echoed frames and lets the benchmark thread wait for a number of them.
class Echoes : public nubo::core::net::AbstractNetConnection::DataReceivedListener {
public:
    // The bytes are dropped, only the calls are counted. Waking the waiter just at the target
    // spares a wake-up per frame: with 1 echo counted and a target of 65, echoes 2 to 64 stay
    // silent and the 65th notifies.
    void dataReceived(std::vector<uint8_t>) override {
        bool reached;
        {
            std::lock_guard guard(lock_);
            reached = ++count_ >= target_;
        }
        if (reached) changed_.notify_one();
    }
    // The count is a total since this object was made, not a number of further echoes. If the
    // total is already there, the predicate holds and the call returns at once.
    void waitFor(int64_t count) {
        std::unique_lock guard(lock_);
        target_ = count;
        if (!changed_.wait_for(guard, std::chrono::seconds(20), [&] { return count_ >= count; })) {
            throw std::runtime_error("no echo");
        }
    }

private:
    std::mutex lock_;
    std::condition_variable changed_;
    int64_t count_ = 0;
    int64_t target_ = 1;
};

std::shared_ptr<PlatformNetConnection> openConnection(bool tls, const std::shared_ptr<Echoes>& echoes) {
    auto connection = PlatformNetConnection::create(HostAndPort("127.0.0.1", servers().port(tls)),
                                                    tls ? ConnType::TcpSsl : ConnType::Tcp,
                                                    {servers().folder / "authority.pem"});
    // Set before open, so that the first echo cannot arrive without a listener.
    connection->setDataReceivedListener(echoes);
    connection->open();
    const auto deadline = Clock::now() + std::chrono::seconds(20);
    // A false result is taken as not connected yet and the frame is offered again. The loop stops
    // at the first accepted frame, so one echo is due, and callers start their expected total at
    // 1.
    while (!connection->sendData(std::vector<uint8_t>(payloadSize, 'w'))) {
        if (Clock::now() > deadline) throw std::runtime_error("no connection");
        std::this_thread::yield();
    }
    echoes->waitFor(1);
    return connection;
}

// A blocking client of its own: one socket, optionally under TLS, read and written by one thread.
class RawClient {
public:
    explicit RawClient(bool tls) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<uint16_t>(servers().port(tls)));
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) throw std::runtime_error("connect");
        // Plain mode leaves ssl_ null, and that is what write and readExactly test to choose
        // between the socket and TLS calls.
        if (!tls) return;
        context_ = SSL_CTX_new(TLS_client_method());
        // Root, verification mode and host go in before SSL_connect, because the handshake is
        // where the certificate is checked.
        SSL_CTX_load_verify_locations(context_, (servers().folder / "authority.pem").c_str(), nullptr);
        SSL_CTX_set_verify(context_, SSL_VERIFY_PEER, nullptr);
        ssl_ = SSL_new(context_);
        SSL_set_fd(ssl_, fd_);
        SSL_set1_host(ssl_, "127.0.0.1");
        if (SSL_connect(ssl_) != 1) throw std::runtime_error("handshake");
    }
    ~RawClient() {
        // SSL_free leaves the descriptor open, as SSL_set_fd does not hand over its ownership, so
        // it is closed separately below.
        if (ssl_ != nullptr) SSL_free(ssl_);
        if (context_ != nullptr) SSL_CTX_free(context_);
        ::close(fd_);
    }
    void write(const std::string& bytes) {
        size_t done = 0;
        while (done < bytes.size()) {
            const int count = ssl_ != nullptr ? SSL_write(ssl_, bytes.data() + done, static_cast<int>(bytes.size() - done))
                                              : static_cast<int>(::send(fd_, bytes.data() + done, bytes.size() - done, 0));
            if (count <= 0) throw std::runtime_error("write");
            done += static_cast<size_t>(count);
        }
    }
    // TCP keeps no frame boundaries: if 40 of 64 bytes arrive, the next call asks for 24 at into +
    // 40. A closed peer gives 0, which throws too.
    void readExactly(char* into, size_t size) {
        size_t done = 0;
        while (done < size) {
            const int count = ssl_ != nullptr ? SSL_read(ssl_, into + done, static_cast<int>(size - done))
                                              : static_cast<int>(::recv(fd_, into + done, size - done, 0));
            if (count <= 0) throw std::runtime_error("read");
            done += static_cast<size_t>(count);
        }
    }
    // One frame: its header, then its payload.
    void readFrame() {
        char header[4];
        readExactly(header, 4);
        uint32_t length = 0;
        // The length travels in network byte order: header bytes 0, 0, 0, 64 become 64 after
        // ntohl. buffer_ is kept between calls, so equal-sized frames reuse its storage.
        std::memcpy(&length, header, 4);
        buffer_.resize(ntohl(length));
        readExactly(buffer_.data(), buffer_.size());
    }

private:
    int fd_ = -1;
    SSL_CTX* context_ = nullptr;
    SSL* ssl_ = nullptr;
    std::string buffer_;
};

// Sorts the caller's samples in place and picks by index: of 200 samples, p50 is the one at 100
// and p99 the one at 198. An empty list has no element to pick.
void reportLatencies(benchmark::State& state, std::vector<double>& micros) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
}

void RawRoundTrip(benchmark::State& state) {
    const bool tls = state.range(0) != 0;
    RawClient client(tls);
    const std::string frame = LoopbackFrameServer::frame(std::string(payloadSize, 'r'));
    std::vector<double> micros;
    const auto start = Clock::now();
    for (auto _ : state) {
        const auto sent = Clock::now();
        client.write(frame);
        client.readFrame();
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    rawRates()[std::string(tls ? "tls" : "plain") + " round trip"] = static_cast<double>(state.iterations()) / seconds;
    state.SetItemsProcessed(state.iterations());
    reportLatencies(state, micros);
}

void ConnectionRoundTrip(benchmark::State& state) {
    const bool tls = state.range(0) != 0;
    auto echoes = std::make_shared<Echoes>();
    auto connection = openConnection(tls, echoes);
    // openConnection has already had one echo, so the first iteration waits for a total of 2.
    int64_t expected = 1;
    std::vector<double> micros;
    const auto start = Clock::now();
    for (auto _ : state) {
        const auto sent = Clock::now();
        connection->sendData(std::vector<uint8_t>(payloadSize, 'c'));
        echoes->waitFor(++expected);
        micros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - sent).count());
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double rate = static_cast<double>(state.iterations()) / seconds;
    state.SetItemsProcessed(state.iterations());
    state.counters["vs_raw"] = rate / rawRates()[std::string(tls ? "tls" : "plain") + " round trip"];
    reportLatencies(state, micros);
    connection->close();
}

void RawThroughput(benchmark::State& state) {
    const bool tls = state.range(0) != 0;
    RawClient client(tls);
    std::string burst;
    for (int32_t n = 0; n < window; ++n) burst += LoopbackFrameServer::frame(std::string(payloadSize, 'r'));
    const auto start = Clock::now();
    for (auto _ : state) {
        client.write(burst);
        for (int32_t n = 0; n < window; ++n) client.readFrame();
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    rawRates()[std::string(tls ? "tls" : "plain") + " throughput"] =
        static_cast<double>(state.iterations()) * window / seconds;
    state.SetItemsProcessed(state.iterations() * window);
}

void ConnectionThroughput(benchmark::State& state) {
    const bool tls = state.range(0) != 0;
    auto echoes = std::make_shared<Echoes>();
    auto connection = openConnection(tls, echoes);
    int64_t expected = 1;
    const auto start = Clock::now();
    for (auto _ : state) {
        for (int32_t n = 0; n < window; ++n) connection->sendData(std::vector<uint8_t>(payloadSize, 'c'));
        // The totals run 65, 129, 193: each iteration drains its window before the next begins.
        expected += window;
        echoes->waitFor(expected);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const double rate = static_cast<double>(state.iterations()) * window / seconds;
    state.SetItemsProcessed(state.iterations() * window);
    state.counters["vs_raw"] = rate / rawRates()[std::string(tls ? "tls" : "plain") + " throughput"];
    connection->close();
}

}  // namespace

// Benchmarks run in registration order, so each raw one must stay above its connection
// counterpart. Real time is used because the connection's own threads do part of the work, which
// the benchmark thread's CPU time would miss.
BENCHMARK(RawRoundTrip)->ArgName("tls")->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(ConnectionRoundTrip)->ArgName("tls")->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(RawThroughput)->ArgName("tls")->Arg(0)->Arg(1)->UseRealTime();
BENCHMARK(ConnectionThroughput)->ArgName("tls")->Arg(0)->Arg(1)->UseRealTime();

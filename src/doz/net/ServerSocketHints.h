#pragma once

#include <cstdint>

namespace doz::net {

/// Options of a listening socket, applied when it is bound. Times are milliseconds.
struct ServerSocketHints {
    /// Queue length for pending connections.
    int32_t backlog = 16;
    /// As for SocketHints; hints the system may ignore.
    int32_t performancePrefConnectionTime = 0;
    int32_t performancePrefLatency = 1;
    int32_t performancePrefBandwidth = 0;
    /// Allow binding to an address in its time-wait state.
    bool reuseAddress = true;
    /// Longest wait of accept(); 0 waits without limit.
    int32_t acceptTimeout = 5000;
    /// Receive buffer size of accepted connections, in bytes.
    int32_t receiveBufferSize = 4096;
};

}  // namespace doz::net

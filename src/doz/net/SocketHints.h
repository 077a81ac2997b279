#pragma once

#include <cstdint>

namespace doz::net {

/// Options of a client socket, applied when it is made. Times are milliseconds.
struct SocketHints {
    /// Longest wait for the connection to be established.
    int32_t connectTimeout = 5000;
    /// Relative importance of short connection time, low latency and high bandwidth; hints the
    /// system may ignore.
    int32_t performancePrefConnectionTime = 0;
    int32_t performancePrefLatency = 1;
    int32_t performancePrefBandwidth = 0;
    /// IP type-of-service byte (0 to 255): low delay plus reliability.
    int32_t trafficClass = 20;
    bool keepAlive = true;
    /// Send small segments at once.
    bool tcpNoDelay = true;
    int32_t sendBufferSize = 4096;
    int32_t receiveBufferSize = 4096;
    /// Whether closing waits up to lingerDuration seconds for unsent data.
    bool linger = false;
    int32_t lingerDuration = 0;
    /// Read time-out; 0 waits without limit.
    int32_t socketTimeout = 0;
};

}  // namespace doz::net

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "doz/utils/Json.h"

namespace nubo::core::net {

/// A server endpoint: a host name or address and a port. Its JSON form is {"host": ..., "port": ...};
/// reading needs the port.
class HostAndPort : public doz::utils::Json::Serializable {
public:
    HostAndPort() = default;
    explicit HostAndPort(std::optional<std::string> host) : host(std::move(host)) {}
    HostAndPort(std::optional<std::string> host, int32_t port) : host(std::move(host)), port(port) {}

    /// A host that is present and not empty, and a valid port.
    bool isValid() const { return host && !host->empty() && isValidPort(port); }
    /// 0 to 65535.
    static bool isValidPort(int32_t port) { return port >= 0 && port <= 65535; }

    /// "HostAndPort[host=" + host (or "null") + ",port=" + port + "]".
    std::string toString() const;
    bool equals(const HostAndPort& other) const { return port == other.port && host == other.host; }
    bool operator==(const HostAndPort& other) const { return equals(other); }
    /// 16337 + 31 * (the host's text hash, 0 without a host) + port, wrapping.
    int32_t hashCode() const;

    /// Writes "host" then "port".
    void write(doz::utils::Json& json) const override;
    /// Reads "host" (none when missing) and "port"; a missing or null port is a SerializationException.
    void read(doz::utils::Json& json, const doz::utils::JsonValue& data) override;
    static void describe(doz::utils::reflect::TypeBuilder<HostAndPort>& t);

    std::optional<std::string> host;
    int32_t port = 0;
};

}  // namespace nubo::core::net

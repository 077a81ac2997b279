/*
 * Gives an endpoint its text, hash and JSON forms, each of which copes with a missing host.
 */
#include "nubo/core/net/HostAndPort.h"

#include "doz/utils/JavaNumbers.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/detail/StringHash.h"

namespace nubo::core::net {

using doz::utils::Json;
using doz::utils::JsonValue;

std::string HostAndPort::toString() const {
    return "HostAndPort[host=" + host.value_or("null") + ",port=" + std::to_string(port) + "]";
}

int32_t HostAndPort::hashCode() const {
    const int32_t hostHash = host ? doz::utils::stringHash(*host) : 0;
    // No host and port 80 give 16337 + 0 + 80 = 16417.
    return doz::utils::wrapAdd(doz::utils::wrapAdd(16337, doz::utils::wrapMul(31, hostHash)), port);
}

void HostAndPort::write(Json& json) const {
    json.writeValue("host", host);
    json.writeValue("port", port);
}

void HostAndPort::read(Json& json, const JsonValue& data) {
    host = json.readValue<std::optional<std::string>>("host", data);
    // Read as an optional so that a missing port is told apart from 0, which isValidPort()
    // accepts. By the time this throws, host has already been replaced.
    const std::optional<int32_t> read = json.readValue<std::optional<int32_t>>("port", data);
    if (!read) throw doz::utils::SerializationException("Missing port");
    port = *read;
}

void HostAndPort::describe(doz::utils::reflect::TypeBuilder<HostAndPort>& t) { t.name("nubo.core.net.HostAndPort"); }

}  // namespace nubo::core::net

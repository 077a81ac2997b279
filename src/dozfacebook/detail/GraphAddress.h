#pragma once

#include <optional>
#include <string>

namespace dozfacebook {
struct GraphSettings;
}

namespace dozfacebook::detail {

/// Why a Graph address may not be used, or none when it may: it must be https, carry no user
/// part, spaces or control characters, and name one of the allowed hosts (the base address's own
/// host when none are listed), compared without letter case and with the port.
std::optional<std::string> graphAddressRefusal(const std::string& url, const GraphSettings& settings);

/// The "host[:port]" part of an https address, lower-cased; none for another scheme.
std::optional<std::string> graphAddressAuthority(const std::string& url);

}  // namespace dozfacebook::detail

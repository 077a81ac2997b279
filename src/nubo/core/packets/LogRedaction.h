#pragma once

#include <string>
#include <string_view>

namespace nubo::core::packets {

/// JSON text fit for a log line: the values of the credential keys ("token", "plexaToken",
/// "sessionId", matched ignoring case, escapes resolved) are replaced by "***", and a compressed
/// payload ("cdata") is cut to its first characters and its length. Works on any text, lenient
/// or broken JSON included, so a frame that does not parse is logged as safely as one that does.
std::string redactForLog(std::string_view json);

}  // namespace nubo::core::packets

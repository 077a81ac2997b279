#pragma once

#include <string>
#include <string_view>

namespace nubo::core::p2p {

/// How many bytes of a text another phone chose a log line shows.
inline constexpr size_t P2P_LOGGED_TEXT_BYTES = 64;
/// ... of a device's text form (its address and the name it advertises) and of a message body.
inline constexpr size_t P2P_LOGGED_DEVICE_BYTES = 320;
inline constexpr size_t P2P_LOGGED_BODY_BYTES = 256;

/// A text another phone chose (a radio or characteristic name, a device or message id, a body)
/// fit for a log line: cut to `maxBytes`, then masked as the radio's own lines mask such texts
/// (control characters, bytes outside ASCII and the backslash written as \xNN).
std::string p2pLogText(std::string_view text, size_t maxBytes = P2P_LOGGED_TEXT_BYTES);

}  // namespace nubo::core::p2p

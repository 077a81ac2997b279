/*
 * Cuts before masking, so 64 raw control bytes can still become 256 characters of a log line.
 */
#include "nubo/core/p2p/P2PLogText.h"

#include "nubo/core/common/Utility.h"
#include "platform/bluetooth/AirLink.h"

namespace nubo::core::p2p {

std::string p2pLogText(std::string_view text, size_t maxBytes) {
    return platform::bluetooth::AirMessage::printable(common::Utility::excerpt(text, maxBytes));
}

}  // namespace nubo::core::p2p

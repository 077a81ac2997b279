#include "nubo/core/p2p/P2PDevice.h"

namespace nubo::core::p2p {

std::string p2pTrim(const std::string& text) {
    // Every character up to the blank counts as blank, control characters included.
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
    return text.substr(begin, end - begin);
}

P2PDevice::P2PDevice(std::string address, const std::optional<std::string>& friendlyName) : address(std::move(address)) {
    P2PDevice::setFriendlyName(friendlyName);
}

void P2PDevice::setFriendlyName(const std::optional<std::string>& name) { friendlyName = p2pTrim(name.value_or("")); }

std::string P2PDevice::toString() const { return "P2PDevice[address=" + address + ",friendlyName=" + friendlyName + "]"; }

}  // namespace nubo::core::p2p

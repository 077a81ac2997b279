#include "nubo/core/p2p/P2PDevice.h"

namespace nubo::core::p2p {

std::string p2pTrim(const std::string& text) {
    static constexpr const char* blanks = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

P2PDevice::P2PDevice(std::string address, const std::optional<std::string>& friendlyName) : address(std::move(address)) {
    P2PDevice::setFriendlyName(friendlyName);
}

void P2PDevice::setFriendlyName(const std::optional<std::string>& name) { friendlyName = p2pTrim(name.value_or("")); }

std::string P2PDevice::toString() const { return "P2PDevice[address=" + address + ",friendlyName=" + friendlyName + "]"; }

}  // namespace nubo::core::p2p

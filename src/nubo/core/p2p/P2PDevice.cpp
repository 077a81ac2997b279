/*
 * Cleans the name another phone announces before a device keeps it. The name is trimmed, cut to
 * the byte limit and only then checked, so the check judges just the part that is kept. The
 * constructor and the setter share this path, and a refused name leaves the device with an empty
 * one.
 */
#include "nubo/core/p2p/P2PDevice.h"

#include "doz/utils/Unicode.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/p2p/P2PLogText.h"

namespace nubo::core::p2p {

std::string p2pTrim(const std::string& text) {
    // Every character up to the blank counts as blank, control characters included.
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
    return text.substr(begin, end - begin);
}

const char* p2pNameFault(std::string_view name) {
    // Ill-formed bytes are refused before the conversion, so the loop sees only real characters.
    if (!doz::utils::isValidUtf8(name)) return "not UTF-8";
    // Every character these ranges hold is in the first plane: one UTF-16 unit each.
    for (const char16_t unit : doz::utils::utf8ToUtf16(name)) {
        if (unit < 0x20 || (unit >= 0x7f && unit <= 0x9f)) return "a control character";
        if ((unit >= 0x202a && unit <= 0x202e) || (unit >= 0x2066 && unit <= 0x2069)) return "a direction control";
    }
    return nullptr;
}

std::string p2pAnnouncedName(const std::optional<std::string>& name, std::string* why) {
    std::string kept = p2pTrim(name.value_or(""));
    if (kept.size() > P2P_NAME_BYTES) {
        // kept[cut] is the first byte to go; while it continues a character, the cut moves back.
        // With 63 ASCII bytes and then a two-byte character, byte 64 is a continuation byte, so
        // the cut falls to 63 and the whole character goes.
        size_t cut = P2P_NAME_BYTES;
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80) --cut;
        kept.resize(cut);
    }
    if (const char* fault = p2pNameFault(kept)) {
        if (why != nullptr) *why = fault;
        return {};
    }
    return kept;
}

P2PDevice::P2PDevice(std::string address, const std::optional<std::string>& friendlyName) : address(std::move(address)) {
    // The address member is already set here, as the log line of a refusal needs it.
    P2PDevice::setFriendlyName(friendlyName);
}

void P2PDevice::setFriendlyName(const std::optional<std::string>& name) {
    std::string why;
    friendlyName = p2pAnnouncedName(name, &why);
    // There is a reason only when the name held text: an absent name becomes the empty text, which
    // has no fault. So *name can be read here.
    if (!why.empty()) logger::Log::w("Refused device name (" + why + "). Address: " + p2pLogText(address) + ". Name: " + p2pLogText(*name));
}

std::string P2PDevice::toString() const { return "P2PDevice[address=" + address + ",friendlyName=" + friendlyName + "]"; }

}  // namespace nubo::core::p2p

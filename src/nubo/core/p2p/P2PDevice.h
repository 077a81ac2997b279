#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nubo::core::p2p {

/// Another phone that an adapter has seen. Its text form names the base class for every kind.
class P2PDevice {
public:
    P2PDevice(std::string address, const std::optional<std::string>& friendlyName);
    virtual ~P2PDevice() = default;
    P2PDevice(const P2PDevice&) = delete;
    P2PDevice& operator=(const P2PDevice&) = delete;

    virtual std::string toString() const;
    virtual const std::string& getAddress() const { return address; }
    virtual const std::string& getFriendlyName() const { return friendlyName; }
    /// Stored as p2pAnnouncedName keeps it: trimmed and cut short; a name that is refused (with
    /// a log line) and an absent one are the empty text.
    virtual void setFriendlyName(const std::optional<std::string>& name);
    /// Starts an outgoing link; the result arrives as adapter events.
    virtual void connect() = 0;
    virtual bool hasSameRemoteAddress(const P2PDevice& other) const = 0;

private:
    std::string address;
    std::string friendlyName;
};

/// The text without the characters up to the blank (U+0020, control characters included) at
/// either end.
std::string p2pTrim(const std::string& text);

/// The longest name a phone goes by, in bytes.
inline constexpr size_t P2P_NAME_BYTES = 64;

/// Why `name` cannot stand for a phone, or null when it can: it holds a control character (C0,
/// DEL or C1) or a bidirectional embedding, override or isolate (which would turn the text drawn
/// after it), or it is not UTF-8. Whether it is empty or long is the caller's rule.
const char* p2pNameFault(std::string_view name);

/// A name another phone announces, as this phone keeps and shows it: trimmed, cut to
/// P2P_NAME_BYTES at the end of a whole character; the empty text (with the reason in `why`) when
/// p2pNameFault refuses it.
std::string p2pAnnouncedName(const std::optional<std::string>& name, std::string* why = nullptr);

}  // namespace nubo::core::p2p

#pragma once

#include <optional>
#include <string>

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
    /// Stored trimmed; absent is the empty text.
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

}  // namespace nubo::core::p2p

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/p2p/P2PTypes.h"

namespace doz::utils {
class JsonValue;
}

namespace nubo::core::p2p {

class P2PContext;
struct SeenUuidData;

/// One adapter of a path node: how that phone can be reached.
class P2PNodeAdapter {
public:
    std::optional<P2PAdapterType> type;
    std::optional<std::string> name;
    std::optional<std::string> address;

    /// Type, name and address present, address not blank; an empty name is valid.
    bool isValid() const;
    /// `{"type":...,"name":...,"address":...}`; absent values are null.
    void write(std::string& out) const;
    /// Fails (throws) on a value that is no object and on a missing or unknown type.
    void read(const doz::utils::JsonValue& value);
};

/// One device in a message path.
class P2PNode {
public:
    using Adapter = P2PNodeAdapter;

    std::optional<std::string> udid;
    std::optional<std::vector<P2PNodeAdapter>> adapters;

    /// udid not blank, at least one adapter, every adapter valid.
    bool isValid() const;
    void write(std::string& out) const;
    /// Fails (throws) on an unknown adapter type or a missing one.
    void read(const doz::utils::JsonValue& value);
};

/// The envelope of every nearby message: kind, creation time, unique id and the path of the
/// devices that sent it, origin first; the kind's body keys follow. Messages are made by the lobby
/// and the game controller, stamped by each send, and never reused for another message.
class P2PMessage {
public:
    using Type = P2PMessageType;
    /// An entry of the seen set the messages are checked against (P2PContext.h).
    using SeenUuidData = p2p::SeenUuidData;

    /// Longest body accepted from the air or written for it.
    static constexpr size_t MAX_BODY_BYTES = 64 * 1024;
    /// Longest path accepted: more devices than any nearby game has, with room for relays.
    static constexpr size_t MAX_PATH_NODES = 16;

    virtual ~P2PMessage() = default;

    Type type;
    int64_t time = 0;
    std::optional<std::string> uuid;
    std::optional<std::vector<P2PNode>> path;

    /// Sets the id and time when missing and appends this phone to the path once.
    void prepareForSending(P2PContext& context);
    /// The first node of the path; null when there is none.
    const P2PNode* getOrigin() const;
    /// The last node of the path, the device that sent this copy; null when there is none.
    const P2PNode* getLastSender() const;
    bool isValid() const;
    bool isLocalDeviceInPath(const P2PContext& context) const;
    bool isDeviceInPath(const std::optional<std::string>& udid) const;
    /// The index of the last node with that udid; -1 when none (or no udid, or no path).
    int32_t getIndexForDevice(const std::optional<std::string>& udid) const;
    /// Adds the id to the context's seen set; true when it was new.
    bool addToSeenMessages(P2PContext& context) const;

    /// The message as strict JSON text: envelope keys, then the body keys.
    std::string toJson() const;
    /// Reads the envelope and the body; throws on a failure the parser turns into "none".
    void read(const doz::utils::JsonValue& value);
    /// A short text form for log lines: kind, id and path devices.
    std::string toString() const;

protected:
    explicit P2PMessage(Type type) : type(type) {}
    virtual void writeBody(std::string& out) const { (void)out; }
    virtual void readBody(const doz::utils::JsonValue& value) { (void)value; }
};

namespace p2pjson {
/// Appends `"text"` with JSON escaping.
void appendQuoted(std::string& out, const std::string& text);
/// `,"key":` before a value.
void appendKey(std::string& out, const char* key);
void appendOptionalText(std::string& out, const char* key, const std::optional<std::string>& text);
/// The member as text when it is a string; none when missing or null; throws for other kinds.
std::optional<std::string> readOptionalText(const doz::utils::JsonValue& value, const char* key);
/// The member as an integer; throws when missing or not an integral number.
int64_t readRequiredInteger(const doz::utils::JsonValue& value, const char* key);
}  // namespace p2pjson

}  // namespace nubo::core::p2p

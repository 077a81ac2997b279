/*
 * Builds, checks and converts the common part of a nearby message: type, time, id and the path of
 * phones it passed through. Before sending, prepareForSending fills the gaps and adds this phone
 * to the path; toJson then writes the common members and lets writeBody add to them. On arrival
 * read takes them back and throws std::invalid_argument on a wrong shape, while isValid judges the
 * content, so a receiver needs both. addToSeenMessages tells a new id from a repeated one through
 * the context's seen set.
 */
#include "nubo/core/p2p/P2PMessage.h"

#include <stdexcept>

#include "doz/utils/JsonValue.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/p2p/P2PAdapter.h"
#include "nubo/core/p2p/P2PContext.h"
#include "nubo/core/p2p/P2PDevice.h"
#include "nubo/core/p2p/P2PLogText.h"
#include "nubo/core/p2p/P2PManager.h"

namespace nubo::core::p2p {

using doz::utils::JsonValue;
using logger::Log;

namespace {

bool p2pIsBlank(const std::string& text) { return p2pTrim(text).empty(); }

std::vector<P2PNodeAdapter> p2pLocalAdapters(const P2PContext& context) {
    std::vector<P2PNodeAdapter> records;
    if (context.manager == nullptr) {
        Log::e("No P2P manager");
        return records;
    }
    for (const auto& adapter : context.manager->getAdapters()) {
        P2PNodeAdapter record;
        record.type = adapter->getType();
        record.name = adapter->getName();
        record.address = adapter->getAddress();
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace

namespace p2pjson {

void appendQuoted(std::string& out, const std::string& text) {
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Plain char may be signed: without the cast a UTF-8 byte such as 0xc3 could be negative
        // and pass for a control character below.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    out += hex[byte >> 4];
                    out += hex[byte & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

void appendKey(std::string& out, const char* key) {
    // The last character tells whether a comma is due. A finished value does not end in an opening
    // bracket, since even a text ends in its quote, so no first-member flag has to be carried
    // along.
    if (!out.empty() && out.back() != '{' && out.back() != '[') out += ',';
    out += '"';
    out += key;
    out += "\":";
}

void appendOptionalText(std::string& out, const char* key, const std::optional<std::string>& text) {
    appendKey(out, key);
    if (text) {
        appendQuoted(out, *text);
    } else {
        out += "null";
    }
}

// A missing member and a null one both give nullopt, so the null that appendOptionalText writes
// reads back as absent.
std::optional<std::string> readOptionalText(const JsonValue& value, const char* key) {
    const JsonValue* member = value.get(key);
    if (member == nullptr || member->isNull()) return std::nullopt;
    if (!member->isString()) throw std::invalid_argument(std::string("Not a text: ") + key);
    return member->asString();
}

int64_t readRequiredInteger(const JsonValue& value, const char* key) {
    const JsonValue* member = value.get(key);
    if (member == nullptr || !member->isLong()) throw std::invalid_argument(std::string("Not an integer: ") + key);
    return member->asLong();
}

}  // namespace p2pjson

// The name must be present but may be empty; the address must hold more than blanks.
bool P2PNodeAdapter::isValid() const { return type && name && address && !p2pIsBlank(*address); }

void P2PNodeAdapter::write(std::string& out) const {
    out += '{';
    p2pjson::appendKey(out, "type");
    if (type) {
        out += std::to_string(doz::utils::enumId(*type));
    } else {
        out += "null";
    }
    p2pjson::appendOptionalText(out, "name", name);
    p2pjson::appendOptionalText(out, "address", address);
    out += '}';
}

void P2PNodeAdapter::read(const JsonValue& value) {
    if (!value.isObject()) throw std::invalid_argument("Adapter is no object");
    type = doz::utils::enumOfId<P2PAdapterType>(static_cast<int32_t>(p2pjson::readRequiredInteger(value, "type")));
    name = p2pjson::readOptionalText(value, "name");
    address = p2pjson::readOptionalText(value, "address");
}

bool P2PNode::isValid() const {
    // The empty list that p2pLocalAdapters gives without a manager fails here, so a message whose
    // path gained such a node is not valid.
    if (!udid || !adapters || p2pIsBlank(*udid) || adapters->empty()) return false;
    for (const auto& adapter : *adapters) {
        if (!adapter.isValid()) return false;
    }
    return true;
}

void P2PNode::write(std::string& out) const {
    out += '{';
    p2pjson::appendOptionalText(out, "udid", udid);
    p2pjson::appendKey(out, "adapters");
    if (!adapters) {
        out += "null";
    } else {
        out += '[';
        for (const auto& adapter : *adapters) {
            if (out.back() != '[') out += ',';
            adapter.write(out);
        }
        out += ']';
    }
    out += '}';
}

void P2PNode::read(const JsonValue& value) {
    if (!value.isObject()) throw std::invalid_argument("Node is no object");
    udid = p2pjson::readOptionalText(value, "udid");
    adapters.reset();
    const JsonValue* list = value.get("adapters");
    // Null leaves the list absent, while an empty array gives an empty list; isValid refuses both.
    if (list == nullptr || list->isNull()) return;
    if (!list->isArray()) throw std::invalid_argument("Adapters is no array");
    adapters.emplace();
    for (int32_t i = 0; i < list->size(); ++i) {
        P2PNodeAdapter adapter;
        adapter.read(list->require(i));
        adapters->push_back(std::move(adapter));
    }
}

// Fills only gaps: a forwarded message keeps its id and time and gains this phone at the end of
// its path. If this phone is already anywhere in the path, no second node is added.
void P2PMessage::prepareForSending(P2PContext& context) {
    if (!uuid || uuid->empty()) uuid = context.uuid();
    if (time <= 0) time = context.clock();
    if (!isLocalDeviceInPath(context)) {
        if (!path) path.emplace();
        P2PNode node;
        node.udid = context.deviceId();
        node.adapters = p2pLocalAdapters(context);
        path->push_back(std::move(node));
    }
}

// Points into path, so the result holds only until path changes; null when the path is absent or
// empty.
const P2PNode* P2PMessage::getOrigin() const { return path && !path->empty() ? &path->front() : nullptr; }

const P2PNode* P2PMessage::getLastSender() const { return path && !path->empty() ? &path->back() : nullptr; }

bool P2PMessage::isValid() const {
    if (!uuid || !path) return false;
    if (time <= 0) return false;
    if (p2pIsBlank(*uuid)) return false;
    if (path->empty()) return false;
    for (const auto& node : *path) {
        if (!node.isValid()) return false;
    }
    return true;
}

int32_t P2PMessage::getIndexForDevice(const std::optional<std::string>& udid) const {
    if (!udid || !path) return -1;
    // Searches from the end, so the latest stop counts: in the path A, B, A the index for A is 2.
    // A node without a udid does not match.
    for (auto i = static_cast<int32_t>(path->size()) - 1; i >= 0; --i) {
        if ((*path)[static_cast<size_t>(i)].udid == *udid) return i;
    }
    return -1;
}

bool P2PMessage::isDeviceInPath(const std::optional<std::string>& udid) const { return getIndexForDevice(udid) != -1; }

bool P2PMessage::isLocalDeviceInPath(const P2PContext& context) const { return isDeviceInPath(context.deviceId()); }

// False means either a repeated id or no id at all; only the second case is logged.
bool P2PMessage::addToSeenMessages(P2PContext& context) const {
    if (!uuid || uuid->empty()) {
        Log::w("No UUID. Message: " + toString());
        return false;
    }
    // Uses this phone's clock, not the message's own time, which another phone may have set and
    // which would upset the ages in the seen set.
    return context.seenUuids.add(*uuid, context.clock());
}

std::string P2PMessage::toJson() const {
    std::string out = "{";
    p2pjson::appendKey(out, "msg_type");
    out += std::to_string(doz::utils::enumId(type));
    p2pjson::appendKey(out, "msg_time");
    out += std::to_string(time);
    p2pjson::appendOptionalText(out, "msg_uuid", uuid);
    p2pjson::appendKey(out, "msg_path");
    if (!path) {
        out += "null";
    } else {
        out += '[';
        for (const auto& node : *path) {
            if (out.back() != '[') out += ',';
            node.write(out);
        }
        out += ']';
    }
    // The body shares one object with the common members. Here out ends in null or a closing
    // bracket, so a key added with appendKey gets its comma.
    writeBody(out);
    out += '}';
    return out;
}

// Members are replaced one by one, so after a throw the message is partly overwritten and must not
// be used.
void P2PMessage::read(const JsonValue& value) {
    if (!value.isObject()) throw std::invalid_argument("Message is no object");
    type = doz::utils::enumOfId<P2PMessageType>(static_cast<int32_t>(p2pjson::readRequiredInteger(value, "msg_type")));
    time = p2pjson::readRequiredInteger(value, "msg_time");
    uuid = p2pjson::readOptionalText(value, "msg_uuid");
    path.reset();
    const JsonValue* list = value.get("msg_path");
    if (list != nullptr && !list->isNull()) {
        if (!list->isArray()) throw std::invalid_argument("Path is no array");
        // Checked before the first node is read, so an overlong path is refused without building
        // any.
        if (static_cast<size_t>(list->size()) > MAX_PATH_NODES) throw std::invalid_argument("Path too long");
        path.emplace();
        for (int32_t i = 0; i < list->size(); ++i) {
            P2PNode node;
            node.read(list->require(i));
            path->push_back(std::move(node));
        }
    }
    // Comes last, so the common members are already set when the body is read.
    readBody(value);
}

std::string P2PMessage::toString() const {
    std::string text(doz::utils::enumName(type));
    // Ids come from other phones: masked, as every text of theirs in a log line.
    text += "[uuid=" + (uuid ? p2pLogText(*uuid) : std::string("null")) + ",path=";
    if (!path) {
        text += "null";
    } else {
        text += '[';
        for (size_t i = 0; i < path->size(); ++i) {
            if (i > 0) text += ',';
            text += (*path)[i].udid ? p2pLogText(*(*path)[i].udid) : std::string("null");
        }
        text += ']';
    }
    return text + "]";
}

}  // namespace nubo::core::p2p

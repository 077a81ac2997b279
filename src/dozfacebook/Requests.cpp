#include "dozfacebook/Requests.h"

#include <mutex>

#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/detail/Throw.h"

namespace dozfacebook {

namespace {

std::mutex& graphSettingsLock() {
    static std::mutex lock;
    return lock;
}

GraphSettings& graphSettingsSlot() {
    static GraphSettings settings;
    return settings;
}

// Java's trim: every char up to U+0020 goes at both ends.
std::string_view trimGraphPath(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= 0x20) ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= 0x20) --end;
    return text.substr(begin, end - begin);
}

bool isPlainScriptName(std::string_view key) {
    if (key.empty()) return false;
    for (size_t i = 0; i < key.size(); ++i) {
        const char c = key[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '$';
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !(digit && i > 0)) return false;
    }
    return true;
}

// A JSON string literal of the text: quotes, backslashes, control characters and the two line
// separators escaped, and "</" broken so the text cannot end a script element.
std::string quoteScriptString(std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '/': out += (i > 0 && text[i - 1] == '<') ? "\\/" : "/"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0x0F];
                } else if (c == 0xE2 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                           (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                            static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
                    out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
                    i += 2;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

}  // namespace

GraphSettings GraphSettings::current() {
    std::lock_guard<std::mutex> guard(graphSettingsLock());
    return graphSettingsSlot();
}

void GraphSettings::set(GraphSettings settings) {
    std::lock_guard<std::mutex> guard(graphSettingsLock());
    graphSettingsSlot() = std::move(settings);
}

void GraphSettings::resetForTests() { set(GraphSettings{}); }

AbstractRequest::AbstractRequest() : url(GraphSettings::current().baseUrl) {}

AbstractRequest& AbstractRequest::setNode(std::string_view graphPath) {
    std::string_view trimmed = trimGraphPath(graphPath);
    if (!trimmed.empty() && trimmed.front() == '/') trimmed.remove_prefix(1);
    node = std::string(trimmed);
    return *this;
}

AbstractRequest& AbstractRequest::putField(std::string key, std::string value) {
    for (auto& field : fields) {
        if (field.first == key) {
            field.second = std::move(value);
            return *this;
        }
    }
    fields.emplace_back(std::move(key), std::move(value));
    return *this;
}

AbstractRequest& AbstractRequest::putFields(const RequestFields& values) {
    fields.insert(fields.end(), values.begin(), values.end());
    return *this;
}

std::string DOZFacebookGraphRequest::encode(std::string_view content, std::string_view encoding) {
    if (encoding != defaultEncoding) {
        doz::utils::throwIllegalArgumentException("Unsupported encoding: " + std::string(encoding));
    }
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(content.size());
    for (const char ch : content) {
        const auto c = static_cast<unsigned char>(ch);
        const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                          c == '-' || c == '*' || c == '_';
        if (kept) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0x0F];
        }
    }
    return out;
}

std::string DOZFacebookGraphRequest::formEncode(const RequestFields& fields) {
    std::string content;
    for (const auto& [key, value] : fields) {
        content += encode(key, defaultEncoding);
        content += nameValueSeparator;
        content += encode(value, defaultEncoding);
        content += parameterSeparator;
    }
    if (!content.empty()) content.pop_back();
    return content;
}

std::string DOZFacebookGraphRequest::getJavascriptObjectString() const {
    std::string text;
    for (const auto& [key, value] : getFields()) {
        text += isPlainScriptName(key) ? key : quoteScriptString(key);
        text += ':';
        text += quoteScriptString(value);
        text += ',';
    }
    if (!text.empty()) text.pop_back();
    return text;
}

JsonResult::JsonResult(std::shared_ptr<doz::utils::JsonValue> value)
    : Result(value ? value->toJson(doz::utils::JsonWriter::OutputType::json).value_or("null") : "null"),
      jsonValue(std::move(value)) {}

JsonResult::JsonResult(const std::string& json) : Result(json) { setJsonString(json); }

void JsonResult::setJsonString(const std::string& json) {
    doz::utils::JsonReader reader;
    jsonValue = std::shared_ptr<doz::utils::JsonValue>(reader.parse(json));
}

}  // namespace dozfacebook

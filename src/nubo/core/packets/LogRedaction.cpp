#include "nubo/core/packets/LogRedaction.h"

#include "doz/utils/JsonReader.h"
#include "nubo/core/common/Texts.h"

namespace nubo::core::packets {

namespace {

constexpr std::string_view credentialKeys[] = {"token", "plexaToken", "sessionId"};
constexpr size_t payloadShown = 32;

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool isDelimiter(char c) { return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':' || c == '"'; }

bool commentAt(std::string_view text, size_t i) {
    return i + 1 < text.size() && text[i] == '/' && (text[i + 1] == '*' || text[i + 1] == '/');
}

// The end of the comment starting at `i`.
size_t endOfComment(std::string_view text, size_t i) {
    const size_t end = text[i + 1] == '*' ? text.find("*/", i + 2) : text.find('\n', i + 2);
    if (end == std::string_view::npos) return text.size();
    return text[i + 1] == '*' ? end + 2 : end;
}

// The first position from `i` that is neither blank nor inside a comment (the lenient reader
// skips comments anywhere outside quoted text).
size_t skipBlank(std::string_view text, size_t i) {
    while (i < text.size()) {
        if (isSpace(text[i])) ++i;
        else if (commentAt(text, i)) i = endOfComment(text, i);
        else break;
    }
    return i;
}

// The end (one past the closing quote, or the text's end) of the quoted text starting at `start`.
size_t endOfQuoted(std::string_view text, size_t start) {
    for (size_t i = start + 1; i < text.size(); ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '"') return i + 1;
    }
    return text.size();
}

// The end of an unquoted word: up to a delimiter or a line break.
size_t endOfWord(std::string_view text, size_t start) {
    size_t i = start;
    while (i < text.size() && !isDelimiter(text[i]) && text[i] != '\n' && text[i] != '\r' && !commentAt(text, i)) ++i;
    return i;
}

// The end of the value starting at `start`: a quoted text, a whole object or array, or a word.
size_t endOfValue(std::string_view text, size_t start) {
    if (start >= text.size()) return start;
    if (text[start] == '"') return endOfQuoted(text, start);
    if (text[start] != '{' && text[start] != '[') return endOfWord(text, start);
    int depth = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] == '"') {
            i = endOfQuoted(text, i) - 1;
        } else if (text[i] == '{' || text[i] == '[') {
            ++depth;
        } else if ((text[i] == '}' || text[i] == ']') && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

// The member name a token stands for, its escapes resolved.
std::string nameOf(std::string_view token) {
    if (token.empty() || token[0] != '"') {
        while (!token.empty() && isSpace(token.back())) token.remove_suffix(1);
        return std::string(token);
    }
    std::string_view inner = token.substr(1);
    if (!inner.empty() && inner.back() == '"') inner.remove_suffix(1);
    if (inner.find('\\') == std::string_view::npos) return std::string(inner);
    try {
        return doz::utils::JsonReader().unescape(inner);
    } catch (const std::exception&) {
        return std::string(inner);
    }
}

bool isCredential(std::string_view name) {
    for (const std::string_view key : credentialKeys) {
        if (common::equalsIgnoreCase(name, key)) return true;
    }
    return false;
}

// Appends the value of a credential or payload member, left out or cut.
void appendValue(std::string& out, std::string_view name, std::string_view value) {
    const bool quoted = !value.empty() && value[0] == '"';
    if (isCredential(name)) {
        out += quoted ? "\"***\"" : "***";
    } else if (quoted && value.size() > payloadShown + 2) {
        out += value.substr(0, payloadShown + 1);
        out += "...(" + std::to_string(value.size() - 2) + " characters)\"";
    } else {
        out += value;
    }
}

}  // namespace

std::string redactForLog(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (commentAt(text, i)) {
            const size_t end = endOfComment(text, i);
            out += text.substr(i, end - i);
            i = end;
            continue;
        }
        if (isSpace(c) || (isDelimiter(c) && c != '"')) {
            out += c;
            ++i;
            continue;
        }
        const size_t end = c == '"' ? endOfQuoted(text, i) : endOfWord(text, i);
        const std::string_view token = text.substr(i, end - i);
        out += token;
        i = end;
        const size_t colon = skipBlank(text, i);
        if (colon >= text.size() || text[colon] != ':') continue;
        // The token is a member name: copy up to its value; a credential or a payload is
        // rewritten whole, any other value is scanned on (it may hold credentials itself).
        const size_t valueStart = skipBlank(text, colon + 1);
        out += text.substr(i, valueStart - i);
        i = valueStart;
        const std::string name = nameOf(token);
        if (isCredential(name) || common::equalsIgnoreCase(name, "cdata")) {
            const size_t valueEnd = endOfValue(text, valueStart);
            appendValue(out, name, text.substr(valueStart, valueEnd - valueStart));
            i = valueEnd;
        }
    }
    return out;
}

}  // namespace nubo::core::packets

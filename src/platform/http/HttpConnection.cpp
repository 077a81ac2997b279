#include "platform/http/HttpConnection.h"

#include <curl/curl.h>

#include <chrono>
#include <memory>

namespace platform::http {

namespace {

using Clock = std::chrono::steady_clock;

void initialiseCurl() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) {
        throw HttpError(HttpError::Kind::InvalidRequest,
                        std::string("HTTP library could not start: ") + curl_easy_strerror(result));
    }
}

bool isTokenChar(unsigned char c) {
    if (c >= '0' && c <= '9') return true;
    if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
    switch (c) {
        case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
        case '-': case '.': case '^': case '_': case '`': case '|': case '~':
            return true;
        default:
            return false;
    }
}

bool isToken(const std::string& text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        if (!isTokenChar(c)) return false;
    }
    return true;
}

bool hasLineBreakOrNul(const std::string& text) {
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// The URL without its query and fragment, so messages never carry parameters or tokens.
std::string displayUrl(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

}  // namespace

// What the libcurl callbacks share with connect().
struct HttpConnection::Transfer {
    HttpConnection* connection;
    CURL* handle;
    int64_t readTimeoutMs;
    Clock::time_point lastActivity = Clock::now();
    curl_off_t lastDownloaded = 0;
    curl_off_t lastUploaded = 0;
    bool readTimedOut = false;
    bool aborted = false;
    bool tooLarge = false;

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t length = size * count;
        auto& body = transfer->connection->responseBody_;
        if (static_cast<int64_t>(body.size() + length) > MAX_BODY_BYTES) {
            transfer->tooLarge = true;
            return 0;
        }
        body.insert(body.end(), data, data + length);
        transfer->lastActivity = Clock::now();
        return length;
    }

    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t length = size * count;
        transfer->lastActivity = Clock::now();
        std::string line(data, length);
        while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
        auto& headers = transfer->connection->responseHeaders_;
        if (line.rfind("HTTP/", 0) == 0) {
            // A new status line: an interim or redirect response's headers are not the final ones.
            headers.clear();
            transfer->connection->responseBody_.clear();
            return length;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos || colon == 0) return length;
        size_t start = colon + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        size_t end = line.size();
        while (end > start && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
        headers.emplace_back(line.substr(0, colon), line.substr(start, end - start));
        return length;
    }

    static int onProgress(void* user, curl_off_t, curl_off_t downloaded, curl_off_t, curl_off_t uploaded) {
        auto* transfer = static_cast<Transfer*>(user);
        if (transfer->connection->aborted_.load()) {
            transfer->aborted = true;
            return 1;
        }
        const auto now = Clock::now();
        if (downloaded != transfer->lastDownloaded || uploaded != transfer->lastUploaded) {
            transfer->lastDownloaded = downloaded;
            transfer->lastUploaded = uploaded;
            transfer->lastActivity = now;
            return 0;
        }
        curl_off_t connectTime = 0;
        curl_easy_getinfo(transfer->handle, CURLINFO_CONNECT_TIME_T, &connectTime);
        if (connectTime == 0) {
            // Still connecting: the connect time-out governs, and the read wait starts afterwards.
            transfer->lastActivity = now;
            return 0;
        }
        if (now - transfer->lastActivity > std::chrono::milliseconds(transfer->readTimeoutMs)) {
            transfer->readTimedOut = true;
            return 1;
        }
        return 0;
    }
};

HttpConnection::HttpConnection(std::string url) : url_(std::move(url)) {
    initialiseCurl();
    if (hasLineBreakOrNul(url_)) {
        throw HttpError(HttpError::Kind::InvalidRequest, "Malformed URL: it holds a line break or NUL");
    }
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) throw HttpError(HttpError::Kind::InvalidRequest, "Out of memory");
    if (curl_url_set(parsed.get(), CURLUPART_URL, url_.c_str(), 0) != CURLUE_OK) {
        throw HttpError(HttpError::Kind::InvalidRequest, "Malformed URL: " + displayUrl(url_));
    }
    char* scheme = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || scheme == nullptr) {
        throw HttpError(HttpError::Kind::InvalidRequest, "Malformed URL: " + displayUrl(url_));
    }
    const std::string schemeText(scheme);
    curl_free(scheme);
    if (schemeText != "http" && schemeText != "https") {
        throw HttpError(HttpError::Kind::InvalidRequest, "Unsupported protocol: " + schemeText);
    }
}

void HttpConnection::setRequestMethod(const std::string& method) {
    if (!isToken(method)) throw HttpError(HttpError::Kind::InvalidRequest, "Invalid HTTP method: " + method);
    method_ = method;
}

void HttpConnection::addRequestProperty(const std::string& name, const std::string& value) {
    if (!isToken(name) || hasLineBreakOrNul(value)) {
        throw HttpError(HttpError::Kind::InvalidRequest, "Invalid HTTP header: " + name);
    }
    requestHeaders_.emplace_back(name, value);
}

std::optional<std::string> HttpConnection::getHeaderField(const std::string& name) const {
    for (const auto& [key, value] : responseHeaders_) {
        if (equalsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

int64_t HttpConnection::getContentLengthLong() const {
    const auto text = getHeaderField("Content-Length");
    if (!text || text->empty() || text->size() > 18) return -1;
    int64_t length = 0;
    for (char c : *text) {
        if (c < '0' || c > '9') return -1;
        length = length * 10 + (c - '0');
    }
    return length;
}

void HttpConnection::connect() {
    if (connected_) return;
    if (aborted_.load()) throw HttpError(HttpError::Kind::Aborted, "HTTP request aborted: " + displayUrl(url_));

    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    if (!handle) throw HttpError(HttpError::Kind::Transfer, "Out of memory");
    CURL* curl = handle.get();

    Transfer transfer{this, curl, readTimeout_ > 0 ? readTimeout_ : DEFAULT_READ_TIMEOUT_MS};
    char errorText[CURL_ERROR_SIZE] = {};
    const bool secure = url_.size() >= 6 && equalsIgnoreCase(url_.substr(0, 6), "https:");

    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never leaves TLS once it was in use.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, followRedirects_ ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(MAX_REDIRECTS));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(connectTimeout_ > 0 ? connectTimeout_ : DEFAULT_CONNECT_TIMEOUT_MS));

    const bool sendsBody = doOutput_;
    if (method_ == "GET" && !sendsBody) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (method_ == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
    } else if (method_ != "HEAD") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method_.c_str());
    }
    if (!doInput_ || method_ == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (sendsBody) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body_.empty() ? "" : reinterpret_cast<const char*>(body_.data()));
    }

    curl_slist* list = nullptr;
    bool expectGiven = false;
    for (const auto& [name, value] : requestHeaders_) {
        expectGiven = expectGiven || equalsIgnoreCase(name, "Expect");
        // "Name;" is how libcurl sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        curl_slist* grown = curl_slist_append(list, line.c_str());
        if (grown == nullptr) {
            curl_slist_free_all(list);
            throw HttpError(HttpError::Kind::Transfer, "Out of memory");
        }
        list = grown;
    }
    if (!expectGiven) {
        // Send bodies at once instead of waiting for a 100 Continue some servers never send.
        curl_slist* grown = curl_slist_append(list, "Expect:");
        if (grown != nullptr) list = grown;
    }
    std::unique_ptr<curl_slist, ListDeleter> headerList(list);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());

    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);

    responseHeaders_.clear();
    responseBody_.clear();
    const CURLcode result = curl_easy_perform(curl);
    const std::string where = displayUrl(url_);
    if (result != CURLE_OK) {
        responseHeaders_.clear();
        responseBody_.clear();
        if (transfer.aborted) throw HttpError(HttpError::Kind::Aborted, "HTTP request aborted: " + where);
        if (transfer.readTimedOut) throw HttpError(HttpError::Kind::Timeout, "Read timed out: " + where);
        if (transfer.tooLarge) {
            throw HttpError(HttpError::Kind::Transfer, "Response body too large: " + where);
        }
        const std::string detail = errorText[0] != '\0' ? std::string(errorText) : curl_easy_strerror(result);
        if (result == CURLE_OPERATION_TIMEDOUT) {
            throw HttpError(HttpError::Kind::Timeout, "Connect timed out: " + where + " (" + detail + ")");
        }
        throw HttpError(HttpError::Kind::Transfer, "HTTP request to " + where + " failed: " + detail);
    }
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    if (code < 100 || code > 999) {
        responseHeaders_.clear();
        responseBody_.clear();
        throw HttpError(HttpError::Kind::Transfer, "HTTP request to " + where + " failed: no valid status line");
    }
    status_ = static_cast<int32_t>(code);
    connected_ = true;
}

}  // namespace platform::http

/*
 * Performs a blocking HTTP exchange with libcurl. The constructor and the request setters reject
 * malformed input early; connect() then takes a copy of the process-wide settings, configures a
 * fresh easy handle and drives it through a multi handle. Driving it that way lets the loop keep
 * its own read deadline and lets abort() wake it from another thread. The Transfer callbacks fill
 * the connection's headers and body and push the deadline on. A failed transfer clears the partial
 * response and ends in an HttpError.
 */
#include "platform/http/HttpConnection.h"

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <memory>

#include "platform/http/TrustedRoots.h"

namespace platform::http {

namespace {

using Clock = std::chrono::steady_clock;

void initialiseCurl() {
    // The static runs the global set-up once per process, with concurrent first callers waiting
    // for it. A failure is remembered, so later connections throw as well.
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) {
        throw HttpError(HttpError::Kind::InvalidRequest,
                        std::string("HTTP library could not start: ") + curl_easy_strerror(result));
    }
}

bool isTokenChar(unsigned char c) {
    if (c >= '0' && c <= '9') return true;
    // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61), so one range test covers both cases. No
    // byte other than a letter lands in that range.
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
    // The explicit length 3 keeps the NUL in the set. A line break in a header value could begin
    // another header, and a NUL would cut short the C string given to libcurl.
    return text.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        // Lowers ASCII letters only, so the result does not depend on the locale.
        auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
    }
    return true;
}

// Adds the roots of the PEM text `pem` (read once, when the settings were made) to the TLS context
// libcurl made, after it loaded its own authorities: one more trust anchor, every check unchanged.
// Text that holds no certificate fails the exchange.
CURLcode addRootsFromText(CURL*, void* context, void* pem) {
    const std::string& text = *static_cast<const std::string*>(pem);
    return addTrustedRoots(SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(context)), text) > 0 ? CURLE_OK
                                                                                                 : CURLE_SSL_CACERT_BADFILE;
}

// The URL without its query and fragment, so messages never carry parameters or tokens.
std::string displayUrl(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

// These deleters let unique_ptr free the libcurl objects on each way out, including the throws in
// connect().
struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct MultiDeleter {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};

std::mutex& settingsMutex() {
    static std::mutex mutex;
    return mutex;
}

// Read or change the returned object only with settingsMutex() held.
HttpConnection::Settings& currentSettings() {
    static HttpConnection::Settings settings;
    return settings;
}

}  // namespace

// What the libcurl callbacks share with connect().
struct HttpConnection::Transfer {
    HttpConnection* connection;
    /// The last time a byte of the response arrived, a byte of the request left, or the connection
    /// was still being made; the read time-out counts from here.
    Clock::time_point lastActivity = Clock::now();
    // The upload count at the last noteProgress(), against which the next one looks for movement.
    curl_off_t lastUploaded = 0;
    // Tells a body refused for its size from other failed writes, which libcurl reports with the
    // same code.
    bool tooLarge = false;

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const size_t length = size * count;
        auto& body = transfer->connection->responseBody_;
        // Tested before the bytes are added, so a body of exactly MAX_BODY_BYTES still passes.
        // Returning 0 for a chunk that holds data makes libcurl stop the transfer.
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
        // The blank line that ends the headers has no colon and is passed over here. The full
        // length is still returned, because libcurl takes a smaller count as an error.
        if (colon == std::string::npos || colon == 0) return length;
        size_t start = colon + 1;
        while (start < line.size() && (line[start] == ' ' || line[start] == '\t')) ++start;
        size_t end = line.size();
        while (end > start && (line[end - 1] == ' ' || line[end - 1] == '\t')) --end;
        // Spaces and tabs around the value are gone: "X-A: \t b " is stored as "X-A" and "b".
        // Repeated names stay as separate entries in order of arrival.
        headers.emplace_back(line.substr(0, colon), line.substr(start, end - start));
        return length;
    }

    /// Notes progress the callbacks do not see: request bytes sent, and the connection still being
    /// made (the connect time-out governs that; the read wait starts afterwards).
    void noteProgress(CURL* handle, Clock::time_point now) {
        curl_off_t uploaded = 0;
        curl_easy_getinfo(handle, CURLINFO_SIZE_UPLOAD_T, &uploaded);
        curl_off_t connectTime = 0;
        curl_easy_getinfo(handle, CURLINFO_CONNECT_TIME_T, &connectTime);
        // The connect time reads 0 until the connection is made, so the deadline keeps moving
        // until then. Afterwards only request or response bytes move it.
        if (uploaded != lastUploaded || connectTime == 0) lastActivity = now;
        lastUploaded = uploaded;
    }
};

HttpConnection::Settings HttpConnection::settings() {
    std::lock_guard lock(settingsMutex());
    // Returns a copy, so a later setSettings() cannot change an exchange already under way.
    return currentSettings();
}

void HttpConnection::setSettings(Settings settings) {
    // Checked before anything is stored, so rejected settings leave the current ones in force.
    if (settings.connectTimeoutMs < 1 || settings.readTimeoutMs < 1) {
        throw HttpError(HttpError::Kind::InvalidRequest, "HTTP time-outs must be at least 1 ms");
    }
    std::lock_guard lock(settingsMutex());
    currentSettings() = std::move(settings);
}

HttpConnection::HttpConnection(std::string url) : url_(std::move(url)) {
    initialiseCurl();
    // Must come before c_str() is used: libcurl would read only up to a NUL and so check a
    // different URL from the one stored.
    if (hasLineBreakOrNul(url_)) {
        throw HttpError(HttpError::Kind::InvalidRequest, "Malformed URL: it holds a line break or NUL");
    }
    std::unique_ptr<CURLU, UrlDeleter> parsed(curl_url());
    if (!parsed) throw HttpError(HttpError::Kind::InvalidRequest, "Out of memory");
    // With no flags set, libcurl does not guess a scheme, so "example.com/a" is refused.
    if (curl_url_set(parsed.get(), CURLUPART_URL, url_.c_str(), 0) != CURLUE_OK) {
        throw HttpError(HttpError::Kind::InvalidRequest, "Malformed URL: " + displayUrl(url_));
    }
    char* scheme = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || scheme == nullptr) {
        throw HttpError(HttpError::Kind::InvalidRequest, "Malformed URL: " + displayUrl(url_));
    }
    const std::string schemeText(scheme);
    // The text has been copied, so libcurl's string is freed before the throw below can skip it.
    curl_free(scheme);
    if (schemeText != "http" && schemeText != "https") {
        throw HttpError(HttpError::Kind::InvalidRequest, "Unsupported protocol: " + schemeText);
    }
}

void HttpConnection::setRequestMethod(const std::string& method) {
    // Case is kept, and the comparisons in connect() are exact: "get" is not treated as "GET" but
    // sent as a custom method.
    if (!isToken(method)) throw HttpError(HttpError::Kind::InvalidRequest, "Invalid HTTP method: " + method);
    method_ = method;
}

void HttpConnection::addRequestProperty(const std::string& name, const std::string& value) {
    if (!isToken(name) || hasLineBreakOrNul(value)) {
        throw HttpError(HttpError::Kind::InvalidRequest, "Invalid HTTP header: " + name);
    }
    // Adds without replacing, so a name given twice is sent twice.
    requestHeaders_.emplace_back(name, value);
}

std::optional<std::string> HttpConnection::getHeaderField(const std::string& name) const {
    for (const auto& [key, value] : responseHeaders_) {
        // The first match wins when the response repeats a header.
        if (equalsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

int64_t HttpConnection::getContentLengthLong() const {
    const auto text = getHeaderField("Content-Length");
    // Eighteen digits at most keep the sum below within int64_t, whose largest value has nineteen.
    // "120" builds up as 1, 12, 120; a missing, empty or non-numeric field gives -1.
    if (!text || text->empty() || text->size() > 18) return -1;
    int64_t length = 0;
    for (char c : *text) {
        if (c < '0' || c > '9') return -1;
        length = length * 10 + (c - '0');
    }
    return length;
}

void HttpConnection::abort() {
    // The flag is set before the wake-up, so the woken loop finds it. A wake-up sent just before
    // the poll begins is not lost either: libcurl makes that poll return at once.
    aborted_.store(true);
    // Holding the lock keeps connect() from clearing the target and freeing the multi handle
    // during the wake-up.
    std::lock_guard lock(wakeMutex_);
    if (wakeTarget_ != nullptr) curl_multi_wakeup(static_cast<CURLM*>(wakeTarget_));
}

void HttpConnection::connect() {
    // A completed exchange is not repeated. After a failure connected_ is still false, so a new
    // call starts over with fresh handles.
    if (connected_) return;
    if (aborted_.load()) throw HttpError(HttpError::Kind::Aborted, "HTTP request aborted: " + displayUrl(url_));

    // This copy must live until the transfer ends, because libcurl is given a pointer to its
    // certificate text.
    const Settings defaults = settings();
    std::unique_ptr<CURL, EasyDeleter> handle(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!handle || !multi) throw HttpError(HttpError::Kind::Transfer, "Out of memory");
    CURL* curl = handle.get();

    Transfer transfer{this};
    const auto readTimeout = std::chrono::milliseconds(readTimeout_ > 0 ? readTimeout_ : defaults.readTimeoutMs);
    char errorText[CURL_ERROR_SIZE] = {};
    // The scheme may be written in capitals, so the prefix is compared without case.
    const bool secure = url_.size() >= 6 && equalsIgnoreCase(url_.substr(0, 6), "https:");
    const std::string& caBundle = caBundle_.empty() ? defaults.caBundle : caBundle_;

    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_URL, url_.c_str());
    // Keeps libcurl from using signals for its time-outs, which does not suit a program with
    // several threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect never leaves TLS once it was in use.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, secure ? "https" : "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, followRedirects_ ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(MAX_REDIRECTS));
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes the certificate's name match the host, besides the chain check above.
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle.empty()) {
        // Only the named authorities: the system's folder of certificates is left out too.
        curl_easy_setopt(curl, CURLOPT_CAINFO, caBundle.c_str());
        curl_easy_setopt(curl, CURLOPT_CAPATH, static_cast<const char*>(nullptr));
    }
    if (!defaults.additionalCaCertificates.empty()) {
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_FUNCTION, &addRootsFromText);
        curl_easy_setopt(curl, CURLOPT_SSL_CTX_DATA, static_cast<const void*>(&defaults.additionalCaCertificates));
    }
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(connectTimeout_ > 0 ? connectTimeout_ : defaults.connectTimeoutMs));

    const bool sendsBody = doOutput_;
    // Plain GET and POST have modes of their own in libcurl. A GET with a body goes to the custom
    // branch instead: setting the body below switches libcurl to POST, and the custom name keeps
    // GET on the request line.
    if (method_ == "GET" && !sendsBody) {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    } else if (method_ == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
    } else if (method_ != "HEAD") {
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method_.c_str());
    }
    // The reply to HEAD may announce a length but carries no body, so libcurl must be told not to
    // wait for one.
    if (!doInput_ || method_ == "HEAD") curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (sendsBody) {
        // The size is given because the body may hold NUL bytes. libcurl does not copy the data,
        // so body_ must stay unchanged until the transfer ends. An empty body passes "" because a
        // null pointer would make libcurl ask its read callback for data.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body_.empty() ? "" : reinterpret_cast<const char*>(body_.data()));
    }

    curl_slist* list = nullptr;
    bool expectGiven = false;
    for (const auto& [name, value] : requestHeaders_) {
        expectGiven = expectGiven || equalsIgnoreCase(name, "Expect");
        // "Name;" is how libcurl sends a header with an empty value.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // libcurl copies the line. On failure it returns null and leaves the old list alone, which
        // is why that list is freed here.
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
    // libcurl keeps only a pointer to the list, so this owner has to outlast the transfer.
    std::unique_ptr<curl_slist, ListDeleter> headerList(list);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headerList.get());

    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &transfer);

    responseHeaders_.clear();
    responseBody_.clear();
    if (curl_multi_add_handle(multi.get(), curl) != CURLM_OK) throw HttpError(HttpError::Kind::Transfer, "Out of memory");
    {
        std::lock_guard lock(wakeMutex_);
        // From here abort() can wake the wait. An abort() that came earlier is caught by the flag
        // test at the top of the loop.
        wakeTarget_ = multi.get();
    }
    // Runs the transfer until it ends, it is aborted or no byte came for the read time-out. The
    // wait is libcurl's own (its connect time-out, its retries) cut short at the read deadline, and
    // abort() wakes it.
    CURLcode result = CURLE_OK;
    bool aborted = false;
    bool readTimedOut = false;
    for (bool done = false; !done;) {
        if (aborted_.load()) {
            aborted = true;
            break;
        }
        int running = 0;
        const CURLMcode step = curl_multi_perform(multi.get(), &running);
        if (step != CURLM_OK) {
            result = CURLE_OUT_OF_MEMORY;
            break;
        }
        int queued = 0;
        // The message is valid only until the handle is used again, so its result is copied out at
        // once.
        while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
            if (message->msg == CURLMSG_DONE) {
                result = message->data.result;
                done = true;
            }
        }
        if (done) break;
        // Nothing is running and no end was reported, so another wait would have nothing to wait
        // for.
        if (running == 0) {
            result = CURLE_GOT_NOTHING;
            break;
        }
        const auto now = Clock::now();
        transfer.noteProgress(curl, now);
        const auto deadline = transfer.lastActivity + readTimeout;
        // With a read time-out of 15000 ms and the last byte at 2 s, the deadline is 17 s; each
        // new byte moves it.
        if (now >= deadline) {
            readTimedOut = true;
            break;
        }
        long curlWait = -1;
        curl_multi_timeout(multi.get(), &curlWait);
        // Rounded up: 0.4 ms left becomes 1 ms, where cutting it to 0 would spin the loop until
        // the deadline.
        const auto untilDeadline = std::chrono::ceil<std::chrono::milliseconds>(deadline - now).count();
        // A negative value means libcurl has no timer of its own. With 200 ms from libcurl and
        // 15000 ms to the deadline, the wait is 200 ms.
        const long long wait = curlWait < 0 ? untilDeadline : std::min<long long>(curlWait, untilDeadline);
        curl_multi_poll(multi.get(), nullptr, 0, static_cast<int>(std::clamp<long long>(wait, 0, INT_MAX)), nullptr);
    }
    {
        std::lock_guard lock(wakeMutex_);
        // Withdrawn under the lock before the multi handle is freed, so abort() cannot reach a
        // dead handle.
        wakeTarget_ = nullptr;
    }
    curl_multi_remove_handle(multi.get(), curl);

    const std::string where = displayUrl(url_);
    if (aborted || readTimedOut || result != CURLE_OK) {
        responseHeaders_.clear();
        responseBody_.clear();
        // An abort or read time-out breaks the loop with result still CURLE_OK, so both are
        // reported before that code is looked at.
        if (aborted) throw HttpError(HttpError::Kind::Aborted, "HTTP request aborted: " + where);
        if (readTimedOut) throw HttpError(HttpError::Kind::Timeout, "Read timed out: " + where);
        if (transfer.tooLarge) {
            throw HttpError(HttpError::Kind::Transfer, "Response body too large: " + where);
        }
        const std::string detail = errorText[0] != '\0' ? std::string(errorText) : curl_easy_strerror(result);
        // Only a connect time-out is set on the handle, so this code means that connecting took
        // too long.
        if (result == CURLE_OPERATION_TIMEDOUT) {
            throw HttpError(HttpError::Kind::Timeout, "Connect timed out: " + where + " (" + detail + ")");
        }
        throw HttpError(HttpError::Kind::Transfer, "HTTP request to " + where + " failed: " + detail);
    }
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    // The code is 0 when no status was received. A status such as 404 passes: it is a completed
    // exchange, left for the caller to judge.
    if (code < 100 || code > 999) {
        responseHeaders_.clear();
        responseBody_.clear();
        throw HttpError(HttpError::Kind::Transfer, "HTTP request to " + where + " failed: no valid status line");
    }
    status_ = static_cast<int32_t>(code);
    // Set last, so only a complete response stops later calls from connecting.
    connected_ = true;
}

}  // namespace platform::http

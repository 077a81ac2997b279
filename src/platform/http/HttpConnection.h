#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform::http {

/// A failed HTTP exchange or a request that cannot be made. `kind` tells time-outs apart, so
/// callers can surface them as such.
class HttpError : public std::runtime_error {
public:
    enum class Kind { InvalidRequest, Timeout, Aborted, Transfer };

    HttpError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}

    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

/// One HTTP exchange over libcurl. The setters only prepare it; connect() runs the whole exchange
/// on the calling thread (request, redirects, response headers and body, which is read whole into
/// memory). Only http and https are spoken; certificates and host names are always checked
/// against the system's certificate authorities or a bundle the caller names; at most 5 redirects
/// are followed and never from https to http.
///
/// connect() waits on the transfer's sockets and a wake-up of its own, so the read time-out is kept
/// to the millisecond and abort() ends the exchange at once.
///
/// Setters and connect() belong to one thread; abort() may be called from any thread.
class HttpConnection {
public:
    /// Time-outs used when the caller sets none (0), unless the process settings say otherwise.
    static constexpr int32_t DEFAULT_CONNECT_TIMEOUT_MS = 15000;
    static constexpr int32_t DEFAULT_READ_TIMEOUT_MS = 30000;

    /// What a connection uses where its own setters leave a value unset. Process-wide.
    struct Settings {
        int32_t connectTimeoutMs = DEFAULT_CONNECT_TIMEOUT_MS;
        int32_t readTimeoutMs = DEFAULT_READ_TIMEOUT_MS;
        /// A PEM file of the certificate authorities to trust instead of the system's; empty
        /// trusts the system's store.
        std::string caBundle;
        /// The PEM text of authorities trusted besides those (a private server's), read once by
        /// whoever makes the settings, so that no connection reads a file again; empty for none.
        /// Certificates and host names are checked as always.
        std::string additionalCaCertificates;
    };
    /// The settings in force; any thread.
    static Settings settings();
    /// Replaces the settings for connections that connect from now on (time-outs below 1 are
    /// refused with HttpError(InvalidRequest)); any thread.
    static void setSettings(Settings settings);

    static constexpr int32_t MAX_REDIRECTS = 5;
    /// A larger response body fails the exchange rather than exhaust memory.
    static constexpr int64_t MAX_BODY_BYTES = int64_t{256} * 1024 * 1024;

    /// Checks the URL: absolute, http or https, no CR, LF or NUL. Raises HttpError(InvalidRequest).
    explicit HttpConnection(std::string url);
    HttpConnection(const HttpConnection&) = delete;
    HttpConnection& operator=(const HttpConnection&) = delete;

    /// Whether a body is sent; without it no body is sent, whatever setBody was given.
    void setDoOutput(bool doOutput) { doOutput_ = doOutput; }
    /// Whether the response body is read; false asks for headers only (HEAD).
    void setDoInput(bool doInput) { doInput_ = doInput; }
    /// Sent unchanged; a name that is not an HTTP token raises HttpError(InvalidRequest).
    void setRequestMethod(const std::string& method);
    void setInstanceFollowRedirects(bool follow) { followRedirects_ = follow; }
    /// Adds a request header; CR, LF or NUL in either part, or a name that is not a token, raises
    /// HttpError(InvalidRequest).
    void addRequestProperty(const std::string& name, const std::string& value);
    /// Milliseconds; 0 or less means the default.
    void setConnectTimeout(int32_t milliseconds) { connectTimeout_ = milliseconds; }
    /// Longest wait for any byte of the response, in milliseconds; 0 or less means the default.
    void setReadTimeout(int32_t milliseconds) { readTimeout_ = milliseconds; }
    /// The request body, sent with its length when output is enabled.
    void setBody(std::vector<uint8_t> body) { body_ = std::move(body); }
    /// A PEM file of the certificate authorities this connection trusts instead of the system's
    /// (or the settings' bundle); empty leaves the settings' choice.
    void setCaBundle(std::string path) { caBundle_ = std::move(path); }

    /// Runs the exchange. Raises HttpError on any failure: no connection, time-out, abort, a
    /// reply that is not HTTP, a certificate that is not trusted or not for this host, a body cut
    /// short. Once it returns the response is complete.
    void connect();
    /// Makes a running connect() fail with HttpError(Aborted) at once, and a later one before it
    /// sends anything; any thread.
    void abort();

    const std::string& getURL() const { return url_; }
    const std::string& getRequestMethod() const { return method_; }
    bool getDoInput() const { return doInput_; }
    bool getDoOutput() const { return doOutput_; }
    bool getInstanceFollowRedirects() const { return followRedirects_; }
    int32_t getConnectTimeout() const { return connectTimeout_; }
    int32_t getReadTimeout() const { return readTimeout_; }

    /// The final response's status code (after redirects).
    int32_t getResponseCode() const { return status_; }
    /// The final response's body, the server's error body for an error status; empty when none.
    std::vector<uint8_t>& getBody() { return responseBody_; }
    /// The final response's headers in arrival order, names as sent.
    const std::vector<std::pair<std::string, std::string>>& getHeaderFields() const { return responseHeaders_; }
    /// The first value of the header (name matched without case), or nullopt.
    std::optional<std::string> getHeaderField(const std::string& name) const;
    /// The declared Content-Length of the response, or -1.
    int64_t getContentLengthLong() const;

private:
    struct Transfer;

    std::string url_;
    std::string method_ = "GET";
    bool doOutput_ = false;
    bool doInput_ = true;
    bool followRedirects_ = true;
    int32_t connectTimeout_ = 0;
    int32_t readTimeout_ = 0;
    std::vector<std::pair<std::string, std::string>> requestHeaders_;
    std::vector<uint8_t> body_;
    std::string caBundle_;
    std::atomic<bool> aborted_{false};
    bool connected_ = false;
    /// The running transfer's libcurl multi handle, which abort() wakes; null outside connect().
    std::mutex wakeMutex_;
    void* wakeTarget_ = nullptr;

    int32_t status_ = -1;
    std::vector<std::pair<std::string, std::string>> responseHeaders_;
    std::vector<uint8_t> responseBody_;
};

}  // namespace platform::http

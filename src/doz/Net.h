#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/net/HttpStatus.h"
#include "doz/utils/Enums.h"
#include "doz/utils/Poolable.h"

namespace doz::io {
class InputStream;
}

namespace doz::utils {
template <typename K, typename V>
class ObjectMap;
}

namespace doz::net {
class Socket;
class ServerSocket;
struct SocketHints;
struct ServerSocketHints;
}  // namespace doz::net

namespace doz {

/// The network service: HTTP exchanges run on a pool of worker threads, and blocking TCP sockets.
/// The host owns it; `Doz::net` points at it.
class Net {
public:
    enum class Protocol { TCP };

    class HttpRequest;
    class HttpResponse;
    class HttpResponseListener;
    class LambdaHttpResponseListener;

    /// Method names of HTTP; a request carries its method as plain text.
    struct HttpMethods {
        static constexpr const char* HEAD = "HEAD";
        static constexpr const char* GET = "GET";
        static constexpr const char* POST = "POST";
        static constexpr const char* PUT = "PUT";
        static constexpr const char* PATCH = "PATCH";
        static constexpr const char* DELETE = "DELETE";
    };

    virtual ~Net() = default;

    /// Starts the exchange on a worker thread; the listener hears exactly one of
    /// handleHttpResponse, failed or cancelled, on a worker thread (cancelled on the cancelling
    /// thread; a request refused before it starts is failed on the caller's thread). Both objects
    /// are kept alive while the request is pending. A null listener is a NullPointerException.
    virtual void sendHttpRequest(std::shared_ptr<HttpRequest> request,
                                 std::shared_ptr<HttpResponseListener> listener) = 0;
    /// Cancels a pending request (found by identity); nothing happens when it is not pending.
    virtual void cancelHttpRequest(const HttpRequest& request) = 0;
    virtual bool isHttpRequestPending(const HttpRequest& request) = 0;

    /// A listening socket at `hostname` and `port`; the caller owns it.
    virtual std::unique_ptr<net::ServerSocket> newServerSocket(Protocol protocol, const std::string& hostname,
                                                               int32_t port, const net::ServerSocketHints* hints) = 0;
    /// A listening socket at `port` on the loopback interface; the caller owns it.
    virtual std::unique_ptr<net::ServerSocket> newServerSocket(Protocol protocol, int32_t port,
                                                               const net::ServerSocketHints* hints) = 0;
    /// A connected client socket; null hints set no options and no connect time-out.
    virtual std::unique_ptr<net::Socket> newClientSocket(Protocol protocol, const std::string& host, int32_t port,
                                                         const net::SocketHints* hints) = 0;
    /// Asks the system to open the URI; whether it could.
    virtual bool openURI(const std::string& uri) = 0;
};

/// An HTTP request. It has no equality: the client keys pending requests by identity, so a
/// request is held by shared_ptr and may be sent again once it is done.
class Net::HttpRequest : public utils::Poolable {
public:
    using Headers = utils::ObjectMap<std::string, std::string>;

    HttpRequest();
    explicit HttpRequest(std::string httpMethod);
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;
    ~HttpRequest() override;

    void setUrl(std::string value) { url = std::move(value); }
    /// Replaces an earlier value of the same name.
    void setHeader(const std::string& name, const std::string& value);
    /// The body, or for GET and HEAD the query. A raw query must already be form-encoded
    /// (HttpParametersUtils::convertHttpParameters); one holding CR or LF is refused at send.
    void setContent(std::optional<std::string> value) { content = std::move(value); }
    /// A byte-stream body, sent when the text content is null. The client reads it on a worker
    /// thread and never closes it. The length is stored only.
    void setContent(std::shared_ptr<io::InputStream> stream, int64_t length) {
        contentStream = std::move(stream);
        contentLength = length;
    }
    /// Connect and read time-out in milliseconds; 0 leaves the client's defaults.
    void setTimeOut(int32_t value) { timeOut = value; }
    /// false on a WebGL application is an IllegalArgumentException.
    void setFollowRedirects(bool value);
    void setIncludeCredentials(bool value) { includeCredentials = value; }
    void setMethod(std::string value) { httpMethod = std::move(value); }

    int32_t getTimeOut() const { return timeOut; }
    const std::optional<std::string>& getMethod() const { return httpMethod; }
    const std::optional<std::string>& getUrl() const { return url; }
    const std::optional<std::string>& getContent() const { return content; }
    const std::shared_ptr<io::InputStream>& getContentStream() const { return contentStream; }
    int64_t getContentLength() const { return contentLength; }
    /// The headers by name; reading them needs doz/utils/ObjectMap.h.
    Headers& getHeaders() { return *headers; }
    const Headers& getHeaders() const { return *headers; }
    bool getFollowRedirects() const { return followRedirects; }
    bool getIncludeCredentials() const { return includeCredentials; }

    /// Back to the defaults, except includeCredentials, which keeps its value.
    void reset() override;

    std::optional<std::string> httpMethod;
    std::optional<std::string> url;
    int32_t timeOut = 0;
    std::optional<std::string> content;
    std::shared_ptr<io::InputStream> contentStream;
    int64_t contentLength = 0;
    bool followRedirects = true;
    bool includeCredentials = false;

private:
    // Held apart so that this header need not include the hash map.
    std::unique_ptr<Headers> headers;
};

/// A received response. It is valid only during handleHttpResponse, and its body can be read once.
class Net::HttpResponse {
public:
    virtual ~HttpResponse() = default;

    /// The whole body; empty when there is none.
    virtual std::vector<uint8_t> getResult() = 0;
    /// The whole body decoded as UTF-8; empty when there is none.
    virtual std::string getResultAsString() = 0;
    /// The body stream, owned by the response; null when there is no body.
    virtual io::InputStream* getResultAsStream() = 0;
    virtual net::HttpStatus getStatus() = 0;
    /// The first value of a response header (name matched without case), or nullopt.
    virtual std::optional<std::string> getHeader(const std::string& name) = 0;
    /// Every response header with its values in arrival order.
    virtual std::map<std::string, std::vector<std::string>> getHeaders() = 0;
};

/// Hears how one exchange ended. Calls come on worker threads; a listener that touches game state
/// posts its work to the render thread itself.
class Net::HttpResponseListener {
public:
    virtual ~HttpResponseListener() = default;

    virtual void handleHttpResponse(HttpResponse& response) = 0;
    /// The failure that ended the exchange: a RarIvedeziZeredoruv or an io::IOException.
    virtual void failed(std::exception_ptr failure) = 0;
    virtual void cancelled() = 0;
};

/// A listener made of functions; an empty function ignores its call.
class Net::LambdaHttpResponseListener : public Net::HttpResponseListener {
public:
    LambdaHttpResponseListener(std::function<void(HttpResponse&)> onResponse,
                               std::function<void(std::exception_ptr)> onFailed,
                               std::function<void()> onCancelled = {})
        : onResponse_(std::move(onResponse)), onFailed_(std::move(onFailed)), onCancelled_(std::move(onCancelled)) {}

    void handleHttpResponse(HttpResponse& response) override {
        if (onResponse_) onResponse_(response);
    }
    void failed(std::exception_ptr failure) override {
        if (onFailed_) onFailed_(std::move(failure));
    }
    void cancelled() override {
        if (onCancelled_) onCancelled_();
    }

private:
    std::function<void(HttpResponse&)> onResponse_;
    std::function<void(std::exception_ptr)> onFailed_;
    std::function<void()> onCancelled_;
};

}  // namespace doz

template <>
struct doz::utils::EnumTraits<doz::Net::Protocol> {
    static constexpr std::string_view typeName = "Net.Protocol";
    static constexpr std::array<std::string_view, 1> names{"TCP"};
};

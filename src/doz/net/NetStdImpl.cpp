/*
 * Runs HTTP requests on pool threads and tells each listener how its request ended.
 * sendHttpRequest builds an Exchange on the calling thread, registers it under the request's
 * address and queues run(), which connects, wraps the answer in an HttpClientResponse and hands it
 * to the listener. Sending, running, cancelling and disposing can race for the same exchange;
 * settle() picks the one that reports the outcome. The lock is released before a listener is
 * called, because a listener may call back into the client and the mutex is not recursive.
 */
#include "doz/net/NetStdImpl.h"

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/utils/Exceptions.h"
#include "platform/http/HttpConnection.h"

namespace doz::net {

using platform::http::HttpConnection;
using platform::http::HttpError;

namespace {

constexpr std::chrono::seconds kKeepAlive{60};

// Folds only `text`, so `upper` must already be in capitals: "post" matches "POST", but no text
// could match a pattern holding lower-case letters.
bool equalsIgnoreCase(const std::string& text, const char* upper) {
    size_t i = 0;
    for (; i < text.size() && upper[i] != '\0'; ++i) {
        // Folds ASCII letters by hand, independent of the locale: 'a' is 97 and 97 - 32 = 65, 'A'.
        const char c = text[i] >= 'a' && text[i] <= 'z' ? static_cast<char>(text[i] - 32) : text[i];
        if (c != upper[i]) return false;
    }
    // Both strings must end together. "PO" against "POST" leaves the loop at i = 2 with 'S' still
    // unread, so it does not match.
    return i == text.size() && upper[i] == '\0';
}

// The HTTP layer's failures as the engine's I/O failures, time-outs kept apart.
[[noreturn]] void rethrowAsIo(const HttpError& error) {
    if (error.kind() == HttpError::Kind::Timeout) throw io::SocketTimeoutException(error.what());
    throw io::IOException(error.what());
}

// Reads until the stream reports its end with a negative count, and so uses the stream up. A read
// of 0 bytes appends nothing and the loop goes on.
std::vector<uint8_t> readAll(io::InputStream& in) {
    std::vector<uint8_t> bytes;
    uint8_t buffer[4096];
    for (;;) {
        const int32_t n = in.read(std::span<uint8_t>(buffer, sizeof buffer));
        if (n < 0) return bytes;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
}

}  // namespace

// One sending of a request: what the pool thread needs, and whether its outcome was told.
struct NetStdImpl::Exchange {
    // Owning the request keeps its address from being reused while the exchange lives, which
    // matters because the maps are keyed by that raw address.
    std::shared_ptr<Net::HttpRequest> request;
    std::shared_ptr<Net::HttpResponseListener> listener;
    std::shared_ptr<HttpConnection> connection;
    /// Set under the client's lock when queued.
    std::shared_ptr<NetThreadPool::Task> task;
    // True for POST, PUT and PATCH; run() sends a body only then.
    bool output = false;
    // exchange(true) returns the former value, so of several racing threads exactly one sees false
    // and wins. It never goes back to false.
    std::atomic<bool> settled{false};

    /// True for the one caller that may tell the listener how the exchange ended.
    bool settle() { return !settled.exchange(true); }
};

class NetStdImpl::HttpClientResponse : public Net::HttpResponse {
public:
    // Members are initialised in declaration order, so hasBody_ is taken before the body is moved
    // into body_. The parameter has been moved from by then, hence this->connection.
    explicit HttpClientResponse(std::shared_ptr<HttpConnection> connection)
        : connection(std::move(connection)),
          status(this->connection->getResponseCode()),
          hasBody_(!this->connection->getBody().empty()),
          body_(std::move(this->connection->getBody())) {}

    // Shares one read position with getResultAsString and the stream: whichever comes second gets
    // only what is left, normally nothing.
    std::vector<uint8_t> getResult() override { return readAll(body_); }

    std::string getResultAsString() override {
        const std::vector<uint8_t> bytes = readAll(body_);
        // The bytes are taken over as they are, without any charset conversion.
        return std::string(bytes.begin(), bytes.end());
    }

    // A HEAD request, a 204 or 304 answer or an empty body give no stream.
    io::InputStream* getResultAsStream() override { return hasBody_ ? &body_ : nullptr; }

    HttpStatus getStatus() override { return status; }

    std::optional<std::string> getHeader(const std::string& name) override {
        return connection->getHeaderField(name);
    }

    // Groups repeated fields under one name: two Set-Cookie fields give one key with two values,
    // in the order the connection lists them. Key comparison is case-sensitive.
    std::map<std::string, std::vector<std::string>> getHeaders() override {
        std::map<std::string, std::vector<std::string>> headers;
        for (const auto& [name, value] : connection->getHeaderFields()) headers[name].push_back(value);
        return headers;
    }

private:
    std::shared_ptr<HttpConnection> connection;
    HttpStatus status;
    bool hasBody_;
    // The body was read whole by the exchange; it can be consumed once, as from the network.
    io::ByteArrayInputStream body_;
};

NetStdImpl::NetStdImpl() : NetStdImpl(UNBOUNDED) {}

// The 60 s of kKeepAlive reach the pool as 60000 ms.
NetStdImpl::NetStdImpl(int32_t maxThreads)
    : executorService(maxThreads, std::chrono::duration_cast<std::chrono::milliseconds>(kKeepAlive), "NetThread") {}

NetStdImpl::~NetStdImpl() {
    // Destructors are noexcept by default, so an exception leaving this one would end the program.
    try {
        dispose();
    } catch (...) {
        // A listener's failure in cancelled() has nowhere to go from a destructor.
    }
}

// Null arguments are raised to the caller, since without a listener there is nobody to tell. Later
// problems go to the listener instead, and an exception it raises while being told reaches the
// caller.
void NetStdImpl::sendHttpRequest(std::shared_ptr<Net::HttpRequest> request,
                                 std::shared_ptr<Net::HttpResponseListener> listener) {
    if (!listener) throw utils::NullPointerException("listener cannot be null.");
    if (!request) throw utils::NullPointerException("request cannot be null.");
    if (!request->getUrl()) {
        // Nothing has been registered yet, so there is nothing to remove, and an earlier exchange
        // of this request stays untouched.
        listener->failed(std::make_exception_ptr(
            utils::RarIvedeziZeredoruv("can't process a HTTP request without URL set")));
        return;
    }

    auto exchange = std::make_shared<Exchange>();
    exchange->request = request;
    exchange->listener = listener;
    // Kept until the end of the method, so the earlier listener is called only after the new
    // exchange has been dealt with and the lock is free.
    std::shared_ptr<Exchange> replaced;
    try {
        const auto& method = request->getMethod();
        if (!method) throw utils::NullPointerException("HTTP method not set");
        const bool input = !equalsIgnoreCase(*method, "HEAD");
        exchange->output = equalsIgnoreCase(*method, "POST") || equalsIgnoreCase(*method, "PUT") ||
                           equalsIgnoreCase(*method, "PATCH");

        std::string url = *request->getUrl();
        // GET and HEAD carry their content in the URL: "a=1&b=2" sent to a URL ending in /search
        // asks for /search?a=1&b=2. Null or empty content adds no "?".
        if (equalsIgnoreCase(*method, "GET") || equalsIgnoreCase(*method, "HEAD")) {
            const auto& content = request->getContent();
            if (content && !content->empty()) {
                // The content is the query as given, already form-encoded; a line break would let
                // it reach beyond the URL.
                if (content->find_first_of("\r\n") != std::string::npos) {
                    // Caught by the outer handler below, so the listener hears it through failed.
                    throw utils::IllegalArgumentException("HTTP query must not contain CR or LF");
                }
                url += "?" + *content;
            }
        }

        try {
            exchange->connection = std::make_shared<HttpConnection>(url);
            exchange->connection->setDoOutput(exchange->output);
            exchange->connection->setDoInput(input);
            exchange->connection->setRequestMethod(*method);
            exchange->connection->setInstanceFollowRedirects(request->getFollowRedirects());
        } catch (const HttpError& error) {
            rethrowAsIo(error);
        }

        // Registered before it is queued, so run() finds its own entry to remove however fast it
        // ends. From here on a failure has to undo the registration.
        replaced = putIntoConnectionsAndListeners(exchange);

        try {
            for (const auto& entry : request->getHeaders()) {
                exchange->connection->addRequestProperty(entry.key, entry.value);
            }
        } catch (const HttpError& error) {
            rethrowAsIo(error);
        }
        // The one time-out of the request is applied twice, to connecting and to reading, so the
        // whole exchange may take longer than its value.
        exchange->connection->setConnectTimeout(request->getTimeOut());
        exchange->connection->setReadTimeout(request->getTimeOut());

        // The disposed check, the submit and the two task assignments share one lock. A quick
        // run() must wait for the lock in its removal, so it cannot remove its entries before
        // tasks.put adds one. dispose() sets disposed_ under the same lock, so nothing is queued
        // after it.
        std::lock_guard lock(lock_);
        if (disposed_) throw utils::IllegalStateException("The HTTP client has been disposed.");
        exchange->task = executorService.submit([this, exchange] { run(exchange); });
        tasks.put(request.get(), exchange->task);
    } catch (...) {
        // Also reached before registration. The removal below then does nothing, because it
        // compares the exchange itself and not just the request, and an earlier exchange of the
        // request keeps its place.
        const std::exception_ptr failure = std::current_exception();
        try {
            if (exchange->settle()) listener->failed(failure);
        } catch (...) {
            // The entries must go even when the listener raises, or the request would count as
            // pending from then on.
            removeFromConnectionsAndListeners(*exchange);
            throw;
        }
        removeFromConnectionsAndListeners(*exchange);
    }
    // The earlier exchange of this request lost its registration: it ends as cancelled, unless it
    // was already telling its listener how it ended.
    if (replaced && replaced->settle()) {
        cancelTask(*replaced);
        replaced->listener->cancelled();
    }
}

// The pool thread's part. Whatever goes wrong up to the finished response is caught in one place
// and reported through failed; after that only the listener itself can fail.
void NetStdImpl::run(const std::shared_ptr<Exchange>& exchange) {
    const auto& request = *exchange->request;
    std::unique_ptr<HttpClientResponse> response;
    try {
        if (exchange->output) {
            // Content wins over a content stream, which is read only when no content is set. It is
            // read whole into memory, here on the pool thread, before connecting.
            if (const auto& content = request.getContent()) {
                exchange->connection->setBody(std::vector<uint8_t>(content->begin(), content->end()));
            } else if (const auto& stream = request.getContentStream()) {
                exchange->connection->setBody(readAll(*stream));
            }
        }
        try {
            exchange->connection->connect();
        } catch (const HttpError& error) {
            rethrowAsIo(error);
        }
        response = std::make_unique<HttpClientResponse>(exchange->connection);
    } catch (...) {
        const std::exception_ptr failure = std::current_exception();
        try {
            // After a cancel the settle is already lost, so a failure met on the way out is
            // dropped silently.
            if (exchange->settle()) exchange->listener->failed(failure);
        } catch (...) {
            removeFromConnectionsAndListeners(*exchange);
            throw;
        }
        // Removed only after the listener returns, so isHttpRequestPending still answers true
        // inside failed.
        removeFromConnectionsAndListeners(*exchange);
        return;
    }

    // Settled before the listener is called: from here a cancel comes too late and does nothing.
    if (!exchange->settle()) {
        // Cancelled while the exchange ran: the response is dropped.
        removeFromConnectionsAndListeners(*exchange);
        return;
    }
    try {
        // The response is destroyed when run() returns, so a listener must not keep the reference
        // or the stream taken from it.
        exchange->listener->handleHttpResponse(*response);
    } catch (...) {
        // This exchange has already won settle(), so failed is called without asking again. Here
        // the entries go first, so the request no longer counts as pending inside failed.
        const std::exception_ptr failure = std::current_exception();
        removeFromConnectionsAndListeners(*exchange);
        exchange->listener->failed(failure);
        return;
    }
    removeFromConnectionsAndListeners(*exchange);
}

void NetStdImpl::cancelHttpRequest(const Net::HttpRequest& request) {
    const std::shared_ptr<Exchange> exchange = getFromListeners(request);
    // Winning settle() comes before cancelling the task, so a response or failure that run()
    // produces meanwhile is dropped and the listener hears only cancelled.
    if (!exchange || !exchange->settle()) return;
    cancelTask(*exchange);
    try {
        exchange->listener->cancelled();
    } catch (...) {
        removeFromConnectionsAndListeners(*exchange);
        throw;
    }
    removeFromConnectionsAndListeners(*exchange);
}

bool NetStdImpl::isHttpRequestPending(const Net::HttpRequest& request) {
    return getFromListeners(request) != nullptr;
}

void NetStdImpl::dispose() {
    std::vector<std::shared_ptr<Exchange>> pending;
    {
        std::lock_guard lock(lock_);
        // A second call returns at once, possibly while the first is still cancelling on another
        // thread.
        if (disposed_) return;
        // shutdown() joins the pool's threads, and a thread that joined itself would wait forever.
        // Checked before disposed_ is set, so a refused call leaves the client usable.
        if (executorService.isPoolThread()) {
            throw utils::IllegalStateException("The HTTP client cannot be disposed from its own thread.");
        }
        disposed_ = true;
        // Copied out because the listeners are called without the lock, while finishing exchanges
        // may be changing the map.
        for (const auto& entry : listeners) pending.push_back(entry.value);
    }
    std::exception_ptr firstFailure;
    for (const auto& exchange : pending) {
        // Settled before the abort, which ends a running exchange at once: its listener hears
        // cancelled, not the failure the abort causes.
        const bool cancelling = exchange->settle();
        // An exchange that settled elsewhere is aborted too, but its listener is not told again.
        exchange->connection->abort();
        if (!cancelling) continue;
        cancelTask(*exchange);
        try {
            exchange->listener->cancelled();
        } catch (...) {
            // Only the first failure is kept and raised at the very end, so the remaining
            // listeners are still told and the threads still joined.
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    // Called without the lock: run() needs it to remove its entries, and joining a thread that
    // waits for it would deadlock.
    executorService.shutdown();
    {
        std::lock_guard lock(lock_);
        connections.clear();
        listeners.clear();
        tasks.clear();
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
}

// Both maps change under one lock, so they always name the same exchange. put hands back the value
// it displaced, which is how the sender learns of an earlier exchange.
std::shared_ptr<NetStdImpl::Exchange> NetStdImpl::putIntoConnectionsAndListeners(
    const std::shared_ptr<Exchange>& exchange) {
    const Net::HttpRequest* key = exchange->request.get();
    std::lock_guard lock(lock_);
    connections.put(key, exchange->connection);
    return listeners.put(key, exchange);
}

void NetStdImpl::removeFromConnectionsAndListeners(const Exchange& exchange) {
    const Net::HttpRequest* key = exchange.request.get();
    std::lock_guard lock(lock_);
    // Say a request is sent as exchange A and again as B. When A ends, the map holds B, so A's
    // removal stops here and B stays registered.
    if (listeners.get(key).get() != &exchange) return;
    connections.remove(key);
    listeners.remove(key);
    tasks.remove(key);
}

// Returns a shared pointer, null if the request is not pending, so the exchange outlives the lock
// even if another thread removes it.
std::shared_ptr<NetStdImpl::Exchange> NetStdImpl::getFromListeners(const Net::HttpRequest& request) {
    std::lock_guard lock(lock_);
    return listeners.get(&request);
}

void NetStdImpl::cancelTask(const Exchange& exchange) {
    std::shared_ptr<NetThreadPool::Task> task;
    {
        std::lock_guard lock(lock_);
        // sendHttpRequest sets the task under the lock, so it is read under it too. It is null
        // until the exchange has been queued; cancel() itself runs after the lock is released.
        task = exchange.task;
    }
    if (task) task->cancel();
}

}  // namespace doz::net

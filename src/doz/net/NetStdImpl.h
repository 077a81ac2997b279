#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "doz/Net.h"
#include "doz/net/NetThreadPool.h"
#include "doz/utils/ObjectMap.h"

namespace platform::http {
class HttpConnection;
}

namespace doz::net {

/// The HTTP client behind the net service: each exchange runs on a pool of threads named
/// "NetThread0", "NetThread1", ...; the listener is called there. Every request sent gets exactly
/// one of handleHttpResponse, failed or cancelled (a listener whose handleHttpResponse raises is
/// then also given that failure through failed). A request is keyed by identity; the client keeps
/// it and its listener alive while pending.
///
/// Thread-safe. One lock guards the three maps; listeners are never called while it is held.
/// dispose() (also run by the destructor) aborts running exchanges, cancels the pending ones and
/// joins the threads; it must not be called from a listener.
class NetStdImpl {
public:
    /// The largest thread count: no bound.
    static constexpr int32_t UNBOUNDED = 2147483647;

    /// Unbounded.
    NetStdImpl();
    /// At most maxThreads exchanges run at once, more wait in order. With UNBOUNDED every exchange
    /// starts at once, on an idle thread or a new one, so a slow exchange holds up no other.
    /// Threads idle for 60 s end. Less than 1 is an IllegalArgumentException.
    explicit NetStdImpl(int32_t maxThreads);
    ~NetStdImpl();
    NetStdImpl(const NetStdImpl&) = delete;
    NetStdImpl& operator=(const NetStdImpl&) = delete;

    /// Prepares the exchange on the calling thread (no network traffic) and queues it. Problems
    /// found here (no URL, no method, a malformed URL, a query holding CR or LF, a bad header)
    /// reach listener->failed on the calling thread. Sending a request that is still pending
    /// cancels its earlier exchange (its listener hears cancelled) and starts a new one.
    void sendHttpRequest(std::shared_ptr<Net::HttpRequest> request,
                         std::shared_ptr<Net::HttpResponseListener> listener);
    /// The listener hears cancelled() on this thread, unless its exchange is already delivering
    /// its outcome; a late response is dropped. A request that is not pending is ignored.
    void cancelHttpRequest(const Net::HttpRequest& request);
    bool isHttpRequestPending(const Net::HttpRequest& request);

    void dispose();

    int32_t getMaxThreads() const { return executorService.getMaxThreads(); }

private:
    struct Exchange;
    class HttpClientResponse;

    void run(const std::shared_ptr<Exchange>& exchange);
    /// Registers the exchange; the earlier exchange of the same request, if any.
    std::shared_ptr<Exchange> putIntoConnectionsAndListeners(const std::shared_ptr<Exchange>& exchange);
    /// Forgets the request if `exchange` is still its registration.
    void removeFromConnectionsAndListeners(const Exchange& exchange);
    std::shared_ptr<Exchange> getFromListeners(const Net::HttpRequest& request);
    void cancelTask(const Exchange& exchange);

    std::mutex lock_;
    bool disposed_ = false;
    utils::ObjectMap<const Net::HttpRequest*, std::shared_ptr<platform::http::HttpConnection>> connections;
    utils::ObjectMap<const Net::HttpRequest*, std::shared_ptr<Exchange>> listeners;
    utils::ObjectMap<const Net::HttpRequest*, std::shared_ptr<NetThreadPool::Task>> tasks;
    NetThreadPool executorService;
};

}  // namespace doz::net

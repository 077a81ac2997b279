#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "nubo/core/backoffice/BackofficeHelper.h"

namespace nubo::core::backoffice::packets {
class BackofficeRequest;
class BackofficeResponse;
}  // namespace nubo::core::backoffice::packets

namespace nubo::core::backoffice {

/// Sends back-office requests over the application's HTTP service (Doz::net) and reports each
/// through one of three operations a subclass overrides: finished (HTTP 200 to 299, with the reply
/// read into the method's record, or none when it cannot be read), failed (any other status, or
/// no answer) or cancelled (the HTTP service cancelled it, or the request was refused before it
/// went out). A method that has no sender sends nothing and reports nothing.
///
/// Safety: a request that carries a password or token goes only to an https base; over plain HTTP
/// it is refused (an error line, then cancelled) before anything is sent. Addresses are logged
/// without their queries and reply bodies are never logged. A reply is read only when it is JSON
/// (a declared content type naming another kind is refused) and at most MAX_REPLY_BYTES long.
///
/// Ownership and threads: a requester is made with std::make_shared; each request in flight keeps
/// the requester and the request alive until it is reported. sendRequest returns at once; the
/// three operations run on the HTTP service's worker thread (a refusal on the caller's thread), so
/// a subclass hands game work to the render thread itself. The requester holds no state per
/// request.
class BackofficeRequester : public std::enable_shared_from_this<BackofficeRequester> {
public:
    using Request = std::shared_ptr<const packets::BackofficeRequest>;

    /// The longest reply body that is read; a longer one is reported as finished without a record.
    static constexpr size_t MAX_REPLY_BYTES = size_t{1} << 20;

    /// `base` is the back office's base address (Settings::backofficeUrl in the game).
    explicit BackofficeRequester(const std::string& base);
    virtual ~BackofficeRequester();
    BackofficeRequester(const BackofficeRequester&) = delete;
    BackofficeRequester& operator=(const BackofficeRequester&) = delete;

    /// Picks the sender by the request's service and method and hands the HTTP request to the
    /// net service. A null request does nothing.
    virtual void sendRequest(Request request);

    virtual void onRequestFinished(const Request& request, const std::shared_ptr<packets::BackofficeResponse>& response);
    virtual void onRequestFailed(const Request& request);
    virtual void onRequestCancelled(const Request& request);

    const BackofficeHelper& getHelper() const { return helper; }

private:
    class ResponseListener;
    struct Call;

    std::optional<Call> gamingPortalCall(const packets::BackofficeRequest& request);
    std::optional<Call> pushNotificationCall(const packets::BackofficeRequest& request);
    std::optional<Call> socialIntegrationCall(const packets::BackofficeRequest& request);
    void send(const Request& request, Call call);

    BackofficeHelper helper;
};

}  // namespace nubo::core::backoffice

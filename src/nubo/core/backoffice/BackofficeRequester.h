#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "nubo/core/backoffice/BackofficeHelper.h"

namespace nubo::core::backoffice::packets {
class BackofficeRequest;
class BackofficeResponse;
class GamingPortalRequest;
class PushNotificationRequest;
class SocialIntegrationRequest;
}  // namespace nubo::core::backoffice::packets
namespace nubo::core::backoffice::gamingportal {
class ChangeNicknameRequest;
class ChangePasswordRequest;
class CreateSupportTicketRequest;
class ForgotPasswordRequest;
class GeneratePlexaAuthTokenRequest;
class RegisterAccountRequest;
class ValidateEmailExistsRequest;
class ValidateNicknameExistsRequest;
class ValidateUsernameExistsRequest;
}  // namespace nubo::core::backoffice::gamingportal
namespace nubo::core::backoffice::pushnotification {
class PushNotificationRegisterRequest;
class PushNotificationUnregisterRequest;
}  // namespace nubo::core::backoffice::pushnotification
namespace nubo::core::backoffice::socialintegration {
class DeleteAccountRequest;
class UserProfileRequest;
}  // namespace nubo::core::backoffice::socialintegration

namespace nubo::core::backoffice {

/// Sends back-office requests over the application's HTTP service (Doz::net) and reports each
/// through one of three operations a subclass overrides: finished (HTTP 200 to 299, with the reply
/// read into the method's record, or none when it cannot be read), failed (any other status, or
/// no answer) or cancelled (the HTTP service cancelled it, or the request was refused before it
/// went out). A method that has no sender sends nothing and reports nothing.
///
/// Safety: a request that carries a password or token goes only to an https base; over plain HTTP
/// it is refused (an error line, then cancelled) before anything is sent. Addresses are logged
/// without their queries and reply bodies are never logged. A reply is read by its body, whatever
/// content type the server declared: it must be JSON and at most MAX_REPLY_BYTES long.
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

protected:
    // The senders sendRequest picks: one per service, choosing by the request's method (a method
    // whose record is another class sends nothing), and one per method, which writes the
    // method's query or body. Each reports as sendRequest does.
    void sendGamingPortalRequest(const std::shared_ptr<const packets::GamingPortalRequest>& request);
    void sendPushNotificationRequest(const std::shared_ptr<const packets::PushNotificationRequest>& request);
    void sendSocialIntegrationRequest(const std::shared_ptr<const packets::SocialIntegrationRequest>& request);

    void sendGeneratePlexaAuthTokenRequest(const std::shared_ptr<const gamingportal::GeneratePlexaAuthTokenRequest>& request);
    /// Logs its address without the query ("RegisterAccountRequest: " + the address).
    void sendRegisterAccountRequest(const std::shared_ptr<const gamingportal::RegisterAccountRequest>& request);
    void sendValidateUsernameExistsRequest(const std::shared_ptr<const gamingportal::ValidateUsernameExistsRequest>& request);
    void sendValidateEmailExistsRequest(const std::shared_ptr<const gamingportal::ValidateEmailExistsRequest>& request);
    void sendValidateNicknameExistsRequest(const std::shared_ptr<const gamingportal::ValidateNicknameExistsRequest>& request);
    void sendChangePasswordRequest(const std::shared_ptr<const gamingportal::ChangePasswordRequest>& request);
    void sendChangeNicknameRequest(const std::shared_ptr<const gamingportal::ChangeNicknameRequest>& request);
    /// A ticket without its parameters, or with parameters that cannot be written, is cancelled.
    void sendCreateSupportTicketRequest(const std::shared_ptr<const gamingportal::CreateSupportTicketRequest>& request);
    void sendForgotPasswordRequest(const std::shared_ptr<const gamingportal::ForgotPasswordRequest>& request);
    /// A registration without the device's parameters is cancelled.
    void sendPushNotificationRegisterRequest(const std::shared_ptr<const pushnotification::PushNotificationRegisterRequest>& request);
    void sendPushNotificationUnregisterRequest(const std::shared_ptr<const pushnotification::PushNotificationUnregisterRequest>& request);
    void sendUserProfileRequest(const std::shared_ptr<const socialintegration::UserProfileRequest>& request);
    void sendDeleteAccountRequest(const std::shared_ptr<const socialintegration::DeleteAccountRequest>& request);

private:
    class ResponseListener;
    struct Call;

    void send(const Request& request, Call call);

    BackofficeHelper helper;
};

}  // namespace nubo::core::backoffice

#include "nubo/core/backoffice/BackofficeRequester.h"

#include <exception>
#include <string_view>
#include <utility>
#include <vector>

#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/io/InputStream.h"
#include "doz/io/Writer.h"
#include "doz/net/HttpParametersUtils.h"
#include "doz/utils/Base64Coder.h"
#include "doz/utils/Json.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonWriter.h"
#include "nubo/core/backoffice/gamingportal/ChangeNicknameRequest.h"
#include "nubo/core/backoffice/gamingportal/ChangeNicknameResponse.h"
#include "nubo/core/backoffice/gamingportal/ChangePasswordRequest.h"
#include "nubo/core/backoffice/gamingportal/ChangePasswordResponse.h"
#include "nubo/core/backoffice/gamingportal/CreateSupportTicketRequest.h"
#include "nubo/core/backoffice/gamingportal/CreateSupportTicketResponse.h"
#include "nubo/core/backoffice/gamingportal/ForgotPasswordRequest.h"
#include "nubo/core/backoffice/gamingportal/ForgotPasswordResponse.h"
#include "nubo/core/backoffice/gamingportal/GeneratePlexaAuthTokenRequest.h"
#include "nubo/core/backoffice/gamingportal/GeneratePlexaAuthTokenResponse.h"
#include "nubo/core/backoffice/gamingportal/RegisterAccountRequest.h"
#include "nubo/core/backoffice/gamingportal/RegisterAccountResponse.h"
#include "nubo/core/backoffice/gamingportal/ValidateEmailExistsRequest.h"
#include "nubo/core/backoffice/gamingportal/ValidateEmailExistsResponse.h"
#include "nubo/core/backoffice/gamingportal/ValidateNicknameExistsRequest.h"
#include "nubo/core/backoffice/gamingportal/ValidateNicknameExistsResponse.h"
#include "nubo/core/backoffice/gamingportal/ValidateUsernameExistsRequest.h"
#include "nubo/core/backoffice/gamingportal/ValidateUsernameExistsResponse.h"
#include "nubo/core/backoffice/pushnotification/PushNotificationRegisterRequest.h"
#include "nubo/core/backoffice/pushnotification/PushNotificationRegisterResponse.h"
#include "nubo/core/backoffice/pushnotification/PushNotificationUnregisterRequest.h"
#include "nubo/core/backoffice/pushnotification/PushNotificationUnregisterResponse.h"
#include "nubo/core/backoffice/socialintegration/DeleteAccountRequest.h"
#include "nubo/core/backoffice/socialintegration/DeleteAccountResponse.h"
#include "nubo/core/backoffice/socialintegration/UserProfileRequest.h"
#include "nubo/core/backoffice/socialintegration/UserProfileResponse.h"
#include "nubo/core/common/Texts.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/logger/Log.h"

namespace nubo::core::backoffice {

using namespace gamingportal;
using namespace pushnotification;
using namespace socialintegration;
using logger::Log;
using packets::BackofficeRequest;
using packets::BackofficeResponse;

namespace {

template <typename R>
std::shared_ptr<BackofficeResponse> makeResponse() {
    return std::make_shared<R>();
}

using ResponseFactory = std::shared_ptr<BackofficeResponse> (*)();

// The query of a call, in the order its parameters are added; an absent value is left out. Names
// and values are form-encoded (UTF-8) as HttpParametersUtils encodes a parameter map.
class Query {
public:
    Query& add(const char* name, const std::optional<std::string>& value) {
        if (value) parameters.emplace_back(name, *value);
        return *this;
    }
    Query& add(const char* name, const std::optional<core::enums::TokenProvider>& provider) {
        if (provider) parameters.emplace_back(name, std::to_string(doz::utils::enumId(*provider)));
        return *this;
    }
    /// The token in Base64 of its UTF-8 bytes.
    Query& addBase64(const char* name, const std::optional<std::string>& token) {
        if (token) parameters.emplace_back(name, doz::utils::Base64Coder::encodeString(*token));
        return *this;
    }
    std::string encoded() const {
        using doz::net::HttpParametersUtils;
        std::string text;
        for (const auto& [name, value] : parameters) {
            if (!text.empty()) text += HttpParametersUtils::parameterSeparator;
            text += HttpParametersUtils::encode(name, HttpParametersUtils::defaultEncoding) +
                    HttpParametersUtils::nameValueSeparator +
                    HttpParametersUtils::encode(value, HttpParametersUtils::defaultEncoding);
        }
        return text;
    }

private:
    std::vector<std::pair<std::string, std::string>> parameters;
};

// The record's JSON in strict form; none when it cannot be written.
std::optional<std::string> jsonContent(const core::packets::WireRecord& record) {
    try {
        return record.toJson();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The push registration's body: one {"Key","Value"} object of text per device parameter.
std::optional<std::string> jsonContent(const PushNotificationRegisterRequest::Parameters& device) {
    const std::pair<const char*, std::optional<std::string>> pairs[] = {
        {"IsDebug", device.isDebug ? "true" : "false"},
        {"PlatformType", device.platformType},
        {"OSVersion", device.osVersion},
        {"Language", device.language},
        {"LocalTimeZoneDisplayName", device.localTimeZoneDisplayName},
        {"LocalTimeBaseUTCOffsetHours", device.localTimeBaseUTCOffsetHours},
        {"ClientVersion", device.clientVersion},
        {"PluginVersion", device.pluginVersion},
    };
    try {
        doz::io::StringWriter sink;
        doz::utils::JsonWriter writer(sink);
        writer.setOutputType(doz::utils::JsonWriter::OutputType::json);
        writer.array();
        for (const auto& [name, value] : pairs) {
            writer.object().set("Key", name);
            if (value) writer.set("Value", *value);
            else writer.set("Value", nullptr);
            writer.pop();
        }
        writer.pop();
        return std::move(sink.buffer());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool isHttps(std::string_view url) {
    return url.size() >= 8 && common::equalsIgnoreCase(url.substr(0, 8), "https://");
}

std::string responseName(const BackofficeResponse& response) { return std::string(response.schema().name); }

// The reply's body as its record; none, with an error line, when it cannot be read.
std::shared_ptr<BackofficeResponse> objectFromResponse(doz::Net::HttpResponse& httpResponse, ResponseFactory factory) {
    std::shared_ptr<BackofficeResponse> response = factory();
    const std::string name = responseName(*response);
    const int32_t status = httpResponse.getStatus().getStatusCode();
    Log::d(name + ". Status: " + std::to_string(status));
    try {
        // The body decides, whatever content type the server named: JSON is read, anything else
        // is refused below.
        std::string body;
        if (doz::io::InputStream* in = httpResponse.getResultAsStream()) {
            uint8_t buffer[4096];
            for (int32_t n; (n = in->read(std::span<uint8_t>(buffer, sizeof buffer))) >= 0;) {
                body.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
                if (body.size() > BackofficeRequester::MAX_REPLY_BYTES) {
                    Log::e(name + ". Unreadable reply: longer than " +
                           std::to_string(BackofficeRequester::MAX_REPLY_BYTES) + " bytes");
                    return nullptr;
                }
            }
        }
        std::unique_ptr<doz::utils::JsonValue> value;
        try {
            value = doz::utils::JsonReader().parse(body);
        } catch (const std::exception&) {
            // Reported below without the parser's excerpt, which could quote a token.
        }
        if (!value) {
            Log::e(name + ". Unreadable reply: not JSON");
            return nullptr;
        }
        doz::utils::Json json;
        response->read(json, *value);
        return response;
    } catch (const std::exception& e) {
        Log::e(name + ". Unreadable reply: " + common::Utility::excerpt(e.what(), 256));
        return nullptr;
    }
}

}  // namespace

// One HTTP exchange of a method: where it goes, what it carries and which record reads the reply.
struct BackofficeRequester::Call {
    std::string url;
    const char* method = doz::Net::HttpMethods::GET;
    /// The query of a GET, or the body of a POST.
    std::optional<std::string> content;
    /// Whether the body is JSON (the "Content-Type" header).
    bool json = false;
    /// Whether the request carries a password or token.
    bool credentials = true;
    /// Whether the body could be written; a request without it is not sent.
    bool valid = true;
    ResponseFactory makeResponse = nullptr;

    /// A GET of `url` with the query; `credentials` when the query carries a password or token.
    static Call get(std::string url, const Query& query, ResponseFactory factory, bool credentials = true) {
        Call call;
        call.url = std::move(url);
        call.content = query.encoded();
        call.credentials = credentials;
        call.makeResponse = factory;
        return call;
    }
    /// A POST of the JSON body to `url`; a body that could not be written (none) is not sent.
    static Call post(std::string url, std::optional<std::string> body, ResponseFactory factory) {
        Call call;
        call.url = std::move(url);
        call.method = doz::Net::HttpMethods::POST;
        call.valid = body.has_value();
        call.content = std::move(body);
        call.json = true;
        call.makeResponse = factory;
        return call;
    }
};

class BackofficeRequester::ResponseListener : public doz::Net::HttpResponseListener {
public:
    ResponseListener(std::shared_ptr<BackofficeRequester> requester, Request request, ResponseFactory factory)
        : requester(std::move(requester)), request(std::move(request)), factory(factory) {}

    void handleHttpResponse(doz::Net::HttpResponse& response) override {
        const int32_t status = response.getStatus().getStatusCode();
        if (status < 200 || status > 299) {
            requester->onRequestFailed(request);
            return;
        }
        requester->onRequestFinished(request, objectFromResponse(response, factory));
    }
    void failed(std::exception_ptr) override { requester->onRequestFailed(request); }
    void cancelled() override { requester->onRequestCancelled(request); }

private:
    std::shared_ptr<BackofficeRequester> requester;
    Request request;
    ResponseFactory factory;
};

BackofficeRequester::BackofficeRequester(const std::string& base) : helper(base) {}

BackofficeRequester::~BackofficeRequester() = default;

void BackofficeRequester::onRequestFinished(const Request&, const std::shared_ptr<BackofficeResponse>&) {}
void BackofficeRequester::onRequestFailed(const Request&) {}
void BackofficeRequester::onRequestCancelled(const Request&) {}

void BackofficeRequester::sendRequest(Request request) {
    if (!request) return;
    switch (request->serviceType) {
        case enums::ServiceType::GamingPortal:
            sendGamingPortalRequest(std::dynamic_pointer_cast<const packets::GamingPortalRequest>(request));
            break;
        case enums::ServiceType::PushNotification:
            sendPushNotificationRequest(std::dynamic_pointer_cast<const packets::PushNotificationRequest>(request));
            break;
        case enums::ServiceType::SocialIntegration:
            sendSocialIntegrationRequest(std::dynamic_pointer_cast<const packets::SocialIntegrationRequest>(request));
            break;
    }
}

void BackofficeRequester::sendGamingPortalRequest(const std::shared_ptr<const packets::GamingPortalRequest>& request) {
    if (!request) return;
    using M = enums::GamingPortalMethod;
    switch (request->method) {
        case M::GeneratePlexaAuthToken:
            sendGeneratePlexaAuthTokenRequest(std::dynamic_pointer_cast<const GeneratePlexaAuthTokenRequest>(request));
            break;
        case M::RegisterAccount: sendRegisterAccountRequest(std::dynamic_pointer_cast<const RegisterAccountRequest>(request)); break;
        case M::ValidateUsernameExists:
            sendValidateUsernameExistsRequest(std::dynamic_pointer_cast<const ValidateUsernameExistsRequest>(request));
            break;
        case M::ValidateEmailExists:
            sendValidateEmailExistsRequest(std::dynamic_pointer_cast<const ValidateEmailExistsRequest>(request));
            break;
        case M::ValidateNicknameExists:
            sendValidateNicknameExistsRequest(std::dynamic_pointer_cast<const ValidateNicknameExistsRequest>(request));
            break;
        case M::ChangePassword: sendChangePasswordRequest(std::dynamic_pointer_cast<const ChangePasswordRequest>(request)); break;
        case M::ChangeNickname: sendChangeNicknameRequest(std::dynamic_pointer_cast<const ChangeNicknameRequest>(request)); break;
        case M::CreateSupportTicket:
            sendCreateSupportTicketRequest(std::dynamic_pointer_cast<const CreateSupportTicketRequest>(request));
            break;
        case M::ForgotPassword: sendForgotPasswordRequest(std::dynamic_pointer_cast<const ForgotPasswordRequest>(request)); break;
    }
}

void BackofficeRequester::sendPushNotificationRequest(const std::shared_ptr<const packets::PushNotificationRequest>& request) {
    if (!request) return;
    switch (request->method) {
        case enums::PushNotificationMethod::Register:
            sendPushNotificationRegisterRequest(std::dynamic_pointer_cast<const PushNotificationRegisterRequest>(request));
            break;
        case enums::PushNotificationMethod::Unregister:
            sendPushNotificationUnregisterRequest(std::dynamic_pointer_cast<const PushNotificationUnregisterRequest>(request));
            break;
        case enums::PushNotificationMethod::SendPushNotification:
        case enums::PushNotificationMethod::SendTurnBasedPushNotification: break;
    }
}

void BackofficeRequester::sendSocialIntegrationRequest(const std::shared_ptr<const packets::SocialIntegrationRequest>& request) {
    if (!request) return;
    switch (request->method) {
        case enums::SocialIntegrationMethod::UserProfile:
            sendUserProfileRequest(std::dynamic_pointer_cast<const UserProfileRequest>(request));
            break;
        case enums::SocialIntegrationMethod::DeleteAccount:
            sendDeleteAccountRequest(std::dynamic_pointer_cast<const DeleteAccountRequest>(request));
            break;
    }
}

void BackofficeRequester::sendGeneratePlexaAuthTokenRequest(const std::shared_ptr<const GeneratePlexaAuthTokenRequest>& request) {
    if (!request) return;
    Query query;
    query.add("username", request->userName).add("password", request->password).add("ipAddress", request->ipAddress);
    send(request, Call::get(helper.getUrl(enums::GamingPortalMethod::GeneratePlexaAuthToken), query,
                            &makeResponse<GeneratePlexaAuthTokenResponse>));
}

void BackofficeRequester::sendRegisterAccountRequest(const std::shared_ptr<const RegisterAccountRequest>& request) {
    if (!request) return;
    const bool noAddress = !request->ipAddress || request->ipAddress->empty();
    Query query;
    query.add("firstName", request->firstName)
        .add("lastName", request->lastName)
        .add("nickname", request->nickName)
        .add("userName", request->userName)
        .add("emailAddress", request->email)
        .add("password", request->password)
        .add("guestToken", request->guestToken)
        .add("receivePromotional", std::string(request->receivePromotionalEmails ? "true" : "false"))
        .add("ipAddress", noAddress ? std::string("none") : request->ipAddress);
    const std::string url = helper.getUrl(enums::GamingPortalMethod::RegisterAccount);
    Log::i("RegisterAccountRequest: " + url);
    send(request, Call::get(url, query, &makeResponse<RegisterAccountResponse>));
}

void BackofficeRequester::sendValidateUsernameExistsRequest(const std::shared_ptr<const ValidateUsernameExistsRequest>& request) {
    if (!request) return;
    Query query;
    query.add("username", request->userName);
    send(request, Call::get(helper.getUrl(enums::GamingPortalMethod::ValidateUsernameExists), query,
                            &makeResponse<ValidateUsernameExistsResponse>, false));
}

void BackofficeRequester::sendValidateEmailExistsRequest(const std::shared_ptr<const ValidateEmailExistsRequest>& request) {
    if (!request) return;
    Query query;
    query.add("emailAddress", request->email);
    send(request, Call::get(helper.getUrl(enums::GamingPortalMethod::ValidateEmailExists), query,
                            &makeResponse<ValidateEmailExistsResponse>, false));
}

void BackofficeRequester::sendValidateNicknameExistsRequest(const std::shared_ptr<const ValidateNicknameExistsRequest>& request) {
    if (!request) return;
    Query query;
    query.add("nickname", request->nickName);
    send(request, Call::get(helper.getUrl(enums::GamingPortalMethod::ValidateNicknameExists), query,
                            &makeResponse<ValidateNicknameExistsResponse>, false));
}

void BackofficeRequester::sendChangePasswordRequest(const std::shared_ptr<const ChangePasswordRequest>& request) {
    if (!request) return;
    Query query;
    // "newPasword" is the name the service reads.
    query.add("oldPassword", request->oldPassword)
        .add("newPasword", request->newPassword)
        .add("token", request->token)
        .add("type", request->provider);
    send(request, Call::get(helper.getUrl(enums::GamingPortalMethod::ChangePassword), query, &makeResponse<ChangePasswordResponse>));
}

void BackofficeRequester::sendChangeNicknameRequest(const std::shared_ptr<const ChangeNicknameRequest>& request) {
    if (!request) return;
    Query query;
    query.add("nickname", request->nickName).add("token", request->token).add("type", request->provider);
    send(request, Call::get(helper.getUrl(enums::GamingPortalMethod::ChangeNickname), query, &makeResponse<ChangeNicknameResponse>));
}

void BackofficeRequester::sendCreateSupportTicketRequest(const std::shared_ptr<const CreateSupportTicketRequest>& request) {
    if (!request) return;
    send(request, Call::post(helper.getUrl(enums::GamingPortalMethod::CreateSupportTicket),
                             request->parameters ? jsonContent(*request->parameters) : std::nullopt,
                             &makeResponse<CreateSupportTicketResponse>));
}

void BackofficeRequester::sendForgotPasswordRequest(const std::shared_ptr<const ForgotPasswordRequest>& request) {
    if (!request) return;
    send(request, Call::post(helper.getUrl(enums::GamingPortalMethod::ForgotPassword),
                             request->parameters ? jsonContent(*request->parameters) : std::nullopt,
                             &makeResponse<ForgotPasswordResponse>));
}

namespace {

// The query both push calls carry in their address.
Query pushQuery(const std::optional<std::string>& token, const std::optional<core::enums::TokenProvider>& provider,
                const std::optional<std::string>& uri, const std::optional<std::string>& channel) {
    Query query;
    query.add("token", token).add("type", provider).add("uri", uri).add("channelName", channel);
    return query;
}

}  // namespace

void BackofficeRequester::sendPushNotificationRegisterRequest(const std::shared_ptr<const PushNotificationRegisterRequest>& request) {
    if (!request) return;
    const Query query = pushQuery(request->token, request->provider, request->uri, request->channel);
    send(request, Call::post(helper.getUrl(enums::PushNotificationMethod::Register) + "?" + query.encoded(),
                             request->parameters ? jsonContent(*request->parameters) : std::nullopt,
                             &makeResponse<PushNotificationRegisterResponse>));
}

void BackofficeRequester::sendPushNotificationUnregisterRequest(
    const std::shared_ptr<const PushNotificationUnregisterRequest>& request) {
    if (!request) return;
    const Query query = pushQuery(request->token, request->provider, request->uri, request->channel);
    send(request, Call::post(helper.getUrl(enums::PushNotificationMethod::Unregister) + "?" + query.encoded(), std::string(),
                             &makeResponse<PushNotificationUnregisterResponse>));
}

void BackofficeRequester::sendUserProfileRequest(const std::shared_ptr<const UserProfileRequest>& request) {
    if (!request) return;
    Query query;
    query.addBase64("token", request->token).add("type", request->provider).add("deviceId", request->deviceId);
    send(request, Call::get(helper.getUrl(enums::SocialIntegrationMethod::UserProfile), query, &makeResponse<UserProfileResponse>));
}

void BackofficeRequester::sendDeleteAccountRequest(const std::shared_ptr<const DeleteAccountRequest>& request) {
    if (!request) return;
    Query query;
    query.addBase64("token", request->token).add("type", request->provider);
    send(request, Call::get(helper.getUrl(enums::SocialIntegrationMethod::DeleteAccount), query, &makeResponse<DeleteAccountResponse>));
}

void BackofficeRequester::send(const Request& request, Call call) {
    if (!call.valid) {
        Log::e("Invalid parameters");
        onRequestCancelled(request);
        return;
    }
    if (call.credentials && !isHttps(call.url)) {
        // The path alone: the query would carry the credential.
        Log::e("Refused: credentials go over HTTPS only. URL: " + call.url.substr(0, call.url.find('?')));
        onRequestCancelled(request);
        return;
    }
    doz::Net* net = doz::Doz::net;
    if (net == nullptr) {
        Log::e("No net service");
        onRequestFailed(request);
        return;
    }
    auto httpRequest = std::make_shared<doz::Net::HttpRequest>(call.method);
    httpRequest->setUrl(std::move(call.url));
    httpRequest->setContent(std::move(call.content));
    if (call.json) httpRequest->setHeader("Content-Type", "application/json");
    net->sendHttpRequest(std::move(httpRequest),
                         std::make_shared<ResponseListener>(shared_from_this(), request, call.makeResponse));
}

}  // namespace nubo::core::backoffice

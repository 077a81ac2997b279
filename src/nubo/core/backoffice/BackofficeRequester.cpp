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
    std::optional<Call> call;
    switch (request->serviceType) {
        case enums::ServiceType::GamingPortal: call = gamingPortalCall(*request); break;
        case enums::ServiceType::PushNotification: call = pushNotificationCall(*request); break;
        case enums::ServiceType::SocialIntegration: call = socialIntegrationCall(*request); break;
    }
    if (call) send(request, std::move(*call));
}

std::optional<BackofficeRequester::Call> BackofficeRequester::gamingPortalCall(const BackofficeRequest& request) {
    const auto* base = dynamic_cast<const packets::GamingPortalRequest*>(&request);
    if (!base) return std::nullopt;
    using M = enums::GamingPortalMethod;
    Call call;
    call.url = helper.getUrl(base->method);
    Query query;
    switch (base->method) {
        case M::GeneratePlexaAuthToken: {
            const auto* r = dynamic_cast<const GeneratePlexaAuthTokenRequest*>(&request);
            if (!r) return std::nullopt;
            query.add("username", r->userName).add("password", r->password).add("ipAddress", r->ipAddress);
            call.makeResponse = &makeResponse<GeneratePlexaAuthTokenResponse>;
            break;
        }
        case M::RegisterAccount: {
            const auto* r = dynamic_cast<const RegisterAccountRequest*>(&request);
            if (!r) return std::nullopt;
            const bool noAddress = !r->ipAddress || r->ipAddress->empty();
            query.add("firstName", r->firstName)
                .add("lastName", r->lastName)
                .add("nickname", r->nickName)
                .add("userName", r->userName)
                .add("emailAddress", r->email)
                .add("password", r->password)
                .add("guestToken", r->guestToken)
                .add("receivePromotional", std::string(r->receivePromotionalEmails ? "true" : "false"))
                .add("ipAddress", noAddress ? std::string("none") : r->ipAddress);
            Log::i("RegisterAccountRequest: " + call.url);
            call.makeResponse = &makeResponse<RegisterAccountResponse>;
            break;
        }
        case M::ValidateUsernameExists: {
            const auto* r = dynamic_cast<const ValidateUsernameExistsRequest*>(&request);
            if (!r) return std::nullopt;
            query.add("username", r->userName);
            call.credentials = false;
            call.makeResponse = &makeResponse<ValidateUsernameExistsResponse>;
            break;
        }
        case M::ValidateEmailExists: {
            const auto* r = dynamic_cast<const ValidateEmailExistsRequest*>(&request);
            if (!r) return std::nullopt;
            query.add("emailAddress", r->email);
            call.credentials = false;
            call.makeResponse = &makeResponse<ValidateEmailExistsResponse>;
            break;
        }
        case M::ValidateNicknameExists: {
            const auto* r = dynamic_cast<const ValidateNicknameExistsRequest*>(&request);
            if (!r) return std::nullopt;
            query.add("nickname", r->nickName);
            call.credentials = false;
            call.makeResponse = &makeResponse<ValidateNicknameExistsResponse>;
            break;
        }
        case M::ChangePassword: {
            const auto* r = dynamic_cast<const ChangePasswordRequest*>(&request);
            if (!r) return std::nullopt;
            // "newPasword" is the name the service reads.
            query.add("oldPassword", r->oldPassword).add("newPasword", r->newPassword).add("token", r->token).add("type", r->provider);
            call.makeResponse = &makeResponse<ChangePasswordResponse>;
            break;
        }
        case M::ChangeNickname: {
            const auto* r = dynamic_cast<const ChangeNicknameRequest*>(&request);
            if (!r) return std::nullopt;
            query.add("nickname", r->nickName).add("token", r->token).add("type", r->provider);
            call.makeResponse = &makeResponse<ChangeNicknameResponse>;
            break;
        }
        case M::CreateSupportTicket: {
            const auto* r = dynamic_cast<const CreateSupportTicketRequest*>(&request);
            if (!r) return std::nullopt;
            call.method = doz::Net::HttpMethods::POST;
            call.content = r->parameters ? jsonContent(*r->parameters) : std::nullopt;
            call.valid = call.content.has_value();
            call.json = true;
            call.makeResponse = &makeResponse<CreateSupportTicketResponse>;
            return call;
        }
        case M::ForgotPassword: {
            const auto* r = dynamic_cast<const ForgotPasswordRequest*>(&request);
            if (!r) return std::nullopt;
            call.method = doz::Net::HttpMethods::POST;
            call.content = r->parameters ? jsonContent(*r->parameters) : std::nullopt;
            call.valid = call.content.has_value();
            call.json = true;
            call.makeResponse = &makeResponse<ForgotPasswordResponse>;
            return call;
        }
    }
    call.content = query.encoded();
    return call;
}

std::optional<BackofficeRequester::Call> BackofficeRequester::pushNotificationCall(const BackofficeRequest& request) {
    const auto* base = dynamic_cast<const packets::PushNotificationRequest*>(&request);
    if (!base) return std::nullopt;
    Call call;
    call.method = doz::Net::HttpMethods::POST;
    call.json = true;
    Query query;
    switch (base->method) {
        case enums::PushNotificationMethod::Register: {
            const auto* r = dynamic_cast<const PushNotificationRegisterRequest*>(&request);
            if (!r) return std::nullopt;
            query.add("token", r->token).add("type", r->provider).add("uri", r->uri).add("channelName", r->channel);
            call.content = r->parameters ? jsonContent(*r->parameters) : std::nullopt;
            call.valid = call.content.has_value();
            call.makeResponse = &makeResponse<PushNotificationRegisterResponse>;
            break;
        }
        case enums::PushNotificationMethod::Unregister: {
            const auto* r = dynamic_cast<const PushNotificationUnregisterRequest*>(&request);
            if (!r) return std::nullopt;
            query.add("token", r->token).add("type", r->provider).add("uri", r->uri).add("channelName", r->channel);
            call.content = std::string();
            call.makeResponse = &makeResponse<PushNotificationUnregisterResponse>;
            break;
        }
        case enums::PushNotificationMethod::SendPushNotification:
        case enums::PushNotificationMethod::SendTurnBasedPushNotification: return std::nullopt;
    }
    call.url = helper.getUrl(base->method) + "?" + query.encoded();
    return call;
}

std::optional<BackofficeRequester::Call> BackofficeRequester::socialIntegrationCall(const BackofficeRequest& request) {
    const auto* base = dynamic_cast<const packets::SocialIntegrationRequest*>(&request);
    if (!base) return std::nullopt;
    Call call;
    call.url = helper.getUrl(base->method);
    Query query;
    switch (base->method) {
        case enums::SocialIntegrationMethod::UserProfile: {
            const auto* r = dynamic_cast<const UserProfileRequest*>(&request);
            if (!r) return std::nullopt;
            query.addBase64("token", r->token).add("type", r->provider).add("deviceId", r->deviceId);
            call.makeResponse = &makeResponse<UserProfileResponse>;
            break;
        }
        case enums::SocialIntegrationMethod::DeleteAccount: {
            const auto* r = dynamic_cast<const DeleteAccountRequest*>(&request);
            if (!r) return std::nullopt;
            query.addBase64("token", r->token).add("type", r->provider);
            call.makeResponse = &makeResponse<DeleteAccountResponse>;
            break;
        }
    }
    call.content = query.encoded();
    return call;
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

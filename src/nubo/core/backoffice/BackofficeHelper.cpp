/*
 * Builds the back-office request addresses. The constructor normalizes the base once into a
 * services root; each getUrl then appends the service's segment and the method's name, picked from
 * a table by the enumerator's ordinal.
 */
#include "nubo/core/backoffice/BackofficeHelper.h"

#include "doz/utils/Enums.h"
#include "nubo/core/logger/Log.h"

namespace nubo::core::backoffice {

namespace {

// Without the unsigned cast, bytes above 0x7F would be negative where char is signed and count as
// blanks.
bool isBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string servicesUrl(const std::string& base) {
    size_t start = 0;
    size_t end = base.size();
    while (start < end && isBlank(base[start])) ++start;
    while (end > start && isBlank(base[end - 1])) --end;
    std::string url = base.substr(start, end - start);
    if (url.empty() || url.back() != '/') url += '/';
    return url + "Services/";
}

// Entries stand in the order of the enumerators, since the ordinal is the index; a method added to
// the enumeration needs its name at the same position here.
constexpr const char* gamingPortalPaths[] = {
    "GeneratePlexaAuthToken",       "PlayerRegisterAccount", "PlayerValidateUsernameExists",
    "PlayerValidateEmailExists",    "PlayerValidateNicknameExists", "PlayerChangePassword",
    "PlayerChangeNickname",         "CreateSupportTicket",          "PlayerForgotPassword",
};
constexpr const char* pushNotificationPaths[] = {"Register", "Unregister", "SendPushNotification",
                                                 "SendTurnBasedPushNotification"};
constexpr const char* socialIntegrationPaths[] = {"UserProfile", "DeleteAccount"};

}  // namespace

BackofficeHelper::BackofficeHelper(const std::string& base) : backofficeUrl(servicesUrl(base)) {
    logger::Log::i("BaseURL: " + backofficeUrl);
}

std::string BackofficeHelper::getUrl(enums::GamingPortalMethod method) const {
    return getServiceUrl(enums::ServiceType::GamingPortal) + gamingPortalPaths[doz::utils::ordinal(method)];
}

std::string BackofficeHelper::getUrl(enums::PushNotificationMethod method) const {
    return getServiceUrl(enums::ServiceType::PushNotification) + pushNotificationPaths[doz::utils::ordinal(method)];
}

std::string BackofficeHelper::getUrl(enums::SocialIntegrationMethod method) const {
    return getServiceUrl(enums::ServiceType::SocialIntegration) + socialIntegrationPaths[doz::utils::ordinal(method)];
}

std::string BackofficeHelper::getServiceUrl(enums::ServiceType type) const {
    switch (type) {
        case enums::ServiceType::GamingPortal: return backofficeUrl + "GamingPortal.svc/";
        case enums::ServiceType::PushNotification: return backofficeUrl + "PushNotification.svc/";
        case enums::ServiceType::SocialIntegration: return backofficeUrl + "SocialIntegration.svc/";
    }
    // Reached only by a value outside the three cases, which gets the bare services root.
    return backofficeUrl;
}

}  // namespace nubo::core::backoffice

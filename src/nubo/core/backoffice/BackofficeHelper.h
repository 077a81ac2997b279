#pragma once

#include <string>

#include "nubo/core/backoffice/enums/GamingPortalMethod.h"
#include "nubo/core/backoffice/enums/PushNotificationMethod.h"
#include "nubo/core/backoffice/enums/ServiceType.h"
#include "nubo/core/backoffice/enums/SocialIntegrationMethod.h"

namespace nubo::core::backoffice {

/// The addresses of the back office's methods: the trimmed base, one "/", "Services/", the
/// service's segment ("GamingPortal.svc/", ...) and the method's path. Immutable; any thread.
class BackofficeHelper {
public:
    /// Logs "BaseURL: " + the services' address.
    explicit BackofficeHelper(const std::string& base);
    virtual ~BackofficeHelper() = default;

    virtual std::string getUrl(enums::GamingPortalMethod method) const;
    virtual std::string getUrl(enums::PushNotificationMethod method) const;
    virtual std::string getUrl(enums::SocialIntegrationMethod method) const;

    /// The base, trimmed, with "/" and "Services/" appended.
    const std::string backofficeUrl;

private:
    std::string getServiceUrl(enums::ServiceType type) const;
};

}  // namespace nubo::core::backoffice

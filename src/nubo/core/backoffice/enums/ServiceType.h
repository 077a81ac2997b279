#pragma once

#include <array>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::backoffice::enums {

/// The back office's web services; each selects a URL segment and a family of methods.
enum class ServiceType { GamingPortal, PushNotification, SocialIntegration };

}  // namespace nubo::core::backoffice::enums

template <>
struct doz::utils::EnumTraits<nubo::core::backoffice::enums::ServiceType> {
    static constexpr std::string_view typeName = "ServiceType";
    static constexpr std::array<std::string_view, 3> names{"GamingPortal", "PushNotification", "SocialIntegration"};
};

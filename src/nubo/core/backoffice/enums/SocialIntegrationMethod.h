#pragma once

#include <array>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::backoffice::enums {

/// The methods of the profile service: the user profile (which also creates guest accounts) and
/// the account's deletion.
enum class SocialIntegrationMethod { UserProfile, DeleteAccount };

}  // namespace nubo::core::backoffice::enums

template <>
struct doz::utils::EnumTraits<nubo::core::backoffice::enums::SocialIntegrationMethod> {
    static constexpr std::string_view typeName = "SocialIntegrationMethod";
    static constexpr std::array<std::string_view, 2> names{"UserProfile", "DeleteAccount"};
};

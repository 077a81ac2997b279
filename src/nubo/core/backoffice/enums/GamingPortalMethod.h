#pragma once

#include <array>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::backoffice::enums {

/// The methods of the accounts service.
enum class GamingPortalMethod {
    GeneratePlexaAuthToken,
    RegisterAccount,
    ValidateUsernameExists,
    ValidateEmailExists,
    ValidateNicknameExists,
    ChangePassword,
    ChangeNickname,
    CreateSupportTicket,
    ForgotPassword,
};

}  // namespace nubo::core::backoffice::enums

template <>
struct doz::utils::EnumTraits<nubo::core::backoffice::enums::GamingPortalMethod> {
    static constexpr std::string_view typeName = "GamingPortalMethod";
    static constexpr std::array<std::string_view, 9> names{
        "GeneratePlexaAuthToken", "RegisterAccount", "ValidateUsernameExists",
        "ValidateEmailExists",    "ValidateNicknameExists", "ChangePassword",
        "ChangeNickname",         "CreateSupportTicket",    "ForgotPassword",
    };
};

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "doz/utils/Enums.h"

namespace brisora {

/// The signed-in account. The facade holds the current one (Zindo::getUser); the authenticator
/// fills its identity from the sign-in answer, the game its chips, rank and levels from later
/// messages. Copying gives the field-by-field copy UserAboutToChangeEvent carries. The platform
/// token is a credential: it never reaches a log line.
class User {
public:
    /// The kind of account; there is no Apple or Google kind (such an account shows as Plexa).
    enum class Type { Unknown, Guest, Plexa, Facebook };

    Type type = Type::Unknown;
    /// The player id on the platform (the CLID of the logs).
    int64_t id = 0;
    std::string realName;
    /// The nickname.
    std::string userName;
    std::string sessionId;
    std::string plexaToken;
    std::string pictureUrl;
    bool isAuthenticated = false;
    int64_t balance = 0;
    /// The level id the platform's player data reports.
    int32_t leid = 0;
    int32_t rank = 0;
    int32_t gameCount = 0;
    int32_t levelsPaid = 0;
    int32_t levelsUnlocked = 0;
};

}  // namespace brisora

template <>
struct doz::utils::EnumTraits<brisora::User::Type> {
    static constexpr std::string_view typeName = "User.Type";
    static constexpr std::array<std::string_view, 4> names{"Unknown", "Guest", "Plexa", "Facebook"};
};

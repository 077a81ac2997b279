#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::notifications {

/// The typed form of a remote push that opens the game. Every payload of the process run takes
/// the next id (1, 2, 3, ... across both kinds, atomically) when it is constructed.
class PushNotification {
public:
    enum class Type { FRIEND_STATUS, PLAY_AND_WAIT };

    virtual ~PushNotification() = default;

    const Type type;
    const int64_t id;

    /// Starts the ids at 1 again.
    static void resetForTests();

protected:
    explicit PushNotification(Type type);
};

}  // namespace nubo::core::notifications

template <>
struct doz::utils::EnumTraits<nubo::core::notifications::PushNotification::Type> {
    static constexpr std::string_view typeName = "PushNotification.Type";
    static constexpr std::array<std::string_view, 2> names{"FRIEND_STATUS", "PLAY_AND_WAIT"};
};

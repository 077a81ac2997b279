#pragma once

#include <array>
#include <string_view>

#include "doz/utils/Enums.h"

namespace doz::scenes::scene2d {

/// How an actor takes part in hit tests.
enum class Touchable {
    /// The actor and, for a group, its children can be hit.
    enabled,
    /// Neither the actor nor any of its descendants can be hit.
    disabled,
    /// A group's children can be hit, the group itself not.
    childrenOnly,
};

}  // namespace doz::scenes::scene2d

template <>
struct doz::utils::EnumTraits<doz::scenes::scene2d::Touchable> {
    static constexpr std::string_view typeName = "Touchable";
    static constexpr std::array<std::string_view, 3> names{"enabled", "disabled", "childrenOnly"};
};

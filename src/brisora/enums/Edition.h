#pragma once

#include <array>
#include <string_view>

#include "doz/utils/Enums.h"

namespace brisora::enums {

/// The seasonal editions a build can be made for; nothing depends on the edition.
enum class Edition { Default, Christmas, Valentine };

}  // namespace brisora::enums

template <>
struct doz::utils::EnumTraits<brisora::enums::Edition> {
    static constexpr std::string_view typeName = "Edition";
    static constexpr std::array<std::string_view, 3> names{"Default", "Christmas", "Valentine"};
};

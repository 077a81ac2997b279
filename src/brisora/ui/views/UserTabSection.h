#pragma once

#include <array>
#include <string_view>

#include "doz/utils/Enums.h"

namespace brisora::ui::views {

/// The tab the player's own account view opens on (MainUserView::TabSection). Its own header, so
/// the facade and a push handler can ask for a tab without the view's header.
enum class UserTabSection { PROFILE, FRIENDS };

}  // namespace brisora::ui::views

template <>
struct doz::utils::EnumTraits<brisora::ui::views::UserTabSection> {
    static constexpr std::string_view typeName = "MainUserView.TabSection";
    static constexpr std::array<std::string_view, 2> names{"PROFILE", "FRIENDS"};
};

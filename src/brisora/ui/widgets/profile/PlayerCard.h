#pragma once

#include "nubo/core/common/BuddyInfoEx.h"

namespace brisora::ui::widgets::profile {

/// Opens the player card popup for the player (the lists' row taps).
void showPlayerCard(const nubo::core::common::BuddyInfoEx& info);

}  // namespace brisora::ui::widgets::profile

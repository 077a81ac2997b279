#include "brisora/ui/widgets/profile/PlayerCard.h"

#include <string>

#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

void showPlayerCard(const nubo::core::common::BuddyInfoEx& info) {
    nubo::core::logger::Log::w("Player card not available. Player: " + std::to_string(info.clid));
}

}  // namespace brisora::ui::widgets::profile

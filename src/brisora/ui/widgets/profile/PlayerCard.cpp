#include "brisora/ui/widgets/profile/PlayerCard.h"

#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::profile {

void showPlayerCard(const nubo::core::common::BuddyInfoEx& info) {
    nubo::core::logger::Log::e("UserInfoPopup. No popup host! Player: " + std::to_string(info.clid));
}

}  // namespace brisora::ui::widgets::profile

/*
 * Wraps the popup's creation and display in one call, so row classes need not know the popup type.
 */
#include "brisora/ui/widgets/profile/PlayerCard.h"

#include "brisora/global/Zindo.h"
#include "brisora/ui/popups/UserInfoPopup.h"

namespace brisora::ui::widgets::profile {

void showPlayerCard(const nubo::core::common::BuddyInfoEx& info) {
    global::Zindo::showPopup(popups::ZindoPopup::create<popups::UserInfoPopup>(info));
}

}  // namespace brisora::ui::widgets::profile

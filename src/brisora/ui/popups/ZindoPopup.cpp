/*
 * Closes a popup once; the flag is set before the hook runs, so a nested call returns early.
 */
#include "brisora/ui/popups/ZindoPopup.h"

#include "brisora/global/Zindo.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

void ZindoPopup::close() {
    if (closed) {
        nubo::core::logger::Log::i("Already closed");
        return;
    }
    closed = true;
    onClose();
    global::Zindo::hidePopup(std::static_pointer_cast<ZindoPopup>(shared_from_this()));
}

}  // namespace brisora::ui::popups

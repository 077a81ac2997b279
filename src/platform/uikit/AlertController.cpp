#include "platform/uikit/AlertController.h"

#include "platform/uikit/Window.h"

namespace platform::uikit {

void AlertController::addTextField(const std::function<void(TextField&)>& configure) {
    fields_.push_back(std::make_unique<TextField>(Rect{}, false));
    if (configure) configure(*fields_.back());
}

bool AlertController::choose(ActionStyle style) {
    for (const Action& action : actions_) {
        if (action.style != style) continue;
        // The alert closes first (the handler may present another) and lives on for the handler.
        const std::shared_ptr<AlertController> self = weak_from_this().lock();
        const std::function<void()> handler = action.handler;
        if (presentedIn_ != nullptr) presentedIn_->dismiss(*this);
        if (handler) handler();
        return true;
    }
    return false;
}

}  // namespace platform::uikit

#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "brisora/ui/InputGuard.h"
#include "doz/scenes/scene2d/ui/Button.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"

namespace brisora::ui::widgets::common {

/// The click listener of the game's buttons: a click goes through the input guard (for the
/// button when one is given: a disabled button is refused) before the action runs. The button
/// is a raw back link: the listener lives on that button, never longer.
class GuardedClickListener : public doz::scenes::scene2d::utils::ClickListener {
public:
    GuardedClickListener(const doz::scenes::scene2d::ui::Button* button, std::function<void()> action)
        : button(button), action(std::move(action)) {}

    static std::shared_ptr<GuardedClickListener> on(const std::shared_ptr<doz::scenes::scene2d::ui::Button>& button,
                                                    std::function<void()> action) {
        auto listener = std::make_shared<GuardedClickListener>(button.get(), std::move(action));
        button->addListener(listener);
        return listener;
    }

    void clicked(doz::scenes::scene2d::InputEvent&, float, float) override {
        const bool accepted = button != nullptr ? InputGuard::canAcceptUserInput(button) : InputGuard::canAcceptUserInput();
        if (accepted && action) action();
    }

private:
    const doz::scenes::scene2d::ui::Button* button;
    std::function<void()> action;
};

}  // namespace brisora::ui::widgets::common

#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "doz/scenes/scene2d/utils/ClickListener.h"

namespace brisora::ui::widgets::game {

/// A click listener made of one function, for the table widgets' buttons and cells. The function
/// must not outlive what it captures: the widgets capture themselves and own the actor the
/// listener sits on.
class TapListener : public doz::scenes::scene2d::utils::ClickListener {
public:
    explicit TapListener(std::function<void()> onClick) : onClick(std::move(onClick)) {}

    static std::shared_ptr<TapListener> create(std::function<void()> onClick) {
        return std::make_shared<TapListener>(std::move(onClick));
    }

    void clicked(doz::scenes::scene2d::InputEvent&, float, float) override {
        if (onClick) onClick();
    }

private:
    std::function<void()> onClick;
};

}  // namespace brisora::ui::widgets::game

#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "doz/scenes/scene2d/utils/ClickListener.h"

namespace brisora::ui::widgets::detail {

/// A click listener that calls one function: the taps of the lobby widgets' buttons and cards.
class LobbyClickListener : public doz::scenes::scene2d::utils::ClickListener {
public:
    explicit LobbyClickListener(std::function<void()> onClick) : onClick(std::move(onClick)) {}
    void clicked(doz::scenes::scene2d::InputEvent&, float, float) override {
        if (onClick) onClick();
    }
    static std::shared_ptr<LobbyClickListener> create(std::function<void()> onClick) {
        return std::make_shared<LobbyClickListener>(std::move(onClick));
    }

private:
    std::function<void()> onClick;
};

}  // namespace brisora::ui::widgets::detail

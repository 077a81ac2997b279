#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "doz/scenes/scene2d/utils/ClickListener.h"

namespace brisora::ui::widgets::game::detail {

/// A click listener that calls one function: the table's widgets keep their tap handling next to
/// the widget that owns it.
class TableClickListener : public doz::scenes::scene2d::utils::ClickListener {
public:
    explicit TableClickListener(std::function<void()> onClick) : onClick(std::move(onClick)) {}
    void clicked(doz::scenes::scene2d::InputEvent&, float, float) override {
        if (onClick) onClick();
    }

    static std::shared_ptr<TableClickListener> create(std::function<void()> onClick) {
        return std::make_shared<TableClickListener>(std::move(onClick));
    }

private:
    std::function<void()> onClick;
};

}  // namespace brisora::ui::widgets::game::detail

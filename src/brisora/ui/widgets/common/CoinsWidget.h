#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "doz/utils/Enums.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::common {

/// A still picture of a chip amount: a panel, a heap of coins, the amount under them and, when
/// asked for, an overlay. The amount is fixed at construction. Takes no input.
class CoinsWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    enum class Type { FULL, HALF };

    CoinsWidget(Type type, int64_t amount, bool showOverlay);

    /// Below 100,000 the plain digits; else with "K" or "M" and at most two decimals, cut.
    static std::string amountText(int64_t amount);

    const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getPanel() const { return imgBackground; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getCoins() const { return imgCoins; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getAmountLabel() const { return lblAmount; }
    /// Null without the overlay.
    const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getOverlay() const { return imgCoinsX; }

    /// The panel picture's size.
    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

private:
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgCoins;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblAmount;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgCoinsX;
};

}  // namespace brisora::ui::widgets::common

template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::common::CoinsWidget::Type> {
    static constexpr std::string_view typeName = "CoinsWidget.Type";
    static constexpr std::array<std::string_view, 2> names{"FULL", "HALF"};
};

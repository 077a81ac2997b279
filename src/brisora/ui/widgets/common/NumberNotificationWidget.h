#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "doz/utils/Enums.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::common {

/// The counter badge laid over a button: a star or a circle with a number. Hidden while the
/// number is 0 unless told otherwise; never takes input. 52 x 52 design units.
class NumberNotificationWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    enum class Type { STAR, CIRCLE };

    explicit NumberNotificationWidget(Type type);

    /// setValue(value, false).
    virtual void setValue(int32_t value) { setValue(value, false); }
    /// Nothing when the value is unchanged and not forced; otherwise the label shows its decimal
    /// text and the visibility follows.
    virtual void setValue(int32_t value, bool force);
    virtual int32_t getValue() const { return value; }
    virtual bool getHideIfZero() const { return hideIfZero; }
    virtual void setHideIfZero(bool hide);
    Type getType() const { return type; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getLabel() const { return label; }

    float getPrefWidth() override { return 52; }
    float getPrefHeight() override { return 52; }
    void layout() override;

private:
    void updateVisibility();

    std::shared_ptr<doz::scenes::scene2d::ui::Image> image;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> label;
    Type type;
    int32_t value = 0;
    bool hideIfZero = true;
};

}  // namespace brisora::ui::widgets::common

template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::common::NumberNotificationWidget::Type> {
    static constexpr std::string_view typeName = "NumberNotificationWidget.Type";
    static constexpr std::array<std::string_view, 2> names{"STAR", "CIRCLE"};
};

#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "doz/utils/Enums.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
class TextButton;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::common {

/// The big coloured button of the rewarded-video offers: a framed face with a tilted video icon,
/// two free lines of text and a small caption asking to watch a video. Subclasses put the action
/// in onClick().
class WatchVideoButton : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    enum class Theme { Green, Orange, Red };

    explicit WatchVideoButton(Theme theme);

    virtual void setTopText(const std::string& text);
    virtual void setBottomText(const std::string& text);
    /// The caption: the text of "MULTIPLY_REWARD_WATCH_VIDEO" in capitals.
    virtual void retranslateUI();
    /// Called for an accepted tap on the face; nothing by default.
    virtual void onClick() {}

    const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getFace() const { return btnMain; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getVideoIcon() const { return imgVideo; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getTopLabel() const { return lblTextTop; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getBottomLabel() const { return lblTextBottom; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getCaptionLabel() const { return lblWatchVideo; }

    /// The face's preferred size.
    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

private:
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnMain;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgVideo;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTextTop;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTextBottom;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblWatchVideo;
};

}  // namespace brisora::ui::widgets::common

template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::common::WatchVideoButton::Theme> {
    static constexpr std::string_view typeName = "WatchVideoButton.Theme";
    static constexpr std::array<std::string_view, 3> names{"Green", "Orange", "Red"};
};

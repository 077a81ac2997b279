#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "brisora/ui/popups/ZindoPopup.h"
#include "doz/utils/Enums.h"

namespace doz::graphics::g2d {
class TextureRegion;
}
namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
class TextButton;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::popups {

/// The framed dialog most popups are: a nine-patch frame in one of three colour styles, an
/// optional icon and title in the top row, an exchangeable central widget, and up to three
/// buttons (accept, cancel and a round close button at the top-right corner). Subclasses pick
/// the style, the parts shown and the central widget, and override onAccept, onCancel and
/// onCancelFromButton, which close the popup by default.
///
/// Lengths are design units at the preferred size (513 wide for Green, 460 for the others);
/// layout() scales them by the actual size over the preferred size, per axis.
class PlexaPopup : public ZindoPopup {
public:
    enum class PopupStyle { Green, Black, GreenBlack };
    enum class CancelStyle { Red, Green };

    static constexpr int64_t kAcceptButton = 2;
    static constexpr int64_t kCancelButton = 4;
    static constexpr int64_t kCloseXButton = 8;

    PlexaPopup() : PlexaPopup(PopupStyle::Green) {}
    explicit PlexaPopup(PopupStyle style) : PlexaPopup(style, CancelStyle::Red) {}
    PlexaPopup(PopupStyle style, CancelStyle cancelStyle);
    ~PlexaPopup() override;

    PopupStyle getPopupStyle() const { return popupStyle; }

    /// Accept, cancel and close-X enabled / disabled (disabled buttons ignore taps).
    virtual void enableButtons();
    virtual void disableButtons();
    /// Accept and cancel take 0.8 of the width at the next layout.
    virtual void setButtonsFillWidthEnabled(bool fill) { buttonsFillWidth = fill; }

    virtual bool hasAcceptButton() const { return (buttons & kAcceptButton) == kAcceptButton; }
    virtual bool hasCancelButton() const { return (buttons & kCancelButton) == kCancelButton; }
    virtual bool hasCloseXButton() const { return (buttons & kCloseXButton) == kCloseXButton; }
    /// Nothing when unchanged; otherwise the flag changes and the button joins or leaves the
    /// children.
    virtual void setShowAcceptButton(bool show);
    virtual void setShowCancelButton(bool show);
    virtual void setShowCloseXButton(bool show);

    /// Replaces the central widget (null only removes the old one); the shown buttons are
    /// brought in front of the new one.
    virtual void setCentralWidget(std::shared_ptr<doz::scenes::scene2d::ui::WidgetGroup> widget);
    const std::shared_ptr<doz::scenes::scene2d::ui::WidgetGroup>& getCentralWidget() const { return centralWidget; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getTitleLabel() const { return lblTitle; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getIconImage() const { return imgIcon; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getBackgroundImage() const { return imgBackground; }
    /// The icon shows the region from now on.
    virtual void setIcon(const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region);
    const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getAcceptButton() const { return btnAccept; }
    const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getCancelButton() const { return btnCancel; }
    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getCloseXButton() const { return btnCloseX; }
    /// The preferred width less the left and right central paddings.
    virtual float getPrefCentralWidgetWidth();
    virtual void setTitleAlignment(int32_t align);
    virtual void setShowTitle(bool show);
    virtual void setShowIcon(bool show);
    bool isTitleShown() const { return showTitle; }
    bool isIconShown() const { return showIcon; }

    // Central paddings in design units; each setter lays the popup out again at once.
    float getCentralWidgetLeftPadding() const { return centralWidgetLeftPadding; }
    float getCentralWidgetTopPadding() const { return centralWidgetTopPadding; }
    float getCentralWidgetRightPadding() const { return centralWidgetRightPadding; }
    float getCentralWidgetBottomPadding() const { return centralWidgetBottomPadding; }
    virtual void setCentralWidgetLeftPadding(float padding);
    virtual void setCentralWidgetTopPadding(float padding);
    virtual void setCentralWidgetRightPadding(float padding);
    virtual void setCentralWidgetBottomPadding(float padding);
    virtual void setCentralWidgetPadding(float left, float top, float right, float bottom);
    float getBorderWidth() const { return borderWidth; }

    /// Button hooks; each closes the popup unless overridden. The cancel button calls
    /// onCancelFromButton() and then onCancel(); the close-X calls onCancel().
    virtual void onAccept() { close(); }
    virtual void onCancel() { close(); }
    virtual void onCancelFromButton() { close(); }

    /// 513 for Green, 460 otherwise.
    float getPrefWidth() override;
    /// The style's base height (263 Green, 200 otherwise), plus the central widget's preferred
    /// height and the top and bottom paddings when there is one.
    float getPrefHeight() override;
    void layout() override;

private:
    bool isGreen() const { return popupStyle == PopupStyle::Green; }
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> newTextButton(
        const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region);
    void showButton(int64_t flag, bool show, const std::shared_ptr<doz::scenes::scene2d::Actor>& button);
    void layoutButtons(float sx, float sy);

    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnAccept;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnCancel;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnCloseX;
    std::shared_ptr<doz::scenes::scene2d::ui::WidgetGroup> centralWidget;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgIcon;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTitle;
    PopupStyle popupStyle;
    int64_t buttons = kAcceptButton | kCloseXButton;
    float centralWidgetLeftPadding = 10;
    float centralWidgetTopPadding = 20;
    float centralWidgetRightPadding = 10;
    float centralWidgetBottomPadding = 40;
    float borderWidth = 5;
    bool showTitle = true;
    bool showIcon = true;
    bool buttonsFillWidth = false;
    /// The close-X's size before any scaling.
    float closeXWidth = 0;
    float closeXHeight = 0;
};

}  // namespace brisora::ui::popups

template <>
struct doz::utils::EnumTraits<brisora::ui::popups::PlexaPopup::PopupStyle> {
    static constexpr std::string_view typeName = "PlexaPopup.PopupStyle";
    static constexpr std::array<std::string_view, 3> names{"Green", "Black", "GreenBlack"};
};

template <>
struct doz::utils::EnumTraits<brisora::ui::popups::PlexaPopup::CancelStyle> {
    static constexpr std::string_view typeName = "PlexaPopup.CancelStyle";
    static constexpr std::array<std::string_view, 2> names{"Red", "Green"};
};

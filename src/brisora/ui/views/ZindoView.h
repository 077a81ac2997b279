#pragma once

#include <memory>
#include <string>

#include "doz/math/Rectangle.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::popups {
class TopBarWidget;
}

namespace brisora::ui::views {

/// The base of every full-screen view the main screen hosts: a 603 x 994 design area scaled by
/// the main screen, the callbacks around view transitions, and three optional decorations lined
/// up with the main top bar (a back button under its profile button, a custom button under its
/// settings button, a title over its centre panel). With the bottom banner enabled, the area
/// reserved for the banner shows the logo watermark. Made with std::make_shared; subclasses
/// create their decorations once, after construction. Render thread only.
class ZindoView : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using ImageButton = doz::scenes::scene2d::ui::ImageButton;
    using Image = doz::scenes::scene2d::ui::Image;
    using Label = doz::scenes::scene2d::ui::Label;

    static constexpr float DESIGN_WIDTH = 603;
    static constexpr float DESIGN_HEIGHT = 994;

    ZindoView() = default;
    ~ZindoView() override;

    float getPrefWidth() override { return DESIGN_WIDTH; }
    float getPrefHeight() override { return DESIGN_HEIGHT; }
    void layout() override;

    /// Whether the view consumed BACK; false lets the main screen go back one view.
    virtual bool handleBackKey() { return false; }
    virtual void aboutToHide() {}
    virtual void aboutToShow() {}
    virtual void hidden() {}
    virtual void shown() {}
    virtual void pause() {}
    virtual void resume() {}
    /// Releases what the view registered (listeners, tasks); the main screen calls it once.
    virtual void dispose() {}
    /// The name the main screen's layout log prints.
    virtual std::string getViewName() const { return "ZindoView"; }

    /// The banner area in view units (see getBottomBannerHeight).
    virtual doz::math::Rectangle getBottomBannerRectangle();

    virtual void setViewTitleText(const std::string& text);
    virtual void setViewTitleVisible(bool visible);
    /// The title's y, or the view's height without a title.
    virtual float getViewTitleY();
    virtual void setViewCustomButton(std::shared_ptr<ImageButton> button);
    virtual std::shared_ptr<ImageButton> getViewCustomButton() { return btnCustom; }

    /// False when unchanged; else stores it, creates the watermark if needed, lays out, true.
    virtual bool setBottomBannerEnabled(bool enabled);
    virtual bool isBottomBannerEnabled() { return bottomBannerEnabled; }
    /// 0 with the banner off, else the banner rectangle's height.
    virtual float getBottomBannerHeight();
    /// With the banner off the bottom edge inset in pixels; else the banner rectangle's top.
    virtual float getBottomBannerTop();

    bool topBannerEnabled() const { return false; }
    /// max(50 d, min(90 d, 0.15 x screen height)), d the density (1 on a desktop).
    static float getAdaptiveBannerMaxHeightInPixels();

    const std::shared_ptr<ImageButton>& getViewBackButton() const { return btnBack; }
    const std::shared_ptr<Label>& getViewTitle() const { return lblTitle; }
    const std::shared_ptr<Image>& getLogoWatermark() const { return imgLogoWatermark; }

protected:
    /// Once, in a subclass's initialisation: a second call logs "Back button already created!".
    virtual void createViewBackButton();
    /// Once: a second call logs "Title already created!".
    virtual void createViewTitle();

    void positionChanged() override;
    void sizeChanged() override;

    /// The back button as big on screen as the top bar's profile button: right below it in
    /// portrait, left of it in landscape. Nothing without a back button.
    void layoutBackButton(popups::TopBarWidget& topBar);
    /// The custom button as big on screen as the top bar's settings button: right below it in
    /// portrait, right of it in landscape. Nothing without a custom button.
    void layoutCustomButton(popups::TopBarWidget& topBar);

private:
    void layoutDecorations();
    void layoutTitle(popups::TopBarWidget& topBar);
    void layoutTopButton(ImageButton* button, popups::TopBarWidget& topBar, bool isBack);
    void layoutZindoWatermark();
    void layoutLogoWatermark(float height, float y);
    void createZindoWatermarkIfNeeded();

    std::shared_ptr<ImageButton> btnBack;
    std::shared_ptr<ImageButton> btnCustom;
    std::shared_ptr<Label> lblTitle;
    std::shared_ptr<Image> imgLogoWatermark;
    std::shared_ptr<Image> imgWatermarkBack;
    bool bottomBannerEnabled = false;
};

}  // namespace brisora::ui::views

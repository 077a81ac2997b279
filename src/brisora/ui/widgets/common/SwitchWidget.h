#pragma once

#include <memory>
#include <string>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::common {

/// The animated on/off switch of the settings: a framed track with "ON" and "OFF" side by side
/// and a knob that slides under the chosen half's caption in 0.2 s; that caption is white, the
/// other one dimmed, so the state reads at a glance. A tap on the left half switches on, on the
/// right half off. Design size 214 x 65; wider when the captions need it, never taller, so a
/// settings row keeps its height in every language.
class SwitchWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    static constexpr float kMinWidth = 214;
    static constexpr float kMinHeight = 65;

    explicit SwitchWidget(bool initialState);

    virtual bool getState() const { return state; }
    virtual void setState(bool value) { setState(value, true); }
    /// Logs "State: " + value + ". CurrentState: " + state; nothing when unchanged. Otherwise the
    /// knob moves (0.2 s when animated, else at once) and onStateChanged() follows its arrival.
    virtual void setState(bool value, bool animate);
    /// The captions "ON" and "OFF" in the current language, the size recomputed.
    virtual void retranslateUI();
    virtual void recalculatePrefSize();
    /// Called after every change, once the knob has arrived; nothing by default.
    virtual void onStateChanged() {}

    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getTrack() const { return button; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getKnob() const { return selectionImage; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getOnLabel() const { return labelOn; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getOffLabel() const { return labelOff; }
    bool isAnimating() const { return animating; }

    float getMinWidth() override { return kMinWidth; }
    float getMinHeight() override { return kMinHeight; }
    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

    /// The alpha of the caption of the half that is not chosen.
    static constexpr float kUnchosenCaptionAlpha = 0.45f;

private:
    float getSelectionImagePosX(bool on) const;
    void updateCaptionColours();

    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> button;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> labelOn;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> labelOff;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> selectionImage;
    bool state;
    bool animating = false;
    float prefWidth = kMinWidth;
    float prefHeight = kMinHeight;
    bool prefSizeDirty = true;
    float selectionImageSideOffsetX = 9.1f;
};

/// The caption block of one settings row: a title and an optional description beneath it.
class SettingInfoWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    static constexpr float kBottomPadding = 20;
    /// The title's font scale.
    static constexpr float kTitleFontScale = 0.8f;

    SettingInfoWidget();

    virtual void setTitle(const std::string& title);
    virtual std::string getTitle() const;
    virtual void setDescription(const std::string& description);
    virtual std::string getDescription() const;
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getTitleLabel() const { return lblTitle; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getDescriptionLabel() const { return lblDescription; }

    /// The title's preferred height, plus the description's and 20 when there is one.
    float getPrefHeight() override;
    void layout() override;

private:
    bool hasDescription() const;

    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTitle;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblDescription;
};

}  // namespace brisora::ui::widgets::common

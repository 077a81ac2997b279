#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/utils/Enums.h"
#include "nubo/zindo/common/Level.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::carousel {

/// The vertical slider of the bet popup: a bar with a knob and one tappable label per entry,
/// bottom to top, under a title. In mode BET the entries are the level's bets; in mode MULTIPLIER
/// its target scores with their win multipliers for the current rule variant. Both lists show the
/// level's own order from the top down. A tap on a label or on the bar selects the entry there,
/// the knob glides to it in 0.2 s and onSelectedValueChanged follows. Design size 220 × 372. Made
/// with build() after construction; owners derive to receive the hook. Render thread only.
class BetLevelPopupSliderWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using Level = nubo::zindo::common::Level;
    using ZindoVariation = nubo::zindo::enums::ZindoVariation;

    enum class Mode { BET, MULTIPLIER };

    /// The tap of one entry's label: selects its entry, gliding.
    class LabelClickListener : public doz::scenes::scene2d::utils::ClickListener {
    public:
        LabelClickListener(BetLevelPopupSliderWidget& slider, int32_t index) : slider(slider), index(index) {}
        void clicked(doz::scenes::scene2d::InputEvent& event, float x, float y) override;
        /// The entry the label stands for, 0 at the bottom.
        int32_t getIndex() const { return index; }

    private:
        BetLevelPopupSliderWidget& slider;
        int32_t index;
    };

    static constexpr float DESIGN_WIDTH = 220;
    static constexpr float DESIGN_HEIGHT = 372;

    BetLevelPopupSliderWidget();
    ~BetLevelPopupSliderWidget() override;
    static std::shared_ptr<BetLevelPopupSliderWidget> create();
    /// Builds the bar, the knob and the title; run once after construction.
    void build();

    float getPrefWidth() override { return DESIGN_WIDTH; }
    float getPrefHeight() override { return DESIGN_HEIGHT; }
    void layout() override;

    /// Selects the entry, gliding with `animate`; an index outside the entries changes nothing.
    virtual void setSelectedIndex(int32_t index, bool animate) { setSelectedIndex(index, animate, false); }
    virtual int32_t getSelectedIndex() const { return selectedIndex; }
    /// Selects that bet (by id and value) of the list, gliding; logged refusals otherwise.
    virtual void setSelectedValue(const Level::Bet& bet);
    virtual void setSelectedValue(const Level::Multiplier& multiplier);
    /// The selected entry of the mode's list; none without one.
    virtual std::optional<Level::Bet> getSelectedBet() const;
    virtual std::optional<Level::Multiplier> getSelectedMultiplier() const;
    virtual void setLevel(const Level* level);
    virtual const Level* getLevel() const { return level ? &*level : nullptr; }
    virtual void setVariation(ZindoVariation variation);
    virtual ZindoVariation getVariation() const { return variation; }
    virtual void setMode(Mode mode);
    virtual Mode getMode() const { return mode; }
    /// Grey texts and pictures; the bar and the labels ignore taps.
    virtual void setDisabled(bool disabled);
    virtual doz::scenes::scene2d::ui::Label& getTitleLabel() const { return *lblTitle; }
    /// Called once per change of the selected index: at once, or when the glide ends.
    virtual void onSelectedValueChanged() {}

    const std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>>& getLeftLabels() const { return lstLeft; }
    const std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>>& getRightLabels() const { return lstRight; }
    doz::scenes::scene2d::ui::Image& getKnob() const { return *imgSlider; }
    doz::scenes::scene2d::ui::ImageButton& getBar() const { return *btnSlider; }
    bool isSliderMoving() const { return sliderMoving; }

    /// The entry a tap at `tapY` above the bottom of a bar `barHeight` high selects among `count`.
    static int32_t indexAt(float tapY, float barHeight, int32_t count);

private:
    void setSelectedIndex(int32_t index, bool animate, bool force);
    void updateData();
    void updateLabels();
    void clearLabels();
    std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>> createLabels(int32_t count, bool left);
    void layoutLabels();
    void layoutLabels(const std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>>& labels, bool left);
    void endGlide(bool changed);

    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTitle;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgSlider;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnSlider;
    std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>> lstLeft, lstRight;
    std::optional<std::vector<Level::Bet>> bets;
    std::optional<std::vector<Level::Multiplier>> multipliers;
    std::optional<Level> level;
    ZindoVariation variation;
    Mode mode = Mode::BET;
    int32_t selectedIndex = -1;
    float scaleX = 1;
    float scaleY = 1;
    bool sliderMoving = false;
    bool disabled = false;
};

}  // namespace brisora::ui::widgets::carousel

template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::carousel::BetLevelPopupSliderWidget::Mode> {
    static constexpr std::string_view typeName = "BetLevelPopupSliderWidget.Mode";
    static constexpr std::array<std::string_view, 2> names{"BET", "MULTIPLIER"};
};

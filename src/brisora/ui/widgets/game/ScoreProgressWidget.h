#pragma once

#include <cstdint>
#include <memory>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::game {

/// The thermometer beside the table in bet games: the tube fills as the local player's total
/// approaches the target score, a badge with the percentage rides on the filling, and the target
/// is written at the top. With no target yet (0 or less) the tube is empty. Render thread only.
class ScoreProgressWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using Image = doz::scenes::scene2d::ui::Image;
    using Label = doz::scenes::scene2d::ui::Label;

    ScoreProgressWidget();

    void setTargetScore(int32_t score) { setTargetScore(score, true); }
    void setTargetScore(int32_t score, bool animate) { setTargetScore(score, animate, false); }
    /// Nothing unless `force` or the score differs.
    void setTargetScore(int32_t score, bool animate, bool force);
    void setCurrentScore(int32_t score) { setCurrentScore(score, true); }
    void setCurrentScore(int32_t score, bool animate) { setCurrentScore(score, animate, false); }
    void setCurrentScore(int32_t score, bool animate, bool force);
    int32_t getTargetScore() const { return targetScore; }
    int32_t getCurrentScore() const { return currentScore; }
    int32_t getAchievedPercentage() const;
    float getAchievedFraction() const;

    const std::shared_ptr<Image>& getTube() const { return imgBackground; }
    const std::shared_ptr<Image>& getFill() const { return imgFill; }
    const std::shared_ptr<Label>& getProgressLabel() const { return lblProgress; }
    const std::shared_ptr<Label>& getTargetLabel() const { return lblTargetScore; }
    bool isAnimating() const { return animating; }

    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

private:
    void updateProgress(bool animate);
    void refreshLabels();
    float badgeY() const;
    float fillHeight() const;

    std::shared_ptr<Image> imgBackground;
    std::shared_ptr<Image> imgFill;
    std::shared_ptr<Label> lblProgress;
    std::shared_ptr<Label> lblTargetScore;
    int32_t targetScore = 0;
    int32_t currentScore = 0;
    bool animating = false;
};

}  // namespace brisora::ui::widgets::game

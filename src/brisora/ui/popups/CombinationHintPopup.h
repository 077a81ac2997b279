#pragma once

#include <memory>

#include "brisora/ui/popups/PlexaPopup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::popups {

/// The game hint shown while hints are on: a dark frame without title, icon or buttons, a hint
/// picture on the left and the explanation on the right. Only a tap outside closes it.
class CombinationHintPopup : public PlexaPopup {
public:
    class CentralWidget : public doz::scenes::scene2d::ui::WidgetGroup {
    public:
        CentralWidget();
        float getPrefWidth() override { return 566.82f; }
        /// The higher of picture and text, plus 20.
        float getPrefHeight() override;
        void layout() override;
        const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getImage() const { return image; }
        const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getLabel() const { return label; }

    private:
        std::shared_ptr<doz::scenes::scene2d::ui::Image> image;
        std::shared_ptr<doz::scenes::scene2d::ui::Label> label;
        float imageScale = 0.9f;
        float spacing = 15;
    };

    CombinationHintPopup();

    bool canTapOutsideToClose() override { return true; }
    /// Those of the central widget.
    float getPrefWidth() override;
    float getPrefHeight() override;
    const std::shared_ptr<CentralWidget>& getHintWidget() const { return hintWidget; }

private:
    std::shared_ptr<CentralWidget> hintWidget;
};

}  // namespace brisora::ui::popups

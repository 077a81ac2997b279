#pragma once

#include <memory>

#include "brisora/ui/popups/ZindoPopup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::popups {

/// One promotional picture of another of the maker's games: a tap on it closes the popup and
/// opens the game's address half a second later; the small close button only closes. It stands
/// at half the picture's size (its preferred size), also when packed, as create<T> does.
class CrossPromotionPopup : public ZindoPopup {
public:
    CrossPromotionPopup();

    /// Schedules the address to open in 0.5 s, then closes.
    virtual void onClick();
    virtual void onCancel() { close(); }

    const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getPicture() const { return imgBackground; }
    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getCloseXButton() const { return btnCloseX; }

    bool canTapOutsideToClose() override { return true; }
    /// The picture's size.
    float getPrefWidth() override { return prefWidth; }
    float getPrefHeight() override { return prefHeight; }
    /// Half the preferred size, laid out.
    void pack() override;
    void layout() override;

private:
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnCloseX;
    float prefWidth;
    float prefHeight;
};

}  // namespace brisora::ui::popups

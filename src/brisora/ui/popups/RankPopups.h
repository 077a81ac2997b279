#pragma once

#include <cstdint>
#include <memory>

#include "brisora/ui/popups/ZindoPopup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
}  // namespace doz::scenes::scene2d::ui
namespace brisora::events {
class LanguageChangeEvent;
template <typename E>
class EventListener;
}  // namespace brisora::events

namespace brisora::ui::popups {

/// The two rank popups' common part: a background picture over the whole popup, one wrapped
/// message and a round close button. A tap on the picture, the close button or outside closes
/// it; the message follows the language. Sizes are fixed at construction, not packed.
class RankPopupBase : public ZindoPopup {
public:
    ~RankPopupBase() override;

    bool canTapOutsideToClose() override { return true; }
    /// Removes the language listener.
    void dispose() override;
    float getPrefWidth() override { return geometry.width; }
    float getPrefHeight() override { return geometry.height; }
    void layout() override;

    int32_t getRank() const { return rank; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getMessageLabel() const { return lblMessage; }
    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getCloseButton() const { return btnClose; }
    const std::shared_ptr<doz::scenes::scene2d::ui::Image>& getBackgroundImage() const { return imgBackground; }

protected:
    /// Geometry in units of the design size, from the bottom left.
    struct Geometry {
        float width, height;
        /// The message box as fractions of the popup's size.
        float messageWidth, messageHeight;
        /// The message's bottom in design units; below 0 it is centred vertically.
        float messageBottom;
        /// The close button's corner: this far left of the right edge, below the top edge.
        float closeRight, closeTop;
    };

    RankPopupBase(int32_t rank, std::shared_ptr<doz::scenes::scene2d::ui::Image> background, Geometry geometry);
    /// The message of the rank.
    virtual std::string messageText() = 0;
    /// Builds the children, the listeners and the text; the subclass's constructor calls it.
    void build();

private:
    int32_t rank;
    Geometry geometry;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblMessage;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnClose;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
};

/// What the player needs for the next rank, on a black rounded frame, 520 x 400. The profile
/// board's rank icon shows it.
class RankInfoPopup : public RankPopupBase {
public:
    explicit RankInfoPopup(int32_t rank);

protected:
    std::string messageText() override;
};

/// Congratulations on a new rank over the rank's own picture, 580 x 495. A rank without a
/// picture uses the first one after a warning. The facade shows it when the player's rank rises.
class RankUpPopup : public RankPopupBase {
public:
    explicit RankUpPopup(int32_t rank);

    /// The index of the picture shown (0 for a rank without one).
    static int32_t pictureIndex(int32_t rank);

protected:
    std::string messageText() override;
};

}  // namespace brisora::ui::popups

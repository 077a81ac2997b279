#pragma once

#include <memory>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "nubo/core/plugin/ConnectionQuality.h"

namespace doz::scenes::scene2d::ui {
class ImageButton;
}
namespace doz::scenes::scene2d::utils {
class TextureRegionDrawable;
}

namespace brisora::ui::widgets::common {

/// The five-level signal icon of the link to the game server; the icon of index n shows the
/// level of id n. Owners feed it the latest level; subclasses react to taps in onClick().
class ConnectionQualityButton : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using ConnectionQuality = nubo::core::plugin::ConnectionQuality;

    ConnectionQualityButton();

    /// Nothing when unchanged; otherwise the icon's drawable shows the level's region.
    virtual void setQuality(ConnectionQuality quality);
    ConnectionQuality getQuality() const { return quality; }
    /// Called for an accepted tap; nothing by default.
    virtual void onClick() {}
    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getButton() const { return button; }

    /// The current region's size.
    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

private:
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> button;
    std::shared_ptr<doz::scenes::scene2d::utils::TextureRegionDrawable> icon;
    ConnectionQuality quality = ConnectionQuality::VeryPoor;
};

}  // namespace brisora::ui::widgets::common

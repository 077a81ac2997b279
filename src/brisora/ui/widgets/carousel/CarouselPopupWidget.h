#pragma once

#include <optional>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "nubo/zindo/common/Level.h"

namespace brisora::ui::widgets::carousel {

/// The base of the popups that open under the centred card of a level carousel. The carousel
/// sizes it; the popup scales its children from its design size of 524 × 626. What the carousel
/// drives: loadSettings once before it shows, saveSettings then dispose when it is thrown away,
/// and cancelPendingActions, which tells whether it may close now. Render thread only.
class CarouselPopupWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using Level = nubo::zindo::common::Level;

    static constexpr float DESIGN_WIDTH = 524;
    static constexpr float DESIGN_HEIGHT = 626;

    float getPrefWidth() override { return DESIGN_WIDTH; }
    float getPrefHeight() override { return DESIGN_HEIGHT; }

    virtual void dispose() { disposed = true; }
    virtual bool isDisposed() const { return disposed; }
    virtual const Level* getLevel() const { return level ? &*level : nullptr; }
    virtual void setLevel(const Level& newLevel) { level = newLevel; }

    /// True when the popup may close now; stops what it started when it agrees.
    virtual bool cancelPendingActions() = 0;
    /// Back to the look before any action.
    virtual void setInitialState() = 0;
    virtual void loadSettings() = 0;
    virtual void saveSettings() = 0;

private:
    std::optional<Level> level;
    bool disposed = false;
};

}  // namespace brisora::ui::widgets::carousel

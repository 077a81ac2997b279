#pragma once

#include "doz/scenes/scene2d/Action.h"

namespace doz::scenes::scene2d::actions {

/// Switches the target's layout on or off in one step. The target must take part in layout.
class LayoutAction : public Action {
public:
    LayoutAction() = default;

    bool act(float delta) override;
    /// A target that is not a layout element is an error "Actor must implement layout: " + it.
    void setTarget(Actor* target) override;
    bool isEnabled() const { return enabled; }
    void setLayoutEnabled(bool enabled) { this->enabled = enabled; }

private:
    bool enabled = false;
};

}  // namespace doz::scenes::scene2d::actions

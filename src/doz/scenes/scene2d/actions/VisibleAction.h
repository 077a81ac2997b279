#pragma once

#include "doz/scenes/scene2d/Action.h"

namespace doz::scenes::scene2d::actions {

/// Shows or hides the target in one step.
class VisibleAction : public Action {
public:
    VisibleAction() = default;

    bool act(float delta) override;
    bool isVisible() const { return visible; }
    void setVisible(bool visible) { this->visible = visible; }

private:
    bool visible = false;
};

}  // namespace doz::scenes::scene2d::actions

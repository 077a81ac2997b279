#pragma once

#include "doz/scenes/scene2d/Action.h"
#include "doz/scenes/scene2d/Touchable.h"

namespace doz::scenes::scene2d::actions {

/// Sets the target's hit-test mode in one step.
class TouchableAction : public Action {
public:
    TouchableAction() = default;

    bool act(float delta) override;
    Touchable getTouchable() const { return touchable; }
    void setTouchable(Touchable touchable) { this->touchable = touchable; }

private:
    Touchable touchable = Touchable::enabled;
};

}  // namespace doz::scenes::scene2d::actions

#pragma once

#include "doz/scenes/scene2d/Action.h"

namespace doz::scenes::scene2d::actions {

/// Removes the target from its parent, once until restarted.
class RemoveActorAction : public Action {
public:
    RemoveActorAction() = default;

    bool act(float delta) override;
    void restart() override { removed = false; }

private:
    bool removed = false;
};

}  // namespace doz::scenes::scene2d::actions

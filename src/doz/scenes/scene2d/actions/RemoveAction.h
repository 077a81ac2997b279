#pragma once

#include "doz/scenes/scene2d/Action.h"

namespace doz::scenes::scene2d::actions {

/// Removes an action from the target in one step (which detaches it and frees it when pooled).
/// The action is only referenced.
class RemoveAction : public Action {
public:
    RemoveAction() = default;

    bool act(float delta) override;
    void reset() override;
    Action* getAction() const { return action; }
    void setAction(Action* action) { this->action = action; }

private:
    Action* action = nullptr;
};

}  // namespace doz::scenes::scene2d::actions

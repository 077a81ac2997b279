#pragma once

#include "doz/scenes/scene2d/Action.h"

namespace doz::scenes::scene2d::actions {

/// Adds an action to the target in one step. It owns the action until it hands it over; one
/// never handed over is detached (and freed when pooled) when this one is reset.
class AddAction : public Action {
public:
    AddAction() = default;

    bool act(float delta) override;
    void restart() override;
    void reset() override;
    Action* getAction() const { return action; }
    void setAction(Action* action);

private:
    Action* action = nullptr;
    bool handedOver = false;
};

}  // namespace doz::scenes::scene2d::actions

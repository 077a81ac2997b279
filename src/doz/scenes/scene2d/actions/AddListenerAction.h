#pragma once

#include "doz/scenes/scene2d/actions/detail/ListenerAction.h"

namespace doz::scenes::scene2d::actions {

/// Adds a listener (capture or normal) to the target in one step; without a listener the step
/// fails as the actor refuses it ("listener cannot be null.").
class AddListenerAction : public detail::ListenerAction {
public:
    AddListenerAction() = default;

    bool act(float delta) override;
};

}  // namespace doz::scenes::scene2d::actions

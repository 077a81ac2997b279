#pragma once

#include "doz/scenes/scene2d/actions/detail/ListenerAction.h"

namespace doz::scenes::scene2d::actions {

/// Removes a listener (capture or normal) from the target in one step; without a listener the
/// step fails as the actor refuses it ("listener cannot be null.").
class RemoveListenerAction : public detail::ListenerAction {
public:
    RemoveListenerAction() = default;

    bool act(float delta) override;
};

}  // namespace doz::scenes::scene2d::actions

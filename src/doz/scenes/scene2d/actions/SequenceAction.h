#pragma once

#include <initializer_list>

#include "doz/scenes/scene2d/actions/ParallelAction.h"

namespace doz::scenes::scene2d::actions {

/// Runs its actions one after the other; the next starts at the step after its predecessor
/// completed.
class SequenceAction : public ParallelAction {
public:
    SequenceAction() = default;
    SequenceAction(std::initializer_list<Action*> actions) : ParallelAction(actions) {}

    bool act(float delta) override;
    void restart() override;

private:
    int32_t index = 0;
};

}  // namespace doz::scenes::scene2d::actions

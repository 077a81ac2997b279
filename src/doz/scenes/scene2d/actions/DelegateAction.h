#pragma once

#include <string>

#include "doz/scenes/scene2d/Action.h"

namespace doz::scenes::scene2d::actions {

/// An action that runs one wrapped action in its own way. It owns the wrapped action while it
/// holds it: detaching the wrapper detaches (and, when pooled, frees) the wrapped action first.
class DelegateAction : public Action {
public:
    /// Takes the action over; a different action held before is detached.
    void setAction(Action* action);
    Action* getAction() const { return action; }

    bool act(float delta) final;
    void restart() override;
    void reset() override;
    void setActor(Actor* actor) override;
    void setTarget(Actor* target) override;
    /// "Delay(MoveTo)"; the base name alone without a wrapped action.
    std::string toString() const override;

protected:
    DelegateAction() = default;
    virtual bool delegate(float delta) = 0;
    /// The step running now began attached and the wrapper has been detached since: the wrapped
    /// action may already be back in its pool.
    bool detachedDuringStep() const { return stepAttached && getActor() == nullptr; }

    Action* action = nullptr;

private:
    bool stepAttached = false;
};

}  // namespace doz::scenes::scene2d::actions

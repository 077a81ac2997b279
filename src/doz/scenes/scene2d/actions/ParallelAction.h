#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "doz/scenes/scene2d/Action.h"

namespace doz::utils {
template <typename T>
class Array;
}

namespace doz::scenes::scene2d::actions {

/// Runs its actions side by side; complete in the first step in which every one reports done.
/// It owns its actions: detaching it detaches (and, when pooled, frees) them first.
class ParallelAction : public Action {
public:
    ParallelAction();
    /// The actions in order.
    ParallelAction(std::initializer_list<Action*> actions);
    ~ParallelAction() override;

    bool act(float delta) override;
    void restart() override;
    void reset() override;
    void setActor(Actor* actor) override;
    /// Takes the action over and attaches it when this one is attached. Null is an
    /// invalid-argument error.
    void addAction(Action* action);
    doz::utils::Array<Action*>& getActions() { return *actions; }
    /// "Parallel(MoveTo, Alpha)".
    std::string toString() const override;

protected:
    std::unique_ptr<doz::utils::Array<Action*>> actions;

private:
    bool complete = false;
};

}  // namespace doz::scenes::scene2d::actions

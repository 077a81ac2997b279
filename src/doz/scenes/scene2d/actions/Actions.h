#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <type_traits>

#include "doz/scenes/scene2d/Action.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/actions/AddAction.h"
#include "doz/scenes/scene2d/actions/AddListenerAction.h"
#include "doz/scenes/scene2d/actions/AfterAction.h"
#include "doz/scenes/scene2d/actions/AlphaAction.h"
#include "doz/scenes/scene2d/actions/ColorAction.h"
#include "doz/scenes/scene2d/actions/DelayAction.h"
#include "doz/scenes/scene2d/actions/LayoutAction.h"
#include "doz/scenes/scene2d/actions/MoveByAction.h"
#include "doz/scenes/scene2d/actions/MoveToAction.h"
#include "doz/scenes/scene2d/actions/ParallelAction.h"
#include "doz/scenes/scene2d/actions/RemoveAction.h"
#include "doz/scenes/scene2d/actions/RemoveActorAction.h"
#include "doz/scenes/scene2d/actions/RemoveListenerAction.h"
#include "doz/scenes/scene2d/actions/RepeatAction.h"
#include "doz/scenes/scene2d/actions/RotateByAction.h"
#include "doz/scenes/scene2d/actions/RotateToAction.h"
#include "doz/scenes/scene2d/actions/RunnableAction.h"
#include "doz/scenes/scene2d/actions/ScaleByAction.h"
#include "doz/scenes/scene2d/actions/ScaleToAction.h"
#include "doz/scenes/scene2d/actions/SequenceAction.h"
#include "doz/scenes/scene2d/actions/SizeByAction.h"
#include "doz/scenes/scene2d/actions/SizeToAction.h"
#include "doz/scenes/scene2d/actions/TimeScaleAction.h"
#include "doz/scenes/scene2d/actions/TouchableAction.h"
#include "doz/scenes/scene2d/actions/VisibleAction.h"

namespace doz::math {
class Interpolation;
}

namespace doz::graphics {
class Color;
}

namespace doz::scenes::scene2d {
class EventListener;
}

namespace doz::scenes::scene2d::actions {


/// Makes every action from the pool of its class (one pool per class, at most 100 free), with
/// the pool recorded in it so that it returns there by itself when detached. The caller owns the
/// action until it adds it to an actor or a composite (docs/ARCHITECTURE.md, "The scene graph").
/// Durations are in seconds; a missing duration is 0 (the action completes at its first step)
/// and a missing interpolation is linear. Render thread only.
class Actions {
public:
    Actions() = delete;

    /// An action of class T from its pool, with that pool recorded. The one way action pools are
    /// reached: they hand their objects out as Action.
    template <typename T>
    static T* action() {
        static_assert(std::is_base_of_v<Action, T>, "actions only");
        return static_cast<T*>(obtain(&make<T>));
    }

    /// The action, working on another actor than the one it is added to.
    template <typename T>
    static T* targeting(Actor* target, T* action) {
        action->setTarget(target);
        return action;
    }

    static AddAction* addAction(Action* action);
    static AddAction* addAction(Action* action, Actor* targetActor);
    static RemoveAction* removeAction(Action* action);
    static RemoveAction* removeAction(Action* action, Actor* targetActor);

    static MoveToAction* moveTo(float x, float y, float duration = 0,
                                const math::Interpolation* interpolation = nullptr);
    static MoveToAction* moveToAligned(float x, float y, int32_t alignment, float duration = 0,
                                       const math::Interpolation* interpolation = nullptr);
    static MoveByAction* moveBy(float amountX, float amountY, float duration = 0,
                                const math::Interpolation* interpolation = nullptr);
    static SizeToAction* sizeTo(float width, float height, float duration = 0,
                                const math::Interpolation* interpolation = nullptr);
    static SizeByAction* sizeBy(float amountWidth, float amountHeight, float duration = 0,
                                const math::Interpolation* interpolation = nullptr);
    static ScaleToAction* scaleTo(float x, float y, float duration = 0,
                                  const math::Interpolation* interpolation = nullptr);
    static ScaleByAction* scaleBy(float amountX, float amountY, float duration = 0,
                                  const math::Interpolation* interpolation = nullptr);
    static RotateToAction* rotateTo(float rotation, float duration = 0,
                                    const math::Interpolation* interpolation = nullptr);
    static RotateByAction* rotateBy(float rotationAmount, float duration = 0,
                                    const math::Interpolation* interpolation = nullptr);
    /// The end colour is a copy.
    static ColorAction* color(const graphics::Color& color, float duration = 0,
                              const math::Interpolation* interpolation = nullptr);
    static AlphaAction* alpha(float a, float duration = 0, const math::Interpolation* interpolation = nullptr);
    static AlphaAction* fadeOut(float duration, const math::Interpolation* interpolation = nullptr);
    static AlphaAction* fadeIn(float duration, const math::Interpolation* interpolation = nullptr);

    static VisibleAction* show();
    static VisibleAction* hide();
    static VisibleAction* visible(bool visible);
    static TouchableAction* touchable(Touchable touchable);
    /// Removes the actor it is added to.
    static RemoveActorAction* removeActor();
    static RemoveActorAction* removeActor(Actor* removeActor);

    static DelayAction* delay(float duration);
    static DelayAction* delay(float duration, Action* delayedAction);
    static TimeScaleAction* timeScale(float scale, Action* scaledAction);

    /// The actions run one after the other.
    template <typename... A>
    static SequenceAction* sequence(A*... actions) {
        return sequenceOf({static_cast<Action*>(actions)...});
    }
    static SequenceAction* sequenceOf(std::initializer_list<Action*> actions);
    /// The actions run side by side.
    template <typename... A>
    static ParallelAction* parallel(A*... actions) {
        return parallelOf({static_cast<Action*>(actions)...});
    }
    static ParallelAction* parallelOf(std::initializer_list<Action*> actions);

    static RepeatAction* repeat(int32_t count, Action* repeatedAction);
    static RepeatAction* forever(Action* repeatedAction);
    static RunnableAction* run(std::function<void()> runnable);
    static LayoutAction* layout(bool enabled);
    /// Runs the action once the actions the actor has now are done.
    static AfterAction* after(Action* action);

    static AddListenerAction* addListener(std::shared_ptr<EventListener> listener, bool capture);
    static AddListenerAction* addListener(std::shared_ptr<EventListener> listener, bool capture, Actor* targetActor);
    static RemoveListenerAction* removeListener(std::shared_ptr<EventListener> listener, bool capture);
    static RemoveListenerAction* removeListener(std::shared_ptr<EventListener> listener, bool capture,
                                                Actor* targetActor);

private:
    template <typename T>
    static std::unique_ptr<Action> make() {
        return std::make_unique<T>();
    }
    /// The pool kept for the supplier's class; obtains an action and records the pool in it.
    static Action* obtain(std::unique_ptr<Action> (*supplier)());
};

}  // namespace doz::scenes::scene2d::actions

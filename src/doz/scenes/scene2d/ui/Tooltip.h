#pragma once

#include <memory>

#include "doz/scenes/scene2d/InputListener.h"
#include "doz/scenes/scene2d/ui/Container.h"

namespace doz::scenes::scene2d::ui {

class TooltipManager;

/// The container a tooltip shows its contents in: not touchable; it leaves the stage by itself
/// once the actor it was shown for has left the stage (or is gone).
class TooltipContainer : public Container {
public:
    void act(float delta) override;
    /// The actor the tooltip was last placed for (held weakly).
    void setTargetActor(Actor* actor);
    Actor* getTargetActor() const { return targetActor.lock().get(); }

private:
    std::weak_ptr<Actor> targetActor;
    bool hasTarget = false;
};

/// A popup near the pointer while it rests on an actor: add the tooltip to that actor as a
/// listener. Its manager decides when it shows; its container holds the contents. The tooltip
/// owns its container; the manager is shared.
class TooltipBase : public InputListener {
public:
    /// The shared manager of the application.
    TooltipBase();
    explicit TooltipBase(std::shared_ptr<TooltipManager> manager);
    ~TooltipBase() override;

    TooltipManager& getManager() const { return *manager; }
    TooltipContainer& getContainer() const { return *container; }
    /// Shows without delay and leaves the manager's delay as it is.
    void setInstant(bool instant) { this->instant = instant; }
    bool isInstant() const { return instant; }
    /// Shows even while the manager is disabled.
    void setAlways(bool always) { this->always = always; }
    bool isAlways() const { return always; }
    /// Does not start while the screen is touched.
    void setTouchIndependent(bool touchIndependent) { this->touchIndependent = touchIndependent; }
    void hide();

    bool touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    bool mouseMoved(InputEvent& event, float x, float y) override;
    void enter(InputEvent& event, float x, float y, int32_t pointer, Actor* fromActor) override;
    void exit(InputEvent& event, float x, float y, int32_t pointer, Actor* toActor) override;

protected:
    /// Places the container near the local point of the actor, inside the stage, its origin at
    /// the actor's centre. Nothing without contents or off the stage.
    void setContainerPosition(Actor& actor, float x, float y);

    std::shared_ptr<TooltipManager> manager;
    std::shared_ptr<TooltipContainer> container;
    bool instant = false, always = false, touchIndependent = false;
};

/// A tooltip whose contents are a T (an actor).
template <typename T>
class Tooltip : public TooltipBase {
public:
    explicit Tooltip(std::shared_ptr<T> contents) { setActor(std::move(contents)); }
    Tooltip(std::shared_ptr<T> contents, std::shared_ptr<TooltipManager> manager) : TooltipBase(std::move(manager)) {
        setActor(std::move(contents));
    }
    void setActor(std::shared_ptr<T> contents) { container->setActor(std::move(contents)); }
    T* getActor() const { return static_cast<T*>(container->getActor()); }
};

}  // namespace doz::scenes::scene2d::ui

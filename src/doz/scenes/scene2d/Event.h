#pragma once

#include "doz/utils/Poolable.h"

namespace doz::scenes::scene2d {

class Actor;
class Stage;

/// Something fired at an actor and delivered to the listeners of that actor and its ancestors
/// (Actor::fire). Events are pooled: the firer takes one, fills it, fires it and gives it back;
/// listeners borrow it and keep no reference. The actor and stage fields are borrowed for the
/// firing only.
class Event : public doz::utils::Poolable {
public:
    Event() = default;
    ~Event() override = default;

    /// Marks the event handled.
    void handle() { handled = true; }
    /// Ends propagation after the current actor and phase.
    void stop() { stopped = true; }
    /// Stops the event and marks it handled and cancelled: the firer undoes or skips its effect.
    void cancel() {
        cancelled = true;
        stopped = true;
        handled = true;
    }
    void reset() override;

    Actor* getTarget() const { return targetActor; }
    void setTarget(Actor* targetActor) { this->targetActor = targetActor; }
    /// The actor whose listeners are being notified now.
    Actor* getListenerActor() const { return listenerActor; }
    void setListenerActor(Actor* listenerActor) { this->listenerActor = listenerActor; }
    bool getBubbles() const { return bubbles; }
    /// With false, the ancestors' normal listeners are skipped.
    void setBubbles(bool bubbles) { this->bubbles = bubbles; }
    bool isHandled() const { return handled; }
    bool isStopped() const { return stopped; }
    bool isCancelled() const { return cancelled; }
    void setCapture(bool capture) { this->capture = capture; }
    /// True while capture listeners are being notified.
    bool isCapture() const { return capture; }
    void setStage(Stage* stage) { this->stage = stage; }
    Stage* getStage() const { return stage; }

private:
    Stage* stage = nullptr;
    Actor* targetActor = nullptr;
    Actor* listenerActor = nullptr;
    bool capture = false;
    bool bubbles = true;
    bool handled = false;
    bool stopped = false;
    bool cancelled = false;
};

}  // namespace doz::scenes::scene2d

#pragma once

namespace doz {

/// Engine services that follow the application's lifecycle. Registered by raw pointer with
/// Application::addLifecycleListener; the owner unregisters it in its own dispose(), or the
/// application forgets it when it tells it dispose().
class LifecycleListener {
public:
    virtual ~LifecycleListener() = default;

    /// The application pauses; also called for every listener when it terminates.
    virtual void pause() = 0;
    virtual void resume() = 0;
    /// The application object goes away: called once, last, after which the application has
    /// forgotten the listener and never calls it again, and the listener must not call the
    /// application. Termination itself calls pause(); this comes when the host destroys (or, on
    /// the headless host, disposes) the application.
    virtual void dispose() = 0;
};

}  // namespace doz

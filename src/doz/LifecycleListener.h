#pragma once

namespace doz {

/// Engine services that follow the application's lifecycle. Registered by raw pointer with
/// Application::addLifecycleListener; the owner unregisters it in its own dispose().
class LifecycleListener {
public:
    virtual ~LifecycleListener() = default;

    /// The application pauses; also called for every listener when it terminates.
    virtual void pause() = 0;
    virtual void resume() = 0;
    /// Declared for completeness; the hosts call pause() at termination instead.
    virtual void dispose() = 0;
};

}  // namespace doz

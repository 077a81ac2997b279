#pragma once

namespace nubo::core::wrappers {

/// A thread made for one runnable and not started yet. Whoever holds it owns the thread: it is
/// joined when the object goes (from any thread but its own).
class AbstractThread {
public:
    virtual ~AbstractThread() = default;
    /// Starts the thread; once.
    virtual void start() = 0;
};

}  // namespace nubo::core::wrappers

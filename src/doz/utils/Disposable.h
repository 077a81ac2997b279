#pragma once

namespace doz::utils {

/// Everything that owns resources (GPU objects, native memory, files, sockets, listeners).
/// dispose() is idempotent; owners call it, and destructors release what it would have.
class Disposable {
public:
    virtual ~Disposable() = default;
    virtual void dispose() = 0;
};

}  // namespace doz::utils

#pragma once

#include <memory>

namespace nubo::core::wrappers {

/// A reference that does not keep its object alive.
class AbstractWeakReference {
public:
    virtual ~AbstractWeakReference() = default;
    /// The object while something else still holds it; null once it is gone.
    virtual std::shared_ptr<void> get() = 0;
};

}  // namespace nubo::core::wrappers

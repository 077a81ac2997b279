/*
 * Refers to an object without keeping it alive; get() hands out an owning pointer, or null once
 * the last owner has let go.
 */
#pragma once

#include <memory>

#include "nubo/core/wrappers/AbstractWeakReference.h"

namespace nubo::wrappers {

/// A weak reference over std::weak_ptr.
class PlatformWeakReference : public core::wrappers::AbstractWeakReference {
public:
    explicit PlatformWeakReference(const std::shared_ptr<void>& object) : object_(object) {}
    std::shared_ptr<void> get() override { return object_.lock(); }

private:
    std::weak_ptr<void> object_;
};

}  // namespace nubo::wrappers

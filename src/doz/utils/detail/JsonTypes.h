#pragma once

// Helpers the JSON serializer's writing and reading halves share.

#include "doz/utils/reflect/TypeDescriptor.h"

namespace doz::utils::detail {

/// The declared type of a field's storage: a nullable slot's target, else the storage itself.
inline const reflect::TypeDescriptor& declaredOf(const reflect::TypeDescriptor& storage) {
    return storage.kind == reflect::Kind::Nullable ? *storage.target : storage;
}

}  // namespace doz::utils::detail

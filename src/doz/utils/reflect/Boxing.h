#pragma once

#include "doz/utils/reflect/TypeDescriptor.h"

namespace doz::utils::reflect {

/// The value stored at `address` (of the C++ type `storage` describes), boxed. Objects held by
/// value come back as non-owning handles valid as long as their owner.
Boxed boxValue(const void* address, const TypeDescriptor& storage);
/// Stores the boxed value at `address`, widening numbers as an assignment would; false when it
/// does not fit the type.
bool unboxInto(void* address, const TypeDescriptor& storage, const Boxed& value);

}  // namespace doz::utils::reflect

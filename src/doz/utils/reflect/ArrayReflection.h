#pragma once

#include <cstdint>

#include "doz/utils/reflect/TypeDescriptor.h"

namespace doz::utils::reflect {

/// Fixed arrays (std::vector) of any described element type, through boxed values.
class ArrayReflection {
public:
    ArrayReflection() = delete;

    /// A new array of `length` default elements (zeros, empty text, absent holders). A negative
    /// length is an IllegalArgumentException "Negative array size: n"; an element type without
    /// an array form an IllegalArgumentException.
    static ObjectHandle newInstance(const TypeDescriptor& componentType, int32_t length);
    /// Failures: an object that is no array is an IllegalArgumentException; an index outside it
    /// an ArrayIndexOutOfBoundsException.
    static int32_t getLength(ObjectRef array);
    static Boxed get(ObjectRef array, int32_t index);
    static void set(ObjectRef array, int32_t index, const Boxed& value);
};

}  // namespace doz::utils::reflect

#pragma once

#include <span>
#include <vector>

#include "doz/utils/reflect/TypeDescriptor.h"

namespace doz::utils::reflect {

/// One constructor of a type, called with boxed arguments.
class Constructor {
public:
    Constructor(const ConstructorRecord& record, const TypeDescriptor& declaringType) : record(&record), declaring(&declaringType) {}

    const std::vector<const TypeDescriptor*>& getParameterTypes() const { return record->parameterTypes; }
    const TypeDescriptor& getDeclaringClass() const { return *declaring; }
    bool isAccessible() const { return accessible; }
    void setAccessible(bool accessible) { this->accessible = accessible; }

    /// A new instance. ReflectionException "Illegal argument(s) supplied to constructor for
    /// class: X", "Could not instantiate instance of class: X" (abstract type, not accessible) or
    /// "Exception occurred in constructor for class: X" (the constructor's failure as cause).
    ObjectHandle newInstance(std::span<const Boxed> arguments = {}) const;

private:
    const ConstructorRecord* record;
    const TypeDescriptor* declaring;
    bool accessible = false;
};

}  // namespace doz::utils::reflect

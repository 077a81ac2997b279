#pragma once

#include "doz/utils/reflect/TypeDescriptor.h"

namespace doz::utils::reflect {

/// One annotation attached to a type, field or method.
class Annotation {
public:
    explicit Annotation(const TypeDescriptor& annotationType) : type(&annotationType) {}

    /// This annotation when its type is `annotationType`, else nullopt.
    std::optional<Annotation> getAnnotation(const TypeDescriptor& annotationType) const {
        return type == &annotationType ? std::optional<Annotation>(*this) : std::nullopt;
    }
    const TypeDescriptor& getAnnotationType() const { return *type; }

private:
    const TypeDescriptor* type;
};

}  // namespace doz::utils::reflect

#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "doz/utils/reflect/Annotation.h"
#include "doz/utils/reflect/Constructor.h"
#include "doz/utils/reflect/Field.h"
#include "doz/utils/reflect/Method.h"
#include "doz/utils/reflect/ReflectionException.h"
#include "doz/utils/reflect/TypeDescriptor.h"

namespace doz::utils::reflect {

/// Look-ups over type descriptors. Every failure is a ReflectionException naming what was sought.
class ClassReflection {
public:
    ClassReflection() = delete;

    /// The registered type of that full name; "Class not found: name" otherwise.
    static const TypeDescriptor& forName(std::string_view name);
    static const std::string& getSimpleName(const TypeDescriptor& type) { return type.simpleName; }
    /// True when the object is present and of the type or a subtype.
    static bool isInstance(const TypeDescriptor& type, ObjectRef object);
    static bool isAssignableFrom(const TypeDescriptor& c1, const TypeDescriptor& c2) { return isAssignable(c1, c2); }
    static bool isMemberClass(const TypeDescriptor& type) { return type.is(TypeFlag::Member); }
    static bool isStaticClass(const TypeDescriptor& type) { return type.is(TypeFlag::Static); }
    static bool isArray(const TypeDescriptor& type) { return type.is(TypeFlag::Array); }
    static bool isPrimitive(const TypeDescriptor& type) { return type.is(TypeFlag::Primitive); }
    static bool isEnum(const TypeDescriptor& type) { return type.is(TypeFlag::Enum); }
    static bool isAnnotation(const TypeDescriptor& type) { return type.is(TypeFlag::Annotation); }
    static bool isInterface(const TypeDescriptor& type) { return type.is(TypeFlag::Interface); }
    static bool isAbstract(const TypeDescriptor& type) { return type.is(TypeFlag::Abstract); }

    /// A new instance by the public constructor without arguments; "Could not instantiate
    /// instance of class: X" otherwise.
    static ObjectHandle newInstance(const TypeDescriptor& type);
    /// The element type of a fixed array type; null otherwise.
    static const TypeDescriptor* getComponentType(const TypeDescriptor& type);

    static std::vector<Constructor> getConstructors(const TypeDescriptor& type);
    /// "Constructor not found for class: X" when no public constructor takes exactly these types.
    static Constructor getConstructor(const TypeDescriptor& type, const std::vector<const TypeDescriptor*>& parameterTypes);
    static Constructor getDeclaredConstructor(const TypeDescriptor& type, const std::vector<const TypeDescriptor*>& parameterTypes);

    /// The constant names in declaration order; nullopt for a type that is no enumeration.
    static std::optional<std::vector<std::string>> getEnumConstants(const TypeDescriptor& type);

    static std::vector<Method> getMethods(const TypeDescriptor& type);
    /// "Method not found: name, for class: X".
    static Method getMethod(const TypeDescriptor& type, std::string_view name, const std::vector<const TypeDescriptor*>& parameterTypes);
    static std::vector<Method> getDeclaredMethods(const TypeDescriptor& type);
    static Method getDeclaredMethod(const TypeDescriptor& type, std::string_view name,
                                    const std::vector<const TypeDescriptor*>& parameterTypes);

    static std::vector<Field> getFields(const TypeDescriptor& type);
    /// "Field not found: name, for class: X".
    static Field getField(const TypeDescriptor& type, std::string_view name);
    static std::vector<Field> getDeclaredFields(const TypeDescriptor& type);
    static Field getDeclaredField(const TypeDescriptor& type, std::string_view name);

    static bool isAnnotationPresent(const TypeDescriptor& type, const TypeDescriptor& annotationType);
    static std::vector<Annotation> getAnnotations(const TypeDescriptor& type);
    static std::optional<Annotation> getAnnotation(const TypeDescriptor& type, const TypeDescriptor& annotationType);
    static std::vector<Annotation> getDeclaredAnnotations(const TypeDescriptor& type);
    static std::optional<Annotation> getDeclaredAnnotation(const TypeDescriptor& type, const TypeDescriptor& annotationType);
    static std::vector<const TypeDescriptor*> getInterfaces(const TypeDescriptor& type);

    /// "class X" or "interface X".
    static std::string toString(const TypeDescriptor& type);
};

}  // namespace doz::utils::reflect

#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "doz/utils/reflect/Annotation.h"
#include "doz/utils/reflect/TypeDescriptor.h"

namespace doz::utils::reflect {

/// One method of a type, called with boxed arguments.
class Method {
public:
    Method(const MethodRecord& record, const TypeDescriptor& declaringType) : record(&record), declaring(&declaringType) {}

    const std::string& getName() const { return record->name; }
    /// Null for a method without result.
    const TypeDescriptor* getReturnType() const { return record->returnType; }
    const std::vector<const TypeDescriptor*>& getParameterTypes() const { return record->parameterTypes; }
    const TypeDescriptor& getDeclaringClass() const { return *declaring; }
    bool isAccessible() const { return accessible; }
    void setAccessible(bool accessible) { this->accessible = accessible; }
    bool isAbstract() const { return has(Modifier::Abstract); }
    bool isDefaultAccess() const { return !isPrivate() && !isProtected() && !isPublic(); }
    bool isFinal() const { return has(Modifier::Final); }
    bool isPrivate() const { return has(Modifier::Private); }
    bool isProtected() const { return has(Modifier::Protected); }
    bool isPublic() const { return has(Modifier::Public); }
    bool isNative() const { return has(Modifier::Native); }
    bool isStatic() const { return has(Modifier::Static); }
    bool isVarArgs() const { return has(Modifier::VarArgs); }

    /// Calls the method; the result boxed (monostate for none). ReflectionException "Illegal
    /// argument(s) supplied to method: name", "Illegal access to method: name" or "Exception
    /// occurred in method: name" (the method's failure as cause).
    Boxed invoke(ObjectRef object, std::span<const Boxed> arguments = {}) const;

    bool isAnnotationPresent(const TypeDescriptor& annotationType) const {
        for (const TypeDescriptor* a : record->annotations) {
            if (a == &annotationType) return true;
        }
        return false;
    }
    std::vector<Annotation> getDeclaredAnnotations() const {
        std::vector<Annotation> result;
        for (const TypeDescriptor* a : record->annotations) result.emplace_back(*a);
        return result;
    }
    std::optional<Annotation> getDeclaredAnnotation(const TypeDescriptor& annotationType) const {
        return isAnnotationPresent(annotationType) ? std::optional<Annotation>(Annotation(annotationType)) : std::nullopt;
    }

private:
    bool has(uint32_t modifier) const { return (record->modifiers & modifier) != 0; }

    const MethodRecord* record;
    const TypeDescriptor* declaring;
    bool accessible = false;
};

}  // namespace doz::utils::reflect

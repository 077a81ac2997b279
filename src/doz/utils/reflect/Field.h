#pragma once

#include <optional>
#include <string>
#include <vector>

#include "doz/utils/reflect/Annotation.h"
#include "doz/utils/reflect/TypeDescriptor.h"

namespace doz::utils::reflect {

/// One field of a type. Reads and writes pass values boxed; objects are given by reference with
/// their exact type. The accessibility switch starts off: a field that is not public then
/// refuses get and set.
class Field {
public:
    explicit Field(const FieldRecord& record) : record_(&record) {}

    const std::string& getName() const { return record_->name; }
    /// The declared type: the held type for shared_ptr and optional members.
    const TypeDescriptor& getType() const;
    /// The descriptor of the member's own C++ type.
    const TypeDescriptor& getStorageType() const { return *record_->storage; }
    const TypeDescriptor& getDeclaringClass() const { return *record_->declaringType; }
    bool isAccessible() const { return accessible; }
    void setAccessible(bool accessible) { this->accessible = accessible; }
    bool isDefaultAccess() const { return !isPrivate() && !isProtected() && !isPublic(); }
    bool isFinal() const { return has(Modifier::Final); }
    bool isPrivate() const { return has(Modifier::Private); }
    bool isProtected() const { return has(Modifier::Protected); }
    bool isPublic() const { return has(Modifier::Public); }
    bool isStatic() const { return has(Modifier::Static); }
    bool isTransient() const { return has(Modifier::Transient); }
    bool isVolatile() const { return has(Modifier::Volatile); }
    bool isSynthetic() const { return has(Modifier::Synthetic); }

    /// The type argument at `index` of the declared type (a map's key is 0, its value 1); null
    /// past the last one or for a type without arguments. A negative index is an
    /// IndexOutOfBoundsException.
    const TypeDescriptor* getElementType(int32_t index) const;

    bool isAnnotationPresent(const TypeDescriptor& annotationType) const;
    std::vector<Annotation> getDeclaredAnnotations() const;
    std::optional<Annotation> getDeclaredAnnotation(const TypeDescriptor& annotationType) const;

    /// The field's value in the object, boxed. ReflectionException "Object is not an instance of
    /// class X" for an object of another type, "Illegal access to field: name" when not
    /// accessible.
    Boxed get(ObjectRef object) const;
    /// Stores the value. ReflectionException "Argument not valid for field: name" when the value
    /// does not fit (absent for a primitive field included) or the object has another type.
    void set(ObjectRef object, const Boxed& value) const;
    /// The address of the member in the object (the mapper's unboxed access); null when the
    /// object is not an instance of the declaring type.
    void* address(ObjectRef object) const;

    const FieldRecord& record() const { return *record_; }

private:
    bool has(uint32_t modifier) const { return (record_->modifiers & modifier) != 0; }
    void checkAccess() const;

    const FieldRecord* record_;
    bool accessible = false;
};

}  // namespace doz::utils::reflect

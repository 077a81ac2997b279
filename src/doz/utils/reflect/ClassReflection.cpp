/*
 * Reads and changes described objects at run time. Lookups scan the record tables of a
 * TypeDescriptor and wrap matches as Field, Method or Constructor; these check access, convert the
 * target object to the declaring class and then use the record's own callbacks. Values travel as
 * Boxed: boxValue reads one from an address according to the storage descriptor, unboxInto writes
 * one back, and both serve fields and array elements alike. Types are compared by descriptor
 * address throughout. Field, method, constructor and lookup failures surface mostly as
 * ReflectionException, while the array functions throw the argument and index exceptions directly.
 */
#include "doz/utils/reflect/ClassReflection.h"

#include "doz/utils/Exceptions.h"
#include "doz/utils/reflect/ArrayReflection.h"
#include "doz/utils/reflect/Boxing.h"

namespace doz::utils::reflect {

namespace {

// Compares descriptor addresses in order, so an overload matches only on its exact parameter
// types: asking for (int) does not find (long), nor does a subclass find a parameter of its
// superclass.
bool sameParameters(const std::vector<const TypeDescriptor*>& a, const std::vector<const TypeDescriptor*>& b) { return a == b; }

// Visits the type first, then its superclass with everything above it, then its own interfaces.
// Nothing is remembered between visits, so an interface reached along two paths is visited twice:
// if C extends B and both implement I, the order is C, B, I, I.
template <typename Visit>
void walkHierarchy(const TypeDescriptor& type, Visit&& visit) {
    visit(type);
    if (type.superType) walkHierarchy(*type.superType->type, visit);
    for (const auto& parent : type.interfaces) walkHierarchy(*parent.type, visit);
}

bool hasAnnotation(const std::vector<const TypeDescriptor*>& annotations, const TypeDescriptor& type) {
    for (const TypeDescriptor* a : annotations) {
        if (a == &type) return true;
    }
    return false;
}

}  // namespace

// ---- boxing shared by fields and arrays

Boxed boxValue(const void* address, const TypeDescriptor& storage) {
    // The scalar cases copy the value out, so the box does not depend on the address afterwards.
    // The last two cases can hand out handles to live objects instead.
    switch (storage.kind) {
        case Kind::Boolean: return *static_cast<const bool*>(address);
        case Kind::Byte: return *static_cast<const int8_t*>(address);
        case Kind::Short: return *static_cast<const int16_t*>(address);
        case Kind::Char: return *static_cast<const char16_t*>(address);
        case Kind::Int: return *static_cast<const int32_t*>(address);
        case Kind::Long: return *static_cast<const int64_t*>(address);
        case Kind::Float: return *static_cast<const float*>(address);
        case Kind::Double: return *static_cast<const double*>(address);
        case Kind::String: return *static_cast<const std::string*>(address);
        case Kind::Nullable: {
            // An absent value boxes as monostate. A scalar inside the holder is boxed by its
            // target's kind, so callers cannot tell it from a plain scalar; any other target is
            // returned as the handle that the storage's shared callback makes.
            const void* held = storage.held(address);
            if (!held) return std::monostate();
            if (storage.target->isScalar()) return boxValue(held, *storage.target);
            return storage.shared(address);
        }
        default: {
            // The handle carries a mutable pointer, hence the cast away from const. For a record,
            // address and type both come from actualObject instead of from the declared storage
            // type.
            void* object = const_cast<void*>(address);
            const ObjectRef actual = storage.kind == Kind::Record ? actualObject(object, storage) : ObjectRef{object, &storage};
            // The aliasing constructor with an empty owner gives a pointer that owns nothing:
            // get() is non-null while use_count() is 0. Test such a handle by its pointer, and
            // keep the containing object alive while it is in use.
            return ObjectHandle{std::shared_ptr<void>(std::shared_ptr<void>(), actual.address), actual.type};
        }
    }
}

namespace {

// Picks the conversion at compile time for each pair of boxed type V and wanted type T. The order
// of the branches matters, because later ones rely on earlier ones having removed bool, text,
// handles and null. On false, `out` is left as it was.
template <typename T>
bool widen(const Boxed& value, T& out) {
    return std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, T>) {
                out = v;
                return true;
            } else if constexpr (std::is_same_v<T, bool> || std::is_same_v<V, bool> || std::is_same_v<V, std::monostate> ||
                                 std::is_same_v<V, std::string> || std::is_same_v<V, ObjectHandle> ||
                                 std::is_same_v<T, std::string>) {
                // Booleans, text, handles and null convert to nothing but their own type, which
                // the branch above has already taken.
                return false;
            } else if constexpr (std::is_same_v<T, char16_t>) {
                // No number becomes a char, not even a byte; only a boxed char16_t is accepted.
                return false;
            } else if constexpr (std::is_floating_point_v<T>) {
                // Integers and chars may lose precision here: the int64 value 9007199254740993
                // becomes 9007199254740992 as a double.
                out = static_cast<T>(v);
                return true;
            } else if constexpr (std::is_floating_point_v<V>) {
                // A floating value is never truncated into an integer, even when it is whole.
                return false;
            } else if constexpr (std::is_same_v<V, char16_t>) {
                // A char16_t is unsigned and reaches 65535, which a 32-bit or 64-bit integer can
                // hold but a signed 16-bit one (at most 32767) cannot.
                if constexpr (sizeof(T) >= 4) {
                    out = static_cast<T>(v);
                    return true;
                } else {
                    return false;
                }
            } else if constexpr (sizeof(V) < sizeof(T)) {
                // Between integers the sizes decide, not the value: an int8 goes into an int16
                // slot, but an int32 holding 5 is refused by the same slot.
                out = static_cast<T>(v);
                return true;
            } else {
                return false;
            }
        },
        value);
}

template <typename T>
bool store(void* address, const Boxed& value) {
    // Converts into a local first, so a refused value leaves the stored one unchanged.
    T converted{};
    if (!widen(value, converted)) return false;
    *static_cast<T*>(address) = converted;
    return true;
}

}  // namespace

// Reports a mismatch as false instead of throwing, which lets each caller choose its failure:
// Field::set raises a ReflectionException, ArrayReflection::set an IllegalArgumentException.
bool unboxInto(void* address, const TypeDescriptor& storage, const Boxed& value) {
    switch (storage.kind) {
        case Kind::Boolean: return store<bool>(address, value);
        case Kind::Byte: return store<int8_t>(address, value);
        case Kind::Short: return store<int16_t>(address, value);
        case Kind::Char: return store<char16_t>(address, value);
        case Kind::Int: return store<int32_t>(address, value);
        case Kind::Long: return store<int64_t>(address, value);
        case Kind::Float: return store<float>(address, value);
        case Kind::Double: return store<double>(address, value);
        case Kind::String: return store<std::string>(address, value);
        case Kind::Nullable: {
            // Only nullable storage accepts a boxed null. Plain scalars refuse it in widen, and
            // objects held by value refuse it below because it is not a handle.
            if (std::holds_alternative<std::monostate>(value)) {
                storage.reset(address);
                return true;
            }
            if (storage.target->isScalar()) {
                // emplace supplies the address of the scalar inside the holder, and a null slot
                // counts as a mismatch. The recursive call then applies the target's own widening,
                // so a boxed int32 7 put into a nullable Long is held as an int64 7.
                void* slot = storage.emplace(address, *storage.target);
                return slot && unboxInto(slot, *storage.target, value);
            }
            const ObjectHandle* handle = std::get_if<ObjectHandle>(&value);
            // Hands the whole handle to the holder instead of copying the object; the share
            // callback's result says whether it was accepted.
            return handle && storage.share(address, *handle);
        }
        default: {
            const ObjectHandle* handle = std::get_if<ObjectHandle>(&value);
            // An object held by value is overwritten through the type's assign callback, so both a
            // real source object and a type that has this callback are required.
            if (!handle || !handle->type || !handle->object || !storage.assign) return false;
            // The cast adjusts the pointer from the object's own type to the storage type, and
            // null means that the types are unrelated. The assignment must use this adjusted
            // pointer, not the handle's original one.
            const void* source = castTo(handle->object.get(), *handle->type, storage);
            if (!source) return false;
            // Writing back a handle obtained from the same field gives source equal to address;
            // there is nothing to copy then, and the call still succeeds.
            if (source != address) storage.assign(address, source);
            return true;
        }
    }
}

// ---- Field

const TypeDescriptor& Field::getType() const {
    // Callers see the type inside a nullable holder, never the holder itself. Reading and writing
    // must keep using the record's storage descriptor, which still tells the two apart.
    const TypeDescriptor& storage = *record_->storage;
    return storage.kind == Kind::Nullable ? *storage.target : storage;
}

const TypeDescriptor* Field::getElementType(int32_t index) const {
    // The two ends differ: a negative index throws, while one past the last argument yields
    // nullptr. With two type arguments, index 1 gives the second, 2 gives nullptr and -1 throws.
    if (index < 0) throw IndexOutOfBoundsException("Index " + std::to_string(index) + " out of bounds for length " +
                                                   std::to_string(getType().typeArguments.size()));
    const auto& arguments = getType().typeArguments;
    if (static_cast<size_t>(index) >= arguments.size()) return nullptr;
    const TypeDescriptor* argument = arguments[static_cast<size_t>(index)];
    return argument->kind == Kind::Nullable ? argument->target : argument;
}

bool Field::isAnnotationPresent(const TypeDescriptor& annotationType) const {
    return hasAnnotation(record_->annotations, annotationType);
}

std::vector<Annotation> Field::getDeclaredAnnotations() const {
    std::vector<Annotation> result;
    for (const TypeDescriptor* a : record_->annotations) result.emplace_back(*a);
    return result;
}

std::optional<Annotation> Field::getDeclaredAnnotation(const TypeDescriptor& annotationType) const {
    // An Annotation carries nothing but its type, so one built from the requested descriptor
    // equals the one that was declared.
    if (isAnnotationPresent(annotationType)) return Annotation(annotationType);
    return std::nullopt;
}

void* Field::address(ObjectRef object) const {
    // A static field ignores the object passed in, so an empty ObjectRef is fine for it. For other
    // fields, null tells the caller that the object is missing or is not an instance of the
    // declaring class.
    if (isStatic()) return record_->address(nullptr, record_->member.get());
    if (!object.type || !object.address) return nullptr;
    // The member address is computed from the declaring class's part of the object, which need not
    // start where the object itself does, so the cast has to come first.
    void* base = castTo(object.address, *object.type, *record_->declaringType);
    return base ? record_->address(base, record_->member.get()) : nullptr;
}

void Field::checkAccess() const {
    // The accessible flag lifts the check; without it only public fields pass.
    if (!accessible && !isPublic()) throw ReflectionException("Illegal access to field: " + record_->name);
}

Boxed Field::get(ObjectRef object) const {
    // The target is examined before access here, whereas set checks access first. A wrong object
    // together with a non-public field therefore reports the object in get and the access in set.
    void* at = address(object);
    if (!at) {
        throw ReflectionException("Object is not an instance of " + ClassReflection::toString(*record_->declaringType),
                                  std::make_exception_ptr(IllegalArgumentException("argument type mismatch")));
    }
    checkAccess();
    // Boxes by the storage descriptor and not by getType(), since an absent value can be
    // recognised only through the holder.
    return boxValue(at, *record_->storage);
}

void Field::set(ObjectRef object, const Boxed& value) const {
    checkAccess();
    void* at = address(object);
    // A wrong target object and a value that does not fit end in the same message and the same
    // cause.
    if (!at || !unboxInto(at, *record_->storage, value)) {
        throw ReflectionException("Argument not valid for field: " + record_->name,
                                  std::make_exception_ptr(IllegalArgumentException("argument type mismatch")));
    }
}

// ---- Method and Constructor

Boxed Method::invoke(ObjectRef object, std::span<const Boxed> arguments) const {
    if (!accessible && !isPublic()) throw ReflectionException("Illegal access to method: " + record->name);
    // Static methods are called with a null self. For the others, the object is cast to the
    // declaring class, and a missing or unrelated object is refused before the call.
    void* self = nullptr;
    if (!isStatic()) {
        self = object.type && object.address ? castTo(object.address, *object.type, *declaring) : nullptr;
        if (!self) throw ReflectionException("Illegal argument(s) supplied to method: " + record->name);
    }
    try {
        return record->call(self, arguments);
    } catch (const IllegalArgumentException&) {
        // The argument count decides how an IllegalArgumentException is reported: if it differs
        // from the declared one, the arguments are blamed, otherwise the method itself. In both
        // cases the original exception is kept as the cause.
        if (arguments.size() != record->parameterTypes.size()) {
            throw ReflectionException("Illegal argument(s) supplied to method: " + record->name, std::current_exception());
        }
        throw ReflectionException("Exception occurred in method: " + record->name, std::current_exception());
    } catch (...) {
        throw ReflectionException("Exception occurred in method: " + record->name, std::current_exception());
    }
}

ObjectHandle Constructor::newInstance(std::span<const Boxed> arguments) const {
    const std::string& name = declaring->fullName;
    // The accessible flag opens a non-public constructor but never an abstract type.
    if (declaring->is(TypeFlag::Abstract) || (!accessible && !(record->modifiers & Modifier::Public))) {
        throw ReflectionException("Could not instantiate instance of class: " + name);
    }
    // The count is checked before anything is created, so this failure, unlike those below, has no
    // cause attached.
    if (arguments.size() != record->parameterTypes.size()) {
        throw ReflectionException("Illegal argument(s) supplied to constructor for class: " + name);
    }
    try {
        return record->create(arguments);
    } catch (const IllegalArgumentException& e) {
        // The exact text is what marks a failed argument conversion, so it must stay in step with
        // the text thrown by the record's create callback. An IllegalArgumentException with other
        // wording is reported as coming from the constructor.
        if (std::string_view(e.what()) == "argument type mismatch") {
            throw ReflectionException("Illegal argument(s) supplied to constructor for class: " + name, std::current_exception());
        }
        throw ReflectionException("Exception occurred in constructor for class: " + name, std::current_exception());
    } catch (...) {
        throw ReflectionException("Exception occurred in constructor for class: " + name, std::current_exception());
    }
}

// ---- ClassReflection

const TypeDescriptor& ClassReflection::forName(std::string_view name) {
    if (const TypeDescriptor* type = findType(name)) return *type;
    throw ReflectionException("Class not found: " + std::string(name));
}

bool ClassReflection::isInstance(const TypeDescriptor& type, ObjectRef object) {
    // A missing object is an instance of nothing, so the answer is false and not a failure.
    return object.address && object.type && isAssignable(type, *object.type);
}

ObjectHandle ClassReflection::newInstance(const TypeDescriptor& type) {
    // Looks for the constructor without parameters and runs it through Constructor::newInstance,
    // so an abstract type fails here as well.
    for (const auto& c : type.constructors) {
        if (c.parameterTypes.empty()) {
            try {
                return Constructor(c, type).newInstance();
            } catch (const ReflectionException&) {
                // Adds an outer message while keeping the inner ReflectionException as the cause;
                // a failure inside the constructor is then two causes down.
                throw ReflectionException("Could not instantiate instance of class: " + type.fullName, std::current_exception());
            }
        }
    }
    // Reached only when no constructor has an empty parameter list, hence no cause.
    throw ReflectionException("Could not instantiate instance of class: " + type.fullName);
}

const TypeDescriptor* ClassReflection::getComponentType(const TypeDescriptor& type) {
    return type.is(TypeFlag::Array) ? type.element : nullptr;
}

std::vector<Constructor> ClassReflection::getConstructors(const TypeDescriptor& type) {
    std::vector<Constructor> result;
    for (const auto& c : type.constructors) {
        if (c.modifiers & Modifier::Public) result.emplace_back(c, type);
    }
    return result;
}

Constructor ClassReflection::getConstructor(const TypeDescriptor& type, const std::vector<const TypeDescriptor*>& parameterTypes) {
    for (const auto& c : type.constructors) {
        // A constructor that matches but is not public is passed over and ends as "not found";
        // getDeclaredConstructor returns it.
        if ((c.modifiers & Modifier::Public) && sameParameters(c.parameterTypes, parameterTypes)) return Constructor(c, type);
    }
    throw ReflectionException("Constructor not found for class: " + type.fullName);
}

Constructor ClassReflection::getDeclaredConstructor(const TypeDescriptor& type, const std::vector<const TypeDescriptor*>& parameterTypes) {
    for (const auto& c : type.constructors) {
        if (sameParameters(c.parameterTypes, parameterTypes)) return Constructor(c, type);
    }
    throw ReflectionException("Constructor not found for class: " + type.fullName);
}

std::optional<std::vector<std::string>> ClassReflection::getEnumConstants(const TypeDescriptor& type) {
    // nullopt means that the type is no enum, which keeps it distinct from an enum whose list of
    // names is empty.
    if (type.kind != Kind::Enum) return std::nullopt;
    return type.enumNames;
}

std::vector<Method> ClassReflection::getMethods(const TypeDescriptor& type) {
    std::vector<Method> result;
    walkHierarchy(type, [&](const TypeDescriptor& t) {
        for (const auto& m : t.methods) {
            // Pairs the method with t, the class that declares it, and not with the type asked
            // about, because invoke casts the object to that class. Overridden methods are not
            // filtered out, so a method and its override can both appear.
            if (m.modifiers & Modifier::Public) result.emplace_back(m, t);
        }
    });
    return result;
}

Method ClassReflection::getMethod(const TypeDescriptor& type, std::string_view name, const std::vector<const TypeDescriptor*>& parameterTypes) {
    // The list starts with the type's own methods, so the first match is the override nearest to
    // the type.
    for (const Method& m : getMethods(type)) {
        if (m.getName() == name && sameParameters(m.getParameterTypes(), parameterTypes)) return m;
    }
    throw ReflectionException("Method not found: " + std::string(name) + ", for class: " + type.fullName);
}

std::vector<Method> ClassReflection::getDeclaredMethods(const TypeDescriptor& type) {
    std::vector<Method> result;
    for (const auto& m : type.methods) result.emplace_back(m, type);
    return result;
}

Method ClassReflection::getDeclaredMethod(const TypeDescriptor& type, std::string_view name,
                                          const std::vector<const TypeDescriptor*>& parameterTypes) {
    for (const auto& m : type.methods) {
        if (m.name == name && sameParameters(m.parameterTypes, parameterTypes)) return Method(m, type);
    }
    throw ReflectionException("Method not found: " + std::string(name) + ", for class: " + type.fullName);
}

std::vector<Field> ClassReflection::getFields(const TypeDescriptor& type) {
    std::vector<Field> result;
    // Follows the same walk as getMethods, so a public field hidden by one of the same name in a
    // subclass is listed too, after the hiding one.
    walkHierarchy(type, [&](const TypeDescriptor& t) {
        for (const auto& f : t.fields) {
            if (f.modifiers & Modifier::Public) result.emplace_back(f);
        }
    });
    return result;
}

Field ClassReflection::getField(const TypeDescriptor& type, std::string_view name) {
    // The first match wins, so a field of the type itself takes precedence over an inherited one
    // of that name.
    for (const Field& f : getFields(type)) {
        if (f.getName() == name) return f;
    }
    throw ReflectionException("Field not found: " + std::string(name) + ", for class: " + type.fullName);
}

std::vector<Field> ClassReflection::getDeclaredFields(const TypeDescriptor& type) {
    std::vector<Field> result;
    result.reserve(type.fields.size());
    for (const auto& f : type.fields) result.emplace_back(f);
    return result;
}

Field ClassReflection::getDeclaredField(const TypeDescriptor& type, std::string_view name) {
    for (const auto& f : type.fields) {
        if (f.name == name) return Field(f);
    }
    throw ReflectionException("Field not found: " + std::string(name) + ", for class: " + type.fullName);
}

std::vector<Annotation> ClassReflection::getAnnotations(const TypeDescriptor& type) {
    std::vector<Annotation> result;
    // The type's own annotations all count, whether or not they are marked inherited.
    for (const auto& a : type.annotations) result.emplace_back(*a.type);
    // Climbs the superclass chain only; annotations on interfaces are not collected.
    for (const TypeDescriptor* t = type.superType ? type.superType->type : nullptr; t; t = t->superType ? t->superType->type : nullptr) {
        for (const auto& a : t->annotations) {
            if (!a.inherited) continue;
            bool present = false;
            // Skips an annotation type that is already listed. If a class and its superclass both
            // carry A, and the superclass also has an inherited B, the result is A, B.
            for (const auto& have : result) present = present || &have.getAnnotationType() == a.type;
            if (!present) result.emplace_back(*a.type);
        }
    }
    return result;
}

bool ClassReflection::isAnnotationPresent(const TypeDescriptor& type, const TypeDescriptor& annotationType) {
    return getAnnotation(type, annotationType).has_value();
}

std::optional<Annotation> ClassReflection::getAnnotation(const TypeDescriptor& type, const TypeDescriptor& annotationType) {
    // Searches the combined list, so inherited annotations are found; getDeclaredAnnotation looks
    // at the type's own only.
    for (const Annotation& a : getAnnotations(type)) {
        if (&a.getAnnotationType() == &annotationType) return a;
    }
    return std::nullopt;
}

std::vector<Annotation> ClassReflection::getDeclaredAnnotations(const TypeDescriptor& type) {
    std::vector<Annotation> result;
    for (const auto& a : type.annotations) result.emplace_back(*a.type);
    return result;
}

std::optional<Annotation> ClassReflection::getDeclaredAnnotation(const TypeDescriptor& type, const TypeDescriptor& annotationType) {
    for (const auto& a : type.annotations) {
        if (a.type == &annotationType) return Annotation(*a.type);
    }
    return std::nullopt;
}

std::vector<const TypeDescriptor*> ClassReflection::getInterfaces(const TypeDescriptor& type) {
    std::vector<const TypeDescriptor*> result;
    for (const auto& parent : type.interfaces) result.push_back(parent.type);
    return result;
}

std::string ClassReflection::toString(const TypeDescriptor& type) {
    // Whatever is not an interface is called a class, enums and scalars included.
    return (type.is(TypeFlag::Interface) ? "interface " : "class ") + type.fullName;
}

// ---- ArrayReflection

namespace {

const TypeDescriptor& requireArray(ObjectRef array) {
    // An array is recognised by its list container kind, and a null object fails in the same way
    // as one that is no array. Callers may use the returned descriptor's callbacks on the address
    // without further checks.
    if (!array.type || !array.address || array.type->containerKind != ContainerKind::List) {
        throw IllegalArgumentException("Argument is not an array");
    }
    return *array.type;
}

void checkArrayIndex(int32_t index, int32_t length) {
    if (index < 0 || index >= length) {
        throw ArrayIndexOutOfBoundsException("Index " + std::to_string(index) + " out of bounds for length " + std::to_string(length));
    }
}

}  // namespace

ObjectHandle ArrayReflection::newInstance(const TypeDescriptor& componentType, int32_t length) {
    // Length 0 is valid and gives an empty array; only negative lengths are refused.
    if (length < 0) throw IllegalArgumentException("Negative array size: " + std::to_string(length));
    if (!componentType.arrayType) throw IllegalArgumentException("No array type of " + componentType.fullName);
    const TypeDescriptor& arrayType = *componentType.arrayType();
    std::shared_ptr<void> array = arrayType.make();
    // The array is made first and then resized to the wanted length. The handle owns it, so unlike
    // a handle to an object held by value it keeps the array alive.
    arrayType.resize(array.get(), length);
    return ObjectHandle{std::move(array), &arrayType};
}

int32_t ArrayReflection::getLength(ObjectRef array) {
    return requireArray(array).size(array.address);
}

Boxed ArrayReflection::get(ObjectRef array, int32_t index) {
    const TypeDescriptor& type = requireArray(array);
    checkArrayIndex(index, type.size(array.address));
    // std::vector<bool> packs its elements as bits, so there is no bool whose address could go to
    // boxValue. The element is read through the vector itself, and the cast makes it a plain bool
    // for the box.
    if (type.element->kind == Kind::Boolean) return static_cast<bool>((*static_cast<const std::vector<bool>*>(array.address))[static_cast<size_t>(index)]);
    return boxValue(type.at(array.address, index), *type.element);
}

void ArrayReflection::set(ObjectRef array, int32_t index, const Boxed& value) {
    const TypeDescriptor& type = requireArray(array);
    checkArrayIndex(index, type.size(array.address));
    if (type.element->kind == Kind::Boolean) {
        // Only a boxed bool is accepted, the same rule that unboxInto applies to a Boolean field;
        // this path is separate because a packed bit has no address to store through.
        const bool* flag = std::get_if<bool>(&value);
        if (!flag) throw IllegalArgumentException("argument type mismatch");
        (*static_cast<std::vector<bool>*>(array.address))[static_cast<size_t>(index)] = *flag;
        return;
    }
    if (!unboxInto(type.at(array.address, index), *type.element, value)) throw IllegalArgumentException("argument type mismatch");
}

}  // namespace doz::utils::reflect

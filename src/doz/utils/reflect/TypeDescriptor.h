#pragma once

// Run-time descriptions of the engine's types: what reflective reads, writes and calls see of a
// type. Descriptors are made by the registration API (TypeBuilder.h), which also says how a
// record type describes itself.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <variant>
#include <vector>

namespace doz::utils {
class JsonValue;
}  // namespace doz::utils

namespace doz::utils::reflect {

class TypeDescriptor;

/// What a value of the type is, as far as reading, writing and boxing care.
enum class Kind : uint8_t { Boolean, Byte, Short, Char, Int, Long, Float, Double, String, Enum, Record, Nullable, Container, Tree };

/// The container families the mapper tells apart.
enum class ContainerKind : uint8_t { None, Array, Queue, List, ObjectSet, IntSet, ObjectMap, ObjectIntMap, ObjectFloatMap, IntMap, LongMap, ArrayMap, Map };

/// Modifier bits of types, fields, methods and constructors.
namespace Modifier {
inline constexpr uint32_t Public = 1u << 0;
inline constexpr uint32_t Private = 1u << 1;
inline constexpr uint32_t Protected = 1u << 2;
inline constexpr uint32_t Static = 1u << 3;
inline constexpr uint32_t Final = 1u << 4;
inline constexpr uint32_t Volatile = 1u << 6;
inline constexpr uint32_t Transient = 1u << 7;
inline constexpr uint32_t Native = 1u << 8;
inline constexpr uint32_t Interface = 1u << 9;
inline constexpr uint32_t Abstract = 1u << 10;
inline constexpr uint32_t Synthetic = 1u << 12;
inline constexpr uint32_t VarArgs = 1u << 13;
/// Registration shorthand: attaches the deprecation annotation (not a modifier bit of the result).
inline constexpr uint32_t Deprecated = 1u << 20;
}  // namespace Modifier

/// Kind flags of a type.
namespace TypeFlag {
inline constexpr uint32_t Array = 1u << 0;
inline constexpr uint32_t Primitive = 1u << 1;
inline constexpr uint32_t Enum = 1u << 2;
inline constexpr uint32_t Annotation = 1u << 3;
inline constexpr uint32_t Interface = 1u << 4;
inline constexpr uint32_t Abstract = 1u << 5;
inline constexpr uint32_t Static = 1u << 6;
inline constexpr uint32_t Member = 1u << 7;
}  // namespace TypeFlag

/// A reference to an object: its address and its exact type. Borrowed: it does not keep the
/// object alive.
struct ObjectRef {
    void* address = nullptr;
    const TypeDescriptor* type = nullptr;
};

/// An object passed by a reflective operation: shared ownership where the source had it (a
/// shared_ptr holder, a new instance), otherwise a non-owning alias that is valid as long as the
/// object it came from.
struct ObjectHandle {
    std::shared_ptr<void> object;
    const TypeDescriptor* type = nullptr;

    ObjectRef ref() const { return ObjectRef{object.get(), type}; }
};

/// A value of any type as reflective reads, writes and calls pass it: scalars by value, text
/// copied, everything else as an object. monostate is the absent value.
using Boxed = std::variant<std::monostate, bool, int8_t, int16_t, char16_t, int32_t, int64_t, float, double, std::string, ObjectHandle>;

/// The marker annotation of deprecated members.
struct DeprecatedAnnotation {};

struct FieldRecord {
    std::string name;
    /// Descriptor of the member's C++ type (a holder for shared_ptr and optional members).
    const TypeDescriptor* storage = nullptr;
    const TypeDescriptor* declaringType = nullptr;
    uint32_t modifiers = 0;
    std::vector<const TypeDescriptor*> annotations;
    /// Address of the member in an object of the declaring type (the object is ignored for a
    /// static field).
    void* (*address)(void* object, const void* member) = nullptr;
    /// The member pointer or static address that `address` applies.
    std::shared_ptr<const void> member;
};

struct ConstructorRecord {
    std::vector<const TypeDescriptor*> parameterTypes;
    uint32_t modifiers = Modifier::Public;
    std::function<ObjectHandle(std::span<const Boxed>)> create;
};

struct MethodRecord {
    std::string name;
    std::vector<const TypeDescriptor*> parameterTypes;
    /// Null for a method without result.
    const TypeDescriptor* returnType = nullptr;
    uint32_t modifiers = Modifier::Public;
    std::vector<const TypeDescriptor*> annotations;
    std::function<Boxed(void* object, std::span<const Boxed>)> call;
};

struct AnnotationRecord {
    const TypeDescriptor* type = nullptr;
    bool inherited = false;
};

/// The run-time record of one type. Immutable once built; shared by every user; safe to read
/// from any thread.
class TypeDescriptor {
public:
    struct Parent {
        const TypeDescriptor* type;
        void* (*upcast)(void*);
    };

    std::string fullName;
    std::string simpleName;
    Kind kind = Kind::Record;
    uint32_t flags = 0;
    const std::type_info* cppType = nullptr;
    std::optional<Parent> superType;
    std::vector<Parent> interfaces;
    std::vector<FieldRecord> fields;
    std::vector<ConstructorRecord> constructors;
    std::vector<MethodRecord> methods;
    std::vector<AnnotationRecord> annotations;

    // Value operations; null where the type lacks the capability.
    std::shared_ptr<void> (*make)() = nullptr;
    void (*assign)(void* to, const void* from) = nullptr;
    /// Move assignment; `from` is left moved-from.
    void (*moveFrom)(void* to, void* from) = nullptr;
    /// The value's own equality (floats by bit pattern, records by operator== or equals()).
    bool (*equals)(const void* a, const void* b) = nullptr;
    /// The text form of a value (enumeration text, record toString()).
    std::string (*text)(const void* value) = nullptr;
    /// Dynamic type and complete object of a polymorphic record.
    const std::type_info& (*dynamicType)(const void* object) = nullptr;
    void* (*completeObject)(void* object) = nullptr;

    // Enumerations.
    std::vector<std::string> enumNames;
    std::vector<std::string> enumTexts;
    int32_t (*ordinalOf)(const void* value) = nullptr;
    void (*setOrdinal)(void* value, int32_t ordinal) = nullptr;

    // Holders (shared_ptr, optional): the declared type of what they hold.
    const TypeDescriptor* target = nullptr;
    /// Address of the held object as the target type; null when empty.
    void* (*held)(const void* holder) = nullptr;
    void (*reset)(void* holder) = nullptr;
    /// Stores a new default instance of `actual` (the target or a type assignable to it) and
    /// returns its address; null when it cannot be made.
    void* (*emplace)(void* holder, const TypeDescriptor& actual) = nullptr;
    /// Shares ownership of `object` (a complete object of its type) into the holder; false when
    /// its type does not fit.
    bool (*share)(void* holder, const ObjectHandle& object) = nullptr;
    /// The held object with the holder's ownership.
    ObjectHandle (*shared)(const void* holder) = nullptr;

    // Containers.
    ContainerKind containerKind = ContainerKind::None;
    const TypeDescriptor* element = nullptr;
    const TypeDescriptor* key = nullptr;
    int32_t (*size)(const void* container) = nullptr;
    void (*clear)(void* container) = nullptr;
    /// Calls back with each element (key null), or each key and value of a map, in order.
    void (*forEach)(const void* container, const std::function<void(const void* key, const void* value)>& visit) = nullptr;
    /// Moves an element in (sequences and sets).
    void (*add)(void* container, void* value) = nullptr;
    /// Moves a value in under a key given as text (maps). IntMap and LongMap parse the key as a
    /// decimal integer; other text is a NumberFormatException.
    void (*put)(void* container, std::string_view key, void* value) = nullptr;
    /// For std::vector: resizes to n default elements and returns the address of element i.
    void (*resize)(void* container, int32_t size) = nullptr;
    void* (*at)(void* container, int32_t index) = nullptr;

    // JsonValue trees.
    const JsonValue* (*tree)(const void* holder) = nullptr;
    void (*setTree)(void* holder, std::unique_ptr<JsonValue> value) = nullptr;

    // Fixed arrays of this element type.
    const TypeDescriptor* (*arrayType)() = nullptr;

    /// The container's element types, maps' keys first.
    std::vector<const TypeDescriptor*> typeArguments;

    bool is(uint32_t flag) const { return (flags & flag) != 0; }
    bool isScalar() const { return kind <= Kind::String; }
    bool isPrimitive() const { return kind < Kind::String; }

    /// Internal build state.
    std::atomic<bool> ready{false};
    bool building = false;
};

/// True when `type` is `base` or derives from it or implements it, at any depth.
bool isAssignable(const TypeDescriptor& base, const TypeDescriptor& type);
/// The address of the part of `object` (an object of exactly `type`) that is a `base`; null
/// when `type` is not assignable to `base`.
void* castTo(void* object, const TypeDescriptor& type, const TypeDescriptor& base);
/// The exact type and address of a record given as an object of its declared type `declared`;
/// fails with IllegalStateException when a polymorphic object's type was never registered.
ObjectRef actualObject(void* object, const TypeDescriptor& declared);
/// The registered type of that full name, or null.
const TypeDescriptor* findType(std::string_view fullName);
const TypeDescriptor* findType(const std::type_info& type);

}  // namespace doz::utils::reflect

#pragma once

// Run-time descriptions of the engine's types. C++ has no reflection of its own, so a record
// type describes itself once, in a few lines, and gets a shared immutable descriptor:
//
//   struct LoginRequest {
//       std::string user;
//       std::optional<std::string> token;
//       static void describe(doz::utils::reflect::TypeBuilder<LoginRequest>& t) {
//           t.name("nubo.core.LoginRequest").field("user", &LoginRequest::user).field("token", &LoginRequest::token);
//       }
//   };
//
// (or, for a type that cannot be changed, a specialisation of reflect::Describe<T> with the same
// static describe function). Scalars, text, enumerations with EnumTraits, shared_ptr and
// optional holders, JsonValue trees, std::vector, std::map, std::unordered_map and the engine
// containers are described automatically. Polymorphic subtypes must be registered
// (registerType<T>()) before values of them are looked up by name or by dynamic type.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "doz/utils/Enums.h"
#include "doz/utils/JavaNumbers.h"

namespace doz::utils {
class JsonValue;
template <typename T> class Array;
template <typename T> class Queue;
template <typename K, typename V> class ObjectMap;
template <typename K, typename V> class OrderedMap;
template <typename K> class ObjectIntMap;
template <typename K> class ObjectFloatMap;
template <typename T> class ObjectSet;
template <typename V> class IntMap;
template <typename V> class LongMap;
class IntSet;
template <typename K, typename V> class ArrayMap;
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

template <typename T>
struct Describe;
template <typename T>
class TypeBuilder;

namespace detail {

TypeDescriptor& declareType(const std::type_info& type);
/// Builds `type` once, under the registry's lock, with `build`; a type being built (a record
/// that holds itself) is handed back as it is.
void ensureBuilt(TypeDescriptor& type, void (*build)(TypeDescriptor&));
void registerName(TypeDescriptor& type);
const TypeDescriptor& scalarType(Kind kind);
const TypeDescriptor& treeHolderType(bool shared);
std::string defaultTypeName(const std::type_info& type);
std::string simpleNameOf(std::string_view fullName);

template <typename T, typename = void>
struct AutoInterfaces {
    static void apply(TypeBuilder<T>&) {}
};

template <typename T>
concept SelfDescribing = requires(TypeBuilder<T>& t) { T::describe(t); };
template <typename T>
concept ExternallyDescribed = requires(TypeBuilder<T>& t) { Describe<T>::describe(t); };

template <typename T>
struct IsStdSequence : std::false_type {};
template <typename E>
struct IsStdSequence<std::vector<E>> : std::true_type {};
template <typename T>
struct IsStdMap : std::false_type {};
template <typename V>
struct IsStdMap<std::map<std::string, V>> : std::true_type {};
template <typename V>
struct IsStdMap<std::unordered_map<std::string, V>> : std::true_type {};
template <typename T>
struct IsOptional : std::false_type {};
template <typename V>
struct IsOptional<std::optional<V>> : std::true_type {};

template <typename T>
bool valueEquals(const T& a, const T& b) {
    if constexpr (IsStdSequence<T>::value) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            if (!valueEquals<typename T::value_type>(a[i], b[i])) return false;
        }
        return true;
    } else if constexpr (IsStdMap<T>::value) {
        if (a.size() != b.size()) return false;
        for (const auto& [key, value] : a) {
            const auto found = b.find(key);
            if (found == b.end() || !valueEquals(value, found->second)) return false;
        }
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (!a || !b) return !a && !b;
        return valueEquals(*a, *b);
    } else if constexpr (requires { typename T::element_type; }) {
        return a == b;
    } else if constexpr (std::is_same_v<T, float>) return floatToIntBits(a) == floatToIntBits(b);
    else if constexpr (std::is_same_v<T, double>) return doubleToLongBits(a) == doubleToLongBits(b);
    else if constexpr (requires { { a.equals(b) } -> std::convertible_to<bool>; }) return a.equals(b);
    else if constexpr (std::equality_comparable<T>) return a == b;
    else return &a == &b;
}

template <typename T>
void fillValueOps(TypeDescriptor& d) {
    d.cppType = &typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) d.make = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    if constexpr (std::is_copy_assignable_v<T>) d.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    if constexpr (std::is_move_assignable_v<T>) d.moveFrom = [](void* to, void* from) { *static_cast<T*>(to) = std::move(*static_cast<T*>(from)); };
    d.equals = [](const void* a, const void* b) { return valueEquals(*static_cast<const T*>(a), *static_cast<const T*>(b)); };
}

template <typename T>
struct TypeOf;

}  // namespace detail

/// The descriptor of a C++ type.
template <typename T>
const TypeDescriptor& typeOf() {
    return detail::TypeOf<std::remove_cv_t<T>>::get();
}

/// Makes the type findable by full name and by dynamic type (needed for polymorphic subtypes).
template <typename T>
const TypeDescriptor& registerType() {
    return typeOf<T>();
}

/// Fills a record's descriptor; handed to the record's describe function.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeDescriptor& type) : type_(type) {}

    /// The full name: dotted package path, nested types after "$". It is the type tag on the wire.
    TypeBuilder& name(std::string fullName) {
        type_.fullName = std::move(fullName);
        type_.simpleName = detail::simpleNameOf(type_.fullName);
        return *this;
    }
    template <typename B>
    TypeBuilder& super() {
        static_assert(std::is_base_of_v<B, T>);
        type_.superType = TypeDescriptor::Parent{&typeOf<B>(), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }};
        return *this;
    }
    template <typename I>
    TypeBuilder& implements() {
        static_assert(std::is_base_of_v<I, T>);
        const TypeDescriptor* interface = &typeOf<I>();
        for (const auto& parent : type_.interfaces) {
            if (parent.type == interface) return *this;
        }
        type_.interfaces.push_back({interface, [](void* p) -> void* { return static_cast<I*>(static_cast<T*>(p)); }});
        return *this;
    }
    /// Marks the type an interface (no instances, no super type).
    TypeBuilder& interfaceType() {
        type_.flags |= TypeFlag::Interface | TypeFlag::Abstract;
        return *this;
    }
    TypeBuilder& annotationType() {
        type_.flags |= TypeFlag::Annotation | TypeFlag::Interface | TypeFlag::Abstract;
        return *this;
    }
    /// A nested type; `isStatic` false for one that needs an enclosing instance.
    TypeBuilder& member(bool isStatic = true) {
        type_.flags |= TypeFlag::Member;
        if (isStatic) type_.flags |= TypeFlag::Static;
        else type_.flags &= ~TypeFlag::Static;
        return *this;
    }
    TypeBuilder& annotate(const TypeDescriptor& annotation, bool inherited = false) {
        type_.annotations.push_back({&annotation, inherited});
        return *this;
    }
    /// Modifiers of the constructor without arguments (public by default).
    TypeBuilder& defaultConstructor(uint32_t modifiers) {
        for (auto& c : type_.constructors) {
            if (c.parameterTypes.empty()) c.modifiers = modifiers;
        }
        return *this;
    }
    /// A constructor taking these argument types.
    template <typename... A>
    TypeBuilder& constructor(uint32_t modifiers = Modifier::Public) {
        ConstructorRecord c;
        c.parameterTypes = {&typeOf<A>()...};
        c.modifiers = modifiers;
        c.create = [](std::span<const Boxed> args) { return construct<A...>(args, std::index_sequence_for<A...>()); };
        type_.constructors.push_back(std::move(c));
        return *this;
    }

    template <typename M>
    TypeBuilder& field(std::string name, M T::*member, uint32_t modifiers = Modifier::Public) {
        FieldRecord f = newField(std::move(name), &typeOf<M>(), modifiers);
        f.member = std::make_shared<M T::*>(member);
        f.address = [](void* object, const void* pointer) -> void* {
            using MemberPointer = M T::*;
            return &(static_cast<T*>(object)->**static_cast<const MemberPointer*>(pointer));
        };
        type_.fields.push_back(std::move(f));
        return *this;
    }
    template <typename M>
    TypeBuilder& staticField(std::string name, M* variable, uint32_t modifiers = Modifier::Public) {
        FieldRecord f = newField(std::move(name), &typeOf<M>(), modifiers | Modifier::Static);
        f.member = std::shared_ptr<const void>(std::shared_ptr<const void>(), variable);
        f.address = [](void*, const void* pointer) -> void* { return const_cast<void*>(pointer); };
        type_.fields.push_back(std::move(f));
        return *this;
    }

    template <typename R, typename... A>
    TypeBuilder& method(std::string name, R (T::*function)(A...), uint32_t modifiers = Modifier::Public) {
        return addMethod<R, A...>(std::move(name), modifiers, [function](void* object, std::span<const Boxed> args) {
            return invoke<R, A...>([&](A... a) { return (static_cast<T*>(object)->*function)(std::move(a)...); }, args,
                                   std::index_sequence_for<A...>());
        });
    }
    template <typename R, typename... A>
    TypeBuilder& method(std::string name, R (T::*function)(A...) const, uint32_t modifiers = Modifier::Public) {
        return addMethod<R, A...>(std::move(name), modifiers, [function](void* object, std::span<const Boxed> args) {
            return invoke<R, A...>([&](A... a) { return (static_cast<const T*>(object)->*function)(std::move(a)...); }, args,
                                   std::index_sequence_for<A...>());
        });
    }
    template <typename R, typename... A>
    TypeBuilder& staticMethod(std::string name, R (*function)(A...), uint32_t modifiers = Modifier::Public) {
        return addMethod<R, A...>(std::move(name), modifiers | Modifier::Static, [function](void*, std::span<const Boxed> args) {
            return invoke<R, A...>([&](A... a) { return function(std::move(a)...); }, args, std::index_sequence_for<A...>());
        });
    }

    TypeDescriptor& descriptor() { return type_; }

private:
    FieldRecord newField(std::string name, const TypeDescriptor* storage, uint32_t modifiers);

    template <typename R, typename... A, typename Call>
    TypeBuilder& addMethod(std::string name, uint32_t modifiers, Call call) {
        MethodRecord m;
        m.name = std::move(name);
        m.parameterTypes = {&typeOf<A>()...};
        if constexpr (!std::is_void_v<R>) m.returnType = &typeOf<std::remove_cvref_t<R>>();
        m.modifiers = modifiers & ~Modifier::Deprecated;
        if (modifiers & Modifier::Deprecated) m.annotations.push_back(&typeOf<DeprecatedAnnotation>());
        m.call = std::move(call);
        type_.methods.push_back(std::move(m));
        return *this;
    }

    template <typename R, typename... A, typename F, size_t... I>
    static Boxed invoke(F&& f, std::span<const Boxed> args, std::index_sequence<I...>);
    template <typename... A, size_t... I>
    static ObjectHandle construct(std::span<const Boxed> args, std::index_sequence<I...>);

    TypeDescriptor& type_;
};

/// Converts a boxed argument to a C++ value of type A; a wrong kind is an IllegalArgumentException.
template <typename A>
A unbox(const Boxed& value);
/// Boxes a C++ value.
template <typename V>
Boxed box(const V& value);

namespace detail {

[[noreturn]] void throwArgumentMismatch();

template <typename T>
void buildRecord(TypeDescriptor& d) {
    d.kind = Kind::Record;
    d.flags |= TypeFlag::Static;
    if constexpr (std::is_abstract_v<T>) d.flags |= TypeFlag::Abstract;
    fillValueOps<T>(d);
    if constexpr (std::is_polymorphic_v<T>) {
        d.dynamicType = [](const void* p) -> const std::type_info& { return typeid(*static_cast<const T*>(p)); };
        d.completeObject = [](void* p) -> void* { return dynamic_cast<void*>(static_cast<T*>(p)); };
    }
    if constexpr (requires(const T& v) { { v.toString() } -> std::convertible_to<std::string>; }) {
        d.text = [](const void* p) -> std::string { return static_cast<const T*>(p)->toString(); };
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        ConstructorRecord c;
        c.create = [](std::span<const Boxed>) { return ObjectHandle{std::make_shared<T>(), &typeOf<T>()}; };
        d.constructors.push_back(std::move(c));
    }
    if constexpr (std::is_copy_constructible_v<T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        d.arrayType = [] { return &typeOf<std::vector<T>>(); };
    }
    TypeBuilder<T> builder(d);
    if constexpr (SelfDescribing<T>) T::describe(builder);
    else if constexpr (ExternallyDescribed<T>) Describe<T>::describe(builder);
    else static_assert(SelfDescribing<T> || ExternallyDescribed<T>, "describe the record type for reflection");
    AutoInterfaces<T>::apply(builder);
    if (d.fullName.empty()) builder.name(defaultTypeName(typeid(T)));
    if (d.is(TypeFlag::Interface)) d.make = nullptr;
    registerName(d);
}

template <typename T>
struct TypeOf {
    static const TypeDescriptor& get() {
        static TypeDescriptor& d = declareType(typeid(T));
        if (!d.ready.load(std::memory_order_acquire)) ensureBuilt(d, &buildRecord<T>);
        return d;
    }
};

template <>
struct TypeOf<DeprecatedAnnotation> {
    static const TypeDescriptor& get();
};

#define DOZ_REFLECT_SCALAR(CppType, KindName) \
    template <>                                \
    struct TypeOf<CppType> {                   \
        static const TypeDescriptor& get() { return scalarType(Kind::KindName); } \
    };
DOZ_REFLECT_SCALAR(bool, Boolean)
DOZ_REFLECT_SCALAR(int8_t, Byte)
DOZ_REFLECT_SCALAR(int16_t, Short)
DOZ_REFLECT_SCALAR(char16_t, Char)
DOZ_REFLECT_SCALAR(int32_t, Int)
DOZ_REFLECT_SCALAR(int64_t, Long)
DOZ_REFLECT_SCALAR(float, Float)
DOZ_REFLECT_SCALAR(double, Double)
DOZ_REFLECT_SCALAR(std::string, String)
#undef DOZ_REFLECT_SCALAR

template <typename E>
    requires NamedEnum<E>
struct TypeOf<E> {
    static void build(TypeDescriptor& d) {
        d.kind = Kind::Enum;
        d.flags |= TypeFlag::Enum | TypeFlag::Static;
        fillValueOps<E>(d);
        d.fullName = std::string(EnumTraits<E>::typeName);
        d.simpleName = simpleNameOf(d.fullName);
        for (auto name : EnumTraits<E>::names) d.enumNames.emplace_back(name);
        if constexpr (requires { EnumTraits<E>::texts; }) {
            for (auto text : EnumTraits<E>::texts) d.enumTexts.emplace_back(text);
        } else {
            d.enumTexts = d.enumNames;
        }
        d.ordinalOf = [](const void* p) { return ordinal(*static_cast<const E*>(p)); };
        d.setOrdinal = [](void* p, int32_t o) { *static_cast<E*>(p) = static_cast<E>(o); };
        d.text = [](const void* p) -> std::string {
            const auto& texts = typeOf<E>().enumTexts;
            const auto o = static_cast<size_t>(ordinal(*static_cast<const E*>(p)));
            return o < texts.size() ? texts[o] : std::string();
        };
        d.arrayType = [] { return &typeOf<std::vector<E>>(); };
        registerName(d);
    }
    static const TypeDescriptor& get() {
        static TypeDescriptor& d = declareType(typeid(E));
        if (!d.ready.load(std::memory_order_acquire)) ensureBuilt(d, &build);
        return d;
    }
};

template <typename H, typename T>
struct HolderOf {
    static const TypeDescriptor& get() {
        static TypeDescriptor& d = declareType(typeid(H));
        if (!d.ready.load(std::memory_order_acquire)) ensureBuilt(d, &build);
        return d;
    }
    static void build(TypeDescriptor& d) {
        d.kind = Kind::Nullable;
        d.fullName = typeOf<T>().fullName;
        d.simpleName = typeOf<T>().simpleName;
        fillValueOps<H>(d);
        d.equals = [](const void* a, const void* b) {
            const H& x = *static_cast<const H*>(a);
            const H& y = *static_cast<const H*>(b);
            if (!x || !y) return !x && !y;
            if (&*x == &*y) return true;
            const TypeDescriptor& target = typeOf<T>();
            return target.equals && target.equals(&*x, &*y);
        };
        d.target = &typeOf<T>();
        d.held = [](const void* h) -> void* {
            const H& holder = *static_cast<const H*>(h);
            return holder ? const_cast<void*>(static_cast<const void*>(&*holder)) : nullptr;
        };
        d.reset = [](void* h) { static_cast<H*>(h)->reset(); };
        if constexpr (requires { typename H::element_type; }) {
            d.emplace = [](void* h, const TypeDescriptor& actual) -> void* {
                if (!actual.make) return nullptr;
                std::shared_ptr<void> object = actual.make();
                void* base = castTo(object.get(), actual, typeOf<T>());
                if (!base) return nullptr;
                *static_cast<H*>(h) = std::shared_ptr<T>(object, static_cast<T*>(base));
                return object.get();
            };
            d.share = [](void* h, const ObjectHandle& object) {
                void* base = object.type ? castTo(object.object.get(), *object.type, typeOf<T>()) : nullptr;
                if (!base) return false;
                *static_cast<H*>(h) = std::shared_ptr<T>(object.object, static_cast<T*>(base));
                return true;
            };
            d.shared = [](const void* h) -> ObjectHandle {
                const H& holder = *static_cast<const H*>(h);
                if (!holder) return {};
                const ObjectRef actual = actualObject(const_cast<std::remove_const_t<T>*>(holder.get()), typeOf<T>());
                return ObjectHandle{std::shared_ptr<void>(holder, actual.address), actual.type};
            };
        } else {
            d.emplace = [](void* h, const TypeDescriptor& actual) -> void* {
                if (&actual != &typeOf<T>()) return nullptr;
                return &static_cast<H*>(h)->emplace();
            };
            d.share = [](void* h, const ObjectHandle& object) {
                if (object.type != &typeOf<T>() || !object.object) return false;
                *static_cast<H*>(h) = *static_cast<const T*>(object.object.get());
                return true;
            };
            d.shared = [](const void* h) -> ObjectHandle {
                const H& holder = *static_cast<const H*>(h);
                if (!holder) return {};
                return ObjectHandle{std::make_shared<T>(*holder), &typeOf<T>()};
            };
        }
        d.typeArguments = typeOf<T>().typeArguments;
    }
};

template <typename T>
struct TypeOf<std::shared_ptr<T>> : HolderOf<std::shared_ptr<T>, T> {};
template <typename T>
struct TypeOf<std::optional<T>> : HolderOf<std::optional<T>, T> {};
template <>
struct TypeOf<std::shared_ptr<JsonValue>> {
    static const TypeDescriptor& get() { return treeHolderType(true); }
};
template <>
struct TypeOf<std::unique_ptr<JsonValue>> {
    static const TypeDescriptor& get() { return treeHolderType(false); }
};

/// Key of a map entry given as text: parses integer keys.
template <typename K>
K keyFromText(std::string_view text);
template <>
std::string keyFromText<std::string>(std::string_view text);
template <>
int32_t keyFromText<int32_t>(std::string_view text);
template <>
int64_t keyFromText<int64_t>(std::string_view text);

template <typename C>
struct ContainerTraits;

// Each family: its kind, full name, type arguments, and how to visit, add and put.
template <typename T>
struct ContainerTraits<Array<T>> {
    static constexpr ContainerKind kind = ContainerKind::Array;
    static constexpr const char* name = "doz.utils.Array";
    using Element = T;
    using Key = void;
    static int32_t size(const Array<T>& c) { return c.size; }
    template <typename F>
    static void each(const Array<T>& c, F&& f) {
        for (int32_t i = 0; i < c.size; ++i) f(nullptr, &c.items[static_cast<size_t>(i)]);
    }
    static void add(Array<T>& c, T&& v) { c.add(std::move(v)); }
};
template <typename T>
struct ContainerTraits<Queue<T>> {
    static constexpr ContainerKind kind = ContainerKind::Queue;
    static constexpr const char* name = "doz.utils.Queue";
    using Element = T;
    using Key = void;
    static int32_t size(const Queue<T>& c) { return c.size; }
    template <typename F>
    static void each(const Queue<T>& c, F&& f) {
        for (int32_t i = 0; i < c.size; ++i) f(nullptr, &c.get(i));
    }
    static void add(Queue<T>& c, T&& v) { c.addLast(std::move(v)); }
};
template <typename T>
struct ContainerTraits<std::vector<T>> {
    static constexpr ContainerKind kind = ContainerKind::List;
    static constexpr const char* name = "std.vector";
    using Element = T;
    using Key = void;
    static int32_t size(const std::vector<T>& c) { return static_cast<int32_t>(c.size()); }
    template <typename F>
    static void each(const std::vector<T>& c, F&& f) {
        for (const auto& v : c) f(nullptr, &v);
    }
    static void add(std::vector<T>& c, T&& v) { c.push_back(std::move(v)); }
};
template <typename T>
struct ContainerTraits<ObjectSet<T>> {
    static constexpr ContainerKind kind = ContainerKind::ObjectSet;
    static constexpr const char* name = "doz.utils.ObjectSet";
    using Element = T;
    using Key = void;
    static int32_t size(const ObjectSet<T>& c) { return c.size; }
    template <typename F>
    static void each(const ObjectSet<T>& c, F&& f) {
        for (const auto& v : const_cast<ObjectSet<T>&>(c)) f(nullptr, &v);
    }
    static void add(ObjectSet<T>& c, T&& v) { c.add(std::move(v)); }
};
template <>
struct ContainerTraits<IntSet> {
    static constexpr ContainerKind kind = ContainerKind::IntSet;
    static constexpr const char* name = "doz.utils.IntSet";
    using Element = int32_t;
    using Key = void;
    template <typename S = IntSet>
    static int32_t size(const S& c) { return c.size; }
    template <typename F, typename S = IntSet>
    static void each(const S& c, F&& f) {
        auto& it = const_cast<S&>(c).iterator();
        while (it.hasNext()) {
            const int32_t v = it.next();
            f(nullptr, &v);
        }
    }
    template <typename S = IntSet>
    static void add(S& c, int32_t&& v) { c.add(v); }
};
template <typename M, ContainerKind K, typename Key_, typename V>
struct MapTraits {
    static constexpr ContainerKind kind = K;
    using Element = V;
    using Key = Key_;
    static int32_t size(const M& c) { return c.size; }
    template <typename F>
    static void each(const M& c, F&& f) {
        for (const auto& entry : const_cast<M&>(c)) f(&entry.key, &entry.value);
    }
    static void put(M& c, Key_&& key, V&& v) { c.put(std::move(key), std::move(v)); }
};
template <typename V>
struct ContainerTraits<ObjectMap<std::string, V>> : MapTraits<ObjectMap<std::string, V>, ContainerKind::ObjectMap, std::string, V> {
    static constexpr const char* name = "doz.utils.ObjectMap";
};
template <typename V>
struct ContainerTraits<OrderedMap<std::string, V>> : MapTraits<OrderedMap<std::string, V>, ContainerKind::ObjectMap, std::string, V> {
    static constexpr const char* name = "doz.utils.OrderedMap";
};
template <>
struct ContainerTraits<ObjectIntMap<std::string>> : MapTraits<ObjectIntMap<std::string>, ContainerKind::ObjectIntMap, std::string, int32_t> {
    static constexpr const char* name = "doz.utils.ObjectIntMap";
};
template <>
struct ContainerTraits<ObjectFloatMap<std::string>> : MapTraits<ObjectFloatMap<std::string>, ContainerKind::ObjectFloatMap, std::string, float> {
    static constexpr const char* name = "doz.utils.ObjectFloatMap";
};
template <typename V>
struct ContainerTraits<IntMap<V>> : MapTraits<IntMap<V>, ContainerKind::IntMap, int32_t, V> {
    static constexpr const char* name = "doz.utils.IntMap";
};
template <typename V>
struct ContainerTraits<LongMap<V>> : MapTraits<LongMap<V>, ContainerKind::LongMap, int64_t, V> {
    static constexpr const char* name = "doz.utils.LongMap";
};
template <typename V>
struct ContainerTraits<ArrayMap<std::string, V>> {
    static constexpr ContainerKind kind = ContainerKind::ArrayMap;
    static constexpr const char* name = "doz.utils.ArrayMap";
    using Element = V;
    using Key = std::string;
    static int32_t size(const ArrayMap<std::string, V>& c) { return c.size; }
    template <typename F>
    static void each(const ArrayMap<std::string, V>& c, F&& f) {
        for (int32_t i = 0; i < c.size; ++i) f(&c.keysArray[static_cast<size_t>(i)], &c.valuesArray[static_cast<size_t>(i)]);
    }
    static void put(ArrayMap<std::string, V>& c, std::string&& key, V&& v) { c.put(std::move(key), std::move(v)); }
};
template <typename M, typename V>
struct StdMapTraits {
    static constexpr ContainerKind kind = ContainerKind::Map;
    using Element = V;
    using Key = std::string;
    static int32_t size(const M& c) { return static_cast<int32_t>(c.size()); }
    template <typename F>
    static void each(const M& c, F&& f) {
        for (const auto& [key, value] : c) f(&key, &value);
    }
    static void put(M& c, std::string&& key, V&& v) { c.insert_or_assign(std::move(key), std::move(v)); }
};
template <typename V>
struct ContainerTraits<std::map<std::string, V>> : StdMapTraits<std::map<std::string, V>, V> {
    static constexpr const char* name = "std.map";
};
template <typename V>
struct ContainerTraits<std::unordered_map<std::string, V>> : StdMapTraits<std::unordered_map<std::string, V>, V> {
    static constexpr const char* name = "std.unordered_map";
};

template <typename C>
struct ContainerOf {
    using Traits = ContainerTraits<C>;
    using Element = typename Traits::Element;
    using Key = typename Traits::Key;
    static const TypeDescriptor& get() {
        static TypeDescriptor& d = declareType(typeid(C));
        if (!d.ready.load(std::memory_order_acquire)) ensureBuilt(d, &build);
        return d;
    }
    static void build(TypeDescriptor& d) {
        d.kind = Kind::Container;
        d.containerKind = Traits::kind;
        d.fullName = Traits::name;
        d.simpleName = simpleNameOf(d.fullName);
        if (Traits::kind == ContainerKind::List) d.flags |= TypeFlag::Array;
        fillValueOps<C>(d);
        d.element = &typeOf<Element>();
        if constexpr (!std::is_void_v<Key>) {
            d.key = &typeOf<Key>();
            if (Traits::kind != ContainerKind::IntMap && Traits::kind != ContainerKind::LongMap) d.typeArguments.push_back(d.key);
        }
        d.typeArguments.push_back(d.element);
        d.size = [](const void* c) { return Traits::size(*static_cast<const C*>(c)); };
        d.clear = [](void* c) { *static_cast<C*>(c) = C(); };
        d.forEach = [](const void* c, const std::function<void(const void*, const void*)>& visit) {
            Traits::each(*static_cast<const C*>(c), visit);
        };
        if constexpr (std::is_void_v<Key>) {
            d.add = [](void* c, void* v) { Traits::add(*static_cast<C*>(c), std::move(*static_cast<Element*>(v))); };
        } else {
            d.put = [](void* c, std::string_view key, void* v) {
                Traits::put(*static_cast<C*>(c), keyFromText<Key>(key), std::move(*static_cast<Element*>(v)));
            };
        }
        if constexpr (Traits::kind == ContainerKind::List) {
            d.resize = [](void* c, int32_t n) { static_cast<C*>(c)->resize(static_cast<size_t>(n)); };
            d.at = [](void* c, int32_t i) -> void* {
                if constexpr (std::is_same_v<Element, bool>) return nullptr;
                else return &(*static_cast<C*>(c))[static_cast<size_t>(i)];
            };
        }
    }
};

template <typename T>
struct TypeOf<Array<T>> : ContainerOf<Array<T>> {};
template <typename T>
struct TypeOf<Queue<T>> : ContainerOf<Queue<T>> {};
template <typename T>
struct TypeOf<std::vector<T>> : ContainerOf<std::vector<T>> {};
template <typename T>
struct TypeOf<ObjectSet<T>> : ContainerOf<ObjectSet<T>> {};
template <>
struct TypeOf<IntSet> : ContainerOf<IntSet> {};
template <typename V>
struct TypeOf<ObjectMap<std::string, V>> : ContainerOf<ObjectMap<std::string, V>> {};
template <typename V>
struct TypeOf<OrderedMap<std::string, V>> : ContainerOf<OrderedMap<std::string, V>> {};
template <>
struct TypeOf<ObjectIntMap<std::string>> : ContainerOf<ObjectIntMap<std::string>> {};
template <>
struct TypeOf<ObjectFloatMap<std::string>> : ContainerOf<ObjectFloatMap<std::string>> {};
template <typename V>
struct TypeOf<IntMap<V>> : ContainerOf<IntMap<V>> {};
template <typename V>
struct TypeOf<LongMap<V>> : ContainerOf<LongMap<V>> {};
template <typename V>
struct TypeOf<ArrayMap<std::string, V>> : ContainerOf<ArrayMap<std::string, V>> {};
template <typename V>
struct TypeOf<std::map<std::string, V>> : ContainerOf<std::map<std::string, V>> {};
template <typename V>
struct TypeOf<std::unordered_map<std::string, V>> : ContainerOf<std::unordered_map<std::string, V>> {};

}  // namespace detail

template <typename T>
FieldRecord TypeBuilder<T>::newField(std::string name, const TypeDescriptor* storage, uint32_t modifiers) {
    FieldRecord f;
    f.name = std::move(name);
    f.storage = storage;
    f.declaringType = &type_;
    f.modifiers = modifiers & ~Modifier::Deprecated;
    if (modifiers & Modifier::Deprecated) f.annotations.push_back(&typeOf<DeprecatedAnnotation>());
    return f;
}

template <typename A>
A unbox(const Boxed& value) {
    using V = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<V, Boxed>) {
        return value;
    } else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int8_t> || std::is_same_v<V, int16_t> ||
                         std::is_same_v<V, char16_t> || std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t> ||
                         std::is_same_v<V, float> || std::is_same_v<V, double> || std::is_same_v<V, std::string>) {
        if (const V* v = std::get_if<V>(&value)) return *v;
        detail::throwArgumentMismatch();
    } else {
        const ObjectHandle* handle = std::get_if<ObjectHandle>(&value);
        if (!handle || !handle->type) detail::throwArgumentMismatch();
        if constexpr (requires { typename V::element_type; }) {
            using T = typename V::element_type;
            void* base = castTo(handle->object.get(), *handle->type, typeOf<T>());
            if (!base) detail::throwArgumentMismatch();
            return V(handle->object, static_cast<T*>(base));
        } else {
            void* base = castTo(handle->object.get(), *handle->type, typeOf<V>());
            if (!base) detail::throwArgumentMismatch();
            return *static_cast<const V*>(base);
        }
    }
}

template <typename V>
Boxed box(const V& value) {
    if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int8_t> || std::is_same_v<V, int16_t> ||
                  std::is_same_v<V, char16_t> || std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t> ||
                  std::is_same_v<V, float> || std::is_same_v<V, double> || std::is_same_v<V, std::string>) {
        return Boxed(value);
    } else if constexpr (requires { typename V::element_type; }) {
        return value ? Boxed(typeOf<V>().shared(&value)) : Boxed();
    } else {
        return Boxed(ObjectHandle{std::make_shared<V>(value), &typeOf<V>()});
    }
}

template <typename T>
template <typename R, typename... A, typename F, size_t... I>
Boxed TypeBuilder<T>::invoke(F&& f, std::span<const Boxed> args, std::index_sequence<I...>) {
    if (args.size() != sizeof...(A)) detail::throwArgumentMismatch();
    if constexpr (std::is_void_v<R>) {
        f(unbox<A>(args[I])...);
        return Boxed();
    } else {
        return box<std::remove_cvref_t<R>>(f(unbox<A>(args[I])...));
    }
}

template <typename T>
template <typename... A, size_t... I>
ObjectHandle TypeBuilder<T>::construct(std::span<const Boxed> args, std::index_sequence<I...>) {
    if (args.size() != sizeof...(A)) detail::throwArgumentMismatch();
    return ObjectHandle{std::make_shared<T>(unbox<A>(args[I])...), &typeOf<T>()};
}

}  // namespace doz::utils::reflect

/*
 * Maps a C++ type at compile time to its run-time descriptor, and converts values to and from
 * Boxed. typeOf picks a TypeOf specialization, whose get declares the descriptor once and has it
 * built on first use; the build functions fill it with captureless lambdas that cast the void
 * pointers back to the concrete type. Building one descriptor asks for those of its element, key
 * or held type, so a build can recurse, even back to a type still in progress. unbox and box rely
 * on the same descriptors to check types and to find the right part of an object.
 */
#pragma once

// How each kind of C++ type gets its descriptor: scalars, text, enumerations with EnumTraits,
// shared_ptr and optional holders, JsonValue trees, std::vector, std::map, std::unordered_map and
// the engine containers, which need no registration. Records (described by their own describe
// function) are built by the registration API, TypeBuilder.h, which includes this header.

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
#include "doz/utils/reflect/TypeDescriptor.h"

namespace doz::utils {
// Declarations are enough here: the templates below touch a container's members only when they are
// instantiated, so the container's own header must be included where its descriptor is used.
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

// Left undefined for types without a specialization, which makes ExternallyDescribed false for
// them instead of an error.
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

// By default no interfaces are added. The second parameter gives partial specializations a place
// to test a property of T.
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
// Only maps keyed by std::string match. A map with another key type falls through to the later
// branches of valueEquals.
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

// The order of the branches matters. Vectors, maps and optionals are taken apart first so that
// floats inside them are also compared by bits: 0.0f and -0.0f differ here although == calls them
// equal. A type's own equals wins over its operator==, and a type with neither is equal only to
// itself at the same address.
template <typename T>
bool valueEquals(const T& a, const T& b) {
    if constexpr (IsStdSequence<T>::value) {
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i) {
            // The explicit type argument keeps the comparison on the element type even where
            // indexing does not yield a plain reference, as with std::vector<bool>.
            if (!valueEquals<typename T::value_type>(a[i], b[i])) return false;
        }
        return true;
    } else if constexpr (IsStdMap<T>::value) {
        // Keys are unique, so equal sizes plus every key of a found in b with an equal value prove
        // equality, whatever the iteration order.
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
        // Smart pointers inside a container are equal only when they point to the same object. The
        // equals that HolderOf installs goes further and compares the held objects.
        return a == b;
    } else if constexpr (std::is_same_v<T, float>) return floatToIntBits(a) == floatToIntBits(b);
    else if constexpr (std::is_same_v<T, double>) return doubleToLongBits(a) == doubleToLongBits(b);
    else if constexpr (requires { { a.equals(b) } -> std::convertible_to<bool>; }) return a.equals(b);
    else if constexpr (std::equality_comparable<T>) return a == b;
    else return &a == &b;
}

// An operation that T does not support stays null, so callers must test make, assign and moveFrom
// before calling them. equals is set for any T, as valueEquals has a fallback.
template <typename T>
void fillValueOps(TypeDescriptor& d) {
    d.cppType = &typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) d.make = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
    if constexpr (std::is_copy_assignable_v<T>) d.assign = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    if constexpr (std::is_move_assignable_v<T>) d.moveFrom = [](void* to, void* from) { *static_cast<T*>(to) = std::move(*static_cast<T*>(from)); };
    d.equals = [](const void* a, const void* b) { return valueEquals(*static_cast<const T*>(a), *static_cast<const T*>(b)); };
}

// Declared without a definition; each supported kind of type supplies a specialization with a
// static get.
template <typename T>
struct TypeOf;

}  // namespace detail

/// The descriptor of a C++ type.
template <typename T>
const TypeDescriptor& typeOf() {
    // const and volatile are dropped, so const int32_t and int32_t share one descriptor.
    // References are not stripped.
    return detail::TypeOf<std::remove_cv_t<T>>::get();
}

/// Makes the type findable by full name and by dynamic type (needed for polymorphic subtypes).
template <typename T>
const TypeDescriptor& registerType() {
    // The work is a side effect of the first typeOf: once the descriptor is built, lookup by
    // type_info finds it, and lookup by name does if its build calls registerName.
    return typeOf<T>();
}

/// Converts a boxed argument to a C++ value of type A; a wrong kind is an IllegalArgumentException.
template <typename A>
A unbox(const Boxed& value);
/// Boxes a C++ value.
template <typename V>
Boxed box(const V& value);

namespace detail {

[[noreturn]] void throwArgumentMismatch();

/// The descriptor of a record type: built by buildRecord from the record's describe function
/// (defined with the registration API, TypeBuilder.h).
template <typename T>
void buildRecord(TypeDescriptor& d);

template <>
struct TypeOf<DeprecatedAnnotation> {
    static const TypeDescriptor& get();
};

/// A scalar's descriptor, one per kind.
template <Kind K>
struct ScalarOf {
    static const TypeDescriptor& get() { return scalarType(K); }
};
template <>
struct TypeOf<bool> : ScalarOf<Kind::Boolean> {};
template <>
struct TypeOf<int8_t> : ScalarOf<Kind::Byte> {};
template <>
struct TypeOf<int16_t> : ScalarOf<Kind::Short> {};
// These match exact types only. char16_t is a type of its own, so it does not clash with int16_t,
// whereas plain char and the unsigned integers select none of the scalars.
template <>
struct TypeOf<char16_t> : ScalarOf<Kind::Char> {};
template <>
struct TypeOf<int32_t> : ScalarOf<Kind::Int> {};
template <>
struct TypeOf<int64_t> : ScalarOf<Kind::Long> {};
template <>
struct TypeOf<float> : ScalarOf<Kind::Float> {};
template <>
struct TypeOf<double> : ScalarOf<Kind::Double> {};
template <>
struct TypeOf<std::string> : ScalarOf<Kind::String> {};

template <typename E>
    requires NamedEnum<E>
struct TypeOf<E> {
    // The names go in by position, so the ordinal is the index into enumNames and enumTexts.
    // fullName has to be set before simpleNameOf and registerName read it.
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
            // Without separate texts the names serve as texts, so text works for either sort of
            // enum.
            d.enumTexts = d.enumNames;
        }
        d.ordinalOf = [](const void* p) { return ordinal(*static_cast<const E*>(p)); };
        // The ordinal is cast without a range check and taken as the enum's numeric value, so the
        // caller must pass one that the enum has.
        d.setOrdinal = [](void* p, int32_t o) { *static_cast<E*>(p) = static_cast<E>(o); };
        // The lambda cannot capture d and still be a function pointer, so it asks typeOf for the
        // descriptor again when called. An ordinal outside the list gives an empty string; a
        // negative one does too, since -1 becomes the largest size_t.
        d.text = [](const void* p) -> std::string {
            const auto& texts = typeOf<E>().enumTexts;
            const auto o = static_cast<size_t>(ordinal(*static_cast<const E*>(p)));
            return o < texts.size() ? texts[o] : std::string();
        };
        d.arrayType = [] { return &typeOf<std::vector<E>>(); };
        registerName(d);
    }
    // The static only binds the reference; building stays outside its initializer, because a type
    // that refers to itself would otherwise re-enter that initializer. Once ready is set, the
    // acquire load skips the lock. Until then ensureBuilt either builds, waits for another
    // thread's build, or returns at once in a recursive call.
    static const TypeDescriptor& get() {
        static TypeDescriptor& d = declareType(typeid(E));
        if (!d.ready.load(std::memory_order_acquire)) ensureBuilt(d, &build);
        return d;
    }
};

// Descriptor of a holder H of a T, for shared_ptr and optional alike. The name is that of T and is
// not registered, so a lookup by that name does not lead to the holder.
template <typename H, typename T>
struct HolderOf {
    static const TypeDescriptor& get() {
        static TypeDescriptor& d = declareType(typeid(H));
        if (!d.ready.load(std::memory_order_acquire)) ensureBuilt(d, &build);
        return d;
    }
    // T's names and type arguments are copied as they stand at this moment, so they must already
    // be set if T is itself still being built.
    static void build(TypeDescriptor& d) {
        d.kind = Kind::Nullable;
        d.fullName = typeOf<T>().fullName;
        d.simpleName = typeOf<T>().simpleName;
        fillValueOps<H>(d);
        // Replaces the equals that fillValueOps has just set, so it must come after that call. Two
        // empty holders are equal, an empty and a full one are not, and a shared object equals
        // itself without asking T. Otherwise T's own equals decides, and its absence means
        // unequal.
        d.equals = [](const void* a, const void* b) {
            const H& x = *static_cast<const H*>(a);
            const H& y = *static_cast<const H*>(b);
            if (!x || !y) return !x && !y;
            if (&*x == &*y) return true;
            const TypeDescriptor& target = typeOf<T>();
            return target.equals && target.equals(&*x, &*y);
        };
        d.target = &typeOf<T>();
        // Gives the address of the T part, which for a polymorphic object need not be the start of
        // the whole object; shared resolves the exact type.
        d.held = [](const void* h) -> void* {
            const H& holder = *static_cast<const H*>(h);
            return holder ? const_cast<void*>(static_cast<const void*>(&*holder)) : nullptr;
        };
        d.reset = [](void* h) { static_cast<H*>(h)->reset(); };
        // element_type tells the two holders apart: std::shared_ptr has it, std::optional does
        // not.
        if constexpr (requires { typename H::element_type; }) {
            // The new shared_ptr points to the T part but shares ownership of the whole object, so
            // the object is later destroyed as its actual type. The result is the address of the
            // complete object, so that it can be filled in through `actual`. When make or the cast
            // fails, the holder keeps its old content.
            d.emplace = [](void* h, const TypeDescriptor& actual) -> void* {
                if (!actual.make) return nullptr;
                std::shared_ptr<void> object = actual.make();
                void* base = castTo(object.get(), actual, typeOf<T>());
                if (!base) return nullptr;
                *static_cast<H*>(h) = std::shared_ptr<T>(object, static_cast<T*>(base));
                return object.get();
            };
            // castTo gives null for a null object, so an empty handle is refused just like one of
            // a foreign type, and the holder is left unchanged.
            d.share = [](void* h, const ObjectHandle& object) {
                void* base = object.type ? castTo(object.object.get(), *object.type, typeOf<T>()) : nullptr;
                if (!base) return false;
                *static_cast<H*>(h) = std::shared_ptr<T>(object.object, static_cast<T*>(base));
                return true;
            };
            // A shared_ptr to a base that holds a derived object yields a handle with the derived
            // type and the complete object's address, still owned by the same control block.
            // actualObject throws if the derived type was never registered.
            d.shared = [](const void* h) -> ObjectHandle {
                const H& holder = *static_cast<const H*>(h);
                if (!holder) return {};
                const ObjectRef actual = actualObject(const_cast<std::remove_const_t<T>*>(holder.get()), typeOf<T>());
                return ObjectHandle{std::shared_ptr<void>(holder, actual.address), actual.type};
            };
        } else {
            // An optional stores its value in place and has room for a T only, so a derived type
            // is refused. An existing value is destroyed and replaced by a default one.
            d.emplace = [](void* h, const TypeDescriptor& actual) -> void* {
                if (&actual != &typeOf<T>()) return nullptr;
                return &static_cast<H*>(h)->emplace();
            };
            // Copies the object into the optional; later changes to the original do not show in
            // the holder.
            d.share = [](void* h, const ObjectHandle& object) {
                if (object.type != &typeOf<T>() || !object.object) return false;
                *static_cast<H*>(h) = *static_cast<const T*>(object.object.get());
                return true;
            };
            // The value lives inside the optional and has no shared owner, so the handle gets a
            // copy. Writing through it does not change the optional.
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
// A full specialization, so it takes precedence over the shared_ptr template above and makes this
// holder a Tree instead of a Nullable.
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
// Declared before put uses them, as an explicit specialization must be known before its first use
// would instantiate the primary template.
template <>
std::string keyFromText<std::string>(std::string_view text);
template <>
int32_t keyFromText<int32_t>(std::string_view text);
template <>
int64_t keyFromText<int64_t>(std::string_view text);

// Key decides the shape: void marks a sequence or set, which supplies add, and another type marks
// a map, which supplies put. each passes a null key for the former. ContainerOf reads all this and
// stores it as function pointers.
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
        // The loop is bounded by the container's own size, not by the length of items.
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
        // For std::vector<bool> v can be a temporary, so the address holds only until f returns.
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
        // The const_cast only gives access to the non-const iteration; the elements still reach f
        // as const.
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
    // IntSet is only declared at this point and is not a template. Making S a template parameter
    // puts off the lookup of its members until the function is instantiated, when the type must be
    // complete.
    template <typename S = IntSet>
    static int32_t size(const S& c) { return c.size; }
    template <typename F, typename S = IntSet>
    static void each(const S& c, F&& f) {
        auto& it = const_cast<S&>(c).iterator();
        while (it.hasNext()) {
            // v is a local copy, so a visitor must not keep its address beyond the call.
            const int32_t v = it.next();
            f(nullptr, &v);
        }
    }
    template <typename S = IntSet>
    static void add(S& c, int32_t&& v) { c.add(v); }
};
// Shared by the engine maps whose iteration yields entries with key and value members. Both are
// passed by address, so nothing is copied during a visit, and put moves both into the map.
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
// Reports the same ContainerKind as ObjectMap, so code that switches on containerKind treats the
// two alike; only the name differs.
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
// With an int32_t key, put parses its text: "12" becomes the key 12, while text that is no number
// in range throws.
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
        // Keys and values sit in two parallel arrays, where index i names one entry in both.
        for (int32_t i = 0; i < c.size; ++i) f(&c.keysArray[static_cast<size_t>(i)], &c.valuesArray[static_cast<size_t>(i)]);
    }
    static void put(ArrayMap<std::string, V>& c, std::string&& key, V&& v) { c.put(std::move(key), std::move(v)); }
};
// std::map is visited in key order, std::unordered_map in no specified order. insert_or_assign
// makes a repeated key replace the earlier value.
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
    // The name is not registered, because it leaves out the element type: every std::vector
    // instantiation is called "std.vector".
    static void build(TypeDescriptor& d) {
        d.kind = Kind::Container;
        d.containerKind = Traits::kind;
        d.fullName = Traits::name;
        d.simpleName = simpleNameOf(d.fullName);
        // Only std::vector counts as an array type here; the engine's Array has its own
        // ContainerKind and does not get the flag.
        if (Traits::kind == ContainerKind::List) d.flags |= TypeFlag::Array;
        fillValueOps<C>(d);
        // The element's descriptor may still be unfinished, as when a record contains a vector of
        // itself. Storing its address is fine, since that never changes.
        d.element = &typeOf<Element>();
        if constexpr (!std::is_void_v<Key>) {
            d.key = &typeOf<Key>();
            // Integer keys are left out of the type arguments although key is set:
            // ObjectMap<std::string, float> lists string and float, IntMap<float> lists float
            // alone.
            if (Traits::kind != ContainerKind::IntMap && Traits::kind != ContainerKind::LongMap) d.typeArguments.push_back(d.key);
        }
        d.typeArguments.push_back(d.element);
        d.size = [](const void* c) { return Traits::size(*static_cast<const C*>(c)); };
        // Assigns a newly constructed container instead of calling a clear method, so the traits
        // need not supply one.
        d.clear = [](void* c) { *static_cast<C*>(c) = C(); };
        d.forEach = [](const void* c, const std::function<void(const void*, const void*)>& visit) {
            Traits::each(*static_cast<const C*>(c), visit);
        };
        // Exactly one of add and put is set and the other stays null, which lets a caller tell the
        // two shapes apart.
        if constexpr (std::is_void_v<Key>) {
            // v must point to an object of exactly the element type, and it is left moved-from.
            d.add = [](void* c, void* v) { Traits::add(*static_cast<C*>(c), std::move(*static_cast<Element*>(v))); };
        } else {
            // The key is converted before Traits::put is entered, so a bad integer key throws
            // while the map and the value are still untouched.
            d.put = [](void* c, std::string_view key, void* v) {
                Traits::put(*static_cast<C*>(c), keyFromText<Key>(key), std::move(*static_cast<Element*>(v)));
            };
        }
        if constexpr (Traits::kind == ContainerKind::List) {
            // n must not be negative, since the cast would turn -1 into an enormous size. Growing
            // may move the elements and so invalidate addresses obtained from at.
            d.resize = [](void* c, int32_t n) { static_cast<C*>(c)->resize(static_cast<size_t>(n)); };
            // Unchecked: i must be from 0 to size minus 1. std::vector<bool> packs its elements
            // and has no address to give, hence null.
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

// Types must match exactly for scalars and text, with no widening: an int32_t passed for an
// int64_t parameter is a mismatch. Objects may also be of a derived type, since castTo looks for
// the requested part. The absent value is refused unless A is Boxed itself.
template <typename A>
A unbox(const Boxed& value) {
    using V = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<V, Boxed>) {
        return value;
    } else if constexpr (std::is_same_v<V, bool> || std::is_same_v<V, int8_t> || std::is_same_v<V, int16_t> ||
                         std::is_same_v<V, char16_t> || std::is_same_v<V, int32_t> || std::is_same_v<V, int64_t> ||
                         std::is_same_v<V, float> || std::is_same_v<V, double> || std::is_same_v<V, std::string>) {
        // When A is a const reference, the result refers into `value` and must not outlive it.
        if (const V* v = std::get_if<V>(&value)) return *v;
        detail::throwArgumentMismatch();
    } else {
        const ObjectHandle* handle = std::get_if<ObjectHandle>(&value);
        if (!handle || !handle->type) detail::throwArgumentMismatch();
        if constexpr (requires { typename V::element_type; }) {
            using T = typename V::element_type;
            void* base = castTo(handle->object.get(), *handle->type, typeOf<T>());
            if (!base) detail::throwArgumentMismatch();
            // Shares ownership of the whole object while pointing to its T part, so the result
            // stays valid after the Boxed is gone.
            return V(handle->object, static_cast<T*>(base));
        } else {
            void* base = castTo(handle->object.get(), *handle->type, typeOf<V>());
            if (!base) detail::throwArgumentMismatch();
            // For a by-value A this copies just the V part of the object, even if the object is of
            // a derived type.
            return *static_cast<const V*>(base);
        }
    }
}

// An empty shared_ptr becomes the absent value. A full one is boxed by its descriptor's shared,
// which keeps ownership and reports the object's exact type. Other objects are copied, so changes
// made through the handle do not reach the original.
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

}  // namespace doz::utils::reflect

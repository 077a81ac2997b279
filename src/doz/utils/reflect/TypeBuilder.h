/*
 * Turns C++ member pointers and signatures into records on a TypeDescriptor whose type-erased
 * functions work on void pointers and Boxed values. TypeOf<T>::get obtains the descriptor and,
 * while it is not ready, has it built through buildRecord<T>. That function sets the defaults,
 * hands a TypeBuilder to the describe function of the type, then completes and registers the
 * result. Later calls run through the stored lambdas, which restore the static types, unbox the
 * arguments and box the result.
 */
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

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "doz/utils/reflect/TypeDescriptor.h"
#include "doz/utils/reflect/TypeOf.h"

namespace doz::utils::reflect {

/// Fills a record's descriptor; handed to the record's describe function.
template <typename T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeDescriptor& type) : type(type) {}

    /// The full name: dotted package path, nested types after "$". It is the type tag on the wire.
    TypeBuilder& name(std::string fullName) {
        // The full name must be stored first, because the simple name is derived from the stored
        // text and fullName has been moved from. A later call replaces both names.
        type.fullName = std::move(fullName);
        type.simpleName = detail::simpleNameOf(type.fullName);
        return *this;
    }
    template <typename B>
    TypeBuilder& super() {
        static_assert(std::is_base_of_v<B, T>);
        // The cast goes through T* because a base subobject may lie at an offset: if B starts 16
        // bytes into T, address 1000 must become 1016. A direct cast from void* to B* would leave
        // it at 1000. The pointer passed in must therefore be the address of the T.
        type.superType = TypeDescriptor::Parent{&typeOf<B>(), [](void* p) -> void* { return static_cast<B*>(static_cast<T*>(p)); }};
        return *this;
    }
    template <typename I>
    TypeBuilder& implements() {
        static_assert(std::is_base_of_v<I, T>);
        const TypeDescriptor* interface = &typeOf<I>();
        // Naming the same interface again is harmless: descriptors are compared by address and the
        // first entry stays.
        for (const auto& parent : type.interfaces) {
            if (parent.type == interface) return *this;
        }
        type.interfaces.push_back({interface, [](void* p) -> void* { return static_cast<I*>(static_cast<T*>(p)); }});
        return *this;
    }
    /// Marks the type an interface (no instances, no super type).
    TypeBuilder& interfaceType() {
        // buildRecord reads the Interface flag after describe has run and then clears the make
        // operation.
        type.flags |= TypeFlag::Interface | TypeFlag::Abstract;
        return *this;
    }
    TypeBuilder& annotationType() {
        type.flags |= TypeFlag::Annotation | TypeFlag::Interface | TypeFlag::Abstract;
        return *this;
    }
    /// A nested type; `isStatic` false for one that needs an enclosing instance.
    TypeBuilder& member(bool isStatic = true) {
        type.flags |= TypeFlag::Member;
        // buildRecord has already set Static before describe runs, so an inner type that needs an
        // enclosing instance must have the flag removed.
        if (isStatic) type.flags |= TypeFlag::Static;
        else type.flags &= ~TypeFlag::Static;
        return *this;
    }
    TypeBuilder& annotate(const TypeDescriptor& annotation, bool inherited = false) {
        type.annotations.push_back({&annotation, inherited});
        return *this;
    }
    /// Modifiers of the constructor without arguments (public by default).
    TypeBuilder& defaultConstructor(uint32_t modifiers) {
        // Changes only records that exist at this moment. buildRecord adds the one for a
        // default-constructible, non-abstract T before describe; for other types this does nothing
        // unless constructor<>() was called earlier.
        for (auto& c : type.constructors) {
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
        // The index sequence pairs each argument type with its position: constructor<std::string,
        // int32_t>() reads args[0] as the text and args[1] as the number.
        c.create = [](std::span<const Boxed> args) { return construct<A...>(args, std::index_sequence_for<A...>()); };
        type.constructors.push_back(std::move(c));
        return *this;
    }

    template <typename M>
    TypeBuilder& field(std::string name, M T::*member, uint32_t modifiers = Modifier::Public) {
        FieldRecord f = newField(std::move(name), &typeOf<M>(), modifiers);
        // A pointer to member cannot be converted to void*, so it is kept in a heap copy, and the
        // record holds the address of that copy.
        f.member = std::make_shared<M T::*>(member);
        f.address = [](void* object, const void* pointer) -> void* {
            using MemberPointer = M T::*;
            // Undoes the erasure: the second argument must be the stored M T::* and the object
            // must point to a T, since neither cast checks anything.
            return &(static_cast<T*>(object)->**static_cast<const MemberPointer*>(pointer));
        };
        type.fields.push_back(std::move(f));
        return *this;
    }
    template <typename M>
    TypeBuilder& staticField(std::string name, M* variable, uint32_t modifiers = Modifier::Public) {
        FieldRecord f = newField(std::move(name), &typeOf<M>(), modifiers | Modifier::Static);
        // Sharing with an empty owner gives a pointer that owns nothing, so the variable is never
        // deleted through it and must outlive the record.
        f.member = std::shared_ptr<const void>(std::shared_ptr<const void>(), variable);
        // The stored pointer is already the address of the variable, so the object is ignored.
        f.address = [](void*, const void* pointer) -> void* { return const_cast<void*>(pointer); };
        type.fields.push_back(std::move(f));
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
        // A const member function has a different pointer type, hence this second overload; the
        // object is then reached as const.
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

    TypeDescriptor& descriptor() { return type; }

private:
    FieldRecord newField(std::string name, const TypeDescriptor* storage, uint32_t modifiers);

    template <typename R, typename... A, typename Call>
    TypeBuilder& addMethod(std::string name, uint32_t modifiers, Call call) {
        MethodRecord m;
        m.name = std::move(name);
        m.parameterTypes = {&typeOf<A>()...};
        // A void method leaves returnType unset. Otherwise references and const are stripped, so a
        // method returning const std::string& is described as returning std::string.
        if constexpr (!std::is_void_v<R>) m.returnType = &typeOf<std::remove_cvref_t<R>>();
        // Deprecated is not kept as a modifier but becomes an annotation: Public | Deprecated is
        // stored as Public plus one DeprecatedAnnotation.
        m.modifiers = modifiers & ~Modifier::Deprecated;
        if (modifiers & Modifier::Deprecated) m.annotations.push_back(&typeOf<DeprecatedAnnotation>());
        m.call = std::move(call);
        type.methods.push_back(std::move(m));
        return *this;
    }

    template <typename R, typename... A, typename F, size_t... I>
    static Boxed invoke(F&& f, std::span<const Boxed> args, std::index_sequence<I...>);
    template <typename... A, size_t... I>
    static ObjectHandle construct(std::span<const Boxed> args, std::index_sequence<I...>);

    // Refers to the descriptor being filled, which must outlive the builder. Field records also
    // keep its address as their declaring type.
    TypeDescriptor& type;
};

namespace detail {

// Order matters here: defaults come before describe so that it can adjust them, and steps that
// depend on its choices come after.
template <typename T>
void buildRecord(TypeDescriptor& d) {
    d.kind = Kind::Record;
    d.flags |= TypeFlag::Static;
    if constexpr (std::is_abstract_v<T>) d.flags |= TypeFlag::Abstract;
    fillValueOps<T>(d);
    if constexpr (std::is_polymorphic_v<T>) {
        // Applied to a polymorphic object, typeid yields the run-time type, so a T* that points to
        // a subtype reports the subtype.
        d.dynamicType = [](const void* p) -> const std::type_info& { return typeid(*static_cast<const T*>(p)); };
        // dynamic_cast to void* gives the start of the most derived object, which can differ from
        // the address of its T part.
        d.completeObject = [](void* p) -> void* { return dynamic_cast<void*>(static_cast<T*>(p)); };
    }
    if constexpr (requires(const T& v) { { v.toString() } -> std::convertible_to<std::string>; }) {
        d.text = [](const void* p) -> std::string { return static_cast<const T*>(p)->toString(); };
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        // Added before describe runs, so that defaultConstructor() finds a record to change.
        ConstructorRecord c;
        c.create = [](std::span<const Boxed>) { return ObjectHandle{std::make_shared<T>(), &typeOf<T>()}; };
        d.constructors.push_back(std::move(c));
    }
    if constexpr (std::is_copy_constructible_v<T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        // Kept as a function so that the vector descriptor is requested only when it is called,
        // not while T is still being built.
        d.arrayType = [] { return &typeOf<std::vector<T>>(); };
    }
    TypeBuilder<T> builder(d);
    // A type's own describe function takes precedence over a Describe specialisation; a type with
    // neither fails to compile.
    if constexpr (SelfDescribing<T>) T::describe(builder);
    else if constexpr (ExternallyDescribed<T>) Describe<T>::describe(builder);
    else static_assert(SelfDescribing<T> || ExternallyDescribed<T>, "describe the record type for reflection");
    AutoInterfaces<T>::apply(builder);
    // The fallback name applies only if describe set none, and it must precede registerName, which
    // needs the final name.
    if (d.fullName.empty()) builder.name(defaultTypeName(typeid(T)));
    if (d.is(TypeFlag::Interface)) d.make = nullptr;
    registerName(d);
}

template <typename T>
struct TypeOf {
    static const TypeDescriptor& get() {
        static TypeDescriptor& d = declareType(typeid(T));
        // The static keeps the reference, so later calls cost one atomic load. Acquire order
        // ensures that a thread seeing ready also sees what was written before the matching
        // release store.
        if (!d.ready.load(std::memory_order_acquire)) ensureBuilt(d, &buildRecord<T>);
        return d;
    }
};

}  // namespace detail

template <typename T>
FieldRecord TypeBuilder<T>::newField(std::string name, const TypeDescriptor* storage, uint32_t modifiers) {
    FieldRecord f;
    f.name = std::move(name);
    f.storage = storage;
    f.declaringType = &type;
    f.modifiers = modifiers & ~Modifier::Deprecated;
    if (modifiers & Modifier::Deprecated) f.annotations.push_back(&typeOf<DeprecatedAnnotation>());
    return f;
}

template <typename T>
template <typename R, typename... A, typename F, size_t... I>
Boxed TypeBuilder<T>::invoke(F&& f, std::span<const Boxed> args, std::index_sequence<I...>) {
    // The count must match exactly before args[I] is read, as a span does not check its index. A
    // method with two parameters called with one argument ends here, since 1 != 2.
    if (args.size() != sizeof...(A)) detail::throwArgumentMismatch();
    if constexpr (std::is_void_v<R>) {
        f(unbox<A>(args[I])...);
        return Boxed();
    } else {
        // The result is boxed as a plain value type, even when the function returns a reference.
        return box<std::remove_cvref_t<R>>(f(unbox<A>(args[I])...));
    }
}

template <typename T>
template <typename... A, size_t... I>
ObjectHandle TypeBuilder<T>::construct(std::span<const Boxed> args, std::index_sequence<I...>) {
    if (args.size() != sizeof...(A)) detail::throwArgumentMismatch();
    // The object is made by std::make_shared, so the C++ constructor must be accessible to it
    // whatever modifiers the record carries; those are descriptive data only.
    return ObjectHandle{std::make_shared<T>(unbox<A>(args[I])...), &typeOf<T>()};
}

}  // namespace doz::utils::reflect

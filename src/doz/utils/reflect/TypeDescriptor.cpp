/*
 * Keeps the process-wide table of type descriptors and answers lookups and casts from it. A
 * descriptor is first declared, which creates an empty entry at a fixed address, then built once
 * under the table's lock and marked ready last, so that other threads either see a complete record
 * or wait for the lock. Scalars and JsonValue holders are built here, while the templates of
 * TypeOf.h pass their own build functions through the same two steps. The cast functions take no
 * lock and just follow the parent links of the descriptors they are given.
 */
#include "doz/utils/reflect/TypeDescriptor.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>

#include "doz/utils/JsonValue.h"
#include "doz/utils/detail/Throw.h"
#include "doz/utils/reflect/TypeBuilder.h"

namespace doz::utils::reflect {

namespace {

// The mutex is recursive because a build function runs with it held and calls back into
// declareType, ensureBuilt and registerName on the same thread. byType owns the descriptors
// through unique_ptr, so a rehash does not move them and references handed out stay valid; byName
// only borrows them.
struct Registry {
    std::recursive_mutex lock;
    std::unordered_map<std::type_index, std::unique_ptr<TypeDescriptor>> byType;
    std::unordered_map<std::string, const TypeDescriptor*> byName;
};

// Constructed on the first call, so registration that runs during static initialization of another
// source file still finds a usable table.
Registry& registry() {
    static Registry instance;
    return instance;
}

// arrayType is a function called on demand: the vector's descriptor needs the one of T, and it is
// not built until someone asks for it.
template <typename T>
void buildScalar(TypeDescriptor& d, Kind kind, const char* name) {
    d.kind = kind;
    d.fullName = name;
    d.simpleName = name;
    if (kind != Kind::String) d.flags |= TypeFlag::Primitive;
    detail::fillValueOps<T>(d);
    d.arrayType = [] { return &typeOf<std::vector<T>>(); };
}

// The build callback is a plain function pointer and cannot capture kind. The choice therefore
// travels as the type_info that declareType stores in cppType, and the callback reads it back:
// Kind::Int declares typeid(int32_t) and so arrives at "int".
const TypeDescriptor& makeScalar(Kind kind) {
    const std::type_info* info = nullptr;
    switch (kind) {
        case Kind::Boolean: info = &typeid(bool); break;
        case Kind::Byte: info = &typeid(int8_t); break;
        case Kind::Short: info = &typeid(int16_t); break;
        case Kind::Char: info = &typeid(char16_t); break;
        case Kind::Int: info = &typeid(int32_t); break;
        case Kind::Long: info = &typeid(int64_t); break;
        case Kind::Float: info = &typeid(float); break;
        case Kind::Double: info = &typeid(double); break;
        default: info = &typeid(std::string); break;
    }
    TypeDescriptor& d = detail::declareType(*info);
    detail::ensureBuilt(d, [](TypeDescriptor& t) {
        if (t.cppType == &typeid(bool)) buildScalar<bool>(t, Kind::Boolean, "boolean");
        else if (t.cppType == &typeid(int8_t)) buildScalar<int8_t>(t, Kind::Byte, "byte");
        else if (t.cppType == &typeid(int16_t)) buildScalar<int16_t>(t, Kind::Short, "short");
        else if (t.cppType == &typeid(char16_t)) buildScalar<char16_t>(t, Kind::Char, "char");
        else if (t.cppType == &typeid(int32_t)) buildScalar<int32_t>(t, Kind::Int, "int");
        else if (t.cppType == &typeid(int64_t)) buildScalar<int64_t>(t, Kind::Long, "long");
        else if (t.cppType == &typeid(float)) buildScalar<float>(t, Kind::Float, "float");
        else if (t.cppType == &typeid(double)) buildScalar<double>(t, Kind::Double, "double");
        else buildScalar<std::string>(t, Kind::String, "string");
    });
    return d;
}

// Trees are compared by address, not by content, so two holders are equal when both are empty or
// both point to the same tree. assign and moveFrom stay null; a tree is stored through setTree,
// which takes over ownership for either kind of H.
template <typename H>
void buildTreeHolder(TypeDescriptor& d) {
    d.kind = Kind::Tree;
    d.fullName = "doz.utils.JsonValue";
    d.simpleName = "JsonValue";
    d.cppType = &typeid(H);
    d.make = [] { return std::shared_ptr<void>(std::make_shared<H>()); };
    d.equals = [](const void* a, const void* b) { return static_cast<const H*>(a)->get() == static_cast<const H*>(b)->get(); };
    d.tree = [](const void* h) -> const JsonValue* { return static_cast<const H*>(h)->get(); };
    d.setTree = [](void* h, std::unique_ptr<JsonValue> value) { *static_cast<H*>(h) = std::move(value); };
}

// There is one descriptor per C++ type, so comparing addresses compares types.
bool matchesDeclared(const TypeDescriptor& candidate, const TypeDescriptor& base) {
    return &candidate == &base;
}

}  // namespace

namespace detail {

TypeDescriptor& declareType(const std::type_info& type) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    auto& slot = r.byType[std::type_index(type)];
    if (!slot) {
        slot = std::make_unique<TypeDescriptor>();
        slot->cppType = &type;
    }
    return *slot;
}

// Under the lock a relaxed load is enough. Only the thread holding the lock can find building set,
// which means a build has come back to its own type; returning then ends the recursion and leaves
// that caller with an unfinished descriptor. The release store comes last and pairs with the
// acquire loads made outside the lock.
void ensureBuilt(TypeDescriptor& type, void (*build)(TypeDescriptor&)) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    if (type.ready.load(std::memory_order_relaxed) || type.building) return;
    type.building = true;
    build(type);
    type.building = false;
    type.ready.store(true, std::memory_order_release);
}

// fullName must be set before this call. emplace keeps the first descriptor entered under a name
// and ignores a later one.
void registerName(TypeDescriptor& type) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.byName.emplace(type.fullName, &type);
}

// kind must lie between Boolean and String, 0 to 8, since it indexes nine slots. Two threads may
// both find a slot empty; both then get the same descriptor from makeScalar and store the same
// pointer.
const TypeDescriptor& scalarType(Kind kind) {
    static std::atomic<const TypeDescriptor*> types[9] = {};
    const auto index = static_cast<size_t>(kind);
    const TypeDescriptor* known = types[index].load(std::memory_order_acquire);
    if (!known) {
        known = &makeScalar(kind);
        types[index].store(known, std::memory_order_release);
    }
    return *known;
}

const TypeDescriptor& treeHolderType(bool shared) {
    if (shared) {
        static TypeDescriptor& d = declareType(typeid(std::shared_ptr<JsonValue>));
        ensureBuilt(d, &buildTreeHolder<std::shared_ptr<JsonValue>>);
        return d;
    }
    static TypeDescriptor& d = declareType(typeid(std::unique_ptr<JsonValue>));
    ensureBuilt(d, &buildTreeHolder<std::unique_ptr<JsonValue>>);
    return d;
}

// Turns "a::b::C" into "a.b.C", or uses the raw name when demangling fails. The demangled buffer
// comes from malloc, hence free, which accepts null.
std::string defaultTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    std::free(demangled);
    std::string dotted;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name.compare(i, 2, "::") == 0) {
            dotted += '.';
            ++i;
        } else {
            dotted += name[i];
        }
    }
    return dotted;
}

// Cuts after the last dot or dollar sign: "a.B$C" gives "C", and a name with neither comes back
// whole.
std::string simpleNameOf(std::string_view fullName) {
    const size_t cut = fullName.find_last_of(".$");
    return std::string(cut == std::string_view::npos ? fullName : fullName.substr(cut + 1));
}

void throwArgumentMismatch() { throwIllegalArgumentException("argument type mismatch"); }

template <>
std::string keyFromText<std::string>(std::string_view text) {
    return std::string(text);
}

// The text is read as 64 bits and then checked against I: "2147483648" is above the int32_t
// maximum, so it throws instead of wrapping.
template <typename I>
I parseKey(std::string_view text) {
    const std::optional<int64_t> value = parseLong(text);
    if (!value || *value < std::numeric_limits<I>::min() || *value > std::numeric_limits<I>::max()) {
        throwNumberFormatException("For input string: \"" + std::string(text.substr(0, 64)) + "\"");
    }
    return static_cast<I>(*value);
}

template <>
int32_t keyFromText<int32_t>(std::string_view text) {
    return parseKey<int32_t>(text);
}

template <>
int64_t keyFromText<int64_t>(std::string_view text) {
    return parseKey<int64_t>(text);
}

const TypeDescriptor& TypeOf<DeprecatedAnnotation>::get() {
    static TypeDescriptor& d = declareType(typeid(DeprecatedAnnotation));
    ensureBuilt(d, [](TypeDescriptor& t) {
        t.kind = Kind::Record;
        t.fullName = "doz.utils.reflect.Deprecated";
        t.simpleName = "Deprecated";
        t.flags = TypeFlag::Annotation | TypeFlag::Interface | TypeFlag::Abstract;
        registerName(t);
    });
    return d;
}

}  // namespace detail

// Finds only types whose build called registerName. Enumerations do so; the build functions of
// scalars, holders and containers do not.
const TypeDescriptor* findType(std::string_view fullName) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    const auto found = r.byName.find(std::string(fullName));
    return found == r.byName.end() ? nullptr : found->second;
}

// A type that is declared but not yet built counts as unknown, so no half-filled descriptor gets
// out.
const TypeDescriptor* findType(const std::type_info& type) {
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    const auto found = r.byType.find(std::type_index(type));
    return found == r.byType.end() || !found->second->ready.load(std::memory_order_acquire) ? nullptr : found->second.get();
}

// Searches depth first, superclass before interfaces. Each upcast adjusts the address on the way,
// because under multiple inheritance a base part can lie at an offset inside the object. A null
// object also gives null, so null alone does not prove that the types are unrelated.
void* castTo(void* object, const TypeDescriptor& type, const TypeDescriptor& base) {
    if (matchesDeclared(type, base)) return object;
    if (!object) return nullptr;
    if (type.superType) {
        if (void* found = castTo(type.superType->upcast(object), *type.superType->type, base)) return found;
    }
    for (const auto& parent : type.interfaces) {
        if (void* found = castTo(parent.upcast(object), *parent.type, base)) return found;
    }
    return nullptr;
}

bool isAssignable(const TypeDescriptor& base, const TypeDescriptor& type) {
    if (&base == &type) return true;
    if (type.superType && isAssignable(base, *type.superType->type)) return true;
    for (const auto& parent : type.interfaces) {
        if (isAssignable(base, *parent.type)) return true;
    }
    return false;
}

// castTo needs the address of an object of exactly the given type, and a base part may not start
// where the whole object does. That is why the dynamic type is returned together with
// completeObject's address.
ObjectRef actualObject(void* object, const TypeDescriptor& declared) {
    if (!object || !declared.dynamicType) return ObjectRef{object, &declared};
    const std::type_info& dynamic = declared.dynamicType(object);
    if (dynamic == *declared.cppType) return ObjectRef{object, &declared};
    const TypeDescriptor* actual = findType(dynamic);
    if (!actual) throwIllegalStateException("Type not registered for reflection: " + detail::defaultTypeName(dynamic));
    return ObjectRef{declared.completeObject(object), actual};
}

}  // namespace doz::utils::reflect

#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>

#include "doz/utils/detail/Throw.h"
#include "platform/objects/NativeObject.h"

namespace bindings {

using platform::objects::NativeRef;

/// Marks the constructor that wraps an existing native object.
struct HandleMarker {};

/// A conversion between the program's and the native side that cannot be made: a registered
/// adapter of another type, an integer outside a value enum, a value outside a constant group.
class BindingConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// An operation whose SDK function or constant is not in the process.
class UnboundFunctionError : public std::runtime_error {
public:
    UnboundFunctionError(std::string_view adapterClass, std::string_view operation)
        : std::runtime_error("Unbound function: " + std::string(adapterClass) + "." + std::string(operation)) {}
};

/// The root of every adapter over a native object of the stand-in SDKs. It holds one reference
/// on its native object and is entered in the peer registry under the object's handle, so one
/// native object has at most one adapter at a time (the registry does not keep it alive).
///
/// Adapters are made by their class's `make(...)` operations (a new native object), by rule 1
/// when a native object enters the program (`fromNative`), or, for program objects that
/// implement a callback interface, on their first trip to the native side (`toNative`), which
/// makes a native object answering only the callbacks the program implements. Callbacks that
/// reach a program object after it has gone are dropped.
class ObjectAdapter : public std::enable_shared_from_this<ObjectAdapter> {
public:
    static constexpr std::string_view ADAPTER_NAME = "NSObject";

    explicit ObjectAdapter(HandleMarker) {}
    virtual ~ObjectAdapter();
    ObjectAdapter(const ObjectAdapter&) = delete;
    ObjectAdapter& operator=(const ObjectAdapter&) = delete;

    /// The adapter class's name, for conversion errors.
    virtual std::string_view adapterName() const { return ADAPTER_NAME; }
    /// The native object's handle; 0 when there is none (disposed, or a program object not yet
    /// sent to the native side).
    uint64_t getHandle() const;
    /// The native object (made first for a program object).
    NativeRef toNative();
    /// Whether the class is a program-defined subclass with a native class of its own.
    bool isSubclass() const { return subclass; }
    /// Leaves the registry and releases the native object; idempotent.
    void dispose();

    /// Rule 1, for classes that enter the program: made for a native object, entered, retained.
    void adopt(NativeRef native);
    /// A constructor's last step: adopts the object its initialiser yielded in place of any
    /// object the adapter held. An initialiser that yields none leaves the adapter unusable and
    /// fails with a runtime error.
    void adoptInitialised(NativeRef yielded, std::string_view failure = "the initialiser returned no object");

protected:
    /// A program-defined subclass: its native object is made on first use by makeNative().
    ObjectAdapter() : subclass(true) {}
    /// The native object of a program-defined subclass (its callback entries).
    virtual NativeRef makeNative();
    /// The native object, or null.
    NativeRef nativeObject() const;

private:
    mutable std::mutex lock;
    NativeRef native;
    bool subclass = false;
};

/// The base of every completion-callback type (rule 2). A native callback made from a program
/// handler holds it as this base; on its way back the handler is handed out only as the type it
/// is, and a handler of another completion type fails the conversion naming both types.
class CompletionHandler : public platform::objects::BlockOwner {
public:
    /// The completion type's name, for conversion errors.
    virtual std::string_view completionName() const = 0;
};

/// The process-wide map from native handle to adapter.
class PeerRegistry {
public:
    /// The registered adapter of the handle, or null.
    static std::shared_ptr<ObjectAdapter> find(uint64_t handle);
    /// The registered adapter of the native object, or the one `make` gives, entered at once,
    /// under the registry's lock.
    static std::shared_ptr<ObjectAdapter> findOrEnter(const NativeRef& native,
                                                      const std::function<std::shared_ptr<ObjectAdapter>()>& make);
    static size_t size();

private:
    friend class ObjectAdapter;
    static void enter(uint64_t handle, const std::shared_ptr<ObjectAdapter>& adapter);
    static void leave(uint64_t handle, const ObjectAdapter* adapter);
};

/// Rule 1: a native object entering the program as a T (an adapter class or a callback
/// interface): null for none; the registered adapter when it is a T, a conversion error naming
/// both types when it is not; otherwise a new `Made` over the object (T itself, or for a callback
/// interface its native proxy).
template <typename T, typename Made = T>
std::shared_ptr<T> fromNative(const NativeRef& native) {
    if (!native) return nullptr;
    const std::shared_ptr<ObjectAdapter> adapter = PeerRegistry::findOrEnter(native, [&native]() {
        auto made = std::make_shared<Made>(HandleMarker{});
        made->adopt(native);
        return std::static_pointer_cast<ObjectAdapter>(made);
    });
    auto typed = std::dynamic_pointer_cast<T>(adapter);
    if (!typed) {
        throw BindingConversionError("Cannot convert " + std::string(adapter->adapterName()) + " to " +
                                     std::string(T::ADAPTER_NAME));
    }
    return typed;
}

/// The native object of an adapter or program object; none for null.
inline NativeRef toNative(const std::shared_ptr<ObjectAdapter>& adapter) {
    return adapter ? adapter->toNative() : nullptr;
}

/// A native object of a known class, or none: a result of another class fails the conversion
/// naming both types.
template <typename N>
std::shared_ptr<N> nativeAs(const NativeRef& native, std::string_view expected) {
    if (!native) return nullptr;
    auto typed = std::dynamic_pointer_cast<N>(native);
    if (!typed) {
        throw BindingConversionError("Cannot convert " + native->className() + " to " + std::string(expected));
    }
    return typed;
}

/// The native object of a live adapter as a known class: a disposed adapter fails with a
/// runtime error instead of sending to nothing; a native object of another class fails the
/// conversion as nativeAs does.
template <typename N>
std::shared_ptr<N> liveNativeAs(ObjectAdapter& adapter, std::string_view expected) {
    auto typed = nativeAs<N>(adapter.toNative(), expected);
    if (!typed) doz::utils::throwRarIvedeziZeredoruv(std::string(adapter.adapterName()) + ": disposed");
    return typed;
}

}  // namespace bindings

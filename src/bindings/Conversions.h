#pragma once

#include <any>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "bindings/ObjectAdapter.h"
#include "doz/utils/Enums.h"
#include "doz/utils/detail/Throw.h"

namespace bindings {

/// Rule 3: the member of a value enum whose SDK value (its id in EnumTraits) is the integer.
/// Any other integer fails the conversion, naming it in decimal and hexadecimal and the enum;
/// it is never mapped to a default member.
template <doz::utils::WireEnum E>
E enumFromNative(int64_t value) {
    for (size_t i = 0; i < doz::utils::EnumTraits<E>::ids.size(); ++i) {
        if (doz::utils::EnumTraits<E>::ids[i] == value) return static_cast<E>(i);
    }
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%llx", static_cast<unsigned long long>(value));
    throw BindingConversionError("Value " + std::to_string(value) + " (" + hex + ") is no member of " +
                                 std::string(doz::utils::EnumTraits<E>::typeName));
}

/// The SDK value of a member.
template <doz::utils::WireEnum E>
int64_t enumToNative(E member) {
    return doz::utils::enumId(member);
}

/// `valueOf(integer)` of a value enum: an unknown integer is an IllegalArgumentException
/// "No constant with value <n> found in <enum's full name>".
template <doz::utils::WireEnum E>
E enumValueOfInteger(int64_t value) {
    for (size_t i = 0; i < doz::utils::EnumTraits<E>::ids.size(); ++i) {
        if (doz::utils::EnumTraits<E>::ids[i] == value) return static_cast<E>(i);
    }
    doz::utils::throwIllegalArgumentException("No constant with value " + std::to_string(value) + " found in " +
                                               std::string(doz::utils::EnumTraits<E>::typeName));
}

/// A text crossing to the native side: none for null.
inline NativeRef stringToNative(const std::optional<std::string>& text) {
    return text ? std::make_shared<platform::objects::NativeString>(*text) : nullptr;
}

/// A native text entering the program: null for none; another class fails the conversion.
inline std::optional<std::string> stringFromNative(const NativeRef& native) {
    const auto text = nativeAs<platform::objects::NativeString>(native, "NSString");
    return text ? std::optional<std::string>(text->text) : std::nullopt;
}

/// A class argument: an adapter type crossing as its native class, named by the adapter's
/// NATIVE_CLASS (`NativeClass::of<AdSdkExtras>()`), or a native class named directly.
class NativeClass {
public:
    explicit NativeClass(std::string name) : name_(std::move(name)) {}
    template <typename Adapter>
    static NativeClass of() {
        return NativeClass(std::string(Adapter::NATIVE_CLASS));
    }
    const std::string& name() const { return name_; }

private:
    std::string name_;
};

/// Rule 6: one SDK function or exported constant, looked up by name at first use and again only
/// after the process's symbols changed. A missing symbol fails only the operation that uses it.
template <typename T>
class BoundSymbol {
public:
    /// `load` makes the SDK's exports known (the stand-in's part of loading the program).
    BoundSymbol(std::string adapterClass, std::string operation, std::string symbol, void (*load)())
        : adapterClass(std::move(adapterClass)), operation(std::move(operation)), symbol(std::move(symbol)),
          load(load) {}

    /// The symbol's value; UnboundFunctionError when the process lacks it.
    T get() {
        std::lock_guard<std::mutex> guard(lock);
        if (load != nullptr) {
            load();
            load = nullptr;
        }
        const uint64_t now = platform::objects::SymbolTable::generation();
        if (now != seen) {
            seen = now;
            value.reset();
            if (const std::optional<std::any> found = platform::objects::SymbolTable::find(symbol)) {
                if (const T* typed = std::any_cast<T>(&*found)) value = *typed;
            }
        }
        if (!value) throw UnboundFunctionError(adapterClass, operation);
        return *value;
    }

private:
    std::string adapterClass;
    std::string operation;
    std::string symbol;
    void (*load)();
    std::mutex lock;
    uint64_t seen = 0;
    std::optional<T> value;
};

/// Rule 2 for a completion-callback type `Handler` whose native form is `Block<Signature>`:
/// a program handler becomes a native block that holds it (and keeps it alive while the SDK
/// keeps the block); a block made from a program handler comes back as that handler, or fails
/// the conversion naming both types when the handler is of another completion type (several
/// types share one native shape); any other block comes back wrapped in `Wrapper` (constructed
/// with the block, which it holds until it goes). `entry` is the block's body: it converts the
/// native arguments and calls the handler.
template <typename Handler, typename Signature>
struct CompletionConversion {
    static_assert(std::is_base_of_v<CompletionHandler, Handler>, "a completion type derives from CompletionHandler");
    using NativeBlock = platform::objects::Block<Signature>;

    static std::shared_ptr<NativeBlock> toNative(
        const std::shared_ptr<Handler>& handler,
        const std::function<std::function<Signature>(std::shared_ptr<Handler>)>& entry) {
        if (!handler) return nullptr;
        if (auto wrapped = std::dynamic_pointer_cast<typename Handler::NativeWrapper>(handler)) {
            return std::dynamic_pointer_cast<NativeBlock>(wrapped->block);
        }
        return std::make_shared<NativeBlock>(entry(handler), handler);
    }

    static std::shared_ptr<Handler> fromNative(const NativeRef& native) {
        if (!native) return nullptr;
        auto block = nativeAs<NativeBlock>(native, "NSBlock");
        if (const auto& owner = block->owner()) {
            if (auto typed = std::dynamic_pointer_cast<Handler>(owner)) return typed;
            const auto* other = dynamic_cast<const CompletionHandler*>(owner.get());
            throw BindingConversionError("Cannot convert " +
                                         std::string(other != nullptr ? other->completionName() : "a program object") +
                                         " to " + std::string(Handler::ADAPTER_NAME));
        }
        return std::make_shared<typename Handler::NativeWrapper>(block);
    }
};

}  // namespace bindings

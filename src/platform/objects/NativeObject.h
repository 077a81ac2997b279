#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace platform::objects {

/// An object of the stand-in SDKs' object runtime: the shape the phone's object runtime gives the
/// SDKs' classes. It has a class name, is reference counted (held by shared_ptr), answers or
/// ignores messages (`respondsTo`), and carries the references its owners keep alive for it
/// (delegate-like properties), which go when the object goes. Thread-safe.
class NativeObject : public std::enable_shared_from_this<NativeObject> {
public:
    explicit NativeObject(std::string className) : className_(std::move(className)) {}
    virtual ~NativeObject() = default;
    NativeObject(const NativeObject&) = delete;
    NativeObject& operator=(const NativeObject&) = delete;

    const std::string& className() const { return className_; }
    /// The object's address as a handle; 0 is none.
    uint64_t handle() const { return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this)); }
    /// Whether the object answers the message. SDK objects answer all of theirs; an object made
    /// for a program delegate answers only the callbacks the program implements.
    virtual bool respondsTo(std::string_view message) const {
        (void)message;
        return true;
    }

    /// Replaces what is kept alive under `key` (nothing for null); the previous value is released.
    void keepAlive(const std::string& key, std::shared_ptr<const void> value) {
        std::shared_ptr<const void> previous;
        std::lock_guard<std::mutex> guard(keptLock);
        auto found = kept.find(key);
        if (found != kept.end()) previous = std::move(found->second);
        if (value) {
            kept[key] = std::move(value);
        } else if (found != kept.end()) {
            kept.erase(found);
        }
    }
    std::shared_ptr<const void> keptAlive(const std::string& key) const {
        std::lock_guard<std::mutex> guard(keptLock);
        const auto found = kept.find(key);
        return found == kept.end() ? nullptr : found->second;
    }

private:
    std::string className_;
    mutable std::mutex keptLock;
    std::map<std::string, std::shared_ptr<const void>> kept;
};

using NativeRef = std::shared_ptr<NativeObject>;

/// A program object a native completion callback was made from. The callback holds it as this
/// base, so whoever reads it back can ask for the type it expects and be told when it is
/// another.
class BlockOwner {
public:
    virtual ~BlockOwner() = default;
};

/// A native completion callback: a callable object. One made for a program object holds that
/// object (`owner`), which it keeps alive for as long as the callback exists.
template <typename Signature>
class Block;

template <typename R, typename... Args>
class Block<R(Args...)> : public NativeObject {
public:
    explicit Block(std::function<R(Args...)> body, std::shared_ptr<BlockOwner> owner = nullptr)
        : NativeObject("NSBlock"), body(std::move(body)), owner_(std::move(owner)) {}

    R invoke(Args... args) const { return body(std::forward<Args>(args)...); }
    const std::shared_ptr<BlockOwner>& owner() const { return owner_; }

private:
    std::function<R(Args...)> body;
    std::shared_ptr<BlockOwner> owner_;
};

/// The copying protocol: an object that answers "copy" gives a new copy of itself, or none.
class Copying {
public:
    static constexpr std::string_view COPY = "copy";
    virtual ~Copying() = default;
    virtual NativeRef copy() = 0;
};

/// A native string object (the SDKs' exported string constants and text results).
class NativeString : public NativeObject {
public:
    explicit NativeString(std::string text) : NativeObject("NSString"), text(std::move(text)) {}
    const std::string text;
};

/// A native error object with its localized description.
class NativeError : public NativeObject {
public:
    NativeError(std::string domain, int64_t code, std::string localizedDescription)
        : NativeObject("NSError"), domain(std::move(domain)), code(code),
          localizedDescription(std::move(localizedDescription)) {}
    const std::string domain;
    const int64_t code;
    const std::string localizedDescription;
};

/// The process's exported symbols of the stand-in SDKs (C functions and constants) by name. A
/// symbol may be missing; binders look it up when they first need it and again after a change.
class SymbolTable {
public:
    static void define(const std::string& name, std::any value);
    static void undefine(const std::string& name);
    static std::optional<std::any> find(const std::string& name);
    /// Changes with every define and undefine, so cached look-ups know to look again.
    static uint64_t generation();
};

}  // namespace platform::objects

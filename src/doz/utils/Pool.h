#pragma once

// Pools of reusable objects: obtain() hands an object out, free() takes it back.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "doz/utils/Array.h"
#include "doz/utils/Poolable.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace pool_detail {

/// What the registry needs of a pool without knowing its element type.
class AnyPool {
public:
    virtual ~AnyPool() = default;
    /// The type the pool's objects are handed out as.
    virtual const std::type_info& elementType() const = 0;
    /// Frees an object given by the address of its complete object, whose exact class must be
    /// elementType().
    virtual void freeComplete(void* object) = 0;
};

}  // namespace pool_detail

template <typename T>
class Pool;

/// Gives an obtained object back to its pool: the deleter of Pool<T>::Obtained.
template <typename T>
struct FreeToPool {
    Pool<T>* pool = nullptr;
    void operator()(T* object) const { pool->free(object); }
};

/// A stack of free objects, handed out by obtain() and given back with free().
///
/// Ownership: the pool owns its free objects and deletes them when it is destroyed or drops
/// them. obtain() hands out an owning handle that frees the object back to the pool when it
/// goes; release() takes the raw pointer out of it, which the caller then owns until it passes it
/// to free() (or deletes it itself). The pool keeps no record of objects it handed out, and a
/// handle must not outlive its pool. Freeing an object that is already free fails in debug
/// builds; in release builds it is undefined. Not thread-safe.
template <typename T>
class Pool : public pool_detail::AnyPool {
public:
    using Poolable = doz::utils::Poolable;
    /// An object handed out by obtain(), freed back to the pool when the handle goes.
    using Obtained = std::unique_ptr<T, FreeToPool<T>>;

    /// The most free objects the pool keeps.
    const int32_t max;
    /// The highest number of free objects held so far.
    int32_t peak = 0;
    /// The free objects; the last one is obtained next.
    std::vector<std::unique_ptr<T>> freeObjects;

    explicit Pool(int32_t initialCapacity = 16, int32_t max = INT32_MAX) : max(max) {
        if (initialCapacity < 0) throwIllegalArgumentException(std::to_string(initialCapacity));
        freeObjects.reserve(static_cast<size_t>(initialCapacity));
    }
    Pool(const Pool&) = delete;
    Pool& operator=(const Pool&) = delete;

    /// Creates a new object for obtain() and fill().
    virtual std::unique_ptr<T> newObject() = 0;

    /// The last free object, or a new one when none is free.
    [[nodiscard]] virtual Obtained obtain() {
        if (freeObjects.empty()) return Obtained(newObject().release(), FreeToPool<T>{this});
        Obtained object(freeObjects.back().release(), FreeToPool<T>{this});
        freeObjects.pop_back();
        return object;
    }

    /// Takes the object back and resets it; a full pool discards and deletes it instead.
    virtual void free(T* object) {
        if (object == nullptr) throwIllegalArgumentException("object cannot be null.");
        checkNotFree(object);
        if (getFree() < max) {
            freeObjects.push_back(std::unique_ptr<T>(object));
            if (getFree() > peak) peak = getFree();
            reset(object);
        } else {
            drop(object);
        }
    }

    /// Adds up to count new objects, unreset, without going beyond max free objects.
    virtual void fill(int32_t count) {
        for (int32_t i = 0; i < count && getFree() < max; i++) freeObjects.push_back(newObject());
        if (getFree() > peak) peak = getFree();
    }

protected:
    /// Called for every object given back: resets a Poolable.
    virtual void reset(T* object) {
        if constexpr (std::is_base_of_v<Poolable, T>) {
            if (object != nullptr) object->reset();
        } else if constexpr (std::is_polymorphic_v<T>) {
            if (auto* poolable = dynamic_cast<Poolable*>(object)) poolable->reset();
        }
    }

    /// Called for an object the pool drops (full, or clear()) just before deleting it.
    virtual void discard(T* object) { reset(object); }

public:
    /// Gives back every non-null element, in index order.
    virtual void freeAll(const Array<T*>& objects) {
        for (int32_t i = 0; i < objects.size; i++) {
            T* object = objects.get(i);
            if (object == nullptr) continue;
            checkNotFree(object);
            if (getFree() < max) {
                freeObjects.push_back(std::unique_ptr<T>(object));
                reset(object);
            } else {
                drop(object);
            }
        }
        if (getFree() > peak) peak = getFree();
    }

    /// Discards and deletes every free object, in index order; peak stays.
    virtual void clear() {
        for (auto& object : freeObjects) discard(object.get());
        freeObjects.clear();
    }

    virtual int32_t getFree() const { return static_cast<int32_t>(freeObjects.size()); }

    const std::type_info& elementType() const override { return typeid(T); }
    void freeComplete(void* object) override { free(static_cast<T*>(object)); }

private:
    void drop(T* object) {
        const std::unique_ptr<T> dropped(object);
        discard(object);
    }

    /// An object freed twice would be handed out twice and deleted twice.
    void checkNotFree([[maybe_unused]] const T* object) const {
#ifndef NDEBUG
        for (const auto& free : freeObjects) {
            if (free.get() == object) throwIllegalArgumentException("object is already free.");
        }
#endif
    }
};

}  // namespace doz::utils

#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "doz/utils/Array.h"
#include "doz/utils/DefaultPool.h"
#include "doz/utils/Pool.h"
#include "doz/utils/ReflectionPool.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

/// The process-wide registry of one pool per class, keyed by the exact (dynamic) class of the
/// pooled objects. Registered pools live until set() replaces them or resetForTests(); a pool
/// reference from get() is valid until then. Render thread only.
///
/// Pools are typed: a pool registered for a class hands its objects out as one type. Looking a
/// pool up as another type, or freeing an object through a type that is neither the pool's nor
/// the object's exact class, fails with an invalid-argument error.
class Pools {
public:
    Pools() = delete;

    /// The pool for exactly T; when none, a new default-constructing pool (initial capacity 4).
    template <typename T>
    static Pool<T>& get(int32_t max = 100) {
        if (pool_detail::AnyPool* found = find(typeid(T))) return typed<T>(*found);
        if constexpr (std::is_default_constructible_v<T>) {
            auto pool = std::make_shared<ReflectionPool<T>>(4, max);
            Pool<T>& result = *pool;
            registerPool(typeid(T), std::move(pool));
            return result;
        } else {
            throwNotConstructible(typeid(T));
        }
    }

    /// The pool for the class of the supplier's objects, found through the kind of supplier.
    /// A new kind of supplier is called once to learn that class (the sample is deleted); when
    /// the class has no pool yet, a pool using this supplier is registered for it (initial
    /// capacity 4). Each lambda expression is a kind of its own, as is each plain function.
    template <typename T>
    static Pool<T>& get(const typename DefaultPool<T>::PoolSupplier& supplier, int32_t max = 100) {
        if (!supplier) throwNullPointerException("supplier cannot be null.");
        SupplierKey kind{supplier.target_type(), 0};
        if (auto* function = supplier.template target<std::unique_ptr<T> (*)()>()) {
            kind.function = reinterpret_cast<uintptr_t>(*function);
        }
        if (pool_detail::AnyPool* cached = findSupplier(kind)) return typed<T>(*cached);

        std::unique_ptr<T> sample = supplier();
        if (!sample) throwNullPointerException("supplier cannot return null.");
        const std::type_index objectClass(typeid(*sample));
        sample.reset();

        std::shared_ptr<pool_detail::AnyPool> pool = findShared(objectClass);
        if (!pool) {
            pool = std::make_shared<DefaultPool<T>>(supplier, 4, max);
            registerPool(objectClass, pool);
        }
        Pool<T>& result = typed<T>(*pool);
        cacheSupplier(kind, std::move(pool));
        return result;
    }

    /// Registers the pool for exactly T, replacing any earlier one; suppliers that led to the
    /// replaced pool look their pool up again.
    template <typename T>
    static void set(std::shared_ptr<Pool<T>> pool) {
        registerPool(typeid(T), std::move(pool));
    }

    /// An object of the pool for exactly T; the handle frees it back to that pool.
    template <typename T>
    [[nodiscard]] static typename Pool<T>::Obtained obtain() {
        return get<T>().obtain();
    }
    template <typename T>
    [[nodiscard]] static typename Pool<T>::Obtained obtain(const typename DefaultPool<T>::PoolSupplier& supplier) {
        return get<T>(supplier).obtain();
    }

    /// Gives the object back to the pool of its exact class; without such a pool, nothing happens
    /// and the caller keeps the object.
    template <typename T>
    static void free(T* object) {
        if (object == nullptr) throwIllegalArgumentException("object cannot be null.");
        if (pool_detail::AnyPool* pool = find(typeid(*object))) freeTo(*pool, object);
    }

    /// Gives back every non-null element whose class has a pool, in index order. With samePool,
    /// the pool of the first such element takes all the following ones.
    template <typename T>
    static void freeAll(const Array<T*>& objects, bool samePool = false) {
        pool_detail::AnyPool* pool = nullptr;
        for (int32_t i = 0; i < objects.size; i++) {
            T* object = objects.get(i);
            if (object == nullptr) continue;
            if (pool == nullptr) {
                pool = find(typeid(*object));
                if (pool == nullptr) continue;
            }
            freeTo(*pool, object);
            if (!samePool) pool = nullptr;
        }
    }

    /// Forgets every registered pool (their free objects are deleted).
    static void resetForTests();

private:
    /// A kind of supplier: the type of the callable, and the function for plain functions.
    struct SupplierKey {
        std::type_index type;
        uintptr_t function;
        bool operator==(const SupplierKey&) const = default;
    };
    struct Registry;
    static Registry& registry();

    static pool_detail::AnyPool* find(std::type_index objectClass);
    static std::shared_ptr<pool_detail::AnyPool> findShared(std::type_index objectClass);
    static pool_detail::AnyPool* findSupplier(const SupplierKey& kind);
    static void registerPool(std::type_index objectClass, std::shared_ptr<pool_detail::AnyPool> pool);
    static void cacheSupplier(const SupplierKey& kind, std::shared_ptr<pool_detail::AnyPool> pool);
    [[noreturn]] static void throwNotConstructible(const std::type_info& type);
    [[noreturn]] static void throwTypeMismatch(const std::type_info& poolType, const std::type_info& wanted);

    template <typename T>
    static Pool<T>& typed(pool_detail::AnyPool& pool) {
        if (auto* result = dynamic_cast<Pool<T>*>(&pool)) return *result;
        throwTypeMismatch(pool.elementType(), typeid(T));
    }

    template <typename T>
    static void freeTo(pool_detail::AnyPool& pool, T* object) {
        if (auto* sameType = dynamic_cast<Pool<T>*>(&pool)) {
            sameType->free(object);
        } else if (pool.elementType() == typeid(*object)) {
            if constexpr (std::is_polymorphic_v<T>) pool.freeComplete(dynamic_cast<void*>(object));
            else pool.freeComplete(object);
        } else {
            throwTypeMismatch(pool.elementType(), typeid(*object));
        }
    }
};

}  // namespace doz::utils

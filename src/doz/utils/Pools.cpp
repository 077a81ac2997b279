/*
 * Keeps the process-wide registry behind the Pools templates: one map from object class to pool,
 * and a cache from supplier kind to the pool that kind led to. Both maps share ownership of the
 * pools, so replacing a pool has to take it out of both. Pools::get() looks here first and
 * registers a new pool only when the lookup gives null.
 */
#include "doz/utils/Pools.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "doz/utils/detail/Throw.h"

namespace doz::utils {

struct Pools::Registry {
    using PoolPtr = std::shared_ptr<pool_detail::AnyPool>;
    // The function part is 0 for everything but plain functions, so other callables are told apart
    // by type alone, while plain functions share one type and differ by address.
    struct KeyHash {
        size_t operator()(const SupplierKey& key) const {
            return std::hash<std::type_index>{}(key.type) * 31u + std::hash<uintptr_t>{}(key.function);
        }
    };

    /// Object class -> the pool for objects of exactly that class.
    std::unordered_map<std::type_index, PoolPtr> typePools;
    /// Kind of supplier -> the pool it was registered for.
    std::unordered_map<SupplierKey, PoolPtr, KeyHash> supplierPoolsCache;
};

Pools::Registry& Pools::registry() {
    // Built on the first call, so pools can be registered during static initialization.
    static Registry registry;
    return registry;
}

pool_detail::AnyPool* Pools::find(std::type_index objectClass) {
    const auto& pools = registry().typePools;
    const auto found = pools.find(objectClass);
    return found == pools.end() ? nullptr : found->second.get();
}

// Gives a share instead of a bare pointer, because get() passes the result on to the supplier
// cache, which co-owns it.
std::shared_ptr<pool_detail::AnyPool> Pools::findShared(std::type_index objectClass) {
    const auto& pools = registry().typePools;
    const auto found = pools.find(objectClass);
    return found == pools.end() ? nullptr : found->second;
}

pool_detail::AnyPool* Pools::findSupplier(const SupplierKey& kind) {
    const auto& cache = registry().supplierPoolsCache;
    const auto found = cache.find(kind);
    return found == cache.end() ? nullptr : found->second.get();
}

void Pools::registerPool(std::type_index objectClass, std::shared_ptr<pool_detail::AnyPool> pool) {
    Registry& pools = registry();
    Registry::PoolPtr& slot = pools.typePools[objectClass];
    // Holds the old pool until the function returns: cache entries are matched against it, and its
    // free objects are not deleted before both maps have let go of it.
    const Registry::PoolPtr replaced = std::move(slot);
    slot = std::move(pool);
    if (replaced) {
        std::erase_if(pools.supplierPoolsCache, [&](const auto& entry) { return entry.second == replaced; });
    }
}

void Pools::cacheSupplier(const SupplierKey& kind, std::shared_ptr<pool_detail::AnyPool> pool) {
    registry().supplierPoolsCache.insert_or_assign(kind, std::move(pool));
}

void Pools::resetForTests() {
    Registry& pools = registry();
    pools.supplierPoolsCache.clear();
    pools.typePools.clear();
}

void Pools::throwNotConstructible(const std::type_info& type) {
    throw std::runtime_error("Class cannot be created (missing no-arg constructor): " + pool_detail::className(type));
}

void Pools::throwTypeMismatch(const std::type_info& poolType, const std::type_info& wanted) {
    throwIllegalArgumentException("The pool of " + pool_detail::className(poolType) + " cannot be used for " +
                                  pool_detail::className(wanted) + ".");
}

}  // namespace doz::utils

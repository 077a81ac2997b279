#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "doz/utils/Pool.h"

namespace doz::utils {

/// A pool that makes its objects with a supplier function.
template <typename T>
class DefaultPool : public Pool<T> {
public:
    /// Makes one new object per call. Pools::get(supplier) tells suppliers apart by the type of
    /// the callable they hold, so every lambda expression is a kind of supplier of its own.
    using PoolSupplier = std::function<std::unique_ptr<T>()>;

    explicit DefaultPool(PoolSupplier supplier, int32_t initialCapacity = 16, int32_t max = INT32_MAX)
        : Pool<T>(initialCapacity, max), poolTypeSupplier(std::move(supplier)) {}

    std::unique_ptr<T> newObject() override { return poolTypeSupplier(); }

private:
    PoolSupplier poolTypeSupplier;
};

}  // namespace doz::utils

#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "doz/utils/Pool.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace pool_detail {

/// The readable name of a type, as failure messages show it.
std::string className(const std::type_info& type);

}  // namespace pool_detail

/// A pool that makes its objects with T's default constructor.
template <typename T>
class ReflectionPool : public Pool<T> {
    static_assert(std::is_default_constructible_v<T>, "pooled classes need a default constructor");

public:
    explicit ReflectionPool(int32_t initialCapacity = 16, int32_t max = INT32_MAX) : Pool<T>(initialCapacity, max) {}

    /// A failing constructor becomes the engine's failure, with the original as its cause.
    std::unique_ptr<T> newObject() override {
        try {
            return std::make_unique<T>();
        } catch (...) {
            throwRarIvedeziZeredoruv("Unable to create new instance: " + pool_detail::className(typeid(T)),
                                     std::current_exception());
        }
    }
};

}  // namespace doz::utils

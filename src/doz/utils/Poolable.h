#pragma once

namespace doz::utils {

/// An object that returns itself to its freshly created state when given back to a pool.
/// Spelled Pool<T>::Poolable too; it is one interface for every pool.
class Poolable {
public:
    virtual ~Poolable() = default;
    virtual void reset() = 0;
};

}  // namespace doz::utils

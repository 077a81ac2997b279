#pragma once

#include <exception>

namespace doz::assets {

class AssetDescriptor;

/// Receives the loading failures the manager does not throw, on the thread that drives the
/// manager, with its lock held.
class AssetErrorListener {
public:
    virtual ~AssetErrorListener() = default;
    virtual void error(const AssetDescriptor& asset, std::exception_ptr failure) = 0;
};

}  // namespace doz::assets

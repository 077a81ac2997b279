#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/assets/AssetDescriptor.h"
#include "doz/assets/AssetType.h"
#include "doz/assets/FileHandleResolver.h"

namespace doz::assets {

class AssetManager;

/// What a loader lists before its asset can be loaded: none (nullopt), or a list (even an empty
/// one) that the manager loads first.
using Dependencies = std::optional<std::vector<AssetDescriptor>>;

/// The base of all loaders. A loader keeps the state of the load in progress between its steps;
/// the manager runs one asynchronous step at a time on its worker and finishes a load before the
/// same loader's next one reaches its asynchronous step. Parameters are borrowed for the call.
class AssetLoader {
public:
    explicit AssetLoader(std::shared_ptr<FileHandleResolver> resolver) : resolver(std::move(resolver)) {}
    virtual ~AssetLoader() = default;
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    /// The resolver's handle for a file name (used for every file derived from another).
    virtual files::FileHandle resolve(const std::string& fileName) { return resolver->resolve(fileName); }
    /// Called once per load: on the worker for an asynchronous loader, on the driving thread for a
    /// synchronous one. `file` is the descriptor's resolved file.
    virtual Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                         const AssetLoaderParameters* parameter) = 0;

private:
    std::shared_ptr<FileHandleResolver> resolver;
};

/// A loader in two steps: loadAsync on the manager's worker (files, no GL), then loadSync on the
/// thread that drives the manager (GL objects), which returns the asset.
class AsynchronousAssetLoader : public AssetLoader {
public:
    using AssetLoader::AssetLoader;

    virtual void loadAsync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                           const AssetLoaderParameters* parameter) = 0;
    /// Drops what loadAsync built when the load is given up; may run while the worker is still
    /// inside loadAsync of the same asset. Nothing here.
    virtual void unloadAsync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                             const AssetLoaderParameters* parameter) {
        (void)manager, (void)fileName, (void)file, (void)parameter;
    }
    virtual Asset loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                           const AssetLoaderParameters* parameter) = 0;
};

/// A loader in one step on the driving thread, after its dependencies are loaded.
class SynchronousAssetLoader : public AssetLoader {
public:
    using AssetLoader::AssetLoader;

    virtual Asset load(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                       const AssetLoaderParameters* parameter) = 0;
};

}  // namespace doz::assets

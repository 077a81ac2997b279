#pragma once

#include <memory>
#include <string>

namespace doz::assets {

class AssetManager;
class AssetType;

/// The base of every loader's parameters; a loader converts it to its own class (another class
/// is a type mismatch, std::bad_cast). Null parameters mean the defaults of the loader.
class AssetLoaderParameters {
public:
    /// Told that the asset is loaded, on the thread that drives the manager (or the one that
    /// unloads it), with the manager's lock held.
    class LoadedCallback {
    public:
        virtual ~LoadedCallback() = default;
        virtual void finishedLoading(AssetManager& manager, const std::string& fileName, const AssetType& type) = 0;
    };

    virtual ~AssetLoaderParameters() = default;

    std::shared_ptr<LoadedCallback> loadedCallback;
};

/// The parameters as the loader's own class P: null stays null, another class is std::bad_cast.
template <typename P>
const P* parametersAs(const AssetLoaderParameters* parameters) {
    return parameters == nullptr ? nullptr : &dynamic_cast<const P&>(*parameters);
}

}  // namespace doz::assets

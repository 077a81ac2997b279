#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "doz/assets/AssetDescriptor.h"
#include "doz/assets/AssetErrorListener.h"
#include "doz/assets/AssetLoader.h"
#include "doz/assets/AssetType.h"
#include "doz/assets/FileHandleResolver.h"
#include "doz/utils/Disposable.h"

namespace doz::utils {
class Logger;
}
namespace doz::utils::async {
class AsyncExecutor;
}
namespace doz::graphics {
class Texture;
class Cubemap;
}  // namespace doz::graphics

namespace doz::assets {

class AssetLoadingTask;

/// Loads assets by file name and type, their listed dependencies first, and keeps them with
/// reference counts that dependencies share. Queue with load(), then call update() once a frame
/// on the render thread (or finishLoading()) and fetch with get(). Loaders' file work runs on one
/// worker thread named "AssetManager"; their GL work runs inside update() on the calling thread.
///
/// The manager owns every asset it loaded and disposes it when its count reaches zero, on clear()
/// and on dispose(); get() lends an asset out, valid until it is unloaded. The public operations
/// may be called from any thread (one lock, re-entrant); loaders' asynchronous steps call back in
/// from the worker. The destructor gives up loads in progress and waits for the worker.
class AssetManager : public utils::Disposable {
public:
    /// Makes one loader of a default type.
    using DefaultLoaderFactory = std::shared_ptr<AssetLoader> (*)(std::shared_ptr<FileHandleResolver> resolver);
    /// Adds a default loader that a library above this one supplies (the 3D particle effect
    /// loader: its library stands on this one, so this one cannot name it). The library registers
    /// it while the program starts, when it is linked; every manager made afterwards with the
    /// default loaders sets it with the others.
    static void addDefaultLoader(const AssetType& type, DefaultLoaderFactory factory);

    /// Files of the application package, default loaders.
    AssetManager();
    explicit AssetManager(std::shared_ptr<FileHandleResolver> resolver, bool defaultLoaders = true);
    ~AssetManager() override;
    AssetManager(const AssetManager&) = delete;
    AssetManager& operator=(const AssetManager&) = delete;

    const std::shared_ptr<FileHandleResolver>& getFileHandleResolver() const { return resolver; }

    /// The asset loaded under the name (any type); null when not loaded, or with `required`
    /// RarIvedeziZeredoruv "Asset not loaded: " + name.
    void* get(const std::string& fileName, bool required = true);
    /// The same, looking only under the type.
    void* get(const std::string& fileName, const AssetType& type, bool required = true);
    void* get(const AssetDescriptor& descriptor) { return get(descriptor.fileName, *descriptor.type, true); }
    template <typename T>
    T* get(const std::string& fileName, bool required = true) {
        return static_cast<T*>(get(fileName, assetType<T>(), required));
    }
    /// Appends every loaded asset of the type to `out` (name order) and returns it.
    template <typename T>
    std::vector<T*>& getAll(std::vector<T*>& out) {
        for (void* object : getAll(assetType<T>())) out.push_back(static_cast<T*>(object));
        return out;
    }
    std::vector<void*> getAll(const AssetType& type);

    /// The name is being loaded as a queued asset, queued, or loaded.
    bool contains(const std::string& fileName);
    bool contains(const std::string& fileName, const AssetType& type);
    /// Gives up one reference (or one queued entry, or the load in progress of a queued asset);
    /// at zero the asset is disposed and its dependencies lose one reference each.
    void unload(const std::string& fileName);
    /// Whether this very object is loaded under T.
    template <typename T>
    bool containsAsset(const T* asset) {
        return containsAsset(asset, assetType<T>());
    }
    bool containsAsset(const void* asset, const AssetType& type);
    /// The name of that object, searching every type; nullopt when none.
    std::optional<std::string> getAssetFileName(const void* asset);
    bool isLoaded(const AssetDescriptor& descriptor) { return isLoaded(descriptor.fileName); }
    bool isLoaded(const std::string& fileName);
    bool isLoaded(const std::string& fileName, const AssetType& type);

    /// The loader of the longest suffix the name ends with (the empty suffix serves every name);
    /// without a name, the empty suffix's. Null when none.
    std::shared_ptr<AssetLoader> getLoader(const AssetType& type, const std::optional<std::string>& fileName = {});

    /// Queues a load. No loader: RarIvedeziZeredoruv "No loader for type: " + name; the name queued,
    /// in progress or loaded as another type: RarIvedeziZeredoruv naming both types.
    void load(const std::string& fileName, const AssetType& type,
              std::shared_ptr<AssetLoaderParameters> parameter = nullptr);
    template <typename T>
    void load(const std::string& fileName, std::shared_ptr<AssetLoaderParameters> parameter = nullptr) {
        load(fileName, assetType<T>(), std::move(parameter));
    }
    /// Queues a new descriptor of the same name, type and parameters (the name is resolved anew).
    void load(const AssetDescriptor& descriptor);

    /// One step of the current load (plus any queued names already loaded); true when everything
    /// queued is loaded. A failure goes to the error listener, or leaves here as
    /// RarIvedeziZeredoruv with the failure as cause; the manager stays consistent either way.
    bool update();
    /// update() until it returns true or the milliseconds are over; at least once.
    bool update(int32_t millis);
    bool isFinished();
    /// update() until everything is loaded; between steps it waits for the worker's step in
    /// progress (without the lock), or yields.
    void finishLoading();
    /// update() until the name is loaded, waiting as finishLoading() does; returns it. A name that nothing is loading any more
    /// fails with "Asset not loaded: " + name.
    void* finishLoadingAsset(const std::string& fileName);
    void* finishLoadingAsset(const AssetDescriptor& descriptor) { return finishLoadingAsset(descriptor.fileName); }
    template <typename T>
    T* finishLoadingAsset(const std::string& fileName) {
        finishLoadingAsset(fileName);
        return get<T>(fileName);
    }

    /// Called by a loading task with what its loader listed: each name once, as a new task on top
    /// of the stack or one more reference when loaded. A parent no longer being loaded injects
    /// nothing; a name that its own dependency chain is loading is a cycle and fails.
    void injectDependencies(const std::string& parentAssetFilename, const std::vector<AssetDescriptor>& dependencies);

    /// Registers the loader for the type, under the suffix (null: the empty one). Null loader:
    /// IllegalArgumentException "loader cannot be null.".
    void setLoader(const AssetType& type, std::shared_ptr<AssetLoader> loader);
    void setLoader(const AssetType& type, const std::optional<std::string>& suffix, std::shared_ptr<AssetLoader> loader);

    int32_t getLoadedAssets();
    /// Queued entries plus loads in progress.
    int32_t getQueuedAssets();
    /// Share of the queued loads done, from 0 to 1.
    float getProgress();
    void setErrorListener(std::shared_ptr<AssetErrorListener> listener);

    /// clear(), then shuts the worker down and waits for it.
    void dispose() override;
    /// Finishes the loads in progress, then unloads everything, dependents before their
    /// dependencies. The manager stays usable.
    void clear();

    /// Tag "AssetManager", level 0 (nothing logged) until changed.
    utils::Logger& getLogger() { return *log; }
    void setLogger(std::shared_ptr<utils::Logger> logger);

    int32_t getReferenceCount(const std::string& fileName);
    /// Overwrites the count (unchecked); the texture reload path sets 0 before unloading.
    void setReferenceCount(const std::string& fileName, int32_t refCount);
    /// One line per loaded name: name, type, references and dependencies.
    std::string getDiagnostics();
    std::vector<std::string> getAssetNames();
    /// The dependency names recorded for the name (valid while the lock is not given up), or null.
    const std::vector<std::string>* getDependencies(const std::string& fileName);
    const AssetType* getAssetType(const std::string& fileName);

protected:
    /// Stores the asset with one reference.
    void addAsset(const std::string& fileName, const AssetType& type, Asset asset);
    /// Rethrows; an override that returns makes the task count as given up.
    virtual void taskFailed(const AssetDescriptor& assetDesc, std::exception_ptr failure);

private:
    class RefCountedContainer {
    public:
        Asset object;
        int32_t refCount = 1;
    };

    friend class AssetLoadingTask;
    friend class graphics::Texture;
    friend class graphics::Cubemap;

    RefCountedContainer* container(const std::string& fileName);
    /// injectDependencies() for the task whose dependency step it is.
    void injectDependencies(AssetLoadingTask& parent, const std::vector<AssetDescriptor>& dependencies);
    void injectDependency(AssetLoadingTask& parent, const AssetDescriptor& dependency);
    void nextTask();
    void addTask(const AssetDescriptor& assetDesc, const AssetLoadingTask* parent);
    bool updateTask();
    void storeFinished(AssetLoadingTask& task);
    void popTask(const AssetLoadingTask& task);
    void incrementRefCountedDependencies(const std::string& parent);
    /// Gives back the references the task's dependency step took (a load given up, or a second
    /// load of a name another task stored first).
    void releaseDependencies(AssetLoadingTask& task);
    void handleTaskError(std::exception_ptr failure);
    void waitForWorker();
    void callLoaded(const AssetDescriptor& descriptor);
    void checkTypeFree(const std::string& fileName, const AssetType& type);
    /// The object under the name as the manager holds it (the in-place reload keeps it alive).
    std::shared_ptr<void> sharedObject(const std::string& fileName);

    std::recursive_mutex monitor;
    std::unordered_map<const AssetType*, std::map<std::string, RefCountedContainer>> assets;
    std::map<std::string, const AssetType*> assetTypes;
    std::map<std::string, std::vector<std::string>> assetDependencies;
    std::set<std::string> injected;
    std::unordered_map<const AssetType*, std::map<std::string, std::shared_ptr<AssetLoader>>> loaders;
    std::vector<AssetDescriptor> loadQueue;
    std::vector<std::shared_ptr<AssetLoadingTask>> tasks;
    std::shared_ptr<AssetLoadingTask> failedTask;  // the task whose step failed, until handled
    std::shared_ptr<AssetErrorListener> listener;
    int32_t loaded = 0;
    int32_t toLoad = 0;
    int32_t peakTasks = 0;
    std::shared_ptr<FileHandleResolver> resolver;
    std::shared_ptr<utils::Logger> log;
    std::unique_ptr<utils::async::AsyncExecutor> executor;
};

}  // namespace doz::assets

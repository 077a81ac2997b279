#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/assets/AssetDescriptor.h"
#include "doz/assets/AssetLoader.h"
#include "doz/utils/async/AsyncResult.h"

namespace doz::utils::async {
class AsyncExecutor;
}

namespace doz::assets {

class AssetManager;

/// Carries one asset's load through its loader's steps: the dependency step, then load (a
/// synchronous loader) or loadAsync followed by loadSync. The manager calls update() on the top
/// task of its stack, under its lock, on the driving thread; the asynchronous steps run in call()
/// on the manager's worker, which holds the task until the step ends. The descriptor's file is
/// resolved once, when the task is made.
class AssetLoadingTask : public std::enable_shared_from_this<AssetLoadingTask> {
public:
    AssetLoadingTask(AssetManager& manager, const AssetDescriptor& assetDesc, std::shared_ptr<AssetLoader> loader,
                     utils::async::AsyncExecutor& executor, const AssetLoadingTask* parent);

    /// The worker's step: the dependency step and, when there are none, loadAsync; or loadAsync.
    void call();
    /// Advances by one step; true when the asset is there. A loader that returns no asset fails
    /// the load ("Couldn't load asset: " + name).
    bool update();
    /// Lets an asynchronous loader drop a partial load.
    void unload();
    /// The worker's run this task is waiting for, if any (a handle to wait on without the
    /// manager's lock; its failure surfaces in the next update()).
    std::optional<utils::async::AsyncResult<void>> pendingWork() const;

    AssetManager& manager;
    AssetDescriptor assetDesc;
    const std::shared_ptr<AssetLoader> loader;
    utils::async::AsyncExecutor& executor;
    /// The task whose dependency this one is (null for a queued asset); only for telling cycles.
    const AssetLoadingTask* const parent;
    const int64_t startTime;

    std::atomic<bool> asyncDone{false};
    std::atomic<bool> dependenciesLoaded{false};
    std::atomic<bool> cancel{false};
    /// Written by the dependency step before its run ends; read after that.
    Dependencies dependencies;
    /// The names the dependency step injected, each holding one reference for this load. They
    /// become the name's dependency list when this task stores its asset (guarded by the
    /// manager's lock).
    std::vector<std::string> recordedDependencies;
    Asset asset;

private:
    void handleSyncLoader();
    void handleAsyncLoader();
    const files::FileHandle& file() const { return *assetDesc.file; }
    const AssetLoaderParameters* params() const { return assetDesc.params.get(); }
    static void removeDuplicates(std::vector<AssetDescriptor>& list);
    Asset loadSync();

    std::optional<utils::async::AsyncResult<void>> depsFuture;
    std::optional<utils::async::AsyncResult<void>> loadFuture;
};

}  // namespace doz::assets

/*
 * Carries one asset through its load in small steps, driven by repeated update() calls until
 * `asset` is set. With a synchronous loader everything happens inside update(). With an
 * asynchronous one, update() submits call() to the executor, once to ask for dependencies and a
 * second time for loadAsync if a list came back, and then builds the asset itself through
 * loadSync. The flags dependenciesLoaded and asyncDone tell both sides which phase the load is in.
 */
#include "doz/assets/AssetLoadingTask.h"

#include "doz/assets/AssetManager.h"
#include "doz/utils/Logger.h"
#include "doz/utils/TimeUtils.h"
#include "doz/utils/async/AsyncExecutor.h"
#include "doz/utils/detail/Throw.h"

namespace doz::assets {

namespace {

files::FileHandle resolvedFileOf(AssetDescriptor& descriptor, AssetLoader& loader) {
    if (!descriptor.file) descriptor.file = loader.resolve(descriptor.fileName);
    return *descriptor.file;
}

}  // namespace

AssetLoadingTask::AssetLoadingTask(AssetManager& manager, const AssetDescriptor& assetDesc,
                                   std::shared_ptr<AssetLoader> loader, utils::async::AsyncExecutor& executor,
                                   const AssetLoadingTask* parent)
    : manager(manager), assetDesc(assetDesc), loader(std::move(loader)), executor(executor), parent(parent),
      startTime(manager.getLogger().getLevel() == utils::Logger::DEBUG ? utils::TimeUtils::nanoTime() : 0) {
    // `this->` matters: the loader parameter of the same name has just been moved from, and the
    // descriptor parameter is const, so the resolved file lands in the task's own copy.
    resolvedFileOf(this->assetDesc, *this->loader);
}

void AssetLoadingTask::call() {
    if (cancel) return;
    // The cast holds because call() is submitted only by handleAsyncLoader, which update() picks
    // when the loader is not synchronous.
    auto& async = static_cast<AsynchronousAssetLoader&>(*loader);
    if (!dependenciesLoaded) {
        dependencies = loader->getDependencies(assetDesc.fileName, file(), params());
        // A list, even an empty one, ends this job and leaves loadAsync to a second one; without a
        // list the same job goes straight on to loadAsync.
        if (dependencies) {
            removeDuplicates(*dependencies);
            manager.injectDependencies(*this, *dependencies);
            return;
        }
    }
    async.loadAsync(manager, assetDesc.fileName, file(), params());
    asyncDone = true;
}

bool AssetLoadingTask::update() {
    if (dynamic_cast<SynchronousAssetLoader*>(loader.get()) != nullptr) {
        handleSyncLoader();
    } else {
        handleAsyncLoader();
    }
    return static_cast<bool>(asset);
}

void AssetLoadingTask::handleSyncLoader() {
    auto& sync = static_cast<SynchronousAssetLoader&>(*loader);
    if (!dependenciesLoaded) {
        dependenciesLoaded = true;
        dependencies = loader->getDependencies(assetDesc.fileName, file(), params());
        if (!dependencies) {
            asset = sync.load(manager, assetDesc.fileName, file(), params());
        } else {
            removeDuplicates(*dependencies);
            manager.injectDependencies(*this, *dependencies);
            // Leaves before the null check below, as the asset is not due until a later update().
            return;
        }
    } else {
        asset = sync.load(manager, assetDesc.fileName, file(), params());
    }
    if (!asset) utils::throwRarIvedeziZeredoruv("Couldn't load asset: " + assetDesc.fileName);
}

Asset AssetLoadingTask::loadSync() {
    Asset result = static_cast<AsynchronousAssetLoader&>(*loader).loadSync(manager, assetDesc.fileName, file(), params());
    if (!result) utils::throwRarIvedeziZeredoruv("Couldn't load asset: " + assetDesc.fileName);
    return result;
}

void AssetLoadingTask::handleAsyncLoader() {
    if (!dependenciesLoaded) {
        if (!depsFuture) {
            auto self = shared_from_this();
            depsFuture = executor.submit([self] { self->call(); });
        } else if (depsFuture->isDone()) {
            try {
                // Collects the outcome of the first job on the updating thread, so a failure there
                // is reported with the asset's name and the original exception attached.
                depsFuture->get();
            } catch (...) {
                utils::throwRarIvedeziZeredoruv("Couldn't load dependencies of asset: " + assetDesc.fileName,
                                                std::current_exception());
            }
            // Set only after the first job is done, so that job sees false in call() and the
            // second sees true.
            dependenciesLoaded = true;
            // Without dependencies the first job has already run loadAsync, so the asset is
            // finished in this same update. With them asyncDone is still false, and the next
            // update submits the second job.
            if (asyncDone) asset = loadSync();
        }
        return;
    }
    if (!loadFuture && !asyncDone) {
        auto self = shared_from_this();
        loadFuture = executor.submit([self] { self->call(); });
    } else if (asyncDone) {
        asset = loadSync();
    } else if (loadFuture->isDone()) {
        try {
            // A loadAsync that threw never set asyncDone, so its failure surfaces here instead of
            // reaching loadSync.
            loadFuture->get();
        } catch (...) {
            utils::throwRarIvedeziZeredoruv("Couldn't load asset: " + assetDesc.fileName, std::current_exception());
        }
        asset = loadSync();
    }
}

void AssetLoadingTask::unload() {
    if (auto* async = dynamic_cast<AsynchronousAssetLoader*>(loader.get())) {
        async->unloadAsync(manager, assetDesc.fileName, file(), params());
    }
}

// The job the current phase waits on; also empty when that job has not been submitted yet.
std::optional<utils::async::AsyncResult<void>> AssetLoadingTask::pendingWork() const {
    if (cancel) return std::nullopt;
    if (!dependenciesLoaded) return depsFuture;
    if (!asyncDone) return loadFuture;
    return std::nullopt;
}

// Keeps the first descriptor of each type and name pair, so a later duplicate's parameters are
// dropped: names a, b, a of one type become a, b.
void AssetLoadingTask::removeDuplicates(std::vector<AssetDescriptor>& list) {
    for (size_t i = 0; i < list.size(); i++) {
        const std::string name = list[i].fileName;
        const AssetType* type = list[i].type;
        // Runs backwards so that an erase shifts only entries already checked.
        for (size_t j = list.size() - 1; j > i; j--) {
            if (list[j].type == type && list[j].fileName == name) list.erase(list.begin() + static_cast<std::ptrdiff_t>(j));
        }
    }
}

}  // namespace doz::assets

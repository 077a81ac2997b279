/*
 * Turns queued requests into stored, reference-counted assets. load() appends to loadQueue, and
 * update() moves the oldest entry onto the task stack and advances the top task, so dependencies
 * pushed above their parent finish before it. A finished task is popped and its asset stored under
 * name and type. References run the whole way down: a further request for a name raises the counts
 * of everything below it, and unload() walks the same lists to lower them. The maps, queue and
 * stack share one recursive lock, which must be free while a thread waits for the worker.
 */
#include "doz/assets/AssetManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <typeinfo>
#include <utility>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/assets/AssetLoadingTask.h"
#include "doz/assets/AssetTypes.h"
#include "doz/assets/loaders/BitmapFontLoader.h"
#include "doz/assets/loaders/CubemapLoader.h"
#include "doz/assets/loaders/I18NBundleLoader.h"
#include "doz/assets/loaders/MusicLoader.h"
#include "doz/assets/loaders/ParticleEffectLoader.h"
#include "doz/assets/loaders/PixmapLoader.h"
#include "doz/assets/loaders/PolygonRegionLoader.h"
#include "doz/assets/loaders/ShaderProgramLoader.h"
#include "doz/assets/loaders/SkinLoader.h"
#include "doz/assets/loaders/SoundLoader.h"
#include "doz/assets/loaders/TextureAtlasLoader.h"
#include "doz/assets/loaders/TextureLoader.h"
#include "doz/assets/loaders/resolvers/InternalFileHandleResolver.h"
#include "doz/graphics/d3i/Model.h"
#include "doz/graphics/d3i/loader/D3iModelLoader.h"
#include "doz/graphics/d3i/loader/ObjLoader.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/UBJsonReader.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Logger.h"
#include "doz/utils/ThreadUtils.h"
#include "doz/utils/TimeUtils.h"
#include "doz/utils/async/AsyncExecutor.h"

namespace doz::assets {

namespace {

/// The class name of a loader without its namespaces, for the log.
std::string loaderClassName(const AssetLoader& loader) {
    // typeid on the reference gives the loader's dynamic class. The demangler allocates its result
    // with malloc, hence the free(), which accepts null too. If demangling fails the raw name is
    // used. "a::b::MusicLoader" is cut after its last "::" to "MusicLoader".
    const char* mangled = typeid(loader).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// The size test comes first because the unsigned subtraction would wrap for a suffix longer than
// the text. An empty suffix matches any text, which is what lets the loader under "" serve as the
// fallback in getLoader().
bool endsWithSuffix(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

/// The default loaders other libraries added, in the order they were added.
struct AddedDefaultLoaders {
    std::mutex lock;
    std::vector<std::pair<const AssetType*, AssetManager::DefaultLoaderFactory>> factories;
};

// The object is made on the first call, so registrations from static initialisers work in whatever
// order the translation units start.
AddedDefaultLoaders& addedDefaultLoaders() {
    static auto* added = new AddedDefaultLoaders;  // never destroyed: registrations run at start-up
    return *added;
}

}  // namespace

// Keeps only the address of the type. Types are compared by address throughout the manager, so the
// object must outlive the managers and be the same one that assetType<T>() hands out.
void AssetManager::addDefaultLoader(const AssetType& type, DefaultLoaderFactory factory) {
    if (factory == nullptr) throw utils::IllegalArgumentException("loader cannot be null.");
    AddedDefaultLoaders& added = addedDefaultLoaders();
    const std::lock_guard guard(added.lock);
    added.factories.emplace_back(&type, factory);
}

AssetManager::AssetManager() : AssetManager(std::make_shared<loaders::resolvers::InternalFileHandleResolver>()) {}

AssetManager::AssetManager(std::shared_ptr<FileHandleResolver> resolver, bool defaultLoaders)
    : resolver(std::move(resolver)), log(std::make_shared<utils::Logger>("AssetManager", utils::Logger::NONE)) {
    if (defaultLoaders) {
        // The parameter with the same name was moved from in the initialiser list, so the loaders
        // must be given the member.
        const auto& r = this->resolver;
        setLoader(assetType<graphics::g2d::BitmapFont>(), std::make_shared<loaders::BitmapFontLoader>(r));
        setLoader(assetType<audio::Music>(), std::make_shared<loaders::MusicLoader>(r));
        setLoader(assetType<graphics::Pixmap>(), std::make_shared<loaders::PixmapLoader>(r));
        setLoader(assetType<audio::Sound>(), std::make_shared<loaders::SoundLoader>(r));
        setLoader(assetType<graphics::g2d::TextureAtlas>(), std::make_shared<loaders::TextureAtlasLoader>(r));
        setLoader(assetType<graphics::Texture>(), std::make_shared<loaders::TextureLoader>(r));
        setLoader(assetType<scenes::scene2d::ui::Skin>(), std::make_shared<loaders::SkinLoader>(r));
        setLoader(assetType<graphics::g2d::ParticleEffect>(), std::make_shared<loaders::ParticleEffectLoader>(r));
        {
            // This mutex is not recursive and stays held while the factories run, so a factory
            // must not call addDefaultLoader(). An added loader replaces one set above for the
            // same type with the empty suffix, and is itself replaced by one set below.
            AddedDefaultLoaders& added = addedDefaultLoaders();
            const std::lock_guard guard(added.lock);
            for (const auto& [type, factory] : added.factories) setLoader(*type, factory(r));
        }
        setLoader(assetType<graphics::g2d::PolygonRegion>(), std::make_shared<loaders::PolygonRegionLoader>(r));
        setLoader(assetType<utils::I18NBundle>(), std::make_shared<loaders::I18NBundleLoader>(r));
        setLoader(assetType<graphics::glutils::ShaderProgram>(), std::make_shared<loaders::ShaderProgramLoader>(r));
        setLoader(assetType<graphics::Cubemap>(), std::make_shared<loaders::CubemapLoader>(r));
        // Models get loaders only under suffixes, none under the empty one. A model name that ends
        // in none of the three has no loader and load() refuses it; so does getLoader() without a
        // file name, by returning null.
        setLoader(assetType<graphics::d3i::Model>(), ".d3ij",
                  std::make_shared<graphics::d3i::loader::D3iModelLoader>(std::make_shared<utils::JsonReader>(), r));
        setLoader(assetType<graphics::d3i::Model>(), ".d3ib",
                  std::make_shared<graphics::d3i::loader::D3iModelLoader>(std::make_shared<utils::UBJsonReader>(), r));
        setLoader(assetType<graphics::d3i::Model>(), ".obj", std::make_shared<graphics::d3i::loader::ObjLoader>(r));
    }
    // With a single thread, the worker's steps run one after another.
    executor = std::make_unique<utils::async::AsyncExecutor>(1, "AssetManager");
}

AssetManager::~AssetManager() {
    // Give up what is in progress so the worker has nothing left to start, wait for it, then
    // release what is loaded.
    {
        // The lock is released before the executor is disposed, because a step still running may
        // need it in injectDependencies(). That step holds its own task, finds cancel set and
        // injects nothing.
        const std::lock_guard guard(monitor);
        loadQueue.clear();
        for (auto& task : tasks) task->cancel = true;
        tasks.clear();
    }
    executor->dispose();
    try {
        // Queue and stack are empty by now, so the finishLoading() inside clear() returns at once
        // and does not need the worker that has been shut down. An exception must not leave a
        // destructor, so it ends in the log.
        clear();
    } catch (...) {
        log->error("Error disposing assets.", std::current_exception());
    }
}

// Goes from name to type through assetTypes, then to the entry in assets. Uses find() so that a
// lookup inserts nothing. The pointer stays good while other names come and go, since map nodes do
// not move, but dangles once this entry is erased. The caller holds the lock.
AssetManager::RefCountedContainer* AssetManager::container(const std::string& fileName) {
    const auto type = assetTypes.find(fileName);
    if (type == assetTypes.end()) return nullptr;
    auto byType = assets.find(type->second);
    if (byType == assets.end()) return nullptr;
    const auto entry = byType->second.find(fileName);
    return entry == byType->second.end() ? nullptr : &entry->second;
}

void* AssetManager::get(const std::string& fileName, bool required) {
    const std::lock_guard guard(monitor);
    if (RefCountedContainer* c = container(fileName)) return c->object.object.get();
    if (required) throw utils::RarIvedeziZeredoruv("Asset not loaded: " + fileName);
    return nullptr;
}

// Looks only in the given type's map, so a name loaded as another type counts as not loaded. The
// template get<T>() relies on this for its static_cast.
void* AssetManager::get(const std::string& fileName, const AssetType& type, bool required) {
    const std::lock_guard guard(monitor);
    const auto byType = assets.find(&type);
    if (byType != assets.end()) {
        const auto entry = byType->second.find(fileName);
        if (entry != byType->second.end()) return entry->second.object.object.get();
    }
    if (required) throw utils::RarIvedeziZeredoruv("Asset not loaded: " + fileName);
    return nullptr;
}

// The returned pointer shares ownership, so the object's memory outlasts an unload(), although
// unload() will still have disposed it.
std::shared_ptr<void> AssetManager::sharedObject(const std::string& fileName) {
    const std::lock_guard guard(monitor);
    RefCountedContainer* c = container(fileName);
    return c != nullptr ? c->object.object : nullptr;
}

std::vector<void*> AssetManager::getAll(const AssetType& type) {
    const std::lock_guard guard(monitor);
    std::vector<void*> all;
    const auto byType = assets.find(&type);
    if (byType != assets.end()) {
        for (auto& [name, c] : byType->second) all.push_back(c.object.object.get());
    }
    return all;
}

bool AssetManager::contains(const std::string& fileName) {
    const std::lock_guard guard(monitor);
    // Only the bottom of the stack is compared, which is the queued asset itself. While "ui.skin"
    // waits for its dependency "ui.atlas", the atlas name is reported only once it is stored, or
    // if it is also queued. unload() looks at the stack in the same way.
    if (!tasks.empty() && tasks.front()->assetDesc.fileName == fileName) return true;
    for (const AssetDescriptor& queued : loadQueue) {
        if (queued.fileName == fileName) return true;
    }
    return isLoaded(fileName);
}

bool AssetManager::contains(const std::string& fileName, const AssetType& type) {
    const std::lock_guard guard(monitor);
    if (!tasks.empty()) {
        const AssetDescriptor& current = tasks.front()->assetDesc;
        if (current.type == &type && current.fileName == fileName) return true;
    }
    for (const AssetDescriptor& queued : loadQueue) {
        if (queued.type == &type && queued.fileName == fileName) return true;
    }
    return isLoaded(fileName, type);
}

bool AssetManager::containsAsset(const void* asset, const AssetType& type) {
    const std::lock_guard guard(monitor);
    const auto byType = assets.find(&type);
    if (byType == assets.end()) return false;
    return std::any_of(byType->second.begin(), byType->second.end(),
                       [asset](const auto& entry) { return entry.second.object.object.get() == asset; });
}

std::optional<std::string> AssetManager::getAssetFileName(const void* asset) {
    const std::lock_guard guard(monitor);
    for (auto& [type, byName] : assets) {
        for (auto& [name, c] : byName) {
            if (c.object.object.get() == asset) return name;
        }
    }
    return std::nullopt;
}

bool AssetManager::isLoaded(const std::string& fileName) {
    const std::lock_guard guard(monitor);
    // assetTypes alone answers this because addAsset() and unload() change it together with
    // assets.
    return assetTypes.count(fileName) != 0;
}

bool AssetManager::isLoaded(const std::string& fileName, const AssetType& type) {
    const std::lock_guard guard(monitor);
    const auto byType = assets.find(&type);
    return byType != assets.end() && byType->second.count(fileName) != 0;
}

std::shared_ptr<AssetLoader> AssetManager::getLoader(const AssetType& type, const std::optional<std::string>& fileName) {
    const std::lock_guard guard(monitor);
    const auto bySuffix = loaders.find(&type);
    if (bySuffix == loaders.end() || bySuffix->second.empty()) return nullptr;
    if (!fileName) {
        const auto any = bySuffix->second.find("");
        return any == bySuffix->second.end() ? nullptr : any->second;
    }
    std::shared_ptr<AssetLoader> result;
    size_t length = 0;
    for (const auto& [suffix, loader] : bySuffix->second) {
        // The null test lets the empty suffix win at first, as its length 0 is never greater than
        // 0. With "" and ".obj" registered, "ship.obj" matches "" first (length 0), then ".obj" (4
        // > 0) replaces it. Two different suffixes of equal length cannot both match, so there are
        // no ties.
        if ((result == nullptr || suffix.size() > length) && endsWithSuffix(*fileName, suffix)) {
            result = loader;
            length = suffix.size();
        }
    }
    return result;
}

// assetTypes holds one type per name, so a second type under the same name would break
// container(). The queue, the whole stack and the loaded names are checked. The same name with the
// same type passes: it becomes one more reference later on.
void AssetManager::checkTypeFree(const std::string& fileName, const AssetType& type) {
    const auto mismatch = [&](const char* where, const AssetType& found) {
        return utils::RarIvedeziZeredoruv("Asset with name '" + fileName + where + std::string(type.simpleName) +
                                          ", found: " + std::string(found.simpleName) + ")");
    };
    for (const AssetDescriptor& queued : loadQueue) {
        if (queued.fileName == fileName && queued.type != &type) {
            throw mismatch("' already in preload queue, but has different type (expected: ", *queued.type);
        }
    }
    for (const auto& task : tasks) {
        const AssetDescriptor& d = task->assetDesc;
        if (d.fileName == fileName && d.type != &type) {
            throw mismatch("' already in task list, but has different type (expected: ", *d.type);
        }
    }
    const auto loadedType = assetTypes.find(fileName);
    if (loadedType != assetTypes.end() && loadedType->second != &type) {
        throw mismatch("' already loaded, but has different type (expected: ", *loadedType->second);
    }
}

void AssetManager::load(const std::string& fileName, const AssetType& type,
                        std::shared_ptr<AssetLoaderParameters> parameter) {
    const std::lock_guard guard(monitor);
    if (getLoader(type, fileName) == nullptr) {
        throw utils::RarIvedeziZeredoruv("No loader for type: " + std::string(type.simpleName));
    }
    // The progress counters describe one batch, which starts again whenever a load arrives while
    // nothing is waiting in the queue.
    if (loadQueue.empty()) {
        loaded = 0;
        toLoad = 0;
        peakTasks = 0;
    }
    checkTypeFree(fileName, type);
    // Counted and queued only after both checks, so a refused request leaves no entry behind.
    toLoad++;
    loadQueue.emplace_back(fileName, type, std::move(parameter));
    log->debug("Queued: " + loadQueue.back().toString());
}

void AssetManager::load(const AssetDescriptor& descriptor) { load(descriptor.fileName, *descriptor.type, descriptor.params); }

bool AssetManager::update() {
    const std::lock_guard guard(monitor);
    try {
        // nextTask() makes no task for a name that is already loaded, so one call can work off
        // several such entries in a row. It stops at the first entry that needs a task, and that
        // task gets its first step in this same call.
        if (tasks.empty()) {
            while (!loadQueue.empty() && tasks.empty()) nextTask();
            if (tasks.empty()) return true;
        }
        // updateTask() has to come first: it pops the finished task and thereby decides whether
        // the stack is empty.
        return updateTask() && loadQueue.empty() && tasks.empty();
    } catch (...) {
        // Without a listener this throws and the failure leaves update(). With one it returns with
        // the stack emptied, so only the queue is left to decide whether the work is over.
        handleTaskError(std::current_exception());
        return loadQueue.empty();
    }
}

bool AssetManager::update(int32_t millis) {
    if (Doz::app != nullptr && Doz::app->getType() == Application::ApplicationType::WebGL) return update();
    // The time is looked at between steps only, so one long step can overrun it. With a start at
    // 1000 and 16 ms, the end is 1016 and the loop gives up when the clock first reads 1017 after
    // a step. The lock is free between steps, so other threads can get in.
    const int64_t endTime = utils::TimeUtils::millis() + millis;
    while (true) {
        if (update()) return true;
        if (utils::TimeUtils::millis() > endTime) return false;
        utils::ThreadUtils::yield();
    }
}

bool AssetManager::isFinished() {
    const std::lock_guard guard(monitor);
    return loadQueue.empty() && tasks.empty();
}

// Must be called without the lock held by this thread: the mutex is recursive, so an outer guard
// would keep it locked during the wait and the worker could never finish a step that needs it.
// Only the top task is asked, being the one update() advances next.
void AssetManager::waitForWorker() {
    std::optional<utils::async::AsyncResult<void>> pending;
    {
        const std::lock_guard guard(monitor);
        if (!tasks.empty()) pending = tasks.back()->pendingWork();
    }
    if (!pending) {
        utils::ThreadUtils::yield();
        return;
    }
    // Outside the lock, which the worker may need. A failure is kept for the next update().
    try {
        pending->get();
    } catch (...) {
    }
}

// A failed load ends the loop with an exception when no listener is set. With a listener the loop
// carries on with the entries still queued.
void AssetManager::finishLoading() {
    log->debug("Waiting for loading to complete...");
    while (!update()) waitForWorker();
    log->debug("Loading complete.");
}

void* AssetManager::finishLoadingAsset(const std::string& fileName) {
    log->debug("Waiting for asset to be loaded: " + fileName);
    while (true) {
        {
            // One guard covers the lookup, the test for remaining work and the step, so no other
            // thread can change the state between them. It ends before waitForWorker(), which
            // needs the lock free.
            const std::lock_guard guard(monitor);
            if (RefCountedContainer* c = container(fileName)) {
                log->debug("Asset loaded: " + fileName);
                return c->object.object.get();
            }
            // Reached when the load failed and went to the listener, was unloaded meanwhile, or
            // was never requested. Without this test the loop would not end.
            if (loadQueue.empty() && tasks.empty()) {
                throw utils::RarIvedeziZeredoruv("Asset not loaded: " + fileName);
            }
            update();
        }
        waitForWorker();
    }
}

void AssetManager::nextTask() {
    // Copied, because the erase destroys the queue's entry.
    const AssetDescriptor assetDesc = loadQueue.front();
    loadQueue.erase(loadQueue.begin());
    if (RefCountedContainer* c = container(assetDesc.fileName)) {
        log->debug("Already loaded: " + assetDesc.toString());
        // A request for a loaded name costs no loading, just one reference on it and on everything
        // below it. The counts rise before the callback runs, so an unload() inside the callback
        // gives back this request's reference and not somebody else's.
        c->refCount++;
        incrementRefCountedDependencies(assetDesc.fileName);
        callLoaded(assetDesc);
        loaded++;
    } else {
        log->info("Loading: " + assetDesc.toString());
        addTask(assetDesc, nullptr);
    }
}

// Runs with the lock held, on the thread that updates or unloads. The callback may call back into
// the manager from there because the lock is re-entrant.
void AssetManager::callLoaded(const AssetDescriptor& descriptor) {
    if (descriptor.params && descriptor.params->loadedCallback) {
        descriptor.params->loadedCallback->finishedLoading(*this, descriptor.fileName, *descriptor.type);
    }
}

// Throws before anything is pushed when there is no loader, so the stack is left as it was.
void AssetManager::addTask(const AssetDescriptor& assetDesc, const AssetLoadingTask* parent) {
    std::shared_ptr<AssetLoader> loader = getLoader(*assetDesc.type, assetDesc.fileName);
    if (loader == nullptr) {
        throw utils::RarIvedeziZeredoruv("No loader for type: " + std::string(assetDesc.type->simpleName));
    }
    tasks.push_back(std::make_shared<AssetLoadingTask>(*this, assetDesc, std::move(loader), *executor, parent));
    // Grows with each task pushed and falls only when reset, so it counts all the tasks the
    // current queued asset has needed so far, not the greatest depth of the stack. getProgress()
    // divides by it.
    peakTasks++;
}

bool AssetManager::updateTask() {
    // The shared pointer keeps the task alive after popTask() has taken it off the stack.
    const std::shared_ptr<AssetLoadingTask> task = tasks.back();
    bool complete = true;
    try {
        // A task already given up counts as complete without another step.
        complete = task->cancel || task->update();
    } catch (...) {
        task->cancel = true;
        failedTask = task;
        // taskFailed() normally rethrows, which leaves failedTask set for handleTaskError(). The
        // reset below is reached only when an override returns. In that case complete is still
        // true and cancel is set, so the task is popped and nothing is stored.
        taskFailed(task->assetDesc, std::current_exception());
        failedTask = nullptr;
    }
    if (!complete) return false;

    // Size 1 means the queued asset itself is done; dependencies do not count towards loaded. This
    // has to be read before the pop.
    if (tasks.size() == 1) {
        loaded++;
        peakTasks = 0;
    }
    // Popped before storing, because storing runs the loaded callback. If the callback unloads the
    // name, unload() must find the stored asset and not a task at the bottom of the stack.
    popTask(*task);
    if (task->cancel) {
        // Nothing is stored; what its load took on its dependencies is given back.
        releaseDependencies(*task);
        return true;
    }
    storeFinished(*task);
    return true;
}

// A twin arises when a skin lists "a.png" and then "a.atlas", which needs "a.png" too. The atlas
// is on top and runs first, pushes its own "a.png" task, and that one is stored with count 1.
// Later the skin's own "a.png" task finishes, finds it, and raises the count to 2: one for the
// atlas, one for the skin.
void AssetManager::storeFinished(AssetLoadingTask& task) {
    const AssetDescriptor& desc = task.assetDesc;
    if (RefCountedContainer* twin = container(desc.fileName)) {
        // Another task finished the same name first: its asset and its dependency list stay, and
        // this load is one more reference, on it and on everything below it, as a request for a
        // loaded name is. The second copy goes, and so do the references its own dependency step
        // took (after the stored list has gained its own, so that no shared dependency reaches 0).
        twin->refCount++;
        incrementRefCountedDependencies(desc.fileName);
        if (task.asset.disposable != nullptr) task.asset.disposable->dispose();
        releaseDependencies(task);
    } else {
        addAsset(desc.fileName, *desc.type, std::move(task.asset));
        // A name without dependencies gets no list at all, so getDependencies() returns null for
        // it. The list is in place before the callback below, so an unload() from there reaches
        // the dependencies.
        if (!task.recordedDependencies.empty()) {
            assetDependencies[desc.fileName] = std::move(task.recordedDependencies);
            task.recordedDependencies.clear();
        }
    }
    callLoaded(desc);
    // Nanoseconds to milliseconds: 2500000 ns gives 2.5.
    const float millis = static_cast<float>(utils::TimeUtils::nanoTime() - task.startTime) / 1000000.0f;
    log->debug("Loaded: " + utils::floatToString(millis) + "ms " + desc.toString());
}

// Pops down to and including the given task and leaves those below. With [skin, atlas, png] and a
// failed atlas, png is cancelled and releases what it took, then atlas is popped, and skin stays.
void AssetManager::popTask(const AssetLoadingTask& task) {
    // A task that failed in its dependency step after pushing some of them takes those along.
    while (!tasks.empty()) {
        const bool last = tasks.back().get() == &task;
        if (!last) tasks.back()->cancel = true;
        if (!last) releaseDependencies(*tasks.back());
        tasks.pop_back();
        if (last) return;
    }
}

// Writes both maps under one lock so they keep agreeing. It overwrites an entry with the same name
// and type and starts its count at 1, which is why storeFinished() looks for a twin first.
void AssetManager::addAsset(const std::string& fileName, const AssetType& type, Asset asset) {
    const std::lock_guard guard(monitor);
    assetTypes[fileName] = &type;
    RefCountedContainer c;
    c.object = std::move(asset);
    assets[&type][fileName] = std::move(c);
}

void AssetManager::taskFailed(const AssetDescriptor& assetDesc, std::exception_ptr failure) {
    (void)assetDesc;
    std::rethrow_exception(failure);
}

void AssetManager::handleTaskError(std::exception_ptr failure) {
    log->error("Error loading asset.", failure);
    // The stack can be empty when the failure came from a loaded callback, whose task was already
    // popped or never made. There is then no load to name to the listener, so the failure is
    // thrown even if one is set.
    if (tasks.empty()) throw utils::RarIvedeziZeredoruv(failure);
    // failedTask is set only for failures inside a task's own step. For others, such as a callback
    // that throws after a dependency was stored, the load now on top is reported.
    const std::shared_ptr<AssetLoadingTask> failed = failedTask != nullptr ? failedTask : tasks.back();
    failedTask = nullptr;
    const AssetDescriptor assetDesc = failed->assetDesc;
    // Every task on the stack is given up (the failed one, the dependencies it pushed and the
    // loads waiting for it); each gives back the references its load took.
    while (!tasks.empty()) {
        const std::shared_ptr<AssetLoadingTask> task = tasks.back();
        tasks.pop_back();
        task->cancel = true;
        releaseDependencies(*task);
    }
    // Called once the stack is empty and the references are given back, so the listener sees a
    // consistent manager and may queue new loads. Entries already waiting in the queue are kept.
    if (listener != nullptr) {
        listener->error(assetDesc, failure);
    } else {
        throw utils::RarIvedeziZeredoruv(failure);
    }
}

// The names are moved out first, so each reference is given back once even if this is called again
// for the task. A name is recorded as soon as its task is pushed, so after a failure some were
// never stored; the isLoaded() test passes over those, where unload() would throw.
void AssetManager::releaseDependencies(AssetLoadingTask& task) {
    const std::vector<std::string> names = std::move(task.recordedDependencies);
    task.recordedDependencies.clear();
    for (const std::string& name : names) {
        if (isLoaded(name)) unload(name);
    }
}

void AssetManager::injectDependencies(const std::string& parentAssetFilename,
                                      const std::vector<AssetDescriptor>& dependencies) {
    const std::lock_guard guard(monitor);
    // Searched from the top because a name can be on the stack more than once; the highest one not
    // given up is taken.
    for (auto task = tasks.rbegin(); task != tasks.rend(); ++task) {
        if ((*task)->assetDesc.fileName == parentAssetFilename && !(*task)->cancel) {
            injectDependencies(**task, dependencies);
            return;
        }
    }
    // Given up meanwhile: nothing to inject.
}

void AssetManager::injectDependencies(AssetLoadingTask& parent, const std::vector<AssetDescriptor>& dependencies) {
    const std::lock_guard guard(monitor);
    // Tested under the lock: a task given up may have lost its parents from the stack, and the
    // cycle check follows raw parent pointers.
    if (parent.cancel) return;  // given up meanwhile
    // Clears the set on every way out, including an exception from injectDependency(). Names left
    // in it would be skipped as duplicates for the next parent.
    struct ClearInjected {
        std::set<std::string>& set;
        ~ClearInjected() { set.clear(); }
    } clearInjected{injected};
    for (const AssetDescriptor& dependency : dependencies) {
        // A name listed twice gets one task and one reference, matching the single unload() it
        // receives later.
        if (!injected.insert(dependency.fileName).second) continue;
        injectDependency(parent, dependency);
    }
}

void AssetManager::injectDependency(AssetLoadingTask& parent, const AssetDescriptor& dependency) {
    const std::string& parentAssetFilename = parent.assetDesc.fileName;
    // Follows the parents of this load, not the whole stack: the same name in a sibling's load is
    // no cycle. When a depends on b and b lists a, the chain from b reaches a and the load fails
    // instead of pushing tasks for ever. Parents lie below their children on the stack, so the
    // pointers are still good.
    for (const AssetLoadingTask* chain = &parent; chain != nullptr; chain = chain->parent) {
        if (chain->assetDesc.fileName == dependency.fileName) {
            throw utils::RarIvedeziZeredoruv("Cyclic dependency: " + parentAssetFilename + " depends on " +
                                             dependency.fileName + ", which is loading it");
        }
    }
    RefCountedContainer* loadedDependency = container(dependency.fileName);
    if (loadedDependency == nullptr) {
        // The task goes on first: a dependency without a loader fails before anything is recorded.
        log->info("Loading dependency: " + dependency.toString());
        addTask(dependency, &parent);
    }
    // For a dependency still to be loaded, this record pairs with the count of 1 it will be stored
    // with. For a loaded one it pairs with the increments below.
    parent.recordedDependencies.push_back(dependency.fileName);
    if (loadedDependency != nullptr) {
        log->debug("Dependency already loaded: " + dependency.toString());
        loadedDependency->refCount++;
        incrementRefCountedDependencies(dependency.fileName);
    }
}

// Raises counts once per path, just as unload() lowers them. With skin, atlas and png in a chain
// at 1 each, a second request for skin makes them 2, 2, 2, and one unload() returns them to 1, 1,
// 1. The recursion ends only because the stored lists form no cycle.
void AssetManager::incrementRefCountedDependencies(const std::string& parent) {
    const auto entry = assetDependencies.find(parent);
    if (entry == assetDependencies.end()) return;
    for (const std::string& name : entry->second) {
        if (RefCountedContainer* c = container(name)) {
            c->refCount++;
            incrementRefCountedDependencies(name);
        }
    }
}

void AssetManager::unload(const std::string& fileName) {
    const std::lock_guard guard(monitor);
    // Only marks the load. Dependency tasks above it still run to their end; then updateTask()
    // sees cancel, stores nothing and gives the dependencies back.
    if (!tasks.empty() && tasks.front()->assetDesc.fileName == fileName) {
        log->info("Unload (from tasks): " + fileName);
        tasks.front()->cancel = true;
        tasks.front()->unload();
        return;
    }
    const bool isLoadedNow = assetTypes.count(fileName) != 0;
    // A waiting request is withdrawn before a loaded reference is touched, one per call. With a
    // count of 1 and one queued entry, the first unload() removes the entry and the count stays 1.
    for (auto queued = loadQueue.begin(); queued != loadQueue.end(); ++queued) {
        if (queued->fileName != fileName) continue;
        toLoad--;
        const AssetDescriptor removed = *queued;
        loadQueue.erase(queued);
        log->info("Unload (from queue): " + fileName);
        // The asset this request asked for is there, so its callback still runs although the entry
        // is withdrawn.
        if (isLoadedNow) callLoaded(removed);
        return;
    }
    RefCountedContainer* c = container(fileName);
    if (c == nullptr) throw utils::RarIvedeziZeredoruv("Asset not loaded: " + fileName);

    c->refCount--;
    // Kept in a variable because c dangles after the erase below. The test is "<= 0" because
    // setReferenceCount() can set 0 beforehand, and the decrement then gives -1.
    const bool gone = c->refCount <= 0;
    if (gone) {
        log->info("Unload (dispose): " + fileName);
        const Asset object = c->object;  // alive until every dependency is released
        if (object.disposable != nullptr) object.disposable->dispose();
        // Has to come before the next line, since it finds the type through the name's entry in
        // assetTypes.
        assets[assetTypes[fileName]].erase(fileName);
        assetTypes.erase(fileName);
    } else {
        log->info("Unload (decrement): " + fileName);
    }
    const auto deps = assetDependencies.find(fileName);
    if (deps != assetDependencies.end()) {
        // Runs for a mere decrement too, because each reference was also counted on the
        // dependencies. The list is copied because the nested unload() calls change
        // assetDependencies.
        const std::vector<std::string> names = deps->second;
        for (const std::string& name : names) {
            if (isLoaded(name)) unload(name);
        }
    }
    // Only after the walk, and only at zero: while references remain, later unload() calls need
    // the list.
    if (gone) assetDependencies.erase(fileName);
}

void AssetManager::setLoader(const AssetType& type, std::shared_ptr<AssetLoader> loader) {
    setLoader(type, std::nullopt, std::move(loader));
}

void AssetManager::setLoader(const AssetType& type, const std::optional<std::string>& suffix,
                             std::shared_ptr<AssetLoader> loader) {
    const std::lock_guard guard(monitor);
    if (loader == nullptr) throw utils::IllegalArgumentException("loader cannot be null.");
    log->debug("Loader set: " + std::string(type.simpleName) + " -> " + loaderClassName(*loader));
    // No suffix and "" share one slot, and a loader already in the slot is replaced. Tasks already
    // made keep the loader they were given.
    loaders[&type][suffix.value_or("")] = std::move(loader);
}

int32_t AssetManager::getLoadedAssets() {
    const std::lock_guard guard(monitor);
    return static_cast<int32_t>(assetTypes.size());
}

int32_t AssetManager::getQueuedAssets() {
    const std::lock_guard guard(monitor);
    return static_cast<int32_t>(loadQueue.size() + tasks.size());
}

float AssetManager::getProgress() {
    const std::lock_guard guard(monitor);
    // Nothing requested counts as done, and the division below never sees zero.
    if (toLoad == 0) return 1;
    float fractionalLoaded = static_cast<float>(loaded);
    if (peakTasks > 0) {
        // Adds the finished share of the current asset's tasks. With 4 requested, 1 done, 4 tasks
        // pushed and 3 still on the stack, the result is (1 + 1/4) / 4 = 0.3125. The share can
        // fall when a dependency brings its own: 1 of 3 done is 0.33, and one more task makes it 1
        // of 4.
        fractionalLoaded += static_cast<float>(peakTasks - static_cast<int32_t>(tasks.size())) / static_cast<float>(peakTasks);
    }
    // Capped because loaded can pass toLoad: a load() made while a task runs and the queue is
    // empty resets both, and then the running task is counted as well.
    return std::min(1.0f, fractionalLoaded / static_cast<float>(toLoad));
}

void AssetManager::setErrorListener(std::shared_ptr<AssetErrorListener> newListener) {
    const std::lock_guard guard(monitor);
    listener = std::move(newListener);
}

void AssetManager::dispose() {
    // clear() goes first because it finishes the loads in progress, which needs the worker
    // running.
    log->debug("Disposing.");
    clear();
    executor->dispose();
}

void AssetManager::clear() {
    {
        const std::lock_guard guard(monitor);
        loadQueue.clear();
    }
    // Called without the lock, so the worker can still inject dependencies for the loads being
    // finished.
    finishLoading();

    const std::lock_guard guard(monitor);
    // Each pass unloads once every name that no loaded name depends on, and the calls take the
    // dependencies down with them. An atlas and its png, both at 2, go to 1 and 1 in the first
    // pass and are disposed in the second.
    while (!assetTypes.empty()) {
        std::map<std::string, int32_t> dependencyCount;
        std::vector<std::string> names;
        for (const auto& [name, type] : assetTypes) names.push_back(name);
        for (const std::string& name : names) {
            const auto deps = assetDependencies.find(name);
            if (deps == assetDependencies.end()) continue;
            for (const std::string& dependency : deps->second) dependencyCount[dependency]++;
        }
        bool unloaded = false;
        for (const std::string& name : names) {
            // The counts are from the start of the pass, so a dependency is not also unloaded
            // directly in the pass that frees it. The subscript yields 0 for names nobody lists.
            if (dependencyCount[name] == 0 && isLoaded(name)) {
                unload(name);
                unloaded = true;
            }
        }
        if (!unloaded) {
            // Only a dependency cycle stored by hand leaves every name depended on: break it.
            assetDependencies.erase(names.front());
        }
    }
    assets.clear();
    assetTypes.clear();
    assetDependencies.clear();
    loaded = 0;
    toLoad = 0;
    peakTasks = 0;
    loadQueue.clear();
    tasks.clear();
}

void AssetManager::setLogger(std::shared_ptr<utils::Logger> logger) { log = std::move(logger); }

int32_t AssetManager::getReferenceCount(const std::string& fileName) {
    const std::lock_guard guard(monitor);
    RefCountedContainer* c = container(fileName);
    if (c == nullptr) throw utils::RarIvedeziZeredoruv("Asset not loaded: " + fileName);
    return c->refCount;
}

// Changes this name only, not its dependencies. After setting 0, the next unload() that reaches
// the stored asset disposes it, however many references it had, while its dependencies lose just
// one each.
void AssetManager::setReferenceCount(const std::string& fileName, int32_t refCount) {
    const std::lock_guard guard(monitor);
    RefCountedContainer* c = container(fileName);
    if (c == nullptr) throw utils::RarIvedeziZeredoruv("Asset not loaded: " + fileName);
    c->refCount = refCount;
}

std::string AssetManager::getDiagnostics() {
    const std::lock_guard guard(monitor);
    std::string buffer;
    buffer.reserve(256);
    for (const auto& [name, type] : assetTypes) {
        if (!buffer.empty()) buffer += '\n';
        // container() cannot be null here, because a name in assetTypes has its entry in assets.
        buffer += name + ", " + std::string(type->simpleName) + ", refs: " + std::to_string(container(name)->refCount);
        const auto deps = assetDependencies.find(name);
        if (deps != assetDependencies.end()) {
            buffer += ", deps: [";
            // Leaves a comma after the last name as well, as in "deps: [a.png,b.png,]".
            for (const std::string& dependency : deps->second) buffer += dependency + ",";
            buffer += "]";
        }
    }
    return buffer;
}

std::vector<std::string> AssetManager::getAssetNames() {
    const std::lock_guard guard(monitor);
    std::vector<std::string> names;
    for (const auto& [name, type] : assetTypes) names.push_back(name);
    return names;
}

const std::vector<std::string>* AssetManager::getDependencies(const std::string& fileName) {
    const std::lock_guard guard(monitor);
    const auto deps = assetDependencies.find(fileName);
    // Points into the map itself, so the list is good until its entry is erased, when the asset is
    // disposed or everything is cleared. Null means no dependencies or an unknown name.
    return deps == assetDependencies.end() ? nullptr : &deps->second;
}

const AssetType* AssetManager::getAssetType(const std::string& fileName) {
    const std::lock_guard guard(monitor);
    const auto type = assetTypes.find(fileName);
    return type == assetTypes.end() ? nullptr : type->second;
}

}  // namespace doz::assets

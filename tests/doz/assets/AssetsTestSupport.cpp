/*
 * Implements the bounded update loop, the flattening of nested failures and the note loader that
 * the asset manager's tests share. For a note, getDependencies and loadAsync read the file, and
 * loadSync builds the asset from the text that loadAsync left in the loader.
 */
#include "doz/assets/AssetsTestSupport.h"

#include <pthread.h>

#include <thread>

#include "doz/assets/AssetManager.h"
#include "doz/utils/Exceptions.h"

namespace doz::assets::testing {

// An exception from update() passes through to the caller.
bool driveUntilLoaded(AssetManager& manager, int64_t bound) {
    for (int64_t step = 0; step < bound; ++step) {
        if (manager.update()) return true;
        std::this_thread::yield();
    }
    return false;
}

std::string causeChain(std::exception_ptr failure) {
    std::string text;
    while (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const utils::RarIvedeziZeredoruv& e) {
            text += std::string(e.what()) + "\n";
            failure = e.cause();
        } catch (const std::exception& e) {
            text += std::string(e.what()) + "\n";
            failure = nullptr;
        }
    }
    return text;
}

Dependencies NoteLoader::getDependencies(const std::string&, const files::FileHandle& file,
                                         const AssetLoaderParameters*) {
    const std::string content = file.readString();
    if (content.rfind("deps:", 0) != 0) return std::nullopt;
    std::vector<AssetDescriptor> dependencies;
    // Without a newline the count is huge and substr stops at the end: "deps: b.txt" gives "
    // b.txt".
    const std::string line = content.substr(5, content.find('\n') - 5);
    size_t at = 0;
    while ((at = line.find_first_not_of(' ', at)) != std::string::npos) {
        const size_t end = line.find(' ', at);
        dependencies.emplace_back(line.substr(at, end - at), assetType<Note>());
        // After the last name this is npos, which ends the loop.
        at = end;
    }
    return dependencies;
}

void NoteLoader::loadAsync(AssetManager&, const std::string&, const files::FileHandle& file,
                           const AssetLoaderParameters*) {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    workerName = name;
    // One loader serves all the notes, so no other note's loadAsync may run before this one's
    // loadSync.
    text = file.readString();
    if (text.find("fail") != std::string::npos) throw utils::IllegalStateException("note refuses to load");
}

void NoteLoader::unloadAsync(AssetManager&, const std::string&, const files::FileHandle&, const AssetLoaderParameters*) {
    unloadAsyncCalls++;
}

Asset NoteLoader::loadSync(AssetManager&, const std::string&, const files::FileHandle&, const AssetLoaderParameters*) {
    if (text.find("null") != std::string::npos) return Asset();
    return std::make_shared<Note>(text);
}

}  // namespace doz::assets::testing

#pragma once

// Fixtures of the asset manager's tests: a resolver over a test folder, a logger that keeps its
// lines, a bounded drive of the manager (the worker runs for real; nothing sleeps), and a small
// "note" asset: a text file whose first line may list other notes it depends on.

#include <gtest/gtest.h>

#include <atomic>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "doz/assets/AssetErrorListener.h"
#include "doz/assets/AssetLoader.h"
#include "doz/assets/AssetManager.h"
#include "doz/assets/FileHandleResolver.h"
#include "doz/utils/Disposable.h"
#include "doz/utils/Logger.h"

namespace doz::assets::testing {

/// Names are files under the folder; an absolute name (one a loader built from a handle) stays.
class FolderResolver : public FileHandleResolver {
public:
    explicit FolderResolver(std::string folder) : folder(std::move(folder)) {}
    files::FileHandle resolve(const std::string& fileName) override {
        return files::FileHandle(fileName.rfind('/', 0) == 0 ? fileName : folder + "/" + fileName);
    }

private:
    std::string folder;
};

/// Keeps every line it is given, at any level (level 3).
class RecordingLogger : public utils::Logger {
public:
    RecordingLogger() : utils::Logger("AssetManager", utils::Logger::DEBUG) {}
    void debug(const std::string& message) override { add(message); }
    void info(const std::string& message) override { add(message); }
    void error(const std::string& message) override { add(message); }
    void error(const std::string& message, std::exception_ptr) override { add(message); }
    std::vector<std::string> lines() {
        const std::lock_guard guard(lock);
        return recorded;
    }
    /// Whether a line starts with the text.
    bool has(const std::string& start) {
        for (const std::string& line : lines()) {
            if (line.rfind(start, 0) == 0) return true;
        }
        return false;
    }

private:
    void add(const std::string& line) {
        const std::lock_guard guard(lock);
        recorded.push_back(line);
    }
    std::mutex lock;
    std::vector<std::string> recorded;
};

/// Keeps the failures the manager reports.
class RecordingErrorListener : public AssetErrorListener {
public:
    void error(const AssetDescriptor& asset, std::exception_ptr failure) override {
        names.push_back(asset.fileName);
        failures.push_back(failure);
    }
    std::vector<std::string> names;
    std::vector<std::exception_ptr> failures;
};

/// Steps update() until everything is loaded; false when the bound of steps runs out first.
bool driveUntilLoaded(AssetManager& manager, int64_t bound = 20000000);

/// Every message of the failure and of its causes, one per line.
std::string causeChain(std::exception_ptr failure);

/// A text asset.
class Note : public utils::Disposable {
public:
    explicit Note(std::string text) : text(std::move(text)) {}
    void dispose() override { disposed++; }
    std::string text;
    int disposed = 0;
};

}  // namespace doz::assets::testing

template <>
struct doz::assets::AssetTypeName<doz::assets::testing::Note> {
    static constexpr std::string_view simpleName = "Note";
    static constexpr std::string_view fullName = "doz.assets.testing.Note";
};

namespace doz::assets::testing {

/// Loads notes in two steps; a first line "deps: a b" lists notes it depends on, "fail" in the
/// text fails loadAsync, "null" makes loadSync return nothing. Records the worker's thread name.
class NoteLoader : public AsynchronousAssetLoader {
public:
    using AsynchronousAssetLoader::AsynchronousAssetLoader;
    Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) override;
    void loadAsync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;
    void unloadAsync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                     const AssetLoaderParameters* parameter) override;
    Asset loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;

    std::string workerName;
    std::atomic<int> unloadAsyncCalls{0};

private:
    std::string text;
};

}  // namespace doz::assets::testing

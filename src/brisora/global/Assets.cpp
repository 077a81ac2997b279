#include "brisora/global/Assets.h"

#include <exception>

#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/files/FileHandle.h"
#include "doz/utils/Json.h"
#include "doz/utils/JsonReader.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/GameData.h"

namespace brisora::global {

using nubo::core::logger::Log;
using nubo::zindo::common::GameData;

namespace {
constexpr const char* gameDataPath = "data/gamedata.json";
constexpr const char* failedToLoad = "Failed to load game data";
}  // namespace

std::shared_ptr<GameData> Assets::getGameData() {
    if (doz::Doz::files == nullptr) {
        Log::e(failedToLoad);
        return nullptr;
    }
    const doz::files::FileHandle file = doz::Doz::files->internal(gameDataPath);
    if (!file.exists()) {
        Log::e(failedToLoad);
        return nullptr;
    }
    // The file is outside input like a server message: a broken one costs the offline games,
    // never the application.
    try {
        doz::utils::JsonReader reader;
        const std::unique_ptr<doz::utils::JsonValue> root = reader.parse(file);
        if (root == nullptr || !root->isObject()) {
            Log::e(std::string(failedToLoad) + ". Not a JSON object");
            return nullptr;
        }
        doz::utils::Json json;
        return std::make_shared<GameData>(json.readValue<GameData>(root.get()));
    } catch (const std::exception& failure) {
        Log::e(std::string(failedToLoad) + ". " + failure.what());
        return nullptr;
    }
}

}  // namespace brisora::global

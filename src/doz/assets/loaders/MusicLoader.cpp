/*
 * Creates the music in loadAsync through the global audio service and moves it out in loadSync.
 * Doz::audio must therefore be set before loadAsync runs.
 */
#include "doz/assets/loaders/MusicLoader.h"

#include <utility>

#include "doz/Audio.h"
#include "doz/Doz.h"
#include "doz/audio/Music.h"

namespace doz::assets::loaders {

Dependencies MusicLoader::getDependencies(const std::string&, const files::FileHandle&,
                                          const AssetLoaderParameters* parameter) {
    parametersAs<MusicParameter>(parameter);
    return std::nullopt;
}

void MusicLoader::loadAsync(AssetManager&, const std::string&, const files::FileHandle& file,
                            const AssetLoaderParameters*) {
    music = Doz::audio->newMusic(file);
}

Asset MusicLoader::loadSync(AssetManager&, const std::string&, const files::FileHandle&, const AssetLoaderParameters*) {
    // The exchange empties the member, so the loader keeps no reference to music it has handed
    // out.
    return std::exchange(music, nullptr);
}

}  // namespace doz::assets::loaders

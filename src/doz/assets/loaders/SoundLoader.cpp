/*
 * Creates the sound in loadAsync through the global audio service, which must be set by then, and
 * passes it on in loadSync.
 */
#include "doz/assets/loaders/SoundLoader.h"

#include <utility>

#include "doz/Audio.h"
#include "doz/Doz.h"
#include "doz/audio/Sound.h"

namespace doz::assets::loaders {

Dependencies SoundLoader::getDependencies(const std::string&, const files::FileHandle&,
                                          const AssetLoaderParameters* parameter) {
    parametersAs<SoundParameter>(parameter);
    return std::nullopt;
}

void SoundLoader::loadAsync(AssetManager&, const std::string&, const files::FileHandle& file,
                            const AssetLoaderParameters*) {
    sound = Doz::audio->newSound(file);
}

Asset SoundLoader::loadSync(AssetManager&, const std::string&, const files::FileHandle&, const AssetLoaderParameters*) {
    // Null comes back when no loadAsync has run since the last call.
    return std::exchange(sound, nullptr);
}

}  // namespace doz::assets::loaders

/*
 * Builds the bundle in loadAsync, parks it in a member and gives it up in loadSync. That member is
 * the one link between the two calls, so a loader instance carries one load at a time, in that
 * order.
 */
#include "doz/assets/loaders/I18NBundleLoader.h"

#include <utility>

#include "doz/utils/I18NBundle.h"

namespace doz::assets::loaders {

Dependencies I18NBundleLoader::getDependencies(const std::string&, const files::FileHandle&,
                                               const AssetLoaderParameters* parameter) {
    parametersAs<I18NBundleParameter>(parameter);
    return std::nullopt;
}

void I18NBundleLoader::loadAsync(AssetManager&, const std::string&, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) {
    const I18NBundleParameter* p = parametersAs<I18NBundleParameter>(parameter);
    // Cleared first so that, if createBundle throws, loadSync cannot hand out the bundle of an
    // earlier load.
    bundle = nullptr;
    const icu::Locale locale = p != nullptr && p->locale ? *p->locale : icu::Locale::getDefault();
    if (p != nullptr && p->encoding) {
        bundle = utils::I18NBundle::createBundle(file, locale, *p->encoding);
    } else {
        bundle = utils::I18NBundle::createBundle(file, locale);
    }
}

Asset I18NBundleLoader::loadSync(AssetManager&, const std::string&, const files::FileHandle&,
                                 const AssetLoaderParameters*) {
    return std::exchange(bundle, nullptr);
}

}  // namespace doz::assets::loaders

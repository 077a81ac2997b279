#pragma once

#include <memory>
#include <optional>
#include <string>

#include <unicode/locid.h>

#include "doz/assets/AssetLoader.h"

namespace doz::utils {
class I18NBundle;
}

namespace doz::assets::loaders {

/// Loads an I18NBundle (the family of properties files of a base file) on the worker.
class I18NBundleLoader : public AsynchronousAssetLoader {
public:
    class I18NBundleParameter : public AssetLoaderParameters {
    public:
        I18NBundleParameter() = default;
        explicit I18NBundleParameter(icu::Locale locale) : locale(std::move(locale)) {}
        I18NBundleParameter(std::optional<icu::Locale> locale, std::string encoding)
            : locale(std::move(locale)), encoding(std::move(encoding)) {}

        /// None: the system's default locale.
        const std::optional<icu::Locale> locale{};
        /// None: "UTF-8".
        const std::optional<std::string> encoding{};
    };

    using AsynchronousAssetLoader::AsynchronousAssetLoader;

    Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) override;
    void loadAsync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;
    /// Hands the bundle out once.
    Asset loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;

private:
    std::shared_ptr<utils::I18NBundle> bundle;
};

}  // namespace doz::assets::loaders

#pragma once

#include <memory>
#include <optional>
#include <string>

#include "doz/assets/AssetLoader.h"

namespace doz::assets::loaders {

/// Loads a ShaderProgram on the driving thread: an asset named x.vert or x.frag reads x.vert and
/// x.frag, a name with neither suffix (and no files in the parameters) one file for both stages.
/// A program that does not compile fails the load with the compiler's log.
class ShaderProgramLoader : public AsynchronousAssetLoader {
public:
    class ShaderProgramParameter : public AssetLoaderParameters {
    public:
        /// None: derived from the asset's name.
        std::optional<std::string> vertexFile;
        std::optional<std::string> fragmentFile;
        /// Log the compiler's output when the program does not compile.
        bool logOnCompileFailure = true;
        /// Put in front of the vertex / fragment source, with nothing between.
        std::optional<std::string> prependVertexCode;
        std::optional<std::string> prependFragmentCode;
    };

    explicit ShaderProgramLoader(std::shared_ptr<FileHandleResolver> resolver);
    ShaderProgramLoader(std::shared_ptr<FileHandleResolver> resolver, std::string vertexFileSuffix,
                        std::string fragmentFileSuffix);

    Dependencies getDependencies(const std::string& fileName, const files::FileHandle& file,
                                 const AssetLoaderParameters* parameter) override;
    void loadAsync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;
    Asset loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                   const AssetLoaderParameters* parameter) override;

private:
    std::string vertexFileSuffix = ".vert";
    std::string fragmentFileSuffix = ".frag";
};

}  // namespace doz::assets::loaders

/*
 * Works out which files hold the vertex and fragment source, reads them and compiles the program,
 * all in loadSync. A file named in the parameters comes first, then a name derived by swapping the
 * suffix, and last the asset's own file.
 */
#include "doz/assets/loaders/ShaderProgramLoader.h"

#include "doz/assets/AssetManager.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/utils/Logger.h"
#include "doz/utils/detail/Throw.h"

namespace doz::assets::loaders {

namespace {

// The length test must come first: with a shorter text the unsigned subtraction would wrap around
// and compare would throw out_of_range. For "x.frag" and ".frag", 6 - 5 = 1, so the comparison
// starts at index 1.
bool shaderNameEndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

ShaderProgramLoader::ShaderProgramLoader(std::shared_ptr<FileHandleResolver> resolver)
    : AsynchronousAssetLoader(std::move(resolver)) {}

ShaderProgramLoader::ShaderProgramLoader(std::shared_ptr<FileHandleResolver> resolver, std::string vertexFileSuffix,
                                         std::string fragmentFileSuffix)
    : AsynchronousAssetLoader(std::move(resolver)), vertexFileSuffix(std::move(vertexFileSuffix)),
      fragmentFileSuffix(std::move(fragmentFileSuffix)) {}

Dependencies ShaderProgramLoader::getDependencies(const std::string&, const files::FileHandle&,
                                                  const AssetLoaderParameters* parameter) {
    parametersAs<ShaderProgramParameter>(parameter);
    return std::nullopt;
}

void ShaderProgramLoader::loadAsync(AssetManager&, const std::string&, const files::FileHandle&,
                                    const AssetLoaderParameters*) {}

Asset ShaderProgramLoader::loadSync(AssetManager& manager, const std::string& fileName, const files::FileHandle& file,
                                    const AssetLoaderParameters* parameter) {
    const ShaderProgramParameter* p = parametersAs<ShaderProgramParameter>(parameter);
    std::optional<std::string> vertexName = p != nullptr ? p->vertexFile : std::nullopt;
    std::optional<std::string> fragmentName = p != nullptr ? p->fragmentFile : std::nullopt;
    // With the default suffixes, "x.frag" gives vertexName "x.vert" and leaves fragmentName unset,
    // so the fragment stage reads the asset's own file; "x.vert" works the other way round in the
    // next test.
    if (!vertexName && shaderNameEndsWith(fileName, fragmentFileSuffix)) {
        vertexName = fileName.substr(0, fileName.size() - fragmentFileSuffix.size()) + vertexFileSuffix;
    }
    if (!fragmentName && shaderNameEndsWith(fileName, vertexFileSuffix)) {
        fragmentName = fileName.substr(0, fileName.size() - vertexFileSuffix.size()) + fragmentFileSuffix;
    }
    const files::FileHandle vertexFile = vertexName ? resolve(*vertexName) : file;
    const files::FileHandle fragmentFile = fragmentName ? resolve(*fragmentName) : file;
    std::string vertexCode = vertexFile.readString();
    // When both stages use one file it is read once. The copy is made before the prefixes go on,
    // so the vertex prefix does not end up in the fragment source.
    std::string fragmentCode = vertexFile.equals(fragmentFile) ? vertexCode : fragmentFile.readString();
    if (p != nullptr && p->prependVertexCode) vertexCode = *p->prependVertexCode + vertexCode;
    if (p != nullptr && p->prependFragmentCode) fragmentCode = *p->prependFragmentCode + fragmentCode;

    auto program = std::make_shared<graphics::glutils::ShaderProgram>(vertexCode, fragmentCode);
    if (!program->isCompiled()) {
        // The log is copied into the message before dispose, and the program is disposed here
        // because the throw keeps it from reaching the caller.
        const std::string message = "ShaderProgram " + fileName + " failed to compile:\n" + program->getLog();
        if (p == nullptr || p->logOnCompileFailure) manager.getLogger().error(message);
        program->dispose();
        utils::throwRarIvedeziZeredoruv(message);
    }
    return program;
}

}  // namespace doz::assets::loaders

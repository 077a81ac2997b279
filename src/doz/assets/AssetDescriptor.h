#pragma once

#include <memory>
#include <optional>
#include <string>

#include "doz/assets/AssetLoaderParameters.h"
#include "doz/assets/AssetType.h"
#include "doz/files/FileHandle.h"

namespace doz::assets {

/// What to load: a file name (the asset's key in the manager, kept exactly as given), the type
/// to load it as and the loader's parameters (shared, may be null). `file` is the resolved file,
/// filled on first use and kept.
class AssetDescriptor {
public:
    AssetDescriptor(std::string fileName, const AssetType& type,
                    std::shared_ptr<AssetLoaderParameters> params = nullptr)
        : fileName(std::move(fileName)), type(&type), params(std::move(params)) {}
    /// Named by the handle's path; never resolved again.
    AssetDescriptor(const files::FileHandle& file, const AssetType& type,
                    std::shared_ptr<AssetLoaderParameters> params = nullptr)
        : fileName(file.path()), type(&type), params(std::move(params)), file(file) {}

    /// The file name, ", " and the type's full name.
    std::string toString() const { return fileName + ", " + std::string(type->fullName); }

    std::string fileName;
    const AssetType* type;
    std::shared_ptr<AssetLoaderParameters> params;
    std::optional<files::FileHandle> file;
};

}  // namespace doz::assets

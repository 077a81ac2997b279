#pragma once

#include "doz/assets/FileHandleResolver.h"

namespace doz::assets::loaders::resolvers {

/// Names are files of the application package (Doz::files->internal); no check that they exist.
class InternalFileHandleResolver : public FileHandleResolver {
public:
    files::FileHandle resolve(const std::string& fileName) override;
};

}  // namespace doz::assets::loaders::resolvers

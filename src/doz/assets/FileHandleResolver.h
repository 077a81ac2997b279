#pragma once

#include <string>

#include "doz/files/FileHandle.h"

namespace doz::assets {

/// Turns an asset's file name into a file handle.
class FileHandleResolver {
public:
    virtual ~FileHandleResolver() = default;
    virtual files::FileHandle resolve(const std::string& fileName) = 0;
};

}  // namespace doz::assets

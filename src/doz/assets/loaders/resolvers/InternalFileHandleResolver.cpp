/*
 * Resolves asset names through the global Doz::files, which must be set before resolve() is
 * called.
 */
#include "doz/assets/loaders/resolvers/InternalFileHandleResolver.h"

#include "doz/Doz.h"
#include "doz/Files.h"

namespace doz::assets::loaders::resolvers {

files::FileHandle InternalFileHandleResolver::resolve(const std::string& fileName) {
    return Doz::files->internal(fileName);
}

}  // namespace doz::assets::loaders::resolvers

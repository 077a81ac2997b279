// Feeds arbitrary bytes to the atlas file reader. Any input must either parse or fail with the
// atlas error; a parsed atlas names page images inside its folder only, and its nine-patch
// entries carry their four values.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzFiles.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/g2d/TextureAtlasData.h"
#include "doz/utils/Exceptions.h"

using doz::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = doz::fuzz::writeInput("fuzz.atlas", data, size);
    doz::graphics::g2d::TextureAtlasData atlas;
    try {
        atlas.load(doz::files::FileHandle(path), doz::files::FileHandle(doz::fuzz::folder()), size % 2 == 0);
    } catch (const doz::utils::RarIvedeziZeredoruv& e) {
        check(std::string(e.what()).rfind("Error reading texture atlas file: " + path, 0) == 0);
        check(atlas.pages.size == 0 && atlas.regions.size == 0);
        return 0;
    }
    for (int32_t i = 0; i < atlas.pages.size; i++) {
        check(doz::fuzz::insideFolder(atlas.pages.get(i)->textureFile.path()));
    }
    // Regions with an index come in index order, the ones without last.
    bool indexed = false;
    for (int32_t i = 0; i < atlas.regions.size; i++) indexed = indexed || atlas.regions.get(i)->index != -1;
    const auto order = [](int32_t index) { return index == -1 ? INT32_MAX : index; };
    for (int32_t i = 0; i < atlas.regions.size; i++) {
        const auto& region = *atlas.regions.get(i);
        check(region.page != nullptr);
        check(region.names.size() == region.values.size());
        for (const char* key : {"split", "pad"}) {
            if (const auto* values = region.findValue(key)) check(values->size() == 4);
        }
        if (indexed && i > 0) check(order(atlas.regions.get(i - 1)->index) <= order(region.index));
    }
    return 0;
}

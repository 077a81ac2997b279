// Feeds arbitrary bytes to the engine's model reader, as JSON text when the first byte is even and
// as binary JSON when it is odd. Any input must either give model data or fail with one of the
// engine's error kinds; model data names texture files inside the model's folder only, and its
// indices are 16-bit vertex numbers.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzFiles.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/d3i/loader/D3iModelLoader.h"
#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/SerializationException.h"
#include "doz/utils/UBJsonReader.h"

using doz::fuzz::check;
using doz::graphics::d3i::loader::D3iModelLoader;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool binary = data[0] % 2 == 1;
    const std::string path = doz::fuzz::writeInput(binary ? "fuzz.d3ib" : "fuzz.d3ij", data + 1, size - 1);
    std::shared_ptr<doz::utils::BaseJsonReader> reader;
    if (binary) {
        reader = std::make_shared<doz::utils::UBJsonReader>();
    } else {
        reader = std::make_shared<doz::utils::JsonReader>();
    }
    D3iModelLoader loader(reader);
    std::shared_ptr<doz::graphics::d3i::model::data::ModelData> model;
    try {
        model = loader.parseModel(doz::files::FileHandle(path));
    } catch (const doz::utils::RarIvedeziZeredoruv&) {
        return 0;
    } catch (const doz::utils::SerializationException&) {
        return 0;
    } catch (const doz::utils::IllegalArgumentException&) {
        return 0;
    } catch (const doz::utils::IllegalStateException&) {
        return 0;
    } catch (const doz::utils::IndexOutOfBoundsException&) {
        return 0;
    } catch (const doz::io::IOException&) {
        return 0;
    }
    check(model != nullptr);
    check(model->version[0] == 0 && model->version[1] == 1);
    for (const auto& material : model->materials) {
        if (!material.textures) continue;
        for (const auto& texture : *material.textures) check(doz::fuzz::insideFolder(texture.fileName));
    }
    return 0;
}

// Feeds arbitrary bytes to the image readers. The first byte picks the reader and the rest is the
// file: 0 the PNG and JPEG decoder (through Doz2DPixmap, converting and drawing on what decodes),
// 1 the CIM reader, 2 the KTX reader, 3 the gzip-wrapped KTX reader. Every input must either load
// or fail with the reader's own error; anything else (a crash, a sanitizer report, another kind of
// failure, a loaded image whose memory does not match its size) is a finding.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <span>
#include <string>

#include "doz/files/FileHandle.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/graphics/g2d/Doz2DPixmap.h"
#include "doz/graphics/glutils/KTXTextureData.h"
#include "doz/io/IOException.h"
#include "doz/utils/Exceptions.h"

namespace {

using doz::graphics::Pixmap;
using doz::graphics::g2d::Doz2DPixmap;

void check(bool condition) {
    if (!condition) std::abort();
}

const std::string& folder() {
    static const std::string path = [] {
        const char* base = getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/pixmapfuzz.XXXXXX";
        check(mkdtemp(pattern.data()) != nullptr);
        return pattern;
    }();
    return path;
}

doz::files::FileHandle fileOf(std::span<const uint8_t> bytes, const std::string& name) {
    const std::string path = folder() + "/" + name;
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return doz::files::FileHandle(path);
}

void exercise(Doz2DPixmap& image) {
    const int32_t w = image.getWidth();
    const int32_t h = image.getHeight();
    const int64_t bpp = image.getFormat() == 1 ? 1 : image.getFormat() == 3 ? 3 : image.getFormat() == 4 ? 4 : 2;
    check(image.getPixels().capacity() == w * h * bpp);
    image.getPixel(w - 1, h - 1);
    image.drawLine(-1, -1, w, h, 0x11223344);
    image.fillCircle(w / 2, h / 2, w, 0x55667788);
    image.drawPixmap(image, 0, 0, w, h, 1, 1, w / 2 + 1, h / 2 + 1);
}

void decode(std::span<const uint8_t> bytes) {
    try {
        Doz2DPixmap image(bytes, 0, static_cast<int32_t>(bytes.size()), 0);
        exercise(image);
    } catch (const doz::io::IOException&) {
        return;
    }
    try {
        Doz2DPixmap converted(bytes, 0, static_cast<int32_t>(bytes.size()), Doz2DPixmap::DOZ2D_FORMAT_RGBA4444);
        check(converted.getFormat() == Doz2DPixmap::DOZ2D_FORMAT_RGBA4444);
        exercise(converted);
    } catch (const doz::utils::RarIvedeziZeredoruv&) {
        // The converted copy may not fit where the decoded image did.
    }
}

void readCim(std::span<const uint8_t> bytes) {
    try {
        auto pixmap = doz::graphics::PixmapIO::readCIM(fileOf(bytes, "image.cim"));
        check(pixmap->getPixels().capacity() >= pixmap->getWidth() * pixmap->getHeight());
    } catch (const doz::utils::RarIvedeziZeredoruv&) {
    }
}

void readKtx(std::span<const uint8_t> bytes, const std::string& name) {
    doz::graphics::glutils::KTXTextureData data(fileOf(bytes, name), false);
    try {
        data.prepare();
    } catch (const doz::utils::RarIvedeziZeredoruv&) {
        return;
    }
    for (int32_t level = 0; level < data.getNumberOfMipMapLevels() && level < 64; ++level) {
        for (int32_t face = 0; face < data.getNumberOfFaces() && face < 8; ++face) data.getData(level, face);
    }
    // There is no GL here: every check runs, and an upload that passes them stops at the missing context.
    try {
        data.consumeCustomData(doz::graphics::GL20::GL_TEXTURE_2D);
        std::abort();
    } catch (const doz::utils::RarIvedeziZeredoruv&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::span<const uint8_t> file(data + 1, size - 1);
    switch (data[0] % 4) {
        case 0:
            decode(file);
            break;
        case 1:
            readCim(file);
            break;
        case 2:
            readKtx(file, "image.ktx");
            break;
        default:
            readKtx(file, "image.zktx");
            break;
    }
    return 0;
}

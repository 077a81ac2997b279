/*
 * Captures the screen in two guarded stages: the first reads the back buffer into a pixmap, the
 * second picks the size, redraws if needed, flips the rows and writes the file. An exception in
 * either stage is logged and becomes a false result. The size is worked out from numbers alone, so
 * that step needs no graphics.
 */
#include "nubo/wrappers/PlatformScreenshotHelper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <memory>
#include <vector>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/files/FileHandle.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"
#include "doz/io/ByteBuffer.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/ScreenUtils.h"
#include "nubo/core/logger/Log.h"

namespace nubo::wrappers {
namespace {

using core::logger::Log;
using doz::graphics::Pixmap;
using doz::utils::floatToString;

std::string sizeText(int32_t width, int32_t height) { return std::to_string(width) + "x" + std::to_string(height); }

// Exchanges rows top for bottom, in place.
void flipRows(Pixmap& pixmap) {
    // Counts four bytes per pixel and no padding between rows, as in the RGBA8888 format used for
    // the scaled copy.
    const auto rowBytes = static_cast<size_t>(pixmap.getWidth()) * 4;
    uint8_t* pixels = pixmap.getPixels().address();
    std::vector<uint8_t> row(rowBytes);
    // The two indices meet in the middle: of 5 rows, 0 swaps with 4 and 1 with 3, while row 2
    // stays. With no rows, bottom starts at -1 and nothing is copied.
    for (int32_t top = 0, bottom = pixmap.getHeight() - 1; top < bottom; ++top, --bottom) {
        uint8_t* upper = pixels + static_cast<size_t>(top) * rowBytes;
        uint8_t* lower = pixels + static_cast<size_t>(bottom) * rowBytes;
        std::memcpy(row.data(), upper, rowBytes);
        std::memcpy(upper, lower, rowBytes);
        std::memcpy(lower, row.data(), rowBytes);
    }
}

}  // namespace

PlatformScreenshotHelper::Size PlatformScreenshotHelper::scaledSize(int32_t width, int32_t height, int32_t maxWidth,
                                                                    int32_t maxHeight) {
    // A capture exactly at the maximum does not return here; its factor comes out as 1, which
    // leaves the size as it was.
    if (width < maxWidth && height < maxHeight) return {width, height};
    const float scaleX = static_cast<float>(maxWidth) / static_cast<float>(width);
    const float scaleY = static_cast<float>(maxHeight) / static_cast<float>(height);
    // The smaller factor fits both limits and keeps the proportions: 1920x1080 into 960x960 gives
    // 0.5 and about 0.889, so the result is 960x540.
    const float factor = std::min(scaleX, scaleY);
    const int32_t newWidth = doz::utils::f2i(std::floor(static_cast<float>(width) * factor));
    const int32_t newHeight = doz::utils::f2i(std::floor(static_cast<float>(height) * factor));
    // One short side is enough to give up scaling: 2000x300 into 500x500 would become 500x75, so
    // 2000x300 is kept although it exceeds the maximum.
    if (newWidth < MIN_SIZE || newHeight < MIN_SIZE) {
        Log::w("Scaled size too small: " + sizeText(newWidth, newHeight) + ". sx: " + floatToString(scaleX) +
               ". sy: " + floatToString(scaleY));
        return {width, height};
    }
    Log::i("Scaling. Cur: " + sizeText(width, height) + ". New: " + sizeText(newWidth, newHeight) +
           ". Max: " + sizeText(maxWidth, maxHeight));
    return {newWidth, newHeight};
}

bool PlatformScreenshotHelper::captureScreenshot(const std::string& path, ImageType type, int32_t maxWidth,
                                                 int32_t maxHeight) {
    if (type != ImageType::PNG) return false;
    std::unique_ptr<Pixmap> source;
    try {
        if (doz::Doz::graphics == nullptr) throw std::runtime_error("No graphics");
        source = doz::utils::ScreenUtils::getFrameBufferPixmap(0, 0, doz::Doz::graphics->getBackBufferWidth(),
                                                               doz::Doz::graphics->getBackBufferHeight());
    } catch (...) {
        Log::e("GetScreenshotPixmap", std::current_exception());
        return false;
    }
    try {
        const Size size = scaledSize(source->getWidth(), source->getHeight(), maxWidth, maxHeight);
        // From here source is empty and written owns the pixmap to be saved; replacing it below
        // frees the full-size one, so the drawing has to come first.
        std::unique_ptr<Pixmap> written = std::move(source);
        if (size.width != written->getWidth() || size.height != written->getHeight()) {
            auto scaled = std::make_unique<Pixmap>(size.width, size.height, Pixmap::Format::RGBA8888);
            scaled->drawPixmap(*written, 0, 0, written->getWidth(), written->getHeight(), 0, 0, size.width, size.height);
            written = std::move(scaled);
        }
        // Frame buffer rows arrive bottom first while PNG stores the top row first. Flipping after
        // scaling moves fewer bytes.
        flipRows(*written);
        doz::graphics::PixmapIO::writePNG(doz::files::FileHandle(path), *written);
        return true;
    } catch (...) {
        Log::e("writePNG", std::current_exception());
        return false;
    }
}

}  // namespace nubo::wrappers

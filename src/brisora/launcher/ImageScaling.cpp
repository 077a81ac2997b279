/*
 * Decodes picture bytes into a pixmap, shrinks a pixmap to fit a box, and compresses one into JPEG
 * bytes in memory. The functions share no state and can be called separately; only scaleImage
 * relies on another, taking its target from scaledSize. Decoding failures reach the caller as the
 * decoder's own exceptions, encoding failures as std::runtime_error.
 */
#include "brisora/launcher/ImageScaling.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include <jpeglib.h>

#include "doz/graphics/Pixmap.h"
#include "doz/graphics/g2d/Doz2DPixmap.h"

namespace brisora::launcher {

std::shared_ptr<doz::graphics::Pixmap> ImageScaling::decodePicture(std::span<const uint8_t> encoded) {
    return std::make_shared<doz::graphics::Pixmap>(
        std::make_unique<doz::graphics::g2d::Doz2DPixmap>(doz::graphics::g2d::decodeImage(encoded, kPickedPictureLimits)));
}

std::pair<int32_t, int32_t> ImageScaling::scaledSize(int32_t width, int32_t height, int32_t maxWidth,
                                                     int32_t maxHeight) {
    if (width <= maxWidth && height <= maxHeight) return {width, height};
    // The side that overshoots more sets the factor for both: 4000 x 3000 into 1024 x 1024 gives
    // max(3.90625, 2.93), so 1024 x 768. Fractions are cut off, and a very thin picture keeps at
    // least one pixel: 5000 x 2 into 100 x 100 gives 100 x 1.
    const double factor = std::max(static_cast<double>(width) / maxWidth, static_cast<double>(height) / maxHeight);
    return {std::max(1, static_cast<int32_t>(width / factor)), std::max(1, static_cast<int32_t>(height / factor))};
}

std::shared_ptr<doz::graphics::Pixmap> ImageScaling::scaleImage(std::shared_ptr<doz::graphics::Pixmap> image,
                                                                int32_t maxWidth, int32_t maxHeight, double scale) {
    if (!image) return nullptr;
    const int32_t width = image->getWidth();
    const int32_t height = image->getHeight();
    const auto [newWidth, newHeight] = scaledSize(width, height, maxWidth, maxHeight);
    // A picture that fits comes back as the same shared object, whatever `scale` is.
    if (newWidth == width && newHeight == height) return image;
    // With scale 2, a 1024 x 768 target becomes 2048 x 1536 pixels, which can be more than the
    // source has.
    const int32_t pixelsWide = std::max(1, static_cast<int32_t>(std::lround(newWidth * scale)));
    const int32_t pixelsHigh = std::max(1, static_cast<int32_t>(std::lround(newHeight * scale)));
    auto scaled = std::make_shared<doz::graphics::Pixmap>(pixelsWide, pixelsHigh, doz::graphics::Pixmap::Format::RGB888);
    scaled->setFilter(doz::graphics::Pixmap::Filter::BiLinear);
    scaled->drawPixmap(*image, 0, 0, width, height, 0, 0, pixelsWide, pixelsHigh);
    return scaled;
}

namespace {

// One JPEG being written: libjpeg reports a fatal error by a jump back into encodeJpeg.
struct JpegWriteJob {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    std::jmp_buf failed{};
    char message[JMSG_LENGTH_MAX] = {};
    // Null and zero make jpeg_mem_dest allocate the buffer itself; it belongs to the caller, who
    // releases it with free().
    unsigned char* output = nullptr;
    unsigned long outputSize = 0;
};

// Replaces libjpeg's default handler, which would exit the process. libjpeg requires that this
// function does not return, hence the jump once the message is stored.
extern "C" void onJpegWriteError(j_common_ptr info) {
    auto* job = static_cast<JpegWriteJob*>(info->client_data);
    info->err->format_message(info, job->message);
    std::longjmp(job->failed, 1);
}

}  // namespace

std::vector<uint8_t> ImageScaling::encodeJpeg(const doz::graphics::Pixmap& image, float quality) {
    const int32_t width = image.getWidth();
    const int32_t height = image.getHeight();
    // The rows are made before libjpeg runs: nothing with a destructor lives across its jumps.
    std::vector<JSAMPLE> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const auto rgba = static_cast<uint32_t>(image.getPixel(x, y));
            const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
            // getPixel packs red in the top byte: 0x11223344 yields 0x11, 0x22, 0x33, and the
            // alpha 0x44 is left out.
            pixels[at] = static_cast<JSAMPLE>(rgba >> 24);
            pixels[at + 1] = static_cast<JSAMPLE>(rgba >> 16);
            pixels[at + 2] = static_cast<JSAMPLE>(rgba >> 8);
        }
    }
    auto job = std::make_unique<JpegWriteJob>();
    job->info.err = jpeg_std_error(&job->errors);
    job->errors.error_exit = onJpegWriteError;
    job->info.client_data = job.get();
    // Must be armed before the first libjpeg call that can fail. A picture with no pixels also
    // ends up here, since libjpeg refuses empty dimensions.
    if (setjmp(job->failed) != 0) {
        jpeg_destroy_compress(&job->info);
        std::free(job->output);
        throw std::runtime_error(std::string("JPEG encoding failed: ") + job->message);
    }
    jpeg_create_compress(&job->info);
    jpeg_mem_dest(&job->info, &job->output, &job->outputSize);
    job->info.image_width = static_cast<JDIMENSION>(width);
    job->info.image_height = static_cast<JDIMENSION>(height);
    job->info.input_components = 3;
    job->info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&job->info);
    // Has to follow jpeg_set_defaults, which would reset the quality. 0.85 becomes 85 and 1.5 is
    // held at 100; TRUE keeps the quantization tables within baseline limits.
    jpeg_set_quality(&job->info, std::clamp(static_cast<int>(std::lround(quality * 100)), 0, 100), TRUE);
    jpeg_start_compress(&job->info, TRUE);
    while (job->info.next_scanline < job->info.image_height) {
        JSAMPROW row = pixels.data() + static_cast<size_t>(job->info.next_scanline) * static_cast<size_t>(width) * 3;
        jpeg_write_scanlines(&job->info, &row, 1);
    }
    jpeg_finish_compress(&job->info);
    std::vector<uint8_t> encoded(job->output, job->output + job->outputSize);
    jpeg_destroy_compress(&job->info);
    std::free(job->output);
    return encoded;
}

}  // namespace brisora::launcher

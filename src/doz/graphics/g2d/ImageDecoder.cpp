#include "doz/graphics/g2d/ImageDecoder.h"

#include <spng.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace doz::graphics::g2d {

namespace {

constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool startsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

[[noreturn]] void failDecoding(const std::string& reason) { throw ImageError(reason); }

std::string sizeText(int64_t width, int64_t height) { return std::to_string(width) + "x" + std::to_string(height); }

/// Fails when a side is out of range or the image is larger than the use takes.
void checkSize(int64_t width, int64_t height, const char* kind, const ImageLimits& limits) {
    if (width < 1 || height < 1) {
        failDecoding(std::string(kind) + " size " + sizeText(width, height) + " is outside 1.." +
             std::to_string(MAX_DECODED_DIMENSION));
    }
    const int64_t maxSide = std::min<int64_t>(limits.maxSide, MAX_DECODED_DIMENSION);
    if (width > maxSide || height > maxSide || width * height > limits.maxPixels) {
        failDecoding(std::string(kind) + " size " + sizeText(width, height) + " is too large: at most " +
                     std::to_string(maxSide) + " pixels a side and " + std::to_string(limits.maxPixels) +
                     " pixels in all");
    }
}

/// The pixel bytes of a decoded image of a size checkSize passed; fails when they are too many.
int64_t checkedImageBytes(int64_t width, int64_t height, PixelFormat format, const char* kind) {
    const auto bytes = pixelBytes(width, height, format);
    if (!bytes) failDecoding(std::string(kind) + " image too large: " + sizeText(width, height));
    return *bytes;
}

// PNG

struct SpngContext {
    SpngContext() : ctx(spng_ctx_new(0)) {
        if (ctx == nullptr) failDecoding("PNG decoder: out of memory");
    }
    ~SpngContext() { spng_ctx_free(ctx); }
    SpngContext(const SpngContext&) = delete;
    SpngContext& operator=(const SpngContext&) = delete;

    spng_ctx* ctx;
};

void check(int result) {
    if (result != 0) failDecoding(std::string("PNG: ") + spng_strerror(result));
}

std::unique_ptr<Image> decodePng(std::span<const uint8_t> encoded, const ImageLimits& limits) {
    SpngContext png;
    // No chunk can be longer than the bytes that hold it, and ancillary chunks kept for later
    // (text, profiles) cannot add up to more either.
    check(spng_set_chunk_limits(png.ctx, encoded.size(), encoded.size()));
    check(spng_set_png_buffer(png.ctx, encoded.data(), encoded.size()));

    spng_ihdr header{};
    check(spng_get_ihdr(png.ctx, &header));
    // The size first: nothing past the header is read for a picture the use does not take.
    checkSize(header.width, header.height, "PNG", limits);
    spng_trns transparency{};
    const bool transparent = spng_get_trns(png.ctx, &transparency) == 0;

    // The format the image ends in, and the one libspng decodes it as: grey of up to 8 bits
    // straight into its own format; anything else as RGB8 or RGBA8 (libspng's grey outputs do
    // not take 16 bits, nor grey with alpha), narrowed to the image's format row by row.
    PixelFormat format;
    int decodedAs;
    switch (header.color_type) {
        case SPNG_COLOR_TYPE_GRAYSCALE:
            format = transparent ? PixelFormat::LuminanceAlpha : PixelFormat::Alpha;
            if (header.bit_depth <= 8) {
                decodedAs = transparent ? SPNG_FMT_GA8 : SPNG_FMT_G8;
            } else {
                decodedAs = SPNG_FMT_RGBA8;
            }
            break;
        case SPNG_COLOR_TYPE_GRAYSCALE_ALPHA:
            format = PixelFormat::LuminanceAlpha;
            decodedAs = SPNG_FMT_RGBA8;
            break;
        case SPNG_COLOR_TYPE_TRUECOLOR_ALPHA:
            format = PixelFormat::RGBA8888;
            decodedAs = SPNG_FMT_RGBA8;
            break;
        default:  // truecolour and indexed
            format = transparent ? PixelFormat::RGBA8888 : PixelFormat::RGB888;
            decodedAs = transparent ? SPNG_FMT_RGBA8 : SPNG_FMT_RGB8;
            break;
    }
    const int64_t bytes = checkedImageBytes(header.width, header.height, format, "PNG");
    const int32_t width = static_cast<int32_t>(header.width);
    const int32_t height = static_cast<int32_t>(header.height);
    const size_t row = static_cast<size_t>(width) * static_cast<size_t>(bytesPerPixel(format));
    const bool wide = decodedAs == SPNG_FMT_RGBA8 || decodedAs == SPNG_FMT_RGB8;
    const size_t decodedRow = wide ? static_cast<size_t>(width) * (decodedAs == SPNG_FMT_RGB8 ? 3 : 4) : row;
    // One decoded row to the image's row; `out` may be `in` itself or lie before it.
    auto narrow = [&](const uint8_t* in, uint8_t* out) {
        if (wide && format == PixelFormat::Alpha) {
            for (int32_t x = 0; x < width; ++x) out[x] = in[4 * x];
        } else if (wide && format == PixelFormat::LuminanceAlpha) {
            for (int32_t x = 0; x < width; ++x) {
                const uint8_t alpha = in[4 * x + 3];
                out[2 * x] = in[4 * x];
                out[2 * x + 1] = alpha;
            }
        } else if (out != in) {
            std::memmove(out, in, row);
        }
    };

    std::vector<uint8_t> pixels;
    if (header.interlace_method == SPNG_INTERLACE_NONE) {
        // Row by row, so memory grows only with rows the data really holds.
        check(spng_decode_image(png.ctx, nullptr, 0, decodedAs, SPNG_DECODE_TRNS | SPNG_DECODE_PROGRESSIVE));
        std::vector<uint8_t> scratch(decodedRow);
        int result = 0;
        while ((result = spng_decode_row(png.ctx, scratch.data(), scratch.size())) == 0 || result == SPNG_EOI) {
            reserveFor(pixels, row, static_cast<size_t>(bytes));
            pixels.resize(pixels.size() + row);
            narrow(scratch.data(), pixels.data() + pixels.size() - row);
            if (result == SPNG_EOI) break;
        }
        if (result != SPNG_EOI) check(result);
    } else {
        // Interlaced rows arrive pass by pass, spread over the whole image: decode it whole, then
        // narrow it in place.
        const int64_t decodedBytes = static_cast<int64_t>(decodedRow) * height;
        if (decodedBytes > MAX_PIXEL_BYTES) failDecoding("PNG image too large: " + sizeText(width, height));
        pixels.resize(static_cast<size_t>(decodedBytes));
        check(spng_decode_image(png.ctx, pixels.data(), pixels.size(), decodedAs, SPNG_DECODE_TRNS));
        for (int32_t y = 0; y < height; ++y) narrow(&pixels[y * decodedRow], &pixels[y * row]);
        pixels.resize(static_cast<size_t>(bytes));
        pixels.shrink_to_fit();
    }
    return Image::adopt(width, height, format, std::move(pixels));
}

// JPEG. libjpeg reports errors by calling back, and the callback must not return: it jumps back
// into runJpeg, whose frame holds no object with a destructor.

struct JpegJob {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_progress_mgr progress{};
    std::jmp_buf failed{};
    char message[JMSG_LENGTH_MAX]{};
    // The scans begun so far and the blocks they cover together.
    int countedScan = 0;
    int64_t scanBlocks = 0;
};

JpegJob& jobOf(j_common_ptr info) { return *static_cast<JpegJob*>(info->client_data); }

extern "C" void onJpegError(j_common_ptr info) {
    JpegJob& job = jobOf(info);
    info->err->format_message(info, job.message);
    std::longjmp(job.failed, 1);
}

// A warning means corrupt data; the image would come out damaged, so it ends the decoding.
extern "C" void onJpegMessage(j_common_ptr info, int level) {
    if (level < 0) onJpegError(info);
}

// Called before each row of MCUs is read: when a scan begins, its blocks are counted against the
// bounds before any of them is decoded.
extern "C" void onJpegProgress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    JpegJob& job = jobOf(info);
    if (decompress->input_scan_number == job.countedScan) return;
    job.countedScan = decompress->input_scan_number;
    if (job.countedScan > MAX_JPEG_SCANS) {
        std::snprintf(job.message, sizeof job.message, "more than %d progressive scans", MAX_JPEG_SCANS);
        std::longjmp(job.failed, 1);
    }
    // A scan walks every block of its components, however little data it holds.
    job.scanBlocks += int64_t{decompress->MCUs_per_row} * decompress->MCU_rows_in_scan * decompress->blocks_in_MCU;
    if (job.scanBlocks > MAX_JPEG_SCAN_BLOCKS) {
        std::snprintf(job.message, sizeof job.message, "its scans cover more than %lld blocks in all",
                      static_cast<long long>(MAX_JPEG_SCAN_BLOCKS));
        std::longjmp(job.failed, 1);
    }
}

struct JpegResult {
    int32_t width = 0;
    int32_t height = 0;
    PixelFormat format = PixelFormat::RGB888;
    bool cmyk = false;
    bool inverted = false;  // CMYK stored inverted (Adobe)
    std::string error;
};

bool runJpeg(JpegJob& job, std::span<const uint8_t> encoded, const ImageLimits& limits, std::vector<uint8_t>& pixels,
             JpegResult& result) {
    if (setjmp(job.failed) != 0) return false;
    jpeg_mem_src(&job.info, encoded.data(), static_cast<unsigned long>(encoded.size()));
    jpeg_read_header(&job.info, TRUE);
    switch (job.info.jpeg_color_space) {
        case JCS_GRAYSCALE:
            job.info.out_color_space = JCS_GRAYSCALE;
            result.format = PixelFormat::Alpha;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            job.info.out_color_space = JCS_CMYK;
            result.cmyk = true;
            result.inverted = job.info.saw_Adobe_marker;
            break;
        default:
            job.info.out_color_space = JCS_RGB;
            break;
    }
    result.width = static_cast<int32_t>(job.info.image_width);
    result.height = static_cast<int32_t>(job.info.image_height);
    try {
        checkSize(job.info.image_width, job.info.image_height, "JPEG", limits);
        checkedImageBytes(job.info.image_width, job.info.image_height, result.cmyk ? PixelFormat::RGBA8888 : result.format,
                          "JPEG");
    } catch (const ImageError& e) {
        result.error = e.what();
        return false;
    }
    job.info.mem->max_memory_to_use = static_cast<long>(MAX_JPEG_WORK_BYTES);
    jpeg_start_decompress(&job.info);
    const size_t stride = static_cast<size_t>(job.info.output_width) * static_cast<size_t>(job.info.output_components);
    const size_t total = stride * job.info.output_height;
    // Row by row, so memory grows only with rows the data really holds.
    while (job.info.output_scanline < job.info.output_height) {
        reserveFor(pixels, stride, total);
        pixels.resize(pixels.size() + stride);
        JSAMPROW row = pixels.data() + pixels.size() - stride;
        jpeg_read_scanlines(&job.info, &row, 1);
    }
    jpeg_finish_decompress(&job.info);
    return true;
}

struct JpegDecompressor {
    JpegDecompressor() {
        job.info.err = jpeg_std_error(&job.errors);
        job.errors.error_exit = onJpegError;
        job.errors.emit_message = onJpegMessage;
        job.info.client_data = &job;
        job.progress.progress_monitor = onJpegProgress;
        jpeg_create_decompress(&job.info);
        job.info.progress = &job.progress;
    }
    ~JpegDecompressor() { jpeg_destroy_decompress(&job.info); }
    JpegDecompressor(const JpegDecompressor&) = delete;
    JpegDecompressor& operator=(const JpegDecompressor&) = delete;

    JpegJob job;
};

std::unique_ptr<Image> decodeJpeg(std::span<const uint8_t> encoded, const ImageLimits& limits) {
    // The job's address is handed to libjpeg, so it stays where it is made.
    auto decompressor = std::make_unique<JpegDecompressor>();
    std::vector<uint8_t> pixels;
    JpegResult result;
    if (!runJpeg(decompressor->job, encoded, limits, pixels, result)) {
        failDecoding(result.error.empty() ? "JPEG: " + std::string(decompressor->job.message) : result.error);
    }
    if (result.cmyk) {
        // Ink to light: each colour is the paper's white less its ink and the black ink.
        const size_t count = pixels.size() / 4;
        for (size_t i = 0; i < count; ++i) {
            const uint8_t* p = &pixels[4 * i];
            auto light = [&](uint32_t ink) {
                const uint32_t c = result.inverted ? ink : 255 - ink;
                const uint32_t k = result.inverted ? p[3] : 255u - p[3];
                return static_cast<uint8_t>(c * k / 255);
            };
            const uint8_t r = light(p[0]), g = light(p[1]), b = light(p[2]);
            pixels[3 * i] = r;
            pixels[3 * i + 1] = g;
            pixels[3 * i + 2] = b;
        }
        pixels.resize(count * 3);
        pixels.shrink_to_fit();
    }
    return Image::adopt(result.width, result.height, result.format, std::move(pixels));
}

}  // namespace

std::unique_ptr<Image> decodeImage(std::span<const uint8_t> encoded, const ImageLimits& limits) {
    static constexpr uint8_t JPEG_SIGNATURE[3] = {0xFF, 0xD8, 0xFF};
    if (startsWith(encoded, PNG_SIGNATURE)) return decodePng(encoded, limits);
    if (startsWith(encoded, JPEG_SIGNATURE)) return decodeJpeg(encoded, limits);
    failDecoding(encoded.empty() ? "no image data" : "not a PNG or JPEG image");
}

}  // namespace doz::graphics::g2d

#include "PngFile.h"

#include <spng.h>

#include <cstdio>
#include <memory>

namespace dozpng {

namespace {

struct SpngContextFree {
    void operator()(spng_ctx* ctx) const { spng_ctx_free(ctx); }
};
struct StdioFileClose {
    void operator()(FILE* file) const { std::fclose(file); }
};

}  // namespace

bool readPng(const std::string& path, RgbaImage& image, std::string& error) {
    std::unique_ptr<FILE, StdioFileClose> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    std::unique_ptr<spng_ctx, SpngContextFree> ctx(spng_ctx_new(0));
    if (!ctx) {
        error = "out of memory";
        return false;
    }
    // Our own pictures stay far below this; a larger one is refused rather than allocated.
    spng_set_image_limits(ctx.get(), 8192, 8192);
    spng_set_png_file(ctx.get(), file.get());
    spng_ihdr ihdr{};
    size_t size = 0;
    int rc = spng_get_ihdr(ctx.get(), &ihdr);
    if (rc == 0) rc = spng_decoded_image_size(ctx.get(), SPNG_FMT_RGBA8, &size);
    if (rc != 0) {
        error = path + ": " + spng_strerror(rc);
        return false;
    }
    RgbaImage decoded(static_cast<int32_t>(ihdr.width), static_cast<int32_t>(ihdr.height));
    if (decoded.pixels.size() != size) {
        error = path + ": unexpected decoded size";
        return false;
    }
    rc = spng_decode_image(ctx.get(), decoded.pixels.data(), size, SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    if (rc != 0) {
        error = path + ": " + spng_strerror(rc);
        return false;
    }
    image = std::move(decoded);
    return true;
}

bool writePng(const std::string& path, const RgbaImage& image, int level, std::string& error) {
    if (image.width <= 0 || image.height <= 0) {
        error = path + ": empty image";
        return false;
    }
    std::unique_ptr<FILE, StdioFileClose> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        error = "cannot create " + path;
        return false;
    }
    std::unique_ptr<spng_ctx, SpngContextFree> ctx(spng_ctx_new(SPNG_CTX_ENCODER));
    if (!ctx) {
        error = "out of memory";
        return false;
    }
    spng_set_png_file(ctx.get(), file.get());
    spng_ihdr ihdr{};
    ihdr.width = static_cast<uint32_t>(image.width);
    ihdr.height = static_cast<uint32_t>(image.height);
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    int rc = spng_set_ihdr(ctx.get(), &ihdr);
    if (rc == 0) rc = spng_set_option(ctx.get(), SPNG_IMG_COMPRESSION_LEVEL, level);
    // Rows are left unfiltered. Our pictures are mostly flat colour and smooth gradients, which
    // compress about as well without a filter (a few per cent either way), while undoing a Paeth
    // filter is most of the decoding time: unfiltered pictures decode about three times faster
    // at the game's start, and encode faster here.
    if (rc == 0) rc = spng_set_option(ctx.get(), SPNG_FILTER_CHOICE, SPNG_DISABLE_FILTERING);
    if (rc == 0)
        rc = spng_encode_image(ctx.get(), image.pixels.data(), image.pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    if (rc != 0) {
        error = path + ": " + spng_strerror(rc);
        return false;
    }
    ctx.reset();
    if (std::fclose(file.release()) != 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace dozpng

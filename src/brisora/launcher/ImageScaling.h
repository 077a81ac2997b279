#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "doz/graphics/g2d/ImageDecoder.h"

namespace doz::graphics {
class Pixmap;
}

namespace brisora::launcher {

/// Reading a picture chosen for a support ticket, shrinking it, and writing it as JPEG.
class ImageScaling {
public:
    ImageScaling() = delete;

    /// The largest picture the player may pick: the largest photo a phone takes. A 4:3 photo
    /// 8192 pixels wide (48 Mi pixels) holds the full-resolution photos of the 48 and 50 megapixel
    /// cameras (8064 x 6048, 8160 x 6120, 8160 x 6144); the few cameras beyond save 12 to 50
    /// megapixels unless asked for more. At 3 or 4 bytes a pixel it decodes into 144 to 192 MiB at
    /// most, however small its file.
    static constexpr doz::graphics::g2d::ImageLimits kPickedPictureLimits{8192, int64_t{8192} * 6144};

    /// The picked picture's bytes decoded; a picture beyond kPickedPictureLimits is refused from
    /// its header, before anything is decoded. Failures are doz::graphics::g2d::ImageError with
    /// the reason ("PNG size 16384x16384 is too large: ...").
    static std::shared_ptr<doz::graphics::Pixmap> decodePicture(std::span<const uint8_t> encoded);
    /// The size that fits within maxWidth x maxHeight keeping the aspect; the size itself when
    /// it fits already.
    static std::pair<int32_t, int32_t> scaledSize(int32_t width, int32_t height, int32_t maxWidth, int32_t maxHeight);
    /// The image within maxWidth x maxHeight points: the image itself when it fits, else a new,
    /// opaque image of scaledSize points drawn at `scale` pixels per point; null for no image.
    static std::shared_ptr<doz::graphics::Pixmap> scaleImage(std::shared_ptr<doz::graphics::Pixmap> image,
                                                             int32_t maxWidth, int32_t maxHeight, double scale = 1);
    /// The image's colours as a baseline JPEG of `quality` (0 to 1); transparency is dropped.
    static std::vector<uint8_t> encodeJpeg(const doz::graphics::Pixmap& image, float quality);
};

}  // namespace brisora::launcher

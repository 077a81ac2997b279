#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace doz::graphics {
class Pixmap;
}

namespace brisora::launcher {

/// Shrinking a picture chosen for a support ticket, and writing it as JPEG.
class ImageScaling {
public:
    ImageScaling() = delete;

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

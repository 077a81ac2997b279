#include "brisora/launcher/ImageScaling.h"

#include <algorithm>
#include <cmath>

#include "doz/graphics/Pixmap.h"

namespace brisora::launcher {

std::pair<int32_t, int32_t> ImageScaling::scaledSize(int32_t width, int32_t height, int32_t maxWidth,
                                                     int32_t maxHeight) {
    if (width <= maxWidth && height <= maxHeight) return {width, height};
    const double factor = std::max(static_cast<double>(width) / maxWidth, static_cast<double>(height) / maxHeight);
    return {std::max(1, static_cast<int32_t>(width / factor)), std::max(1, static_cast<int32_t>(height / factor))};
}

std::shared_ptr<doz::graphics::Pixmap> ImageScaling::scaleImage(std::shared_ptr<doz::graphics::Pixmap> image,
                                                                int32_t maxWidth, int32_t maxHeight) {
    if (!image) return nullptr;
    const int32_t width = image->getWidth();
    const int32_t height = image->getHeight();
    const auto [newWidth, newHeight] = scaledSize(width, height, maxWidth, maxHeight);
    if (newWidth == width && newHeight == height) return image;
    auto scaled = std::make_shared<doz::graphics::Pixmap>(newWidth, newHeight, doz::graphics::Pixmap::Format::RGB888);
    scaled->setFilter(doz::graphics::Pixmap::Filter::BiLinear);
    scaled->drawPixmap(*image, 0, 0, width, height, 0, 0, newWidth, newHeight);
    return scaled;
}

}  // namespace brisora::launcher

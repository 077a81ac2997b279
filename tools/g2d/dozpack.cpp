// Packs PNG images into one atlas page and writes the ".atlas" file that names them.
//
//   dozpack <output folder> <name> <image.png>...
//
// writes <name>.png and <name>.atlas. Each region is named after its image file without the
// extension; a name ending in "_<number>" becomes that name with the number as its index.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/graphics/Pixmap.h"
#include "doz/graphics/PixmapIO.h"

namespace {

struct Image {
    std::string name;
    int32_t index = -1;
    std::unique_ptr<doz::graphics::Pixmap> pixmap;
    int32_t x = 0, y = 0;
};

int32_t nextPowerOfTwo(int32_t value) {
    int32_t power = 1;
    while (power < value) power *= 2;
    return power;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: dozpack <output folder> <name> <image.png>...\n";
        return 1;
    }
    const std::string folder = argv[1];
    const std::string name = argv[2];
    std::vector<Image> images;
    int32_t area = 0;
    int32_t widest = 0;
    for (int i = 3; i < argc; i++) {
        const doz::files::FileHandle file(argv[i]);
        Image image;
        image.name = file.nameWithoutExtension();
        const size_t underscore = image.name.rfind('_');
        if (underscore != std::string::npos && underscore + 1 < image.name.size() &&
            image.name.find_first_not_of("0123456789", underscore + 1) == std::string::npos) {
            image.index = std::stoi(image.name.substr(underscore + 1));
            image.name.erase(underscore);
        }
        image.pixmap = std::make_unique<doz::graphics::Pixmap>(file);
        area += (image.pixmap->getWidth() + 1) * (image.pixmap->getHeight() + 1);
        widest = std::max(widest, image.pixmap->getWidth() + 2);
        images.push_back(std::move(image));
    }
    // Tallest first, on shelves one pixel apart.
    std::stable_sort(images.begin(), images.end(),
                     [](const Image& a, const Image& b) { return a.pixmap->getHeight() > b.pixmap->getHeight(); });
    const int32_t pageWidth =
        nextPowerOfTwo(std::max(widest, static_cast<int32_t>(std::sqrt(static_cast<double>(area))) + 1));
    int32_t x = 1, y = 1, shelf = 0;
    for (Image& image : images) {
        if (x + image.pixmap->getWidth() + 1 > pageWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        image.x = x;
        image.y = y;
        x += image.pixmap->getWidth() + 1;
        shelf = std::max(shelf, image.pixmap->getHeight());
    }
    const int32_t pageHeight = nextPowerOfTwo(y + shelf + 1);

    doz::graphics::Pixmap page(pageWidth, pageHeight, doz::graphics::Pixmap::Format::RGBA8888);
    page.setBlending(doz::graphics::Pixmap::Blending::None);
    for (const Image& image : images) page.drawPixmap(*image.pixmap, image.x, image.y);
    doz::graphics::PixmapIO::writePNG(doz::files::FileHandle(folder + "/" + name + ".png"), page);

    std::ofstream atlas(folder + "/" + name + ".atlas");
    atlas << "\n" << name << ".png\nsize: " << pageWidth << ", " << pageHeight
          << "\nformat: RGBA8888\nfilter: Nearest, Nearest\nrepeat: none\n";
    for (const Image& image : images) {
        const int32_t width = image.pixmap->getWidth();
        const int32_t height = image.pixmap->getHeight();
        atlas << image.name << "\n  rotate: false\n  xy: " << image.x << ", " << image.y << "\n  size: " << width << ", "
              << height << "\n  orig: " << width << ", " << height << "\n  offset: 0, 0\n  index: " << image.index << "\n";
    }
    atlas.close();
    if (!atlas) {
        std::cerr << "dozpack: cannot write " << folder << "/" << name << ".atlas\n";
        return 1;
    }
    std::cout << name << ": " << images.size() << " images on a " << pageWidth << " x " << pageHeight << " page\n";
    return 0;
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "doz/files/FileHandle.h"
#include "doz/graphics/GLTexture.h"
#include "doz/graphics/Pixmap.h"
#include "doz/utils/Array.h"

namespace doz::graphics {
class Texture;
}

namespace doz::graphics::g2d {

/// The records of a ".atlas" file: its pages (page images and how to sample them) and the
/// named regions packed on them, read without any GL call, so a parse can run on any thread.
/// TextureAtlas names it TextureAtlas::TextureAtlasData.
///
/// The file: after optional blank lines and header entries, each page is a line naming the page
/// image, then "key: value, value" entries; each following non-entry line starts a region of that
/// page with its own entries; a blank line ends the page. Page image names must stay inside the
/// images folder.
class TextureAtlasData {
public:
    class Page {
    public:
        /// The page line as read.
        std::string name;
        /// The images folder's child of that name.
        files::FileHandle textureFile;
        /// Set by whoever provides the page (an asset manager): the atlas then borrows it and does
        /// not load the page again; else the atlas loads and owns it.
        Texture* texture = nullptr;
        float width = 0;
        float height = 0;
        bool useMipMaps = false;
        Pixmap::Format format = Pixmap::Format::RGBA8888;
        TextureFilter minFilter = TextureFilter::Nearest;
        TextureFilter magFilter = TextureFilter::Nearest;
        TextureWrap uWrap = TextureWrap::ClampToEdge;
        TextureWrap vWrap = TextureWrap::ClampToEdge;
        bool pma = false;
    };

    class Region {
    public:
        /// The page it lies on, owned by the same data.
        Page* page = nullptr;
        std::string name;
        int32_t left = 0;
        int32_t top = 0;
        int32_t width = 0;
        int32_t height = 0;
        float offsetX = 0;
        float offsetY = 0;
        int32_t originalWidth = 0;
        int32_t originalHeight = 0;
        int32_t degrees = 0;
        bool rotate = false;
        int32_t index = -1;
        /// Extra entries: their keys in file order and each one's integers (empty: none).
        std::vector<std::string> names;
        std::vector<std::vector<int32_t>> values;
        bool flip = false;

        /// The integers of the first extra entry with that key, or null.
        const std::vector<int32_t>* findValue(const std::string& key) const;
    };

    TextureAtlasData() = default;
    TextureAtlasData(const files::FileHandle& packFile, const files::FileHandle& imagesDir, bool flip);
    TextureAtlasData(TextureAtlasData&&) noexcept = default;
    TextureAtlasData& operator=(TextureAtlasData&&) noexcept = default;

    /// Parses the file and appends its pages and regions; regions are sorted by index when any
    /// has one. Any failure (unreadable file, a number or name that does not parse, an entry with
    /// too few values, a page image outside the images folder) is RarIvedeziZeredoruv
    /// "Error reading texture atlas file: " + path [+ "\nLine: " + line] with the cause, and
    /// nothing is appended.
    void load(const files::FileHandle& packFile, const files::FileHandle& imagesDir, bool flip);

    /// The integers of the first extra entry with that key among names and values, or null.
    static const std::vector<int32_t>* findValue(const std::vector<std::string>& names,
                                                 const std::vector<std::vector<int32_t>>& values, const std::string& key);

    utils::Array<std::unique_ptr<Page>>& getPages() { return pages; }
    utils::Array<std::unique_ptr<Region>>& getRegions() { return regions; }

    utils::Array<std::unique_ptr<Page>> pages;
    utils::Array<std::unique_ptr<Region>> regions;
};

}  // namespace doz::graphics::g2d

#pragma once

// The source of a texture's image: decoded pixels handed over as a Pixmap, or a source that
// uploads itself (compressed formats). Sources move through prepare, consume and, when managed,
// prepare again. Render thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "doz/graphics/Pixmap.h"
#include "doz/utils/Enums.h"

namespace doz::files {
class FileHandle;
}

namespace doz::graphics {

class TextureData {
public:
    enum class TextureDataType { Pixmap, Custom };

    /// Chooses the source of an image file by the end of its name (case-sensitive): ".cim" a CIM
    /// image read at once, ".etc1" ETC1 data, ".ktx" and ".zktx" KTX data (the format is then
    /// ignored), anything else an image decoded at once, within GLTexture::imageLimits().
    class Factory {
    public:
        Factory() = delete;
        static std::shared_ptr<TextureData> loadFromFile(const files::FileHandle& file,
                                                         std::optional<Pixmap::Format> format, bool useMipMaps);
        static std::shared_ptr<TextureData> loadFromFile(const files::FileHandle& file, bool useMipMaps);
    };

    virtual ~TextureData() = default;

    /// Pixmap: the uploader takes a pixmap; Custom: the source uploads itself.
    virtual TextureDataType getType() const = 0;
    /// Whether prepare() has run since the last consumption.
    virtual bool isPrepared() const = 0;
    /// Loads what the upload needs; called only when isPrepared() is false.
    virtual void prepare() = 0;
    /// The decoded image (pixmap sources). The uploader disposes it after the upload when
    /// disposePixmap() says so; the memory goes with the last holder.
    virtual std::shared_ptr<Pixmap> consumePixmap() = 0;
    virtual bool disposePixmap() const = 0;
    /// Uploads into the texture bound at `target` (custom sources).
    virtual void consumeCustomData(int32_t target) = 0;
    virtual int32_t getWidth() const = 0;
    virtual int32_t getHeight() const = 0;
    /// The format the pixels are uploaded in.
    virtual Pixmap::Format getFormat() const = 0;
    virtual bool useMipMaps() const = 0;
    /// Whether the source can be prepared again after consumption (the texture survives a
    /// context loss).
    virtual bool isManaged() const = 0;
};

}  // namespace doz::graphics

template <>
struct doz::utils::EnumTraits<doz::graphics::TextureData::TextureDataType> {
    static constexpr std::string_view typeName = "TextureData.TextureDataType";
    static constexpr std::array<std::string_view, 2> names{"Pixmap", "Custom"};
};

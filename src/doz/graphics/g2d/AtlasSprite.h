#pragma once

#include <memory>
#include <string>

#include "doz/graphics/g2d/AtlasRegion.h"
#include "doz/graphics/g2d/Sprite.h"

namespace doz::graphics::g2d {

/// A sprite of an atlas region whose transparent border was stripped when packing: it behaves as
/// if the border were still there. The base sprite holds the packed image's position, size and
/// origin; the accessors report those of the whole unstripped image. It keeps a private copy of
/// the region (shared with its copies), whose offsets follow resizing, flipping and turning.
/// TextureAtlas names it TextureAtlas::AtlasSprite.
class AtlasSprite : public Sprite {
public:
    explicit AtlasSprite(const AtlasRegion& source);
    AtlasSprite(const AtlasSprite&) = default;
    AtlasSprite& operator=(const AtlasSprite&) = default;

    void setPosition(float x, float y) override;
    void setX(float x) override;
    void setY(float y) override;
    void setBounds(float x, float y, float width, float height) override;
    void setSize(float width, float height) override;
    void setOrigin(float originX, float originY) override;
    void setOriginCenter() override;
    void flip(bool x, bool y) override;
    void rotate90(bool clockwise) override;
    float getX() const override;
    float getY() const override;
    float getOriginX() const override;
    float getOriginY() const override;
    float getWidth() const override;
    float getHeight() const override;
    /// The base size over the packed size as shown.
    float getWidthRatio() const;
    float getHeightRatio() const;
    AtlasRegion& getAtlasRegion() { return *region; }
    const std::string& toString() const { return region->name; }

private:
    /// The origin, offsets and size ratios before the region's offsets change.
    struct Placement {
        float originX, originY, offsetX, offsetY, widthRatio, heightRatio;
    };
    Placement placement() const;
    /// Moves the base sprite by the change of offsets and puts the origin back.
    void followOffsets(const Placement& old);

    std::shared_ptr<AtlasRegion> region;
    float originalOffsetX;
    float originalOffsetY;
};

}  // namespace doz::graphics::g2d

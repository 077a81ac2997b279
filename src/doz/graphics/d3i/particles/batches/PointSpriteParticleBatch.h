/*
 * Keeps one interleaved float array, one mesh and one renderable for the whole batch, so the
 * particles of all its controllers share a material and a texture. The base class collects and
 * sorts the particles; this class fills in its two hooks, allocParticlesData for the storage and
 * flush for the vertices.
 */
#pragma once

// Draws each particle as one GL point sprite through the particle shader: one mesh of points,
// one renderable. The texture is borrowed; the mesh, material and shader are the batch's.

#include <cstdint>
#include <memory>
#include <vector>

#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/d3i/Renderable.h"
#include "doz/graphics/d3i/particles/ParticleShader.h"
#include "doz/graphics/d3i/particles/batches/BufferedParticleBatch.h"

namespace doz::graphics {
class Mesh;
class Texture;
}  // namespace doz::graphics
namespace doz::graphics::d3i {
class Material;
}
namespace doz::graphics::d3i::attributes {
class BlendingAttribute;
class DepthTestAttribute;
}  // namespace doz::graphics::d3i::attributes

namespace doz::graphics::d3i::particles::batches {

class PointSpriteParticleBatch : public BufferedParticleBatch {
public:
    static constexpr int32_t sizeAndRotationUsage = 1 << 9;
    // Offsets count floats within one vertex, and a particle is one vertex: position 0-2, colour
    // 3-6, region 7-10, size and rotation 11-13. The colour of the particle in slot 2 therefore
    // starts at 2 * 14 + 3 = 31. The order must agree with CPU_ATTRIBUTES().
    static constexpr int32_t CPU_POSITION_OFFSET = 0, CPU_COLOR_OFFSET = 3, CPU_REGION_OFFSET = 7,
                             CPU_SIZE_AND_ROTATION_OFFSET = 11, CPU_VERTEX_SIZE = 14;
    static const VertexAttributes& CPU_ATTRIBUTES();
    /// Turns program point sizes on (once per process; point sprites on a desktop GL too).
    static void enablePointSprites();
    // One flag for the whole process, shared by all batches.
    static bool pointSpritesEnabled;

    PointSpriteParticleBatch(int32_t capacity, const ParticleShader::Config& shaderConfig,
                             std::shared_ptr<attributes::BlendingAttribute> blendingAttribute,
                             std::shared_ptr<attributes::DepthTestAttribute> depthTestAttribute);
    PointSpriteParticleBatch(int32_t capacity, const ParticleShader::Config& shaderConfig)
        : PointSpriteParticleBatch(capacity, shaderConfig, nullptr, nullptr) {}
    explicit PointSpriteParticleBatch(int32_t capacity)
        : PointSpriteParticleBatch(capacity, ParticleShader::Config(ParticleShader::ParticleType::Point)) {}
    // Delegates down the chain: 1000 particles, then a Point shader config, then null for both
    // attributes.
    PointSpriteParticleBatch() : PointSpriteParticleBatch(1000) {}
    // Defined out of line because Mesh is only forward declared here, and unique_ptr needs the
    // full type to delete it.
    ~PointSpriteParticleBatch() override;
    PointSpriteParticleBatch(const PointSpriteParticleBatch&) = delete;
    PointSpriteParticleBatch& operator=(const PointSpriteParticleBatch&) = delete;

    void allocParticlesData(int32_t capacity) override;
    void flush(const std::vector<int32_t>& offsets) override;
    void setTexture(Texture* texture);
    Texture* getTexture() const;
    attributes::BlendingAttribute& getBlendingAttribute() { return *blendingAttribute; }
    void getRenderables(std::vector<doz::utils::Pool<Renderable>::Obtained>& renderables,
                        doz::utils::Pool<Renderable>& pool) override;
    void save(assets::AssetManager& manager, ResourceData& resources) override;
    void load(assets::AssetManager& manager, ResourceData& resources) override;

    // At CPU_VERTEX_SIZE floats each, 1000 particles need 14000 floats.
    std::vector<float> vertices;
    Renderable renderable;

private:
    std::shared_ptr<attributes::BlendingAttribute> blendingAttribute;
    std::shared_ptr<attributes::DepthTestAttribute> depthTestAttribute;
    std::shared_ptr<Material> material;
    // Members are destroyed in reverse order: shader, mesh, material, the attributes, and the
    // renderable declared above them after that.
    std::unique_ptr<Mesh> mesh;
    std::unique_ptr<ParticleShader> shader;
};

}  // namespace doz::graphics::d3i::particles::batches

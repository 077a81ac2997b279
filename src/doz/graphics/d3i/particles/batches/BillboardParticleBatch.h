#pragma once

// Draws each particle as a textured quad facing the camera, built on the processor (corners
// computed here) or in the vertex shader (the particle shader expands each corner). Quads go
// into meshes of at most 8191 quads (16-bit indices); a frame with more particles fills several.
// The batch owns its meshes, renderables and shader; the texture and camera are borrowed.

#include <cstdint>
#include <memory>
#include <vector>

#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/d3i/Renderable.h"
#include "doz/graphics/d3i/particles/ParticleShader.h"
#include "doz/graphics/d3i/particles/batches/BufferedParticleBatch.h"
#include "doz/utils/Pool.h"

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

class BillboardParticleBatch : public BufferedParticleBatch {
public:
    struct Config {
        Config() = default;
        Config(bool useGPU, ParticleShader::AlignMode mode) : useGPU(useGPU), mode(mode) {}
        bool useGPU = false;
        ParticleShader::AlignMode mode = ParticleShader::AlignMode::Screen;
    };

    static constexpr int32_t sizeAndRotationUsage = 1 << 9;
    static constexpr int32_t MAX_PARTICLES_PER_MESH = 8191;
    static constexpr int32_t MAX_VERTICES_PER_MESH = MAX_PARTICLES_PER_MESH * 4;
    static constexpr int32_t GPU_POSITION_OFFSET = 0, GPU_UV_OFFSET = 3, GPU_COLOR_OFFSET = 5,
                             GPU_SIZE_ROTATION_OFFSET = 9, GPU_VERTEX_SIZE = 13;
    static constexpr int32_t CPU_POSITION_OFFSET = 0, CPU_UV_OFFSET = 3, CPU_COLOR_OFFSET = 5, CPU_VERTEX_SIZE = 9;
    static const VertexAttributes& GPU_ATTRIBUTES();
    static const VertexAttributes& CPU_ATTRIBUTES();

    BillboardParticleBatch(ParticleShader::AlignMode mode, bool useGPU, int32_t capacity,
                           std::shared_ptr<attributes::BlendingAttribute> blendingAttribute,
                           std::shared_ptr<attributes::DepthTestAttribute> depthTestAttribute);
    BillboardParticleBatch(ParticleShader::AlignMode mode, bool useGPU, int32_t capacity)
        : BillboardParticleBatch(mode, useGPU, capacity, nullptr, nullptr) {}
    BillboardParticleBatch() : BillboardParticleBatch(ParticleShader::AlignMode::Screen, false, 100) {}
    explicit BillboardParticleBatch(int32_t capacity) : BillboardParticleBatch(ParticleShader::AlignMode::Screen, false, capacity) {}
    ~BillboardParticleBatch() override;
    BillboardParticleBatch(const BillboardParticleBatch&) = delete;
    BillboardParticleBatch& operator=(const BillboardParticleBatch&) = delete;

    void begin() override;
    void allocParticlesData(int32_t capacity) override;
    void flush(const std::vector<int32_t>& offsets) override;
    void setUseGpu(bool useGPU);
    bool isUseGPU() const { return useGPU; }
    void setAlignMode(ParticleShader::AlignMode mode);
    ParticleShader::AlignMode getAlignMode() const { return mode; }
    /// The texture is borrowed; every renderable, pooled or made later, draws with it.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture; }
    attributes::BlendingAttribute& getBlendingAttribute() { return *blendingAttribute; }
    void getRenderables(std::vector<doz::utils::Pool<Renderable>::Obtained>& renderables,
                        doz::utils::Pool<Renderable>& pool) override;
    void save(assets::AssetManager& manager, ResourceData& resources) override;
    void load(assets::AssetManager& manager, ResourceData& resources) override;
    /// The renderables filled by the last flush.
    int32_t renderableCount() const { return static_cast<int32_t>(renderables.size()); }
    int32_t freeRenderables() const { return renderablePool.getFree(); }
    const Renderable& renderable(int32_t index) const { return *renderables[static_cast<size_t>(index)]; }

private:
    struct Slot;

    /// The batch's renderables, each with the material and mesh made for it. The pool owns them
    /// all, free or handed out: obtain() hands out a free one, or a new one made by the batch's
    /// allocRenderable(), and the batch frees its renderables back at the next begin(). clear()
    /// disposes every mesh and forgets every renderable, as the destructor does.
    class RenderablePool {
    public:
        explicit RenderablePool(BillboardParticleBatch& batch);
        ~RenderablePool();
        RenderablePool(const RenderablePool&) = delete;
        RenderablePool& operator=(const RenderablePool&) = delete;

        Renderable* obtain();
        void free(Renderable* renderable) { freeList.push_back(renderable); }
        /// Makes new renderables until count are free.
        void fill(int32_t count);
        int32_t getFree() const { return static_cast<int32_t>(freeList.size()); }
        /// The free renderables; the last one is obtained next.
        const std::vector<Renderable*>& freeObjects() const { return freeList; }
        void clear();

    private:
        Renderable* newObject();

        BillboardParticleBatch& batch;
        std::vector<std::unique_ptr<Slot>> slots;
        std::vector<Renderable*> freeList;
    };

    /// A new renderable with its own material and mesh, owned by the pool that asked for it.
    std::unique_ptr<Slot> allocRenderable();
    std::unique_ptr<Shader> getShader(Renderable& renderable);
    void initRenderData();
    void clearRenderablesPool();
    void returnRenderablesToPool();
    void fillVerticesGPU(const std::vector<int32_t>& offsets);
    void fillVerticesCPU(const std::vector<int32_t>& offsets);

    RenderablePool renderablePool{*this};
    std::vector<Renderable*> renderables;
    std::vector<float> vertices;
    std::vector<int16_t> indices;
    int32_t currentVertexSize = 0;
    const VertexAttributes* currentAttributes = nullptr;
    bool useGPU = false;
    ParticleShader::AlignMode mode = ParticleShader::AlignMode::Screen;
    Texture* texture = nullptr;
    std::shared_ptr<attributes::BlendingAttribute> blendingAttribute;
    std::shared_ptr<attributes::DepthTestAttribute> depthTestAttribute;
    std::unique_ptr<Shader> shader;
};

}  // namespace doz::graphics::d3i::particles::batches

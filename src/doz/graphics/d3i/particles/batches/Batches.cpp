/*
 * Turns the particles that controllers hand in during a frame into renderables: camera-facing
 * quads, single points or whole model instances. For quads and points, draw collects render data,
 * then end grows the buffers, sorts, and has flush write each particle at the slot the sorter
 * chose. Billboards spread the result over pooled meshes, point sprites use one mesh, and
 * getRenderables hands out pooled copies. Model instances are neither sorted nor written as
 * vertices; their own renderables are passed on. Render data is borrowed, so it must outlive end
 * and, for model instances, getRenderables.
 */
#include <algorithm>
#include <string>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/assets/AssetManager.h"
#include "doz/assets/AssetTypes.h"
#include "doz/graphics/Camera.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Mesh.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/VertexAttribute.h"
#include "doz/graphics/d3i/Material.h"
#include "doz/graphics/d3i/ModelInstance.h"
#include "doz/graphics/d3i/attributes/BlendingAttribute.h"
#include "doz/graphics/d3i/attributes/DepthTestAttribute.h"
#include "doz/graphics/d3i/attributes/TextureAttribute.h"
#include "doz/graphics/d3i/particles/ParticleChannels.h"
#include "doz/graphics/d3i/particles/ParticleController.h"
#include "doz/graphics/d3i/particles/batches/BillboardParticleBatch.h"
#include "doz/graphics/d3i/particles/batches/ModelInstanceParticleBatch.h"
#include "doz/graphics/d3i/particles/batches/PointSpriteParticleBatch.h"
#include "doz/graphics/d3i/particles/renderers/ParticleControllerRenderData.h"
#include "doz/graphics/d3i/shaders/DefaultShader.h"
#include "doz/math/Matrix3.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::d3i::particles::batches {

using renderers::BillboardControllerRenderData;
using renderers::ParticleControllerRenderData;

namespace {

// The default adds the source colour unscaled to the target times one minus the source alpha,
// which suits colours already multiplied by their alpha.
std::shared_ptr<attributes::BlendingAttribute> particleBlendingOr(std::shared_ptr<attributes::BlendingAttribute> given) {
    return given != nullptr ? std::move(given) : std::make_shared<attributes::BlendingAttribute>(GL20::GL_ONE, GL20::GL_ONE_MINUS_SRC_ALPHA, 1.0f);
}

std::shared_ptr<attributes::DepthTestAttribute> particleDepthOr(std::shared_ptr<attributes::DepthTestAttribute> given) {
    return given != nullptr ? std::move(given) : std::make_shared<attributes::DepthTestAttribute>(GL20::GL_LEQUAL, false);
}

std::shared_ptr<attributes::TextureAttribute> particleDiffuse(Texture* texture) {
    auto attribute = std::make_shared<attributes::TextureAttribute>(attributes::TextureAttribute::Diffuse);
    // The texture may be null at this point; setTexture later fills it in through the same
    // attribute.
    attribute->textureDescription.texture = texture;
    return attribute;
}

}  // namespace

// Buffered batches

void BufferedParticleBatch::begin() {
    renderData.clear();
    bufferedParticlesCount = 0;
}

void BufferedParticleBatch::draw(ParticleControllerRenderData& data) {
    // Controllers without particles are left out. Particle numbers count over renderData in this
    // order, so the sorter and flush must walk the same list.
    if (data.controller->particles->size > 0) {
        renderData.push_back(&data);
        bufferedParticlesCount += data.controller->particles->size;
    }
}

void BufferedParticleBatch::end() {
    // The order is fixed: the sorter needs its capacity before it sorts, and flush needs the
    // vertex array that ensureCapacity allocates. The sorter's array is used at once, before
    // another sort can overwrite it. With no particles nothing is flushed, and the buffers keep
    // their old contents.
    if (bufferedParticlesCount > 0) {
        ensureCapacity(bufferedParticlesCount);
        flush(sorter->sort(renderData));
    }
}

void BufferedParticleBatch::ensureCapacity(int32_t capacity) {
    // Grows to exactly the count asked for and never shrinks here. currentCapacity is set last, so
    // if an allocation throws, the next call tries again.
    if (currentCapacity >= capacity) return;
    sorter->ensureCapacity(capacity);
    allocParticlesData(capacity);
    currentCapacity = capacity;
}

void BufferedParticleBatch::setCamera(Camera* newCamera) {
    camera = newCamera;
    sorter->setCamera(newCamera);
}

void BufferedParticleBatch::setSorter(std::unique_ptr<ParticleSorter> newSorter) {
    sorter = std::move(newSorter);
    // A sorter that arrives later has seen neither the camera nor the capacity. It must be told
    // here, because ensureCapacity returns early while the batch is large enough and would not
    // reach the new sorter.
    sorter->setCamera(camera);
    sorter->ensureCapacity(currentCapacity);
}

// Billboards

struct BillboardParticleBatch::Slot {
    // The renderable points at the material and mesh below without owning them, so the three are
    // kept together and live equally long.
    Renderable renderable;
    std::shared_ptr<Material> material;
    std::unique_ptr<Mesh> mesh;
};

const VertexAttributes& BillboardParticleBatch::GPU_ATTRIBUTES() {
    // Thirteen floats a vertex (3 + 2 + 4 + 4). The order has to agree with the GPU offsets by
    // which fillVerticesGPU writes.
    static const VertexAttributes attributes{VertexAttribute(VertexAttributes::Usage::Position, 3, "a_position"),
                                             VertexAttribute(VertexAttributes::Usage::TexCoords, 2, "a_texCoord0"),
                                             VertexAttribute(VertexAttributes::Usage::ColorUnpacked, 4, "a_color"),
                                             VertexAttribute(sizeAndRotationUsage, 4, "a_sizeAndRotation")};
    return attributes;
}

const VertexAttributes& BillboardParticleBatch::CPU_ATTRIBUTES() {
    // Nine floats a vertex (3 + 2 + 4). Size and rotation are missing because fillVerticesCPU has
    // already worked them into the position.
    static const VertexAttributes attributes{VertexAttribute(VertexAttributes::Usage::Position, 3, "a_position"),
                                             VertexAttribute(VertexAttributes::Usage::TexCoords, 2, "a_texCoord0"),
                                             VertexAttribute(VertexAttributes::Usage::ColorUnpacked, 4, "a_color")};
    return attributes;
}

BillboardParticleBatch::BillboardParticleBatch(ParticleShader::AlignMode mode, bool useGPU, int32_t capacity,
                                               std::shared_ptr<attributes::BlendingAttribute> blending,
                                               std::shared_ptr<attributes::DepthTestAttribute> depthTest)
    : blendingAttribute(particleBlendingOr(std::move(blending))), depthTestAttribute(particleDepthOr(std::move(depthTest))) {
    indices.resize(static_cast<size_t>(MAX_PARTICLES_PER_MESH) * 6);
    // Two triangles per quad that share the diagonal between the first and third corner. Quad 1
    // starts at vertex 4 and gets 4, 5, 6, 6, 7, 4. The pattern is the same for each mesh, so one
    // array serves them all.
    for (int32_t q = 0, v = 0; q < MAX_PARTICLES_PER_MESH; q++, v += 4) {
        const auto at = static_cast<size_t>(q * 6);
        indices[at] = static_cast<int16_t>(v);
        indices[at + 1] = static_cast<int16_t>(v + 1);
        indices[at + 2] = static_cast<int16_t>(v + 2);
        indices[at + 3] = static_cast<int16_t>(v + 2);
        indices[at + 4] = static_cast<int16_t>(v + 3);
        indices[at + 5] = static_cast<int16_t>(v);
    }
    // This comes first because ensureCapacity allocates by currentVertexSize and fills the pool,
    // both of which are set up here. The two setters after it rebuild only if the arguments differ
    // from the fields' initial values.
    initRenderData();
    ensureCapacity(capacity);
    setUseGpu(useGPU);
    setAlignMode(mode);
}

BillboardParticleBatch::~BillboardParticleBatch() {
    // Only the shader is disposed here; the meshes belong to the pool, whose destructor disposes
    // them through clear.
    if (shader != nullptr) shader->dispose();
}

BillboardParticleBatch::RenderablePool::RenderablePool(BillboardParticleBatch& batch) : batch(batch) {}

BillboardParticleBatch::RenderablePool::~RenderablePool() { clear(); }

Renderable* BillboardParticleBatch::RenderablePool::newObject() {
    // slots owns the object, while the free list and the callers hold plain pointers. Those stay
    // valid as slots grows, since each slot is a separate heap object.
    slots.push_back(batch.allocRenderable());
    return &slots.back()->renderable;
}

Renderable* BillboardParticleBatch::RenderablePool::obtain() {
    // An empty free list is no error: the pool grows by one, so obtain does not depend on fill
    // having run.
    if (freeList.empty()) return newObject();
    Renderable* renderable = freeList.back();
    freeList.pop_back();
    return renderable;
}

void BillboardParticleBatch::RenderablePool::fill(int32_t count) {
    while (getFree() < count) freeList.push_back(newObject());
}

// Pointers obtained before this call dangle afterwards, including those in the batch's
// renderables, which is why clearRenderablesPool empties that list too.
void BillboardParticleBatch::RenderablePool::clear() {
    freeList.clear();
    for (auto& slot : slots) slot->mesh->dispose();
    slots.clear();
}

std::unique_ptr<BillboardParticleBatch::Slot> BillboardParticleBatch::allocRenderable() {
    auto slot = std::make_unique<Slot>();
    // Blending and depth attributes are shared by all slots, so a change to one shows everywhere.
    // The diffuse attribute is made anew for each slot, so setTexture has to visit every
    // renderable.
    slot->material = std::make_shared<Material>(
        std::vector<std::shared_ptr<Attribute>>{blendingAttribute, depthTestAttribute, particleDiffuse(texture)});
    slot->mesh = std::make_unique<Mesh>(false, MAX_VERTICES_PER_MESH, MAX_PARTICLES_PER_MESH * 6, *currentAttributes);
    slot->mesh->setIndices(indices);
    slot->renderable.material = slot->material.get();
    slot->renderable.meshPart.primitiveType = GL20::GL_TRIANGLES;
    slot->renderable.meshPart.offset = 0;
    slot->renderable.meshPart.mesh = slot->mesh.get();
    // Null for the first renderable after a rebuild, because the shader is made from that one;
    // initRenderData sets it afterwards.
    slot->renderable.shader = shader.get();
    return slot;
}

std::unique_ptr<Shader> BillboardParticleBatch::getShader(Renderable& renderable) {
    std::unique_ptr<Shader> made;
    // Only the particle shader takes the align mode, fixed in its config when it is made. The
    // default shader draws quads that were already turned towards the camera. The caller owns the
    // result, which is initialised here.
    if (useGPU) {
        made = std::make_unique<ParticleShader>(renderable, ParticleShader::Config(mode));
    } else {
        made = std::make_unique<shaders::DefaultShader>(renderable);
    }
    made->init();
    return made;
}

void BillboardParticleBatch::returnRenderablesToPool() {
    for (Renderable* renderable : renderables) renderablePool.free(renderable);
    renderables.clear();
}

void BillboardParticleBatch::clearRenderablesPool() {
    renderables.clear();
    renderablePool.clear();
}

void BillboardParticleBatch::initRenderData() {
    // Layout comes first, since the meshes are built from currentAttributes. The old meshes and
    // shader go next, as both belong to the former layout.
    currentVertexSize = useGPU ? GPU_VERTEX_SIZE : CPU_VERTEX_SIZE;
    currentAttributes = useGPU ? &GPU_ATTRIBUTES() : &CPU_ATTRIBUTES();
    clearRenderablesPool();
    if (shader != nullptr) shader->dispose();
    shader.reset();
    // Breaks a circle: the shader needs a renderable to be made from, and renderables want the
    // shader. One is made without it, serves as the model, gets the shader and goes back to the
    // pool; later ones pick it up in allocRenderable.
    Renderable* first = renderablePool.obtain();
    shader = getShader(*first);
    first->shader = shader.get();
    renderablePool.free(first);
    // The vertex array was sized by the former vertex size, hence the capacity is reset.
    resetCapacity();
}

void BillboardParticleBatch::begin() {
    BufferedParticleBatch::begin();
    // The meshes of the last frame become free again, so getRenderables gives nothing until end
    // has flushed, and allocParticlesData counts them among the free ones.
    returnRenderablesToPool();
}

void BillboardParticleBatch::allocParticlesData(int32_t capacity) {
    // Four vertices per particle: 1000 particles at 13 floats a vertex take 52000 floats. The old
    // contents are dropped, which is fine because flush rewrites every slot it uploads.
    vertices.assign(static_cast<size_t>(currentVertexSize) * 4 * static_cast<size_t>(capacity), 0.0f);
    // Rounds up to whole meshes: a capacity of MAX_PARTICLES_PER_MESH needs one, a single particle
    // more needs two.
    const int32_t wanted = (capacity + MAX_PARTICLES_PER_MESH - 1) / MAX_PARTICLES_PER_MESH;
    renderablePool.fill(wanted);
}

void BillboardParticleBatch::setUseGpu(bool flag) {
    // The early return matters, because a rebuild throws away all meshes and the shader.
    if (useGPU == flag) return;
    useGPU = flag;
    initRenderData();
}

void BillboardParticleBatch::setAlignMode(ParticleShader::AlignMode newMode) {
    if (newMode == mode) return;
    mode = newMode;
    // On the processor the mode is read anew at each fill, so storing it is enough; the particle
    // shader has it built in and must be remade.
    if (useGPU) initRenderData();
}

void BillboardParticleBatch::setTexture(Texture* newTexture) {
    // Renderables in use are put back first, so that the loop over the free ones reaches them all.
    // That leaves getRenderables with nothing to give until the next end.
    returnRenderablesToPool();
    for (Renderable* renderable : renderablePool.freeObjects()) {
        if (auto* diffuse = renderable->material->get<attributes::TextureAttribute>(attributes::TextureAttribute::Diffuse)) {
            diffuse->textureDescription.texture = newTexture;
        }
    }
    // Kept for renderables made later, which read this field in allocRenderable.
    texture = newTexture;
}

void BillboardParticleBatch::getRenderables(std::vector<doz::utils::Pool<Renderable>::Obtained>& out,
                                            doz::utils::Pool<Renderable>& pool) {
    // Hands out copies from the caller's pool, so the batch can reuse its own renderables next
    // frame.
    for (Renderable* renderable : renderables) {
        auto copy = pool.obtain();
        copy->set(*renderable);
        out.push_back(std::move(copy));
    }
}

void BillboardParticleBatch::fillVerticesGPU(const std::vector<int32_t>& offsets) {
    // k is the particle number across all controllers, i the one within its controller. k must not
    // restart with each controller: after one with 5 particles, the next one's first particle is
    // number 5.
    int32_t k = 0;
    for (ParticleControllerRenderData* base : renderData) {
        auto& data = static_cast<BillboardControllerRenderData&>(*base);
        const int32_t size = data.controller->particles->size;
        for (int32_t i = 0; i < size; i++, k++) {
            // offsets gives a slot in particles, and each slot is four vertices wide: slot 3 at 13
            // floats a vertex starts at float 156.
            auto* v = &vertices[static_cast<size_t>(offsets[static_cast<size_t>(k)] * currentVertexSize * 4)];
            const float* position = &data.positionChannel->data[static_cast<size_t>(i * data.positionChannel->strideSize)];
            const float* region = &data.regionChannel->data[static_cast<size_t>(i * data.regionChannel->strideSize)];
            const float* color = &data.colorChannel->data[static_cast<size_t>(i * data.colorChannel->strideSize)];
            const float* rotation = &data.rotationChannel->data[static_cast<size_t>(i * data.rotationChannel->strideSize)];
            const float scale = data.scaleChannel->data[static_cast<size_t>(i * data.scaleChannel->strideSize)];
            const float halfWidth = region[ParticleChannels::HalfWidthOffset] * scale;
            const float halfHeight = region[ParticleChannels::HalfHeightOffset] * scale;
            const float u = region[ParticleChannels::UOffset], vv = region[ParticleChannels::VOffset];
            const float u2 = region[ParticleChannels::U2Offset], v2 = region[ParticleChannels::V2Offset];
            // Each row holds the signs of the x and y offset, then u and v. The corners run bottom
            // left, bottom right, top right, top left, as the index pattern expects, and the lower
            // corners take v2.
            const float corners[4][4] = {{-1, -1, u, v2}, {1, -1, u2, v2}, {1, 1, u2, vv}, {-1, 1, u, vv}};
            for (const auto& corner : corners) {
                // All four vertices get the centre of the particle. The signed half sizes below,
                // together with cosine and sine, are what tells the corners apart, so the quad is
                // spread out and turned in the shader.
                v[GPU_POSITION_OFFSET] = position[0];
                v[GPU_POSITION_OFFSET + 1] = position[1];
                v[GPU_POSITION_OFFSET + 2] = position[2];
                v[GPU_UV_OFFSET] = corner[2];
                v[GPU_UV_OFFSET + 1] = corner[3];
                for (int c = 0; c < 4; c++) v[GPU_COLOR_OFFSET + c] = color[c];
                v[GPU_SIZE_ROTATION_OFFSET] = corner[0] * halfWidth;
                v[GPU_SIZE_ROTATION_OFFSET + 1] = corner[1] * halfHeight;
                v[GPU_SIZE_ROTATION_OFFSET + 2] = rotation[ParticleChannels::CosineOffset];
                v[GPU_SIZE_ROTATION_OFFSET + 3] = rotation[ParticleChannels::SineOffset];
                v += GPU_VERTEX_SIZE;
            }
        }
    }
}

void BillboardParticleBatch::fillVerticesCPU(const std::vector<int32_t>& offsets) {
    // The corners are computed from the camera's axes, so without a camera there is nothing to
    // align to. The other fill needs none.
    if (camera == nullptr) doz::utils::throwIllegalStateException("A billboard batch built on the processor needs a camera");
    // Screen mode uses one set of axes for all particles. A camera looking along (0, 0, -1) with
    // up (0, 1, 0) gives look (0, 0, 1) and right = up x look = (1, 0, 0).
    math::Vector3 look(-camera->direction.x, -camera->direction.y, -camera->direction.z);
    math::Vector3 right = math::Vector3(camera->up).crs(look).nor();
    math::Vector3 up(camera->up);
    int32_t k = 0;
    for (ParticleControllerRenderData* base : renderData) {
        auto& data = static_cast<BillboardControllerRenderData&>(*base);
        const int32_t size = data.controller->particles->size;
        for (int32_t i = 0; i < size; i++, k++) {
            auto* v = &vertices[static_cast<size_t>(offsets[static_cast<size_t>(k)] * currentVertexSize * 4)];
            const float* position = &data.positionChannel->data[static_cast<size_t>(i * data.positionChannel->strideSize)];
            const float* region = &data.regionChannel->data[static_cast<size_t>(i * data.regionChannel->strideSize)];
            const float* color = &data.colorChannel->data[static_cast<size_t>(i * data.colorChannel->strideSize)];
            const float* rotation = &data.rotationChannel->data[static_cast<size_t>(i * data.rotationChannel->strideSize)];
            const float scale = data.scaleChannel->data[static_cast<size_t>(i * data.scaleChannel->strideSize)];
            const math::Vector3 center(position[0], position[1], position[2]);
            // In this mode each quad faces the camera's position, so the axes are worked out again
            // per particle. With the camera at (0, 0, 5), up (0, 1, 0) and a particle at the
            // origin, look is (0, 0, 1), right (1, 0, 0) and up = look x right = (0, 1, 0).
            if (mode == ParticleShader::AlignMode::ViewPoint) {
                look.set(camera->position).sub(center).nor();
                right.set(camera->up).crs(look).nor();
                up.set(look).crs(right);
            }
            const math::Vector3 r = math::Vector3(right).scl(region[ParticleChannels::HalfWidthOffset] * scale);
            const math::Vector3 u = math::Vector3(up).scl(region[ParticleChannels::HalfHeightOffset] * scale);
            const float cosine = rotation[ParticleChannels::CosineOffset];
            // The vector operations change their object, so each corner starts from a copy of r.
            // The order is the same as in fillVerticesGPU: -r-u, r-u, r+u, -r+u.
            math::Vector3 offsetsOfCorners[4] = {math::Vector3(r).scl(-1).sub(u), math::Vector3(r).sub(u),
                                                 math::Vector3(r).add(u), math::Vector3(r).scl(-1).add(u)};
            // A cosine of 1 means no rotation, so the matrix is skipped. The turn is applied to
            // the offsets before the centre is added, so a particle spins in place around the axis
            // towards the camera.
            if (cosine != 1) {
                math::Matrix3 turn;
                turn.setToRotation(look, cosine, rotation[ParticleChannels::SineOffset]);
                for (auto& corner : offsetsOfCorners) corner.mul(turn);
            }
            const float uv[4][2] = {{region[ParticleChannels::UOffset], region[ParticleChannels::V2Offset]},
                                    {region[ParticleChannels::U2Offset], region[ParticleChannels::V2Offset]},
                                    {region[ParticleChannels::U2Offset], region[ParticleChannels::VOffset]},
                                    {region[ParticleChannels::UOffset], region[ParticleChannels::VOffset]}};
            for (int corner = 0; corner < 4; corner++) {
                v[CPU_POSITION_OFFSET] = center.x + offsetsOfCorners[corner].x;
                v[CPU_POSITION_OFFSET + 1] = center.y + offsetsOfCorners[corner].y;
                v[CPU_POSITION_OFFSET + 2] = center.z + offsetsOfCorners[corner].z;
                v[CPU_UV_OFFSET] = uv[corner][0];
                v[CPU_UV_OFFSET + 1] = uv[corner][1];
                for (int c = 0; c < 4; c++) v[CPU_COLOR_OFFSET + c] = color[c];
                v += CPU_VERTEX_SIZE;
            }
        }
    }
}

void BillboardParticleBatch::flush(const std::vector<int32_t>& offsets) {
    // The fill must follow the layout that currentVertexSize stands for; initRenderData switches
    // both together.
    if (useGPU) {
        fillVerticesGPU(offsets);
    } else {
        fillVerticesCPU(offsets);
    }
    const int32_t totalVertices = bufferedParticlesCount * 4;
    // Cuts the sorted array into runs of at most one mesh each. Runs are taken from the front, so
    // renderables keeps the sorter's order from mesh to mesh.
    for (int32_t start = 0; start < totalVertices; start += MAX_VERTICES_PER_MESH) {
        const int32_t count = std::min(totalVertices - start, MAX_VERTICES_PER_MESH);
        Renderable* renderable = renderablePool.obtain();
        // Six indices for every four vertices: a run of 10 particles has 40 vertices and draws 60
        // indices.
        renderable->meshPart.size = count / 4 * 6;
        // Offset and count are in floats, hence the vertex size. Each mesh receives its run from
        // its own vertex 0, which is why the shared index array fits them all.
        renderable->meshPart.mesh->setVertices(vertices, start * currentVertexSize, count * currentVertexSize);
        renderable->meshPart.update();
        renderables.push_back(renderable);
    }
}

void BillboardParticleBatch::save(assets::AssetManager& manager, ResourceData& resources) {
    // The key is fixed, so one resource data can take one billboard batch; a second save into it
    // makes createSaveData throw.
    ResourceData::SaveData& data = resources.createSaveData("billboardBatch");
    auto config = std::make_unique<doz::utils::JsonValue>(doz::utils::JsonValue::ValueType::object);
    config->addChild("useGPU", std::make_unique<doz::utils::JsonValue>(useGPU));
    config->addChild("mode", std::make_unique<doz::utils::JsonValue>(mode == ParticleShader::AlignMode::Screen ? "Screen" : "ViewPoint"));
    data.save("cfg", std::move(config));
    // The settings are already stored by now, so a batch without a texture still restores its
    // mode.
    if (texture == nullptr) return;
    const auto fileName = manager.getAssetFileName(texture);
    // A texture the manager does not know cannot be named in the file.
    if (fileName) data.saveAsset(*fileName, assets::assetType<Texture>());
}

void BillboardParticleBatch::load(assets::AssetManager& manager, ResourceData& resources) {
    ResourceData::SaveData* data = resources.getSaveData("billboardBatch");
    // Without a record the batch keeps its present settings and texture.
    if (data == nullptr) return;
    if (const auto descriptor = data->loadAsset()) {
        // The type is checked before the cast, since the manager's result is turned into a texture
        // without further test. The texture survives a rebuild by setUseGpu below, because
        // allocRenderable reads it from the batch.
        if (descriptor->type == &assets::assetType<Texture>()) setTexture(static_cast<Texture*>(manager.get(*descriptor)));
    }
    if (const doz::utils::JsonValue* config = data->load("cfg"); config != nullptr && config->isObject()) {
        // A missing useGPU keeps the present value, whereas a missing or unknown mode falls back
        // to Screen.
        setUseGpu(config->getBoolean("useGPU", useGPU));
        setAlignMode(config->getString("mode", "Screen") == "ViewPoint" ? ParticleShader::AlignMode::ViewPoint
                                                                       : ParticleShader::AlignMode::Screen);
    }
}

// Point sprites

bool PointSpriteParticleBatch::pointSpritesEnabled = false;

const VertexAttributes& PointSpriteParticleBatch::CPU_ATTRIBUTES() {
    // Fourteen floats a vertex (3 + 4 + 4 + 3). The region is passed whole, as a point has no
    // corners that could each carry their own texture coordinates.
    static const VertexAttributes attributes{VertexAttribute(VertexAttributes::Usage::Position, 3, "a_position"),
                                             VertexAttribute(VertexAttributes::Usage::ColorUnpacked, 4, "a_color"),
                                             VertexAttribute(VertexAttributes::Usage::TexCoords, 4, "a_region"),
                                             VertexAttribute(sizeAndRotationUsage, 3, "a_sizeAndRotation")};
    return attributes;
}

void PointSpriteParticleBatch::enablePointSprites() {
    // GL ES draws point sprites with program point sizes always; a desktop GL needs them asked for.
    if (Doz::app != nullptr && Doz::app->getType() == Application::ApplicationType::Desktop) {
        Doz::gl->glEnable(0x8642);
        Doz::gl->glEnable(0x8861);
    }
    // The flag is static and is set on every platform, so the check is made for the first batch
    // and not repeated for later ones.
    pointSpritesEnabled = true;
}

PointSpriteParticleBatch::PointSpriteParticleBatch(int32_t capacity, const ParticleShader::Config& shaderConfig,
                                                   std::shared_ptr<attributes::BlendingAttribute> blending,
                                                   std::shared_ptr<attributes::DepthTestAttribute> depthTest)
    : blendingAttribute(particleBlendingOr(std::move(blending))), depthTestAttribute(particleDepthOr(std::move(depthTest))) {
    if (!pointSpritesEnabled) enablePointSprites();
    material = std::make_shared<Material>(
        std::vector<std::shared_ptr<Attribute>>{blendingAttribute, depthTestAttribute, particleDiffuse(nullptr)});
    renderable.meshPart.primitiveType = GL20::GL_POINTS;
    renderable.meshPart.offset = 0;
    renderable.material = material.get();
    // The mesh has to exist before the shader is made, because the shader is built from the
    // renderable that points at it.
    ensureCapacity(capacity);
    shader = std::make_unique<ParticleShader>(renderable, shaderConfig);
    shader->init();
    renderable.shader = shader.get();
}

PointSpriteParticleBatch::~PointSpriteParticleBatch() {
    if (shader != nullptr) shader->dispose();
    if (mesh != nullptr) mesh->dispose();
}

void PointSpriteParticleBatch::allocParticlesData(int32_t capacity) {
    // One vertex per particle and no indices, so neither a factor of four nor a split over several
    // meshes is needed.
    vertices.assign(static_cast<size_t>(CPU_VERTEX_SIZE) * static_cast<size_t>(capacity), 0.0f);
    if (mesh != nullptr) mesh->dispose();
    mesh = std::make_unique<Mesh>(false, capacity, 0, CPU_ATTRIBUTES());
    // The old mesh is gone at this point, so the renderable must be pointed at the new one or it
    // would keep a dangling pointer.
    renderable.meshPart.mesh = mesh.get();
}

void PointSpriteParticleBatch::flush(const std::vector<int32_t>& offsets) {
    // Numbers the particles across all controllers, in step with the sorter, as in the billboard
    // fills.
    int32_t k = 0;
    for (ParticleControllerRenderData* base : renderData) {
        auto& data = static_cast<BillboardControllerRenderData&>(*base);
        const int32_t size = data.controller->particles->size;
        for (int32_t i = 0; i < size; i++, k++) {
            // A slot is a single vertex here: slot 2 starts at float 28.
            auto* v = &vertices[static_cast<size_t>(offsets[static_cast<size_t>(k)] * CPU_VERTEX_SIZE)];
            const float* position = &data.positionChannel->data[static_cast<size_t>(i * data.positionChannel->strideSize)];
            const float* region = &data.regionChannel->data[static_cast<size_t>(i * data.regionChannel->strideSize)];
            const float* color = &data.colorChannel->data[static_cast<size_t>(i * data.colorChannel->strideSize)];
            const float* rotation = &data.rotationChannel->data[static_cast<size_t>(i * data.rotationChannel->strideSize)];
            for (int c = 0; c < 3; c++) v[CPU_POSITION_OFFSET + c] = position[c];
            for (int c = 0; c < 4; c++) v[CPU_COLOR_OFFSET + c] = color[c];
            // The plain scale is stored, not a half width and height as for billboards.
            v[CPU_SIZE_AND_ROTATION_OFFSET] = data.scaleChannel->data[static_cast<size_t>(i * data.scaleChannel->strideSize)];
            v[CPU_SIZE_AND_ROTATION_OFFSET + 1] = rotation[ParticleChannels::CosineOffset];
            v[CPU_SIZE_AND_ROTATION_OFFSET + 2] = rotation[ParticleChannels::SineOffset];
            for (int c = 0; c < 4; c++) v[CPU_REGION_OFFSET + c] = region[c];
        }
    }
    // Without indices the size counts vertices, which equals the number of particles. Only the
    // filled front part of the array is uploaded, though it may have room for more.
    renderable.meshPart.size = bufferedParticlesCount;
    mesh->setVertices(vertices, 0, bufferedParticlesCount * CPU_VERTEX_SIZE);
    renderable.meshPart.update();
}

void PointSpriteParticleBatch::setTexture(Texture* texture) {
    // The attribute is not tested for null because the constructor puts it into the material.
    material->get<attributes::TextureAttribute>(attributes::TextureAttribute::Diffuse)->textureDescription.texture = texture;
}

Texture* PointSpriteParticleBatch::getTexture() const {
    return static_cast<Texture*>(material->get<attributes::TextureAttribute>(attributes::TextureAttribute::Diffuse)->textureDescription.texture);
}

void PointSpriteParticleBatch::getRenderables(std::vector<doz::utils::Pool<Renderable>::Obtained>& out,
                                              doz::utils::Pool<Renderable>& pool) {
    // The mesh and size still hold the last flushed frame when nothing was drawn since begin, so
    // the count decides whether they are handed out.
    if (bufferedParticlesCount <= 0) return;
    auto copy = pool.obtain();
    copy->set(renderable);
    out.push_back(std::move(copy));
}

void PointSpriteParticleBatch::save(assets::AssetManager& manager, ResourceData& resources) {
    // The record is created even without a texture; load then finds it but gets no asset and keeps
    // the texture it has.
    ResourceData::SaveData& data = resources.createSaveData("pointSpriteBatch");
    Texture* texture = getTexture();
    if (texture == nullptr) return;
    const auto fileName = manager.getAssetFileName(texture);
    if (fileName) data.saveAsset(*fileName, assets::assetType<Texture>());
}

void PointSpriteParticleBatch::load(assets::AssetManager& manager, ResourceData& resources) {
    ResourceData::SaveData* data = resources.getSaveData("pointSpriteBatch");
    if (data == nullptr) return;
    if (const auto descriptor = data->loadAsset()) {
        // Guards the cast: an asset of another type is ignored.
        if (descriptor->type == &assets::assetType<Texture>()) setTexture(static_cast<Texture*>(manager.get(*descriptor)));
    }
}

// Model instances

void ModelInstanceParticleBatch::begin() {
    controllersRenderData.clear();
    bufferedParticlesCount = 0;
}

void ModelInstanceParticleBatch::draw(ParticleControllerRenderData& data) {
    // Unlike the buffered batches this keeps controllers without particles; the loop in
    // getRenderables simply runs zero times for them.
    controllersRenderData.push_back(&data);
    bufferedParticlesCount += data.controller->particles->size;
}

void ModelInstanceParticleBatch::getRenderables(std::vector<doz::utils::Pool<Renderable>::Obtained>& out,
                                                doz::utils::Pool<Renderable>& pool) {
    for (ParticleControllerRenderData* base : controllersRenderData) {
        // The cast is unchecked, so only render data of model instance controllers may be drawn
        // into this batch.
        auto& data = static_cast<renderers::ModelInstanceControllerRenderData&>(*base);
        if (data.modelInstanceChannel == nullptr) continue;
        // Size and instances are read now rather than at draw, so changes made in between show in
        // this frame. The channel holds one instance per particle, so i needs no stride.
        for (int32_t i = 0; i < data.controller->particles->size; i++) {
            // A particle without an instance draws nothing.
            if (ModelInstance* instance = data.modelInstanceChannel->data[static_cast<size_t>(i)]) {
                instance->getRenderables(out, pool);
            }
        }
    }
}

}  // namespace doz::graphics::d3i::particles::batches

/*
 * Implements the shared tools of the drawing tests: a plain texture binder, a fixed camera, a
 * one-pass draw, the fixture that swaps in its own files, and two small models. The models are
 * pure data whose nodes name mesh parts, materials and bones by id, so an id changed in one place
 * must be changed in the others. A test typically builds an instance from such data, hands it to
 * drawFirstPart and reads pixels of the surface that SetUp cleared.
 */
#include "D3iTestSupport.h"

#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/GLTexture.h"
#include "doz/graphics/d3i/ModelInstance.h"
#include "doz/graphics/d3i/shaders/DefaultShader.h"
#include "doz/graphics/d3i/utils/RenderContext.h"
#include "doz/graphics/d3i/utils/TextureDescriptor.h"

namespace doz::graphics::d3i::testing {

// Returns to unit 0, so that later code that binds a texture without choosing a unit does not hit
// the last one used here.
void UnitTextureBinder::end() { Doz::gl->glActiveTexture(GL20::GL_TEXTURE0); }

// Needs a descriptor with a texture. Binding comes first because GL applies filters and wraps to
// the texture bound on the active unit.
int32_t UnitTextureBinder::bind(const utils::TextureDescriptor& descriptor) {
    const int32_t unit = bind(*descriptor.texture);
    descriptor.texture->unsafeSetFilter(descriptor.minFilter, descriptor.magFilter);
    descriptor.texture->unsafeSetWrap(descriptor.uWrap, descriptor.vWrap);
    return unit;
}

int32_t UnitTextureBinder::bind(GLTexture& texture) {
    // Units run 0 to 7 and start over: the ninth bind of a pass takes unit 0 again and displaces
    // the first texture. A texture bound twice takes two units, as nothing is looked up for reuse.
    const int32_t unit = next++ % 8;
    texture.bind(unit);
    binds++;
    return unit;
}

std::unique_ptr<OrthographicCamera> frontCamera() {
    auto camera = std::make_unique<OrthographicCamera>(4.0f, 4.0f);
    camera->position.set(0, 0, 10);
    camera->direction.set(0, 0, -1);
    // Seen from z = 10, near 1 and far 20 keep z from 9 down to -10, which holds the test models
    // with room to spare.
    camera->near = 1;
    camera->far = 20;
    // Must follow the assignments, since the matrices are computed from these fields.
    camera->update();
    return camera;
}

void drawFirstPart(ModelInstance& instance) {
    Renderable renderable;
    // Filled before the shader is made, because the shader is built for this renderable's
    // attributes.
    instance.getRenderable(renderable);
    shaders::DefaultShader shader(renderable);
    shader.init();
    // Declared before the context that is given it, so it is destroyed after it.
    UnitTextureBinder binder;
    utils::RenderContext context(binder);
    auto camera = frontCamera();
    // The context's pass encloses the shader's: it opens first and closes last, and the shader is
    // disposed once both have ended.
    context.begin();
    shader.begin(*camera, context);
    shader.render(renderable);
    shader.end();
    context.end();
    shader.dispose();
}

void D3iTest::SetUp() {
    HeadlessGLTest::SetUp();
    // A fatal failure in the base SetUp returns from that function alone. Stopping here keeps
    // files null, which tells TearDown that nothing was swapped.
    if (HasFatalFailure()) return;
    files = std::make_unique<backends::headless::HeadlessFiles>(DOZ_ASSETS_DIR, folder.path(), folder.path(),
                                                                folder.path());
    // Saved before the swap, so TearDown can put back what was there.
    savedFiles = Doz::files;
    Doz::files = files.get();
    Doz::gl->glClearColor(0, 0, 0, 1);
    Doz::gl->glClear(GL20::GL_COLOR_BUFFER_BIT | GL20::GL_DEPTH_BUFFER_BIT);
}

void D3iTest::TearDown() {
    // TearDown also runs after a failed SetUp; without the check it would then overwrite
    // Doz::files with the null in savedFiles. Restoring here also happens before the fixture's own
    // files are destroyed.
    if (files != nullptr) Doz::files = savedFiles;
    HeadlessGLTest::TearDown();
}

namespace {

// Appends one face centred on the tip of normal, with corners at normal ± u ± v. The cross product
// of u and v must equal normal, as in the calls below, so that the triangles run counter-clockwise
// seen from outside.
void addCubeFace(std::vector<float>& vertices, std::vector<int16_t>& indices, math::Vector3 normal, math::Vector3 u,
                 math::Vector3 v) {
    // Eight floats make a vertex: position, normal, texture coordinates. Read before the inserts;
    // the second face finds 32 floats and starts at vertex 4.
    const auto first = static_cast<int16_t>(vertices.size() / 8);
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& c : corners) {
        // The texture's v runs downwards: corner (-1, -1) gets (0, 1) and corner (1, 1) gets (1,
        // 0).
        vertices.insert(vertices.end(), {normal.x + u.x * c[0] + v.x * c[1], normal.y + u.y * c[0] + v.y * c[1],
                                         normal.z + u.z * c[0] + v.z * c[1], normal.x, normal.y, normal.z,
                                         (c[0] + 1) / 2, (1 - c[1]) / 2});
    }
    for (const int16_t k : {0, 1, 2, 2, 3, 0}) indices.push_back(static_cast<int16_t>(first + k));
}

}  // namespace

model::data::ModelData cubeModelData(const std::optional<std::string>& textureFile) {
    using namespace model::data;
    ModelData data;
    ModelMesh mesh;
    mesh.id = "cubeMesh";
    // The order has to match the eight floats that addCubeFace writes.
    mesh.attributes = {VertexAttribute::Position(), VertexAttribute::Normal(), VertexAttribute::TexCoords(0)};
    ModelMeshPart part;
    part.id = "cube";
    part.primitiveType = GL20::GL_TRIANGLES;
    addCubeFace(mesh.vertices, part.indices, {0, 0, 1}, {1, 0, 0}, {0, 1, 0});
    addCubeFace(mesh.vertices, part.indices, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0});
    addCubeFace(mesh.vertices, part.indices, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});
    addCubeFace(mesh.vertices, part.indices, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0});
    addCubeFace(mesh.vertices, part.indices, {0, 1, 0}, {1, 0, 0}, {0, 0, -1});
    addCubeFace(mesh.vertices, part.indices, {0, -1, 0}, {1, 0, 0}, {0, 0, 1});
    // The part is copied here, so its indices must be complete by now.
    mesh.parts.push_back(part);
    data.meshes.push_back(mesh);
    ModelMaterial material;
    material.id = "surface";
    if (textureFile) {
        ModelTexture texture;
        texture.id = "skin";
        texture.fileName = *textureFile;
        texture.usage = ModelTexture::USAGE_DIFFUSE;
        // The texture list is optional and has to be created before the first entry.
        material.textures.emplace().push_back(texture);
    } else {
        material.diffuse = Color(1, 1, 1, 1);
    }
    data.materials.push_back(material);
    ModelNode node;
    node.id = "box";
    ModelNodePart nodePart;
    nodePart.meshPartId = "cube";
    nodePart.materialId = "surface";
    node.parts.push_back(nodePart);
    data.nodes.push_back(node);
    return data;
}

model::data::ModelData skinnedSquareModelData() {
    using namespace model::data;
    ModelData data;
    ModelMesh mesh;
    mesh.id = "squareMesh";
    mesh.attributes = {VertexAttribute::Position(), VertexAttribute::BoneWeight(0)};
    // Five floats a vertex: x, y, z, then bone index 0 and weight 1, so the bone moves each corner
    // fully.
    mesh.vertices = {-1, -1, 0, 0, 1, 1, -1, 0, 0, 1, 1, 1, 0, 0, 1, -1, 1, 0, 0, 1};
    ModelMeshPart part;
    part.id = "square";
    part.primitiveType = GL20::GL_TRIANGLES;
    part.indices = {0, 1, 2, 2, 3, 0};
    mesh.parts.push_back(part);
    data.meshes.push_back(mesh);
    ModelMaterial material;
    material.id = "red";
    material.diffuse = Color(1, 0, 0, 1);
    data.materials.push_back(material);
    ModelNode root;
    root.id = "root";
    ModelNode bone;
    bone.id = "bone";
    // Stores a copy, so the bone's id must be set before this line.
    root.children.push_back(bone);
    ModelNode skin;
    skin.id = "skin";
    ModelNodePart nodePart;
    nodePart.meshPartId = "square";
    nodePart.materialId = "red";
    // The first entry of this list is the bone 0 that the vertices refer to; it names the node
    // bone and carries the bind pose.
    nodePart.bones.emplace().emplace_back("bone", math::Matrix4());
    skin.parts.push_back(nodePart);
    data.nodes.push_back(root);
    data.nodes.push_back(skin);
    return data;
}

}  // namespace doz::graphics::d3i::testing

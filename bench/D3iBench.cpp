// 1,000 instances of a lit cube drawn through the default shader (renderables from the instances,
// the render context and the shader's setters), beside the same meshes drawn raw: the same
// compiled program with its uniforms set by hand and the mesh bound once. The ratio of the two
// frame rates is the cost of the 3D layer. Run by hand: build/.../bench/doz_d3i_bench

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/backends/headless/HeadlessFiles.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/GLTexture.h"
#include "doz/graphics/Mesh.h"
#include "doz/graphics/OrthographicCamera.h"
#include "doz/graphics/d3i/Environment.h"
#include "doz/graphics/d3i/Model.h"
#include "doz/graphics/d3i/ModelInstance.h"
#include "doz/graphics/d3i/environment/DirectionalLight.h"
#include "doz/graphics/d3i/model/data/ModelData.h"
#include "doz/graphics/d3i/shaders/DefaultShader.h"
#include "doz/graphics/d3i/utils/RenderContext.h"
#include "doz/graphics/d3i/utils/TextureBinder.h"
#include "doz/graphics/d3i/utils/TextureDescriptor.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/math/Matrix3.h"
#include "support/TestApplication.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics::d3i {
namespace {

// Both benchmarks build their own scene, holding the GL context, files, cube model, instances,
// light and camera, and stop at once when it isn't ready. The first collects pooled renderables
// from the instances each frame and hands them to the shader one by one, while the second sets the
// same state by hand and draws the model's single mesh directly. Setup stays outside the timed
// loops, and each iteration ends with glFinish, so the time covers the finished drawing and not
// just the queuing of commands.
constexpr int32_t benchInstances = 1000;

// Hands out texture units in turn, 0 to 7 and then 0 again, without looking for a texture that is
// already bound. The counts are therefore fixed at 0.
class BenchBinder : public utils::TextureBinder {
public:
    void begin() override { next = 0; }
    void end() override {}
    // The descriptor's texture is dereferenced unchecked, so it must be set.
    int32_t bind(const utils::TextureDescriptor& descriptor) override { return bind(*descriptor.texture); }
    int32_t bind(GLTexture& texture) override {
        const int32_t unit = next++ % 8;
        texture.bind(unit);
        return unit;
    }
    int32_t getBindCount() override { return 0; }
    int32_t getReuseCount() override { return 0; }
    void resetCounts() override {}

private:
    int32_t next = 0;
};

// Supplies the renderables that the instances fill. It has to outlive the handles obtained from
// it, so the benchmark declares it before their vector.
class BenchPool : public doz::utils::Pool<Renderable> {
public:
    std::unique_ptr<Renderable> newObject() override { return std::make_unique<Renderable>(); }
};

// Builds a cube with edge 0.02 as 24 vertices and 36 indices. Corners aren't shared between faces,
// because each face needs its own normal.
model::data::ModelData benchCube() {
    using namespace model::data;
    ModelData data;
    ModelMesh mesh;
    mesh.id = "cube";
    mesh.attributes = {VertexAttribute::Position(), VertexAttribute::Normal()};
    ModelMeshPart part;
    part.id = "cube";
    part.primitiveType = GL20::GL_TRIANGLES;
    // Each row is a face's normal followed by its two edge directions, whose cross product equals
    // the normal. That makes the corners run counterclockwise seen from outside, which back-face
    // culling relies on.
    const float faces[6][9] = {{0, 0, 1, 1, 0, 0, 0, 1, 0},  {0, 0, -1, -1, 0, 0, 0, 1, 0}, {1, 0, 0, 0, 0, -1, 0, 1, 0},
                               {-1, 0, 0, 0, 0, 1, 0, 1, 0}, {0, 1, 0, 1, 0, 0, 0, 0, -1},  {0, -1, 0, 1, 0, 0, 0, 0, 1}};
    for (const auto& f : faces) {
        // A vertex is six floats, position then normal, so the second face starts at 24 / 6 = 4
        // and its indices are 4, 5, 6, 6, 7, 4.
        const auto first = static_cast<int16_t>(mesh.vertices.size() / 6);
        for (const auto& c : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
            // Normal plus or minus both edges, scaled: the first face's corner (-1, -1) becomes
            // (-0.01, -0.01, 0.01).
            for (int k = 0; k < 3; k++) mesh.vertices.push_back(0.01f * (f[k] + f[3 + k] * c.first + f[6 + k] * c.second));
            for (int k = 0; k < 3; k++) mesh.vertices.push_back(f[k]);
        }
        for (const int16_t k : {0, 1, 2, 2, 3, 0}) part.indices.push_back(static_cast<int16_t>(first + k));
    }
    mesh.parts.push_back(part);
    data.meshes.push_back(mesh);
    ModelMaterial material;
    material.id = "white";
    material.diffuse = Color(1, 1, 1, 1);
    data.materials.push_back(material);
    ModelNode node;
    node.id = "cube";
    ModelNodePart nodePart;
    // These ids must match the mesh part and the material above, since the node refers to them by
    // name only.
    nodePart.meshPartId = "cube";
    nodePart.materialId = "white";
    node.parts.push_back(nodePart);
    data.nodes.push_back(node);
    return data;
}

// The context, the default shaders' files, a cube model, 1,000 instances on a grid and a lit
// environment.
class D3iScene {
public:
    explicit D3iScene(benchmark::State& state) {
        // Without GL the constructor returns early and ready stays false, so callers must test it
        // before using the other members, which are still null.
        if (!doz::support::HeadlessGL::open()) {
            state.SkipWithError(doz::support::HeadlessGL::failure().c_str());
            return;
        }
        app = std::make_unique<doz::support::TestApplication>();
        Doz::gl = Doz::gl20 = &doz::support::HeadlessGL::gl20();
        files = std::make_unique<doz::backends::headless::HeadlessFiles>(DOZ_ASSETS_DIR, "/tmp", "/tmp", "/tmp");
        Doz::files = files.get();
        model = std::make_unique<Model>(benchCube());
        for (int32_t i = 0; i < benchInstances; i++) {
            // 32 columns, 0.12 apart: instance 999 is in column 7, row 31, at (-1.06, 1.82). The
            // grid runs from -1.9 to 1.82 both ways, inside the camera's 4 x 4 view, and the cubes
            // never overlap.
            instances.push_back(std::make_unique<ModelInstance>(*model, -1.9f + 0.12f * static_cast<float>(i % 32),
                                                                 -1.9f + 0.12f * static_cast<float>(i / 32), 0.0f));
        }
        light = std::make_shared<environment::DirectionalLight>();
        light->set(1, 1, 1, -0.5f, -0.5f, -1);
        environment.add(light);
        camera = std::make_unique<OrthographicCamera>(4.0f, 4.0f);
        camera->position.set(0, 0, 10);
        camera->near = 1;
        camera->far = 20;
        camera->update();
        ready = true;
    }
    // The global points into this scene's own files object, which is freed right after this body,
    // so it is cleared first.
    ~D3iScene() { Doz::files = nullptr; }

    bool ready = false;
    std::unique_ptr<doz::support::TestApplication> app;
    std::unique_ptr<doz::backends::headless::HeadlessFiles> files;
    std::unique_ptr<Model> model;
    // Declared after the model so that the instances are destroyed before it.
    std::vector<std::unique_ptr<ModelInstance>> instances;
    std::shared_ptr<environment::DirectionalLight> light;
    Environment environment;
    std::unique_ptr<OrthographicCamera> camera;
};

void BM_InstancesThroughTheDefaultShader(benchmark::State& state) {
    D3iScene scene(state);
    if (!scene.ready) return;
    BenchPool pool;
    BenchBinder binder;
    utils::RenderContext context(binder);
    std::vector<doz::utils::Pool<Renderable>::Obtained> renderables;
    scene.instances[0]->getRenderables(renderables, pool);
    // The environment has to be attached before the shader is constructed, because the shader is
    // built to suit this sample renderable. One shader then serves every instance, as they share
    // mesh, material and light.
    renderables[0]->environment = &scene.environment;
    shaders::DefaultShader shader(*renderables[0]);
    shader.init();
    renderables.clear();
    for (auto _ : state) {
        // Each call appends to the same vector, which is why it is emptied at the end of every
        // iteration.
        for (const auto& instance : scene.instances) instance->getRenderables(renderables, pool);
        context.begin();
        shader.begin(*scene.camera, context);
        for (auto& renderable : renderables) {
            renderable->environment = &scene.environment;
            shader.render(*renderable);
        }
        shader.end();
        context.end();
        renderables.clear();
        Doz::gl->glFinish();
    }
    shader.dispose();
    state.SetItemsProcessed(state.iterations() * benchInstances);
}
BENCHMARK(BM_InstancesThroughTheDefaultShader)->Unit(benchmark::kMillisecond);

void BM_InstancesRaw(benchmark::State& state) {
    D3iScene scene(state);
    if (!scene.ready) return;
    // The same program the default shader compiles for these renderables.
    Renderable probe;
    scene.instances[0]->getRenderable(probe);
    probe.environment = &scene.environment;
    const std::string prefix = shaders::DefaultShader::createPrefix(probe, shaders::DefaultShader::Config());
    glutils::ShaderProgram program(prefix + shaders::DefaultShader::getDefaultVertexShader(),
                                   prefix + shaders::DefaultShader::getDefaultFragmentShader());
    if (!program.isCompiled()) {
        state.SkipWithError(program.getLog().c_str());
        return;
    }
    Mesh& mesh = *scene.model->meshes[0];
    // Looked up once, because these two uniforms change for every instance. The others are set by
    // name once per frame.
    const int32_t worldTrans = program.fetchUniformLocation("u_worldTrans", false);
    const int32_t normalMatrix = program.fetchUniformLocation("u_normalMatrix", false);
    math::Matrix4 world;
    math::Matrix3 normal;
    for (auto _ : state) {
        Doz::gl->glEnable(GL20::GL_DEPTH_TEST);
        Doz::gl->glEnable(GL20::GL_CULL_FACE);
        program.bind();
        program.setUniformMatrix("u_projViewTrans", scene.camera->combined);
        program.setUniformf("u_diffuseColor", 1, 1, 1, 1);
        program.setUniformf("u_dirLights[0].color", scene.light->color.r, scene.light->color.g, scene.light->color.b);
        program.setUniformf("u_dirLights[0].direction", scene.light->direction);
        // Six RGB colours, all zero: the scene has a directional light and no ambient one.
        const float ambient[18] = {};
        program.setUniform3fv("u_ambientCubemap", ambient, 0, 18);
        mesh.bind(program);
        for (const auto& instance : scene.instances) {
            // Instance transform times node transform, the same product for placing the cube as a
            // renderable carries.
            world.set(*instance->transform).mul(instance->nodes[0]->globalTransform);
            program.setUniformMatrix(worldTrans, world);
            // The inverse transpose keeps normals perpendicular to their surfaces even under
            // uneven scaling.
            program.setUniformMatrix(normalMatrix, normal.set(world).inv().transpose());
            // 36 is 6 faces of 6 indices. The final false leaves binding to the single bind and
            // unbind around this loop.
            mesh.render(program, GL20::GL_TRIANGLES, 0, 36, false);
        }
        mesh.unbind(program);
        Doz::gl->glDisable(GL20::GL_DEPTH_TEST);
        Doz::gl->glDisable(GL20::GL_CULL_FACE);
        Doz::gl->glFinish();
    }
    program.dispose();
    state.SetItemsProcessed(state.iterations() * benchInstances);
}
BENCHMARK(BM_InstancesRaw)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace doz::graphics::d3i

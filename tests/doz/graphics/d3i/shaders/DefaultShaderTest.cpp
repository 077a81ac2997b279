/*
 * Draws small models through DefaultShader and reads pixels back to check lighting, textures,
 * transforms, skinning and material state. These picture tests share the fixture's draw(), which
 * runs one complete pass from building the shader to disposing it. The remaining tests work on a
 * single Renderable and look at the generated prefix, the limits on a configuration, the choice
 * made by canRender, and who owns a program. Expected colours are given with some slack, because
 * 8-bit rounding is not exact.
 */
#include "doz/graphics/d3i/shaders/DefaultShader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../D3iTestSupport.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/Doz.h"
#include "doz/graphics/d3i/Environment.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/graphics/d3i/Model.h"
#include "doz/graphics/d3i/ModelInstance.h"
#include "doz/graphics/d3i/attributes/BlendingAttribute.h"
#include "doz/graphics/d3i/attributes/ColorAttribute.h"
#include "doz/graphics/d3i/attributes/DepthTestAttribute.h"
#include "doz/graphics/d3i/attributes/IntAttribute.h"
#include "doz/graphics/d3i/attributes/FloatAttribute.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/Mesh.h"
#include "doz/graphics/VertexAttributes.h"
#include "doz/graphics/d3i/environment/DirectionalLight.h"
#include "doz/graphics/d3i/environment/PointLight.h"
#include "doz/graphics/d3i/utils/RenderContext.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::d3i::shaders {
namespace {

using testing::D3iTest;

// The pool and the binder are members, so they outlive the renderables and contexts that draw()
// makes from them.
class DefaultShaderTest : public D3iTest {
protected:
    /// Draws every renderable of the instance through one default shader made for the first.
    void draw(ModelInstance& instance, Environment* environment, const DefaultShader::Config& config = {}) {
        std::vector<doz::utils::Pool<Renderable>::Obtained> renderables;
        instance.getRenderables(renderables, pool);
        // This has to precede the shader's construction: the shader is built for the first
        // renderable as it stands, and whether it has an environment decides if lighting is
        // compiled in.
        for (auto& renderable : renderables) renderable->environment = environment;
        DefaultShader shader(*renderables.front(), config);
        shader.init();
        auto camera = testing::frontCamera();
        utils::RenderContext context(binder);
        // The context wraps the shader's pass: it begins before the shader and ends after it,
        // since the shader sets its GL state through the context.
        context.begin();
        shader.begin(*camera, context);
        for (auto& renderable : renderables) {
            // An ASSERT in a helper leaves just the helper, so the calling test goes on to its
            // pixel checks after a failure here.
            ASSERT_TRUE(shader.canRender(*renderable));
            shader.render(*renderable);
        }
        shader.end();
        context.end();
        shader.dispose();
        // A GL error need not spoil the picture, so errors are checked separately after each pass.
        EXPECT_TRUE(support::HeadlessGL::takeErrors().empty());
    }

    /// A cube textured red on its left half and blue on its right, from a PNG in the internal files.
    std::unique_ptr<Model> texturedCube() {
        // Colours are packed as RGBA: 0xFF0000FF is opaque red and 0x0000FFFF opaque blue. Of the
        // 8 columns, 0 to 3 are red. The file must exist before the model that names it is built.
        g2d::testing::writePng(folder / "halves.png", 8, 8, [](int32_t x, int32_t) { return x < 4 ? 0xFF0000FF : 0x0000FFFF; });
        return std::make_unique<Model>(testing::cubeModelData("halves.png"));
    }

    testing::RenderablePool pool;
    testing::UnitTextureBinder binder;
};

TEST_F(DefaultShaderTest, ALitTexturedCubeShowsItsTextureWhereTheLightFallsOnIt) {
    auto model = texturedCube();
    ModelInstance instance(*model);
    Environment environment;
    environment.add(std::make_shared<environment::DirectionalLight>(
        environment::DirectionalLight().set(1, 1, 1, 0, 0, -1)));
    draw(instance, &environment);
    // The front face fills the middle half of the window (edge 2 of a 4-unit view): red on the
    // left, blue on the right, lit fully by the light straight into it.
    const std::vector<uint8_t> left = pixel(24, 32);
    // Columns 24 and 40 lie equally far from the centre column 32, one in each half of the
    // texture.
    const std::vector<uint8_t> right = pixel(40, 32);
    EXPECT_GT(left[0], 240);
    EXPECT_LT(left[2], 16);
    EXPECT_LT(right[0], 16);
    EXPECT_GT(right[2], 240);
    // Outside the cube: the cleared black.
    EXPECT_EQ(pixel(4, 4)[0], 0);
    EXPECT_EQ(pixel(60, 60)[2], 0);
}

TEST_F(DefaultShaderTest, ACubeLitFromBehindStaysDarkAndTheAmbientLightBrightensIt) {
    auto model = texturedCube();
    ModelInstance instance(*model);
    Environment environment;
    environment.add(std::make_shared<environment::DirectionalLight>(
        environment::DirectionalLight().set(1, 1, 1, 0, 0, 1)));
    draw(instance, &environment);
    // The light travels towards +z, away from the front face's normal side, so it adds nothing
    // there, and no ambient colour is set.
    EXPECT_LT(pixel(24, 32)[0], 8);

    Environment ambient;
    ambient.set(attributes::ColorAttribute::createAmbientLight(0.5f, 0.5f, 0.5f, 1));
    ambient.add(std::make_shared<environment::DirectionalLight>(
        environment::DirectionalLight().set(1, 1, 1, 0, 0, 1)));
    draw(instance, &ambient);
    const int red = pixel(24, 32)[0];
    // Half ambient light on full red gives about 0.5 * 255 = 127.5; the light from behind still
    // adds nothing.
    EXPECT_GT(red, 110);
    EXPECT_LT(red, 145);
}

TEST_F(DefaultShaderTest, LightsBeyondTheSlotsAreFoldedIntoTheAmbientCube) {
    auto model = texturedCube();
    ModelInstance instance(*model);
    Environment environment;
    // Two slots take the two lights from behind; the third, into the front face, is folded in.
    environment.add(std::make_shared<environment::DirectionalLight>(environment::DirectionalLight().set(1, 1, 1, 0, 0, 1)));
    environment.add(std::make_shared<environment::DirectionalLight>(environment::DirectionalLight().set(1, 1, 1, 0, 0, 1)));
    // This light must be added last to miss the two slots. In a slot it would light the face
    // directly with 0.25, about 64 out of 255, and fail the lower bound below.
    environment.add(std::make_shared<environment::DirectionalLight>(environment::DirectionalLight().set(0.25f, 0.25f, 0.25f, 0, 0, -1)));
    draw(instance, &environment);
    // A unit direction doubles the colour in the cube: 0.5 of full red.
    const int red = pixel(24, 32)[0];
    EXPECT_GT(red, 110);
    EXPECT_LT(red, 145);
}

TEST_F(DefaultShaderTest, WithoutAnEnvironmentTheCubeIsUnlit) {
    auto model = texturedCube();
    ModelInstance instance(*model);
    // No environment means no lighting code in the shader, so the texture appears at full strength
    // instead of black.
    draw(instance, nullptr);
    EXPECT_GT(pixel(24, 32)[0], 240);
    EXPECT_GT(pixel(40, 32)[2], 240);
}

TEST_F(DefaultShaderTest, APlacedInstanceIsDrawnWhereItsTransformPutsIt) {
    auto model = std::make_unique<Model>(testing::cubeModelData(std::nullopt));
    ModelInstance instance(*model, -1.0f, 0.0f, 0.0f);
    draw(instance, nullptr);
    // The window spans x -2 to 2: the cube now covers -2 to 0, the left half.
    EXPECT_GT(pixel(8, 32)[0], 240);
    // This column would be near the edge of a centred cube; it is background once the cube has
    // moved left.
    EXPECT_EQ(pixel(48, 32)[0], 0);
}

TEST_F(DefaultShaderTest, ASkinnedSquareFollowsItsBone) {
    auto model = std::make_unique<Model>(testing::skinnedSquareModelData());
    ModelInstance instance(*model);
    instance.getNode("bone")->translation.set(1, 1, 0);
    // Changing a node's translation does not move anything by itself; the transforms, and the
    // bones that depend on them, are recomputed here.
    instance.calculateTransforms();
    draw(instance, nullptr);
    // The square of edge 2 moved from the centre to (0..2, 0..2): the upper right quarter.
    EXPECT_GT(pixel(48, 48)[0], 240);
    // This pixel was inside the square at rest, so its being black shows that the square moved and
    // was not just stretched towards the bone.
    EXPECT_EQ(pixel(24, 24)[0], 0);
}

TEST_F(DefaultShaderTest, TheMaterialsBlendingDepthAndCullingReachTheDrawnPicture) {
    // Each case starts from GL's own defaults (what an earlier pass may have left: blend factors
    // one and zero, depth range 0 to 1, depth function less, back faces culled) and draws its
    // passes in order; the material of a pass must change that state for the picture to come out.
    struct Pass {
        bool textured;  // red on its left half and blue on its right; else the diffuse colour
        Color diffuse;
        float z;
        std::vector<std::shared_ptr<Attribute>> attributes;
    };
    // The passes are drawn one over another, then the pixel at column x of row 32 is compared with
    // the expected colour.
    struct Case {
        const char* name;
        std::vector<Pass> passes;
        int32_t x;
        std::vector<uint8_t> expected;  // red, green, blue
    };
    using attributes::BlendingAttribute;
    using attributes::DepthTestAttribute;
    const Color red(1, 0, 0, 1), green(0, 1, 0, 1), white(1, 1, 1, 1);
    // Half of white over half of blue gives 0.5 * 255, about 128, in red and green, and 255 in
    // blue. In the depth range case green is confined to 0 to 0.5 and red to 0.5 to 1, so green
    // passes 'less' although it is farther away. With 'greater', the farther green passes because
    // red's smaller depth is already stored. With front faces culled, the inside of the back face
    // is seen, so column 40 shows red where the front face would show blue.
    const std::vector<Case> cases = {
        {"half-transparent white over the blue background",
         {{false, white, 0, {std::make_shared<BlendingAttribute>(GL20::GL_SRC_ALPHA, GL20::GL_ONE_MINUS_SRC_ALPHA, 0.5f)}}},
         32, {128, 128, 255}},
        {"a farther cube drawn into the nearer half of the depth range covers a nearer one",
         {{false, red, 0, {std::make_shared<DepthTestAttribute>(GL20::GL_LESS, 0.5f, 1.0f)}},
          {false, green, -3, {std::make_shared<DepthTestAttribute>(GL20::GL_LESS, 0.0f, 0.5f)}}},
         32, {0, 255, 0}},
        {"a farther cube drawn with the test 'greater' covers a nearer one",
         {{false, red, 0, {}}, {false, green, -3, {std::make_shared<DepthTestAttribute>(GL20::GL_GREATER)}}},
         32, {0, 255, 0}},
        {"front faces culled show the back face's mirrored texture",
         {{true, white, 0, {attributes::IntAttribute::createCullFace(GL20::GL_FRONT)}}},
         40, {255, 0, 0}},
    };
    GL20& gl = *Doz::gl;
    // GL state belongs to the context and outlasts a draw, so it is put back before each case;
    // otherwise one case could pass on state left by another.
    const auto glDefaults = [&gl] {
        gl.glBlendFunc(GL20::GL_ONE, GL20::GL_ZERO);
        gl.glDepthRangef(0, 1);
        gl.glDepthFunc(GL20::GL_LESS);
        gl.glCullFace(GL20::GL_BACK);
    };
    for (const Case& c : cases) {
        glDefaults();
        gl.glClearColor(0, 0, 1, 1);
        // Cleared once for each case and not between its passes: a second cube has to meet the
        // depth values the first one left.
        gl.glClear(GL20::GL_COLOR_BUFFER_BIT | GL20::GL_DEPTH_BUFFER_BIT);
        for (const Pass& pass : c.passes) {
            auto model = pass.textured ? texturedCube() : std::make_unique<Model>(testing::cubeModelData(std::nullopt));
            ModelInstance instance(*model, 0.0f, 0.0f, pass.z);
            // Gives an untextured cube the colour of its pass. A textured pass ignores its diffuse
            // entry.
            if (!pass.textured) instance.materials[0]->set(attributes::ColorAttribute::createDiffuse(pass.diffuse));
            for (const auto& attribute : pass.attributes) instance.materials[0]->set(attribute);
            draw(instance, nullptr);
        }
        const std::vector<uint8_t> drawn = pixel(c.x, 32);
        // Three steps of slack cover the rounding of values such as 127.5.
        for (size_t i = 0; i < 3; i++) EXPECT_NEAR(drawn[i], c.expected[i], 3) << c.name << ", channel " << i;
    }
    // Leaves the defaults behind for whatever is drawn next in this context.
    glDefaults();
}

TEST_F(DefaultShaderTest, ThePrefixNamesTheFeaturesOfTheRenderable) {
    auto model = texturedCube();
    ModelInstance instance(*model);
    Renderable renderable;
    instance.getRenderable(renderable);
    Environment environment;
    renderable.environment = &environment;
    // The environment is empty, yet light counts appear: they come from the configuration's slots
    // and not from the lights present. The text is compared whole, so the order of the defines
    // counts too.
    EXPECT_EQ(DefaultShader::createPrefix(renderable, DefaultShader::Config()),
              "#define positionFlag\n#define normalFlag\n#define lightingFlag\n#define ambientCubemapFlag\n"
              "#define numDirectionalLights 2\n#define numPointLights 5\n#define numSpotLights 0\n"
              "#define texCoord0Flag\n#define diffuseTextureFlag\n#define diffuseTextureCoord texCoord0\n");
    // Without an environment the lighting defines and all light counts vanish, while the vertex
    // and texture flags stay.
    renderable.environment = nullptr;
    EXPECT_EQ(DefaultShader::createPrefix(renderable, DefaultShader::Config()),
              "#define positionFlag\n#define normalFlag\n#define texCoord0Flag\n#define diffuseTextureFlag\n"
              "#define diffuseTextureCoord texCoord0\n");
}

TEST_F(DefaultShaderTest, ConfigurationsOutsideTheLimitsAreRefusedBeforeCompiling) {
    auto model = texturedCube();
    ModelInstance instance(*model);
    Renderable renderable;
    instance.getRenderable(renderable);
    // A pointer to member lets one loop spoil a different field each time while the others keep
    // their defaults.
    struct Case {
        int32_t DefaultShader::Config::*field;
        int32_t value;
    };
    // One value below zero and three above a maximum; two of those exceed the limit by just one,
    // which pins the boundary itself.
    for (const Case& c : {Case{&DefaultShader::Config::numPointLights, -1},
                          Case{&DefaultShader::Config::numDirectionalLights, DefaultShader::MAX_LIGHTS + 1},
                          Case{&DefaultShader::Config::numBones, 100000},
                          Case{&DefaultShader::Config::numBoneWeights, DefaultShader::MAX_BONE_WEIGHTS + 1}}) {
        DefaultShader::Config config;
        config.*c.field = c.value;
        EXPECT_THROW(DefaultShader::createPrefix(renderable, config), doz::utils::IllegalArgumentException);
        // The constructor is checked as well as createPrefix, so a bad configuration is refused by
        // either route with the same exception type.
        EXPECT_THROW(DefaultShader(renderable, config), doz::utils::IllegalArgumentException);
    }
}

TEST_F(DefaultShaderTest, TooManyBonesFailTheConstructor) {
    auto model = std::make_unique<Model>(testing::skinnedSquareModelData());
    ModelInstance instance(*model);
    std::vector<doz::utils::Pool<Renderable>::Obtained> renderables;
    instance.getRenderables(renderables, pool);
    // One more than the default configuration allows. The count belongs to the renderable, not to
    // the configuration, and is reported with a different exception type from the limits above.
    std::vector<math::Matrix4> bones(13);
    renderables.front()->bones = &bones;
    try {
        DefaultShader shader(*renderables.front());
        FAIL() << "constructed";
    } catch (const doz::utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "too many bones: 13, max configured: 12");
    }
}

// A strict configuration constructs only what the shader implements: blending and culling are
// taken; a fog colour in the environment is refused, naming the combined mask.
TEST_F(DefaultShaderTest, AStrictConfigurationRefusesAttributesTheShaderDoesNotImplement) {
    const std::vector<VertexAttribute> layout{VertexAttribute::Position(), VertexAttribute::Normal()};
    // Room for three vertices and no indices. Nothing is drawn, so the layout matters and the
    // vertex contents do not.
    Mesh mesh(true, 3, 0, VertexAttributes(std::span<const VertexAttribute>(layout)));
    Material material("m", {std::make_shared<attributes::BlendingAttribute>(0.5f), attributes::IntAttribute::createCullFace(GL20::GL_BACK)});
    Environment environment;
    Renderable renderable;
    renderable.meshPart.set("p", &mesh, 0, 3, GL20::GL_TRIANGLES);
    renderable.material = &material;
    renderable.environment = &environment;
    DefaultShader::Config strict;
    strict.ignoreUnimplemented = false;
    // The temporary is built and disposed in one expression, so the check covers both steps.
    EXPECT_NO_THROW(DefaultShader(renderable, strict).dispose()) << "blending and cull face are implemented";

    // The renderable points at this environment, so the fog reaches it without being assigned
    // again.
    environment.set(attributes::ColorAttribute::createFog(1, 1, 1, 1));
    try {
        DefaultShader shader(renderable, strict);
        shader.dispose();
        FAIL() << "a fog colour was taken";
    } catch (const doz::utils::RarIvedeziZeredoruv& e) {
        const std::string text = e.what();
        const std::string start = "Some attributes not implemented yet (";
        // Asserted, not just expected: the parsing below relies on this exact start and on the
        // closing bracket.
        ASSERT_EQ(text.rfind(start, 0), 0u) << text;
        ASSERT_EQ(text.back(), ')') << text;
        // Takes the digits between the start and the last character; the 1 subtracted is the
        // closing bracket.
        const int64_t mask = std::stoll(text.substr(start.size(), text.size() - start.size() - 1));
        // Single bits are tested because the mask combines several attributes, so an exact
        // comparison would be wrong.
        EXPECT_NE(mask & attributes::ColorAttribute::Fog, 0) << "the mask names the fog";
        EXPECT_NE(mask & attributes::BlendingAttribute::Type, 0) << "and what the material holds";
    }
    // The default configuration takes the very renderable that the strict one refused.
    DefaultShader lenient(renderable);
    lenient.dispose();
}

TEST_F(DefaultShaderTest, CanRenderComparesAttributesVerticesAndLighting) {
    auto model = texturedCube();
    ModelInstance instance(*model);
    Renderable renderable;
    instance.getRenderable(renderable);
    DefaultShader shader(renderable);
    shader.init();
    EXPECT_TRUE(shader.canRender(renderable));
    Environment environment;
    Renderable lit;
    // Each variation starts from the accepted renderable and changes one thing, so a refusal can
    // be traced to that change.
    lit.set(renderable);
    lit.environment = &environment;
    EXPECT_FALSE(shader.canRender(lit));
    // A copy, because adding the specular colour to the original material would change the
    // renderable the shader was made for.
    Material specular(*renderable.material);
    specular.set(attributes::ColorAttribute::createSpecular(1, 1, 1, 1));
    Renderable shiny;
    shiny.set(renderable);
    shiny.material = &specular;
    EXPECT_FALSE(shader.canRender(shiny));
    // A null shader is accepted as an argument and compares as -1, and a shader equals itself.
    EXPECT_EQ(shader.compareTo(nullptr), -1);
    EXPECT_EQ(shader.compareTo(&shader), 0);
    shader.dispose();
}

}  // namespace
}  // namespace doz::graphics::d3i::shaders

namespace doz::graphics::d3i::shaders {
namespace {

// Every variant the prefix can ask for compiles: meshes of several layouts under materials and
// environments of several kinds.
TEST_F(DefaultShaderTest, TheDefaultSourcesCompileForEveryKindOfRenderable) {
    // One kind of renderable: the mesh layout and material attributes, whether it has an
    // environment and bones, and the configuration to use.
    struct Variant {
        const char* name;
        std::vector<VertexAttribute> layout;
        std::vector<std::shared_ptr<Attribute>> material;
        bool lit;
        bool skinned;
        DefaultShader::Config config;
    };
    DefaultShader::Config noLights;
    // The lit variant that uses this still has an environment, so lighting is compiled with no
    // directional or point light slots.
    noLights.numDirectionalLights = noLights.numPointLights = 0;
    DefaultShader::Config spots;
    // The default has no spot light slots, as the prefix test shows, so they must be asked for to
    // be compiled at all.
    spots.numSpotLights = 2;
    auto blended = std::make_shared<attributes::BlendingAttribute>(0.5f);
    const std::vector<Variant> variants = {
        {"position only", {VertexAttribute::Position()}, {}, false, false, {}},
        {"colours", {VertexAttribute::Position(), VertexAttribute::ColorUnpacked()}, {}, false, false, {}},
        {"lit without light slots", {VertexAttribute::Position(), VertexAttribute::Normal()}, {}, true, false, noLights},
        {"spot lights", {VertexAttribute::Position(), VertexAttribute::Normal()}, {}, true, false, spots},
        {"tangent frame", {VertexAttribute::Position(), VertexAttribute::Tangent(), VertexAttribute::Binormal()}, {}, true, false, {}},
        {"fog, blending, alpha test and emission",
         {VertexAttribute::Position(), VertexAttribute::Normal()},
         {attributes::ColorAttribute::createFog(1, 1, 1, 1), blended, attributes::FloatAttribute::createAlphaTest(0.5f),
          attributes::ColorAttribute::createEmissive(1, 0, 0, 1), attributes::FloatAttribute::createShininess(4)},
         true, false, {}},
        {"skinned and lit", {VertexAttribute::Position(), VertexAttribute::Normal(), VertexAttribute::BoneWeight(0),
                             VertexAttribute::BoneWeight(1)}, {}, true, true, {}},
        {"second coordinate set", {VertexAttribute::Position(), VertexAttribute::TexCoords(0), VertexAttribute::TexCoords(1)},
         {}, false, false, {}},
    };
    for (const Variant& v : variants) {
        // The mesh is left without vertex data, since building and initialising the shader needs
        // just its attributes.
        Mesh mesh(true, 3, 0, VertexAttributes(std::span<const VertexAttribute>(v.layout)));
        Material material("m", v.material);
        Environment environment;
        // Two matrices stay well under the default limit of 12 bones; they are attached to the
        // skinned variant alone.
        std::vector<math::Matrix4> bones(2);
        Renderable renderable;
        renderable.meshPart.set("p", &mesh, 0, 3, GL20::GL_TRIANGLES);
        renderable.material = &material;
        renderable.environment = v.lit ? &environment : nullptr;
        renderable.bones = v.skinned ? &bones : nullptr;
        DefaultShader shader(renderable, v.config);
        // init() throws for a program that did not compile, so this is where a broken variant is
        // reported, along with its name.
        EXPECT_NO_THROW(shader.init()) << v.name;
        shader.dispose();
    }
}

}  // namespace
}  // namespace doz::graphics::d3i::shaders

namespace doz::graphics::d3i::shaders {
namespace {

TEST_F(DefaultShaderTest, AProgramTheCallerCompiledStaysTheCallers) {
    auto model = std::make_unique<Model>(testing::cubeModelData(std::nullopt));
    ModelInstance instance(*model);
    Renderable renderable;
    instance.getRenderable(renderable);
    // The default sources depend on the defines of the prefix, so it goes before both stages and
    // is made from the same renderable and configuration as the shader below.
    const std::string prefix = DefaultShader::createPrefix(renderable, DefaultShader::Config());
    glutils::ShaderProgram program(prefix + DefaultShader::getDefaultVertexShader(),
                                   prefix + DefaultShader::getDefaultFragmentShader());
    ASSERT_TRUE(program.isCompiled()) << program.getLog();
    // Remembered so that GL can be asked about the program after the shader is gone.
    const int32_t handle = program.getHandle();
    {
        // The inner block ends the shader's lifetime, so the check after it covers its destructor
        // as well as dispose().
        DefaultShader shader(renderable, DefaultShader::Config(), program);
        shader.init();
        shader.dispose();
    }
    EXPECT_TRUE(Doz::gl->glIsProgram(handle)) << "disposing the shader leaves the caller's program";
    // The caller made the program, so the caller releases it.
    program.dispose();
}

}  // namespace
}  // namespace doz::graphics::d3i::shaders

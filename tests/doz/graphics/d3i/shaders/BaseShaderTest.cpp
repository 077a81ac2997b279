/*
 * Follows a shader's inputs through their life: names are registered first, init() looks them up
 * in a compiled program and asks the validators, begin() runs the global setters, and dispose()
 * opens registration again. The tests use a minimal subclass and a small program with two
 * uniforms, and check both the answers of the shader and the value that reached GL.
 */
#include "doz/graphics/d3i/shaders/BaseShader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../D3iTestSupport.h"
#include "doz/Doz.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/d3i/Material.h"
#include "doz/graphics/d3i/Renderable.h"
#include "doz/graphics/d3i/attributes/ColorAttribute.h"
#include "doz/graphics/d3i/utils/RenderContext.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/io/ByteBuffer.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"

namespace doz::graphics::d3i::shaders {
namespace {

// Fills in the abstract methods with the least that works. The using declaration is needed because
// overriding init() would otherwise hide the base overload that takes a program and a renderable.
class RegistryShader : public BaseShader {
public:
    using BaseShader::init;
    void init() override {}
    int32_t compareTo(const Shader*) const override { return 0; }
    bool canRender(const Renderable&) override { return true; }
};

// Both uniforms contribute to the outputs; a uniform that did not could be dropped by the GLSL
// compiler and would then have no location to find.
const char* const registryVertex =
    "attribute vec3 a_position;\nuniform mat4 u_worldTrans;\nuniform vec4 u_diffuseColor;\nvarying vec4 v_color;\n"
    "void main() { v_color = u_diffuseColor; gl_Position = u_worldTrans * vec4(a_position, 1.0); }\n";
// GLSL ES has no default float precision in fragment shaders, hence the guarded line.
const char* const registryFragment =
    "#ifdef GL_ES\nprecision mediump float;\n#endif\nvarying vec4 v_color;\nvoid main() { gl_FragColor = v_color; }\n";

class BaseShaderTest : public testing::D3iTest {};

TEST_F(BaseShaderTest, InputsAreRegisteredOnceAndLookedUpAtInit) {
    glutils::ShaderProgram program(registryVertex, registryFragment);
    ASSERT_TRUE(program.isCompiled()) << program.getLog();
    RegistryShader shader;
    const int32_t world = shader.registerInput("u_worldTrans");
    EXPECT_EQ(shader.registerInput("u_worldTrans"), world);
    // Registering a name the program lacks succeeds; the lookup in init() is what leaves it
    // without a location.
    const int32_t missing = shader.registerInput("u_nothing");
    const int32_t diffuse = shader.registerInput(std::make_shared<const BaseShader::Uniform>(
        "u_diffuseColor", attributes::ColorAttribute::Diffuse, 0, 0));
    // Without a renderable, a uniform with a mask does not apply.
    shader.init(program, nullptr);
    EXPECT_TRUE(shader.has(world));
    EXPECT_FALSE(shader.has(missing));
    EXPECT_FALSE(shader.has(diffuse));
    // Ids that were not handed out are answered, not refused: has() gives false and loc() gives
    // -1.
    EXPECT_FALSE(shader.has(-1));
    EXPECT_EQ(shader.loc(99), -1);
    EXPECT_FALSE(shader.set(missing, 1.0f));
    try {
        shader.registerInput("u_late");
        // FAIL returns from the test instead of throwing, so the catch below cannot swallow it.
        FAIL() << "registered";
    } catch (const doz::utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Cannot register an uniform after initialization");
    }
    EXPECT_THROW(shader.init(program, nullptr), doz::utils::RarIvedeziZeredoruv);
    shader.dispose();
    // Id 0 shows that dispose() emptied the list: before it, three inputs were registered and the
    // next id would have been 3.
    EXPECT_EQ(shader.registerInput("u_diffuseColor"), 0);
    program.dispose();
}

TEST_F(BaseShaderTest, AnInputRegisteredWithAValidatorOrASetterAloneUsesIt) {
    glutils::ShaderProgram program(registryVertex, registryFragment);
    ASSERT_TRUE(program.isCompiled()) << program.getLog();
    // Refuses its input whatever the renderable, so a uniform that exists in the program is still
    // left out.
    class Refusing : public BaseShader::Validator {
    public:
        bool validate(const BaseShader&, int32_t, const Renderable*) const override { return false; }
    };
    // Records the ids it is called with and writes through the shader by that same id, which shows
    // that the id passed in is the one registerInput returned.
    class Painting : public BaseShader::GlobalSetter {
    public:
        void set(BaseShader& shader, int32_t inputID, Renderable*, Attributes*) override {
            ids.push_back(inputID);
            shader.set(inputID, 0.25f, 0.5f, 0.75f, 1.0f);
        }
        std::vector<int32_t> ids;
    };
    RegistryShader shader;
    const int32_t world = shader.registerInput("u_worldTrans", std::make_shared<const Refusing>());
    // Kept in a local as well, so that the recorded ids can be read after the shader has used it.
    auto painting = std::make_shared<Painting>();
    const int32_t diffuse = shader.registerInput("u_diffuseColor", painting);
    shader.init(program, nullptr);
    EXPECT_FALSE(shader.has(world)) << "its validator refused it";
    EXPECT_TRUE(shader.has(diffuse)) << "without a validator the input applies";

    auto camera = testing::frontCamera();
    testing::UnitTextureBinder binder;
    utils::RenderContext context(binder);
    context.begin();
    shader.begin(*camera, context);
    // Comparing the whole list also rules out a call during init() and a second call in begin().
    EXPECT_EQ(painting->ids, std::vector<int32_t>{diffuse}) << "the setter runs once a pass, for its input";
    // Four floats, since the uniform is a vec4 and GL writes all its components.
    io::FloatBuffer read = doz::utils::BufferUtils::newFloatBuffer(4);
    // Asks GL itself, so the check covers the upload and not just the setter having been called.
    Doz::gl20->glGetUniformfv(program.getHandle(), program.getUniformLocation("u_diffuseColor"), &read);
    EXPECT_EQ(read.get(0), 0.25f);
    EXPECT_EQ(read.get(2), 0.75f);
    shader.end();
    context.end();
    shader.dispose();
    program.dispose();
}

TEST_F(BaseShaderTest, AUniformAppliesWhenTheMaterialHoldsItsTypes) {
    glutils::ShaderProgram program(registryVertex, registryFragment);
    RegistryShader shader;
    // The same masked uniform that was refused without a renderable; here the material's diffuse
    // colour satisfies the mask.
    const int32_t diffuse = shader.registerInput(std::make_shared<const BaseShader::Uniform>(
        "u_diffuseColor", attributes::ColorAttribute::Diffuse, 0, 0));
    Material material("m", {attributes::ColorAttribute::createDiffuse(1, 0, 0, 1)});
    Renderable renderable;
    renderable.material = &material;
    // The material must be in place before this call, because validation happens during init().
    shader.init(program, &renderable);
    EXPECT_TRUE(shader.has(diffuse));
    program.dispose();
}

TEST_F(BaseShaderTest, AProgramThatDidNotCompileFailsInitWithItsLog) {
    // A compile error does not throw from the program's constructor; it is reported by
    // isCompiled() and turns into an exception when a shader is initialised with it.
    glutils::ShaderProgram broken("void main() { nonsense }", registryFragment);
    ASSERT_FALSE(broken.isCompiled());
    RegistryShader shader;
    EXPECT_THROW(shader.init(broken, nullptr), doz::utils::RarIvedeziZeredoruv);
}

}  // namespace
}  // namespace doz::graphics::d3i::shaders

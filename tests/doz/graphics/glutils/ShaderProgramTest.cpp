/*
 * Compiles real shaders on the headless GL and checks how ShaderProgram reports success, failure
 * and the variables it caches. The fixture resets the class-wide state around each test, because
 * the managed count and status cover the programs of the whole app and not just one object. The
 * uniform tests write through the wrapper and read back straight from GL, so a wrong count or
 * location shows in the values. Several tests also drain the GL error queue to prove that no
 * invalid name or call reached GL.
 */
#include "doz/graphics/glutils/ShaderProgram.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/backends/ios/IOSGLES20.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/GL20.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics::glutils {
namespace {

using support::HeadlessGL;

// Both attributes feed an output, so they stay active after linking; GL may drop an unused one,
// and the lookups below would then not find it.
const char* const kVertex =
    "attribute vec4 a_position;\n"
    "attribute vec4 a_color;\n"
    "varying vec4 v_color;\n"
    "void main() { v_color = a_color; gl_Position = a_position; }\n";
const char* const kFragment =
    "precision mediump float;\n"
    "uniform vec4 u_tint;\n"
    "uniform vec4 u_list[4];\n"
    "varying vec4 v_color;\n"
    "void main() { gl_FragColor = v_color * u_tint + u_list[1] * 0.001 + u_list[3] * 0.001; }\n";
// Each broken source uses an undeclared identifier, so it fails at compile time and never gets as
// far as linking.
const char* const kBrokenVertex = "void main() { gl_Position = nothing; }\n";
const char* const kBrokenFragment = "void main() { gl_FragColor = missing; }\n";

class ShaderProgramTest : public support::HeadlessGLTest {
protected:
    void SetUp() override {
        HeadlessGLTest::SetUp();
        // A fatal failure in the base set-up only returns from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        ShaderProgram::resetForTests();
    }
    void TearDown() override {
        // Runs before the base tears down, while the GL environment is still the one the test
        // used.
        ShaderProgram::resetForTests();
        HeadlessGLTest::TearDown();
    }
};

TEST_F(ShaderProgramTest, CompiledProgramCachesItsVariablesAndIsManaged) {
    ShaderProgram shader(kVertex, kFragment);
    ASSERT_TRUE(shader.isCompiled()) << shader.getLog();
    EXPECT_NE(shader.getHandle(), -1);
    EXPECT_TRUE(shader.hasAttribute("a_position"));
    EXPECT_TRUE(shader.hasAttribute("a_color"));
    EXPECT_EQ(shader.getAttributeType("a_position"), GL20::GL_FLOAT_VEC4);
    EXPECT_EQ(shader.getAttributeSize("a_position"), 1);
    // The linker picks attribute locations, so only the sign can be checked, not an exact number.
    EXPECT_GE(shader.getAttributeLocation("a_color"), 0);
    EXPECT_EQ(shader.getUniformType("u_tint"), GL20::GL_FLOAT_VEC4);
    EXPECT_EQ(shader.getUniformSize("u_tint"), 1);
    // GL lists an array uniform under the name of its first element, so the query needs the [0].
    EXPECT_EQ(shader.getUniformSize("u_list[0]"), 4);
    // Queries about names the program lacks never call GL and answer the defaults.
    EXPECT_FALSE(shader.hasUniform("u_none"));
    EXPECT_EQ(shader.getUniformLocation("u_none"), -1);
    EXPECT_EQ(shader.getUniformType("u_none"), 0);
    EXPECT_EQ(shader.getAttributeSize("a_none"), 0);
    ASSERT_NE(shader.getAttributes(), nullptr);
    EXPECT_EQ(shader.getAttributes()->size(), 2u);
    ASSERT_NE(shader.getUniforms(), nullptr);
    // An array counts as one uniform, whatever its length. The size is read after the misses
    // above, so it also shows that those getters cached nothing.
    EXPECT_EQ(shader.getUniforms()->size(), 2u);
    EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), 1);
    EXPECT_EQ(ShaderProgram::getManagedStatus(), "Managed shaders/app: { 1 }");
    shader.dispose();
    EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), 0);
    // Disposal lowers the count but keeps the app's entry, which reads 0 here rather than
    // disappearing.
    EXPECT_EQ(ShaderProgram::getManagedStatus(), "Managed shaders/app: { 0 }");
}

// The test's GL, remembering the shaders deleted.
class ShaderDeletionsGL : public backends::ios::IOSGLES20 {
public:
    void glDeleteShader(int32_t shader) override {
        deleted.push_back(shader);
        // Forwards after noting the name, so the shader is really deleted and the GL state stays
        // true to a normal run.
        IOSGLES20::glDeleteShader(shader);
    }
    std::vector<int32_t> deleted;
};

TEST_F(ShaderProgramTest, CompileFailuresAreLoggedWithTheirHeadings) {
    struct Row {
        const char* vertex;
        const char* fragment;
        bool vertexFails, fragmentFails;
    };
    const std::vector<Row> rows{{kBrokenVertex, kFragment, true, false},
                                {kVertex, kBrokenFragment, false, true},
                                {kBrokenVertex, kBrokenFragment, true, true}};
    for (const Row& row : rows) {
        ShaderDeletionsGL deletions;
        GL20* const gl20 = Doz::gl20;
        // The swap covers only the constructor, which compiles and links. The normal binding
        // returns before any check, so the list holds just the deletions made while building.
        Doz::gl20 = &deletions;
        ShaderProgram shader(row.vertex, row.fragment);
        Doz::gl20 = gl20;
        // The two flags add up as 0 or 1 each: one broken shader gives one deletion, two broken
        // shaders give two.
        EXPECT_EQ(deletions.deleted.size(), static_cast<size_t>(row.vertexFails + row.fragmentFails))
            << "a shader that failed is deleted at once";
        const std::string log = shader.getLog();
        SCOPED_TRACE(log);
        EXPECT_FALSE(shader.isCompiled());
        EXPECT_EQ(shader.getHandle(), -1);
        EXPECT_EQ(shader.getAttributes(), nullptr);
        const size_t vertexHeading = log.find("Vertex shader\n");
        const size_t fragmentHeading = log.find("Fragment shader:\n");
        // A log with vertex messages must start with their heading. If the heading is absent, find
        // returns npos, which is not 0 either.
        EXPECT_EQ(vertexHeading == 0, row.vertexFails);
        EXPECT_EQ(fragmentHeading != std::string::npos, row.fragmentFails);
        if (row.vertexFails && row.fragmentFails) {
            // The vertex heading is 14 characters long, newline included, so a greater position
            // means there is message text between the two headings.
            EXPECT_GT(fragmentHeading, vertexHeading + 14) << "the vertex messages come first";
        }
        if (!row.vertexFails) {
            // With no vertex messages before it, the fragment heading opens the log.
            EXPECT_EQ(fragmentHeading, 0u);
        }
        EXPECT_EQ(ShaderProgram::getNumManagedShaderPrograms(), 0);
        // Disposing a failed program touches no invalid GL name.
        shader.dispose();
        // The second call proves that disposing twice is harmless here; the error queue checked
        // next would show a deletion of an invalid name.
        shader.dispose();
        EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{});
    }
}

TEST_F(ShaderProgramTest, LinkFailureKeepsOnlyTheLinkLog) {
    // The fragment shader reads a varying the vertex shader never declares.
    ShaderProgram shader("attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }\n",
                         "precision mediump float;\nvarying vec4 v_other;\nvoid main() { gl_FragColor = v_other; }\n");
    EXPECT_FALSE(shader.isCompiled());
    EXPECT_EQ(shader.getHandle(), -1);
    const std::string log = shader.getLog();
    EXPECT_FALSE(log.empty());
    // Both shaders compile on their own, so neither heading may appear: the log holds what the
    // linker said and nothing of the compile stage.
    EXPECT_EQ(log.find("Vertex shader\n"), std::string::npos);
    EXPECT_EQ(log.find("Fragment shader:\n"), std::string::npos);
    shader.dispose();
    EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{});
}

TEST_F(ShaderProgramTest, PedanticLookupOfAMissingUniformFailsEveryTime) {
    ShaderProgram shader(kVertex, kFragment);
    ASSERT_TRUE(shader.isCompiled());
    shader.bind();
    // Two rounds show that a failed pedantic lookup leaves nothing in the cache. Had the first one
    // stored -1, the second would return it without throwing.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            shader.setUniformf("u_missing", 1.0f);
            FAIL() << "a missing uniform was accepted";
        } catch (const utils::IllegalArgumentException& e) {
            EXPECT_STREQ(e.what(), "No uniform with name 'u_missing' in shader");
        }
        EXPECT_FALSE(shader.hasUniform("u_missing"));
    }
    // Without the pedantic flag the miss is stored as -1. From then on hasUniform answers true for
    // a name the program lacks, because it looks at the cache and not at GL.
    EXPECT_EQ(shader.fetchUniformLocation("u_missing", false), -1);
    EXPECT_TRUE(shader.hasUniform("u_missing"));
    EXPECT_EQ(shader.fetchUniformLocation("u_missing"), -1) << "the cached miss is answered without failing";
}

TEST_F(ShaderProgramTest, UniformLookupOnAFailedProgramReportsItsLog) {
    ShaderProgram shader(kBrokenVertex, kFragment);
    try {
        shader.fetchUniformLocation("u_tint");
        FAIL() << "lookup on an uncompiled program succeeded";
    } catch (const utils::IllegalStateException& e) {
        EXPECT_EQ(std::string(e.what()), "An attempted fetch uniform from uncompiled shader \n" + shader.getLog());
    }
    // The exception comes before any GL query, which would have used the handle -1 and left an
    // error behind.
    EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{});
}

TEST_F(ShaderProgramTest, ArraySettersPassWholeVectorsOnly) {
    ShaderProgram shader(kVertex, kFragment);
    ASSERT_TRUE(shader.isCompiled());
    shader.bind();
    const int32_t first = shader.fetchUniformLocation("u_list[0]");
    // Asked of GL directly, since the program lists the array only under its first element.
    const int32_t second = Doz::gl20->glGetUniformLocation(shader.getHandle(), "u_list[1]");
    const std::vector<float> values{1, 2, 3, 4, 5, 6, 7, 8};
    shader.setUniform4fv(first, values, 0, 7);  // 7 floats make one vector
    // Room for four floats, a whole vec4. The same buffer serves every read below, each one
    // overwriting the last.
    io::FloatBuffer read = utils::BufferUtils::newFloatBuffer(4);
    Doz::gl20->glGetUniformfv(shader.getHandle(), first, &read);
    // The last component of the first vector arrived, so the vector was written whole.
    EXPECT_EQ(read.get(3), 4.0f);
    Doz::gl20->glGetUniformfv(shader.getHandle(), second, &read);
    EXPECT_EQ(read.get(0), 0.0f) << "the second vector was written";
    shader.setUniformf("u_tint", Color(0.25f, 0.5f, 0.75f, 1.0f));
    Doz::gl20->glGetUniformfv(shader.getHandle(), shader.getUniformLocation("u_tint"), &read);
    EXPECT_EQ(read.get(0), 0.25f);
    EXPECT_EQ(read.get(2), 0.75f);
}

TEST_F(ShaderProgramTest, ArraySettersOfOneTwoAndThreeComponentsPassWholeGroupsByNameAndLocation) {
    const char* const fragment =
        "precision mediump float;\n"
        "uniform float u_one[3];\n"
        "uniform vec2 u_two[3];\n"
        "uniform vec3 u_three[3];\n"
        "varying vec4 v_color;\n"
        "void main() {\n"
        "  float s = u_one[0] + u_one[1] + u_one[2] + u_two[0].x + u_two[1].y + u_two[2].x\n"
        "      + u_three[0].z + u_three[1].x + u_three[2].y;\n"
        "  gl_FragColor = v_color + vec4(s * 0.001);\n"
        "}\n";
    // From offset 1, two whole groups and part of a third: the part is not passed, so the third
    // element keeps its 0. Each length tells a group size from the others.
    const std::vector<float> values{99, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    struct Case {
        const char* uniform;
        int32_t components;
        int32_t length;
        bool byName;
    };
    // For u_three, 7 floats from offset 1 make 7 / 3 = 2 groups, {1, 2, 3} and {4, 5, 6}, and the
    // 7 is left out. For u_two, 5 / 2 = 2 groups also leave one float over. For u_one, length 2 is
    // exactly two groups. The 99 at index 0 would turn up in element 0 if the offset were ignored.
    const Case cases[] = {
        {"u_one", 1, 2, true},   {"u_one", 1, 2, false},   {"u_two", 2, 5, true},
        {"u_two", 2, 5, false},  {"u_three", 3, 7, true},  {"u_three", 3, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.uniform) + (c.byName ? " by name" : " by location"));
        // A new program per case starts with its uniforms at 0, so the result of one setter cannot
        // pass for that of another.
        ShaderProgram shader(kVertex, fragment);
        ASSERT_TRUE(shader.isCompiled()) << shader.getLog();
        shader.bind();
        const std::string first = std::string(c.uniform) + "[0]";
        const int32_t location = shader.fetchUniformLocation(first);
        switch (c.components) {
            case 1:
                c.byName ? shader.setUniform1fv(first, values, 1, c.length) : shader.setUniform1fv(location, values, 1, c.length);
                break;
            case 2:
                c.byName ? shader.setUniform2fv(first, values, 1, c.length) : shader.setUniform2fv(location, values, 1, c.length);
                break;
            default:
                c.byName ? shader.setUniform3fv(first, values, 1, c.length) : shader.setUniform3fv(location, values, 1, c.length);
        }
        EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{});
        for (int32_t element = 0; element < 3; element++) {
            // Each element is looked up by its own name, so the check does not depend on locations
            // being consecutive.
            const std::string name = std::string(c.uniform) + "[" + std::to_string(element) + "]";
            io::FloatBuffer read = utils::BufferUtils::newFloatBuffer(4);
            Doz::gl20->glGetUniformfv(shader.getHandle(), Doz::gl20->glGetUniformLocation(shader.getHandle(), name), &read);
            std::vector<float> got, expected;
            for (int32_t i = 0; i < c.components; i++) {
                got.push_back(read.get(i));
                // Element 1 of u_three starts at index 1 + 1 * 3 = 4 and expects 4, 5, 6. Element
                // 2 was never set and expects zeros.
                expected.push_back(element < 2 ? values[static_cast<size_t>(1 + element * c.components + i)] : 0.0f);
            }
            EXPECT_EQ(got, expected) << name;
        }
        shader.dispose();
    }
}

TEST_F(ShaderProgramTest, InvalidatedProgramsCompileAgainWithFreshLocations) {
    ShaderProgram shader(kVertex, kFragment);
    ASSERT_TRUE(shader.isCompiled());
    const int32_t before = shader.getHandle();
    EXPECT_EQ(shader.fetchUniformLocation("u_none", false), -1);
    ASSERT_TRUE(shader.hasUniform("u_none")) << "the miss is cached";
    // Stands for a lost GL context: each managed program of the app is compiled again from its
    // sources, in place, under a new handle.
    ShaderProgram::invalidateAllShaderPrograms(Doz::app);
    EXPECT_TRUE(shader.isCompiled());
    EXPECT_NE(shader.getHandle(), before);
    EXPECT_FALSE(shader.hasUniform("u_none")) << "the caches are the new program's";
    // A new link may place uniforms elsewhere, so the cached location is compared with the one GL
    // gives for the new program.
    EXPECT_EQ(shader.getUniformLocation("u_tint"),
              Doz::gl20->glGetUniformLocation(shader.getHandle(), "u_tint"));
    shader.bind();
    // Succeeds without a GL error only if both the bound program and the location belong to the
    // new handle.
    shader.setUniformf("u_tint", 1, 1, 1, 1);
    EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{});

    ShaderProgram::clearAllShaderPrograms(Doz::app);
    // Clearing drops the app's entry altogether, so the braces are empty, where disposing the last
    // program leaves a 0.
    EXPECT_EQ(ShaderProgram::getManagedStatus(), "Managed shaders/app: { }");
    const int32_t kept = shader.getHandle();
    ShaderProgram::invalidateAllShaderPrograms(Doz::app);
    EXPECT_EQ(shader.getHandle(), kept) << "a forgotten list is not compiled again";
    // The shader now holds the new handle, so the old program has to be deleted by the name kept
    // from before.
    Doz::gl20->glDeleteProgram(before);
}

}  // namespace
}  // namespace doz::graphics::glutils

/*
 * Draws small meshes into a headless GL context and judges them by the pixels read back, and also
 * checks exception texts, buffer sizes and the list of managed meshes. A typical test builds a
 * shader and a mesh, sets vertices and indices, binds the shader, renders and then samples a few
 * pixels. The GL interfaces and the current application are globals in Doz, and Mesh and
 * ShaderProgram keep static lists, so the base fixture resets those lists around each test.
 * Context loss is imitated by calling the invalidate functions, in one test after really deleting
 * a buffer.
 */
#include "doz/graphics/Mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "doz/Doz.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/GL30.h"
#include "doz/graphics/glutils/IndexArray.h"
#include "doz/graphics/glutils/IndexBufferObject.h"
#include "doz/graphics/glutils/IndexBufferObjectSubData.h"
#include "doz/graphics/glutils/InstanceBufferObject.h"
#include "doz/graphics/glutils/ShaderProgram.h"
#include "doz/graphics/glutils/VertexArray.h"
#include "doz/graphics/glutils/VertexBufferObject.h"
#include "doz/graphics/glutils/VertexBufferObjectSubData.h"
#include "doz/graphics/glutils/VertexBufferObjectWithVAO.h"
#include "doz/math/Matrix3.h"
#include "doz/math/Matrix4.h"
#include "doz/math/collision/BoundingBox.h"
#include "doz/utils/BufferUtils.h"
#include "doz/utils/Exceptions.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics {
namespace {

using glutils::ShaderProgram;
using support::HeadlessGL;
using Usage = VertexAttributes::Usage;

const char* const kColorVertex =
    "attribute vec2 a_position;\n"
    "attribute vec4 a_color;\n"
    "varying vec4 v_color;\n"
    "void main() { v_color = a_color; gl_Position = vec4(a_position, 0.0, 1.0); }\n";
const char* const kColorFragment =
    "precision mediump float;\n"
    "varying vec4 v_color;\n"
    "void main() { gl_FragColor = v_color; }\n";
// The offset is added in clip space, where the drawable is 2 units wide, so an offset of 1 in x
// moves a shape by half the width.
const char* const kOffsetVertex =
    "attribute vec2 a_position;\n"
    "attribute vec2 a_offset;\n"
    "void main() { gl_Position = vec4(a_position + a_offset, 0.0, 1.0); }\n";
const char* const kRedFragment =
    "precision mediump float;\n"
    "void main() { gl_FragColor = vec4(1.0, 0.0, 0.0, 1.0); }\n";

// Position takes two floats and the packed colour one, which makes 3 floats or 12 bytes per
// vertex. square() writes its data in exactly this order, so the two must change together.
VertexAttributes packedLayout() {
    return VertexAttributes{VertexAttribute(Usage::Position, 2, "a_position"), VertexAttribute::ColorPacked()};
}

// A square from (x0, y0) to (x1, y1) in clip space, corners counter-clockwise from the bottom left.
std::vector<float> square(float x0, float y0, float x1, float y1, const Color& color) {
    // All four channels are packed into the bits of one float, which is why each corner below has
    // three values and the whole square has 12.
    const float c = color.toFloatBits();
    return {x0, y0, c, x1, y0, c, x1, y1, c, x0, y1, c};
}

// The first three indices make the lower right triangle and the last three the upper left one,
// with the diagonal from corner 0 to corner 2 shared. Tests that draw part of the range rely on
// this order.
const std::vector<int16_t> kQuadIndices{0, 1, 2, 2, 3, 0};

// Common ground for both fixtures: a fresh context, empty lists of managed meshes and programs,
// and a black drawable. The flag picks whether the context is asked for with GL ES 3.0.
class MeshTestBase : public support::HeadlessGLTest {
protected:
    explicit MeshTestBase(bool gl30 = false) : HeadlessGLTest(gl30) {}

    void SetUp() override {
        HeadlessGLTest::SetUp();
        // A fatal assertion in the base SetUp leaves that function but not this one, so without
        // this check the GL calls below would run with no working context.
        if (HasFatalFailure()) return;
        Mesh::resetForTests();
        ShaderProgram::resetForTests();
        clear();
    }
    void TearDown() override {
        // The lists are emptied before the base class takes its set-up down, in the reverse order
        // of SetUp, so no entry carries over into the next test.
        Mesh::resetForTests();
        ShaderProgram::resetForTests();
        HeadlessGLTest::TearDown();
    }

    static void clear() {
        Doz::gl20->glClearColor(0, 0, 0, 1);
        Doz::gl20->glClear(GL20::GL_COLOR_BUFFER_BIT);
    }
    // Channels run from 0 to 255, and the margins of 50 leave room for rounding in the drawable's
    // colour format. A pixel can fail both isRed and isBlack, so one is not the negation of the
    // other.
    static bool isRed(int32_t x, int32_t y) {
        const std::vector<uint8_t> p = HeadlessGL::pixel(x, y);
        return p[0] > 200 && p[1] < 50 && p[2] < 50;
    }
    static bool isBlack(int32_t x, int32_t y) {
        const std::vector<uint8_t> p = HeadlessGL::pixel(x, y);
        return p[0] < 50 && p[1] < 50 && p[2] < 50;
    }
    static int32_t w() { return HeadlessGL::drawableWidth(); }
    static int32_t h() { return HeadlessGL::drawableHeight(); }
};

// Runs without GL ES 3.0, which the tests that expect a refusal of instance stores and vertex
// array objects depend on.
class MeshTest : public MeshTestBase {};

class MeshGL30Test : public MeshTestBase {
protected:
    MeshGL30Test() : MeshTestBase(true) {}
};

TEST_F(MeshTest, EveryStoreKindDrawsAnIndexedQuad) {
    ShaderProgram shader(kColorVertex, kColorFragment);
    ASSERT_TRUE(shader.isCompiled()) << shader.getLog();
    for (Mesh::VertexDataType type : {Mesh::VertexDataType::VertexArray, Mesh::VertexDataType::VertexBufferObject,
                                      Mesh::VertexDataType::VertexBufferObjectSubData}) {
        // The same checks run for each kind of store, so the trace names the kind that failed.
        SCOPED_TRACE(std::string(utils::enumName(type)));
        // Without clearing on each pass, red left by the previous kind would let a mesh that draws
        // nothing pass.
        clear();
        Mesh mesh(type, true, 4, 6, packedLayout());
        mesh.setVertices(square(-1, -1, 1, 1, Color(1, 0, 0, 1)));
        mesh.setIndices(kQuadIndices);
        shader.bind();
        mesh.render(shader, GL20::GL_TRIANGLES);
        EXPECT_TRUE(isRed(w() / 2, h() / 2));
        EXPECT_TRUE(isRed(0, 0));
        EXPECT_TRUE(isRed(w() - 1, h() - 1));
        // Pixels can look right even though a call was rejected, so the error queue has to be
        // empty as well.
        EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{});
    }
}

TEST_F(MeshTest, IndexRangesSelectTheTrianglesDrawn) {
    ShaderProgram shader(kColorVertex, kColorFragment);
    Mesh mesh(true, 4, 6, packedLayout());
    mesh.setVertices(square(-1, -1, 1, 1, Color(1, 0, 0, 1)));
    mesh.setIndices(kQuadIndices);
    shader.bind();
    // Offset and count are in indices, not triangles: 0 and 3 pick corners 0, 1, 2. Pixel rows
    // count from the bottom, so (w - 2, 1) lies near the bottom right corner.
    mesh.render(shader, GL20::GL_TRIANGLES, 0, 3);  // the lower right half
    EXPECT_TRUE(isRed(w() - 2, 1));
    EXPECT_TRUE(isBlack(1, h() - 2));
    clear();
    mesh.render(shader, GL20::GL_TRIANGLES, 3, 3);  // the upper left half
    EXPECT_TRUE(isBlack(w() - 2, 1));
    EXPECT_TRUE(isRed(1, h() - 2));
    clear();
    // An explicit count of zero draws nothing; it is not taken to mean the whole mesh.
    mesh.render(shader, GL20::GL_TRIANGLES, 0, 0);
    EXPECT_TRUE(isBlack(w() / 2, h() / 2));
    try {
        // Offset 3 plus count 6 reaches index 9 while the store holds 6, so the call has to throw
        // before it gets to GL.
        mesh.render(shader, GL20::GL_TRIANGLES, 3, 6);
        FAIL() << "a draw past the index buffer was accepted";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Mesh attempting to access memory outside of the index buffer (count: 6, offset: 3, max: 6)");
    }
}

TEST_F(MeshTest, MeshWithoutIndexCapacityDrawsAllItsVertices) {
    ShaderProgram shader(kColorVertex, kColorFragment);
    for (Mesh::VertexDataType type : {Mesh::VertexDataType::VertexArray, Mesh::VertexDataType::VertexBufferObject}) {
        clear();
        // An index capacity of 0 makes render() take the vertices in order. As a fan, the four
        // corners give the triangles 0, 1, 2 and 0, 2, 3.
        Mesh mesh(type, false, 4, 0, packedLayout());
        mesh.setVertices(square(-1, -1, 1, 1, Color(1, 0, 0, 1)));
        EXPECT_EQ(mesh.getMaxIndices(), 0);
        shader.bind();
        mesh.render(shader, GL20::GL_TRIANGLE_FAN);
        EXPECT_TRUE(isRed(w() / 2, h() / 2));
        // This pixel near the top left belongs to the second triangle, so it is red only if the
        // fourth vertex was drawn too.
        EXPECT_TRUE(isRed(1, h() - 2));
    }
}

TEST_F(MeshTest, ClientMemoryDrawsPastTheStoreAreRefused) {
    ShaderProgram shader(kColorVertex, kColorFragment);
    Mesh indexed(Mesh::VertexDataType::VertexArray, false, 4, 6, packedLayout());
    indexed.setVertices(square(-1, -1, 1, 1, Color(1, 0, 0, 1)));
    indexed.setIndices(kQuadIndices);
    try {
        // With client memory there is no GL buffer whose size bounds the read, so the mesh has to
        // check the range itself. Here 4 + 3 = 7 goes past the 6 indices.
        indexed.render(shader, GL20::GL_TRIANGLES, 4, 3);
        FAIL() << "a client-memory draw past the indices was accepted";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Mesh attempting to access memory outside of the index buffer (count: 3, offset: 4, max: 6)");
    }
    Mesh plain(Mesh::VertexDataType::VertexArray, false, 4, 0, packedLayout());
    plain.setVertices(square(-1, -1, 1, 1, Color(1, 0, 0, 1)));
    // Without indices the limit is the vertex count: 2 + 3 = 5 is more than the 4 vertices held.
    EXPECT_THROW(plain.render(shader, GL20::GL_TRIANGLES, 2, 3), utils::RarIvedeziZeredoruv);
}

TEST_F(MeshTest, IndicesAreUnsigned16BitVertexNumbers) {
    ShaderProgram shader(kColorVertex, kColorFragment);
    // Room for 40003 vertices makes the last three numbers 40000 to 40002, all above 32767, the
    // largest value an int16_t can hold as a positive number.
    Mesh mesh(true, 40003, 3, packedLayout());
    std::vector<float> vertices(static_cast<size_t>(40003) * 3, 0.0f);
    const float red = Color(1, 0, 0, 1).toFloatBits();
    // One oversized triangle covers the whole clip square, since its long edge runs from (3, -1)
    // to (-1, 3) and passes through the corner (1, 1).
    const float corners[3][2] = {{-1, -1}, {3, -1}, {-1, 3}};
    for (int v = 0; v < 3; ++v) {
        // Three floats per vertex put vertex 40000 at float 120000. The vertices before it stay
        // all zero, so an index read wrongly cannot give a red centre.
        const size_t at = static_cast<size_t>(40000 + v) * 3;
        vertices[at] = corners[v][0];
        vertices[at + 1] = corners[v][1];
        vertices[at + 2] = red;
    }
    mesh.setVertices(vertices);
    // Stored as int16_t, 40000 becomes -25536; the bits are the same, and reading them as unsigned
    // gives 40000 back. Code that widens an index with its sign would address memory before the
    // vertices.
    const std::vector<int16_t> indices{static_cast<int16_t>(40000), static_cast<int16_t>(40001),
                                       static_cast<int16_t>(40002)};
    mesh.setIndices(indices);
    shader.bind();
    mesh.render(shader, GL20::GL_TRIANGLES);
    EXPECT_TRUE(isRed(w() / 2, h() / 2));
    math::collision::BoundingBox box;
    // The bounding box follows the indices on the CPU, so this covers the unsigned reading there
    // as well as in the GL draw.
    mesh.calculateBoundingBox(box, 0, 3);
    EXPECT_EQ(box.min.x, -1.0f);
    EXPECT_EQ(box.max.y, 3.0f);
}

TEST_F(MeshTest, IndexedMeshesCannotOutgrowTheIndexRange) {
    try {
        // Unsigned 16-bit indices name vertices 0 to 65535, which makes 65536 the largest vertex
        // count for a mesh with index capacity.
        Mesh mesh(true, 65537, 6, packedLayout());
        FAIL() << "a mesh whose vertices 16-bit indices cannot name was made";
    } catch (const utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "A mesh with indices can hold at most 65536 vertices, not 65537");
    }
    // The refused mesh must not stay in the static list, where it would be a dangling pointer once
    // its constructor has thrown.
    EXPECT_EQ(Mesh::getManagedStatus(), "Managed meshes/app: { }");
    Mesh largest(true, 65536, 6, packedLayout());
    // With an index capacity of 0 nothing has to name a vertex by number, so the limit does not
    // apply.
    Mesh withoutIndices(true, 65537, 0, packedLayout());
    EXPECT_EQ(withoutIndices.getMaxVertices(), 65537);
    EXPECT_EQ(Mesh::getManagedStatus(), "Managed meshes/app: { 2 }");
}

TEST_F(MeshTest, ContextLossRebuildsProgramsAndBuffers) {
    ShaderProgram shader(kColorVertex, kColorFragment);
    Mesh mesh(true, 4, 6, packedLayout());
    mesh.setVertices(square(-1, -1, 1, 1, Color(1, 0, 0, 1)));
    mesh.setIndices(kQuadIndices);
    shader.bind();
    mesh.render(shader, GL20::GL_TRIANGLES);
    ASSERT_TRUE(isRed(w() / 2, h() / 2));

    // Programs and meshes are listed separately, so both have to be invalidated after a lost
    // context. The shader is then bound again before drawing rather than relying on the earlier
    // binding.
    ShaderProgram::invalidateAllShaderPrograms(Doz::app);
    Mesh::invalidateAllMeshes(Doz::app);
    clear();
    shader.bind();
    mesh.render(shader, GL20::GL_TRIANGLES);
    EXPECT_TRUE(isRed(w() / 2, h() / 2));
    EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{});
}

// The GL name of the mesh's index buffer, which a lost context takes with it.
int32_t indexBufferOf(Mesh& mesh) {
    // The two buffer-backed index stores are separate types, so each is tried in turn. An index
    // store in client memory matches neither: that records a failure without stopping the test,
    // and the 0 returned is a name glDeleteBuffers ignores.
    if (auto* buffer = dynamic_cast<glutils::IndexBufferObject*>(&mesh.getIndexData())) return buffer->getBufferHandle();
    if (auto* buffer = dynamic_cast<glutils::IndexBufferObjectSubData*>(&mesh.getIndexData())) {
        return buffer->getBufferHandle();
    }
    ADD_FAILURE() << "the mesh keeps its indices in no GL buffer";
    return 0;
}

TEST_F(MeshTest, EveryConstructorListsItsMeshToBeRebuiltAfterAContextLoss) {
    // Factories rather than finished meshes, so that one mesh is alive at a time and the count in
    // the status is exactly 1 on each pass.
    const std::pair<const char*, std::function<std::unique_ptr<Mesh>()>> forms[] = {
        {"static flag, sizes and layout", [] { return std::make_unique<Mesh>(true, 4, 6, packedLayout()); }},
        {"vertices and indices static apart", [] { return std::make_unique<Mesh>(false, true, 4, 6, packedLayout()); }},
        {"a kind of store",
         [] { return std::make_unique<Mesh>(Mesh::VertexDataType::VertexBufferObjectSubData, true, 4, 6, packedLayout()); }},
        {"the stores themselves",
         [] {
             // Both stores are handed over as unique_ptr, so the mesh owns them from here on, as
             // it does the stores it makes itself.
             return std::make_unique<Mesh>(std::make_unique<glutils::VertexBufferObject>(true, 4, packedLayout()),
                                           std::make_unique<glutils::IndexBufferObject>(true, 6), false);
         }},
    };
    ShaderProgram shader(kColorVertex, kColorFragment);
    for (const auto& [form, make] : forms) {
        SCOPED_TRACE(form);
        std::unique_ptr<Mesh> mesh = make();
        EXPECT_EQ(Mesh::getManagedStatus(), "Managed meshes/app: { 1 }");
        mesh->setVertices(square(-1, -1, 1, 1, Color(1, 0, 0, 1)));
        mesh->setIndices(kQuadIndices);
        clear();
        shader.bind();
        mesh->render(shader, GL20::GL_TRIANGLES);
        ASSERT_TRUE(isRed(w() / 2, h() / 2));
        // The context goes with the mesh's index buffer; the host rebuilds what is listed.
        Doz::gl20->glDeleteBuffer(indexBufferOf(*mesh));
        // The index buffer is really gone by now, so the red pixel below shows that it was made
        // and filled anew, which an invalidation on an intact context would not prove.
        Mesh::invalidateAllMeshes(Doz::app);
        clear();
        shader.bind();
        mesh->render(shader, GL20::GL_TRIANGLES);
        EXPECT_TRUE(isRed(w() / 2, h() / 2)) << "the quad is drawn again from rebuilt buffers";
        EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{});
        mesh.reset();
        // Destroying the mesh takes it off the list, but the application keeps its entry with a
        // count of 0. That also holds at the start of the next pass, where the count goes back to
        // 1.
        EXPECT_EQ(Mesh::getManagedStatus(), "Managed meshes/app: { 0 }");
    }
}

TEST_F(MeshTest, AddManagedMeshListsAMeshOnceUntilItGoes) {
    ShaderProgram shader(kColorVertex, kColorFragment);
    auto mesh = std::make_unique<Mesh>(true, 4, 6, packedLayout());
    mesh->setVertices(square(-1, -1, 1, 1, Color(1, 0, 0, 1)));
    mesh->setIndices(kQuadIndices);
    // Clearing drops the application's entry along with its list, hence "{ }" rather than "{ 0 }".
    // The mesh itself lives on and can still be drawn, but an invalidation would no longer reach
    // it.
    Mesh::clearAllMeshes(Doz::app);
    EXPECT_EQ(Mesh::getManagedStatus(), "Managed meshes/app: { }");
    Mesh::addManagedMesh(Doz::app, *mesh);
    Mesh::addManagedMesh(Doz::app, *mesh);
    // A null application neither adds an entry nor moves the mesh away from the one it is listed
    // under.
    Mesh::addManagedMesh(nullptr, *mesh);
    EXPECT_EQ(Mesh::getManagedStatus(), "Managed meshes/app: { 1 }") << "listed once, under its application";
    // Listed again, it is rebuilt with the others after a context loss.
    ShaderProgram::invalidateAllShaderPrograms(Doz::app);
    Mesh::invalidateAllMeshes(Doz::app);
    shader.bind();
    mesh->render(shader, GL20::GL_TRIANGLES);
    EXPECT_TRUE(isRed(w() / 2, h() / 2));
    mesh.reset();
    EXPECT_EQ(Mesh::getManagedStatus(), "Managed meshes/app: { 0 }") << "gone with the mesh";
    Mesh::invalidateAllMeshes(Doz::app);  // and nothing of it is left to rebuild
    EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{});
}

TEST_F(MeshGL30Test, VertexArrayObjectMeshSurvivesAContextLoss) {
    ShaderProgram shader(kColorVertex, kColorFragment);
    Mesh mesh(true, 4, 6, packedLayout());
    mesh.setVertices(square(-1, -1, 1, 1, Color(1, 0, 0, 1)));
    mesh.setIndices(kQuadIndices);
    shader.bind();
    mesh.render(shader, GL20::GL_TRIANGLES);
    ASSERT_TRUE(isRed(w() / 2, h() / 2));

    // A vertex array object holds the enabled attributes and their pointers, so a new one starts
    // with none. Anything the store remembers about attributes already set up has to be dropped
    // along with the old object.
    Mesh::invalidateAllMeshes(Doz::app);
    clear();
    // The shader was not invalidated and is still bound, so this draw tests the mesh alone.
    mesh.render(shader, GL20::GL_TRIANGLES);
    EXPECT_TRUE(isRed(w() / 2, h() / 2)) << "the new vertex array object was drawn without its attribute set-up";
    EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{});
}

TEST_F(MeshGL30Test, InstancedDrawRepeatsTheQuadPerInstance) {
    ShaderProgram shader(kOffsetVertex, kRedFragment);
    ASSERT_TRUE(shader.isCompiled()) << shader.getLog();
    Mesh mesh(true, 4, 6, VertexAttributes{VertexAttribute(Usage::Position, 2, "a_position")});
    // Covers x from -1 to 0, so that a second instance shifted by 1 fills precisely the other
    // half.
    mesh.setVertices(std::vector<float>{-1, -1, 0, -1, 0, 1, -1, 1});  // the left half
    mesh.setIndices(kQuadIndices);
    try {
        // Instancing has to be enabled before data is set, since enabling is what creates the
        // store that receives the data.
        mesh.setInstanceData(std::vector<float>{0, 0});
        FAIL() << "instance data without an instance store was accepted";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "An InstanceBufferObject must be set before setting instance data!");
    }
    const VertexAttributes perInstance{VertexAttribute(512, 2, "a_offset")};
    mesh.enableInstancedRendering(true, 2, perInstance);
    try {
        // A second call must not silently replace the first store; the caller has to disable
        // instancing in between.
        mesh.enableInstancedRendering(true, 2, perInstance);
        FAIL() << "instancing was enabled twice";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(),
                     "Trying to enable InstancedRendering on same Mesh instance twice. Use disableInstancedRendering to "
                     "clean up old InstanceData first");
    }
    // Two floats per instance make two offsets, (0, 0) and (1, 0), so the left half is drawn once
    // in place and once moved to the right half.
    mesh.setInstanceData(std::vector<float>{0, 0, 1, 0});
    ASSERT_NE(mesh.getInstancedAttributes(), nullptr);
    shader.bind();
    mesh.render(shader, GL20::GL_TRIANGLES);
    EXPECT_TRUE(isRed(2, h() / 2));
    EXPECT_TRUE(isRed(w() - 2, h() / 2));

    mesh.disableInstancedRendering();
    EXPECT_EQ(mesh.getInstancedAttributes(), nullptr);
    clear();
    // Divisors stay set on the location; a plain draw still shows only the left half.
    Doz::gl30->glVertexAttribDivisor(shader.getAttributeLocation("a_offset"), 0);
    mesh.render(shader, GL20::GL_TRIANGLES);
    EXPECT_TRUE(isRed(2, h() / 2));
    // Black again on the right, because without instance data the quad is drawn once and
    // unshifted.
    EXPECT_TRUE(isBlack(w() - 2, h() / 2));
}

TEST_F(MeshTest, InstanceStoreNeedsGLES3) {
    try {
        // The constructor itself throws, so a caller finds out when making the store and not at
        // the first draw.
        glutils::InstanceBufferObject store(true, 2, VertexAttributes{VertexAttribute(512, 2, "a_offset")});
        FAIL() << "an instance store was made without GL ES 3.0";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "InstanceBufferObject requires a device running with GLES 3.0 compatibilty");
    }
}

TEST_F(MeshTest, AVertexArrayObjectStoreNeedsGLES3) {
    try {
        // Also refused at construction. Meshes in this fixture therefore have to be able to use
        // another kind of vertex store.
        glutils::VertexBufferObjectWithVAO store(true, 2, VertexAttributes{VertexAttribute::Position()});
        FAIL() << "a vertex array object store was made without GL ES 3.0";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "VertexBufferObjectWithVAO requires a device running with GLES 3.0");
    }
}

TEST_F(MeshGL30Test, AClientMemoryMeshDrawsItsOwnVerticesAfterAVertexArrayObjectMesh) {
    ShaderProgram shader(kColorVertex, kColorFragment);
    ASSERT_TRUE(shader.isCompiled()) << shader.getLog();
    Mesh left(true, 4, 6, packedLayout());
    left.setVertices(square(-1, -1, 0, 1, Color(1, 0, 0, 1)));
    left.setIndices(kQuadIndices);
    // Client memory is asked for by name although GL ES 3.0 is available, so the two kinds of
    // store draw one after the other in the same context.
    Mesh right(Mesh::VertexDataType::VertexArray, true, 4, 6, packedLayout());
    right.setVertices(square(0, -1, 1, 1, Color(1, 0, 0, 1)));
    right.setIndices(kQuadIndices);
    shader.bind();
    left.render(shader, GL20::GL_TRIANGLES);
    // While a buffer is bound to GL_ARRAY_BUFFER, GL takes an attribute pointer as an offset into
    // it, so state left by the first mesh could make the second read the wrong vertices. The order
    // of these two draws is the point of the test.
    right.render(shader, GL20::GL_TRIANGLES);
    EXPECT_TRUE(isRed(w() / 4, h() / 2));
    // A quarter and three quarters of the width are the centres of the two halves, so each check
    // depends on one mesh alone.
    EXPECT_TRUE(isRed(3 * w() / 4, h() / 2)) << "the client mesh reads its own memory, not the buffer left bound";
    EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{});
}

TEST_F(MeshGL30Test, InstanceAttributesBindAtLocationPlusUnitWithDivisorOne) {
    ShaderProgram shader(kOffsetVertex, kRedFragment);
    // The last argument is the attribute's unit, 2. Binding adds it to the location, so location 5
    // below ends up as attribute 7.
    glutils::InstanceBufferObject store(false, 4, VertexAttributes{VertexAttribute(512, 4, "a_offset", 2)});
    // Eight floats at four per instance fill 2 of the 4 instances there is room for.
    store.setInstanceData(std::vector<float>(8, 1.0f), 0, 8);
    EXPECT_EQ(store.getNumInstances(), 2);
    EXPECT_EQ(store.getNumMaxInstances(), 4);
    const std::vector<int32_t> locations{5};
    // The location is given explicitly, so the shader's own location for a_offset plays no part
    // and the expected number is fixed.
    store.bind(shader, std::span<const int32_t>(locations));
    io::IntBuffer value = utils::BufferUtils::newIntBuffer(1);
    Doz::gl20->glGetVertexAttribiv(7, GL30::GL_VERTEX_ATTRIB_ARRAY_DIVISOR, &value);
    // A divisor of 1 moves the attribute on once per instance rather than once per vertex.
    EXPECT_EQ(value.get(0), 1);
    Doz::gl20->glGetVertexAttribiv(7, GL20::GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
    EXPECT_EQ(value.get(0), 1);
    store.unbind(shader, std::span<const int32_t>(locations));
    Doz::gl20->glGetVertexAttribiv(7, GL20::GL_VERTEX_ATTRIB_ARRAY_ENABLED, &value);
    EXPECT_EQ(value.get(0), 0);
    // The check after unbind covers the enabled flag, not the divisor, so the divisor is put back
    // to 0 by hand.
    Doz::gl30->glVertexAttribDivisor(7, 0);
}

TEST_F(MeshTest, AttributesTheShaderLacksAreSkipped) {
    ShaderProgram shader(kColorVertex, kColorFragment);
    // The shader has no normal attribute, so its lookup finds no location. The store has to skip
    // it, yet still count its 12 bytes in the stride, or the colour would be read from the wrong
    // place.
    Mesh mesh(false, 4, 6, VertexAttributes{VertexAttribute(Usage::Position, 2, "a_position"),
                                           VertexAttribute::Normal(), VertexAttribute::ColorPacked()});
    const float red = Color(1, 0, 0, 1).toFloatBits();
    std::vector<float> vertices;
    for (auto [x, y] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
        // Six floats per vertex: two for position, three for the normal and one for the packed
        // colour.
        vertices.insert(vertices.end(), {x, y, 0, 0, 1, red});
    }
    mesh.setVertices(vertices);
    mesh.setIndices(kQuadIndices);
    shader.bind();
    mesh.render(shader, GL20::GL_TRIANGLES);
    EXPECT_TRUE(isRed(w() / 2, h() / 2));
    EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{});
}

TEST_F(MeshTest, VertexStoresCountAndUploadOnBind) {
    ShaderProgram shader(kColorVertex, kColorFragment);
    const VertexAttributes layout{VertexAttribute(Usage::Position, 2, "a_position"), VertexAttribute::ColorUnpacked(),
                                  VertexAttribute(512, 1, GL20::GL_FLOAT, false, "a_extra")};
    // Position takes 8 bytes, the unpacked colour 16 and the extra float 4, so a vertex is 28
    // bytes or 7 floats. The counts and buffer sizes below all follow from this.
    ASSERT_EQ(layout.vertexSize, 28);
    glutils::VertexBufferObject store(true, 3, layout);
    EXPECT_EQ(store.getNumVertices(), 0);
    EXPECT_EQ(store.getNumMaxVertices(), 3);
    // The source holds 21 floats but 14 are taken, which gives 2 vertices.
    store.setVertices(std::vector<float>(21, 0.5f), 0, 14);
    EXPECT_EQ(store.getNumVertices(), 2);
    EXPECT_EQ(store.getBuffer(false).limit(), 14);
    store.bind(shader);
    io::IntBuffer size = utils::BufferUtils::newIntBuffer(1);
    // GL answers for the buffer currently bound to the target, so the size can be read only while
    // the store is bound. Two vertices of 28 bytes are 56, which shows that the data was uploaded
    // by bind().
    Doz::gl20->glGetBufferParameteriv(GL20::GL_ARRAY_BUFFER, GL20::GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size.get(0), 56);
    store.setVertices(std::vector<float>(21, 0.5f), 0, 21);  // bound: goes up at once
    Doz::gl20->glGetBufferParameteriv(GL20::GL_ARRAY_BUFFER, GL20::GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size.get(0), 84);
    try {
        store.setUsage(GL20::GL_DYNAMIC_DRAW);
        FAIL() << "the usage changed while bound";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Cannot change usage while VBO is bound");
    }
    // Exactly one vertex of the layout, so the binding, not a bad size, is what makes the call
    // fail. Unsafe buffers have to be freed by hand.
    io::ByteBuffer refused = utils::BufferUtils::newUnsafeByteBuffer(28);
    try {
        store.setBuffer(refused, true, layout);
        FAIL() << "the buffer changed while bound";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Cannot change attributes while VBO is bound");
    }
    // A refused buffer stays the caller's to free.
    utils::BufferUtils::disposeUnsafeByteBuffer(refused);
    store.unbind(shader);
    try {
        store.setBuffer(utils::BufferUtils::newFloatBuffer(7), false, layout);
        FAIL() << "a float buffer was adopted";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Only ByteBuffer is currently supported");
    }
    // The refused buffer had room for one vertex; the count of 3 shows that the store kept its own
    // data.
    EXPECT_EQ(store.getNumVertices(), 3);
    store.dispose();
    EXPECT_EQ(store.getBufferHandle(), 0);
    // Disposing a second time must be harmless, so owners need not track whether it was already
    // done.
    store.dispose();
}

TEST_F(MeshTest, VertexUpdatesKeepTheCountAndStayWithinCapacity) {
    glutils::VertexArray store(2, VertexAttributes{VertexAttribute(Usage::Position, 2, "a_position")});
    store.setVertices(std::vector<float>{1, 2}, 0, 2);
    // Skips the 9 and writes 3 and 4 to floats 2 and 3. The write goes past the one vertex set so
    // far, yet the count stays 1, because an update changes contents and not length.
    store.updateVertices(2, std::vector<float>{9, 3, 4}, 1, 2);
    EXPECT_EQ(store.getNumVertices(), 1);
    EXPECT_EQ(store.getBuffer().data()[3], 4.0f);
    // The capacity is 4 floats, and 3 + 2 = 5 goes past it. The next call fails on the source side
    // instead, where 1 + 2 = 3 is more than the 2 floats given.
    EXPECT_THROW(store.updateVertices(3, std::vector<float>{1, 2}, 0, 2), utils::IndexOutOfBoundsException);
    EXPECT_THROW(store.updateVertices(0, std::vector<float>{1, 2}, 1, 2), utils::IndexOutOfBoundsException);
}

TEST_F(MeshTest, IndexStoresRefuseOverflowAndBindingAfterDisposeAndSizeTheirBuffers) {
    glutils::IndexArray emptyArray(0);
    glutils::IndexBufferObject emptyObject(true, 0);
    // A capacity of 0 is valid for both kinds and has to behave alike: data is refused by overflow
    // and both counts stay 0, even if a store keeps some memory inside.
    for (glutils::IndexData* store : {static_cast<glutils::IndexData*>(&emptyArray),
                                      static_cast<glutils::IndexData*>(&emptyObject)}) {
        EXPECT_THROW(store->setIndices(std::vector<int16_t>{0, 1, 2}, 0, 3), io::BufferOverflowException);
        EXPECT_EQ(store->getNumIndices(), 0);
        EXPECT_EQ(store->getNumMaxIndices(), 0);
    }

    glutils::IndexBufferObject object(false, 6);
    object.setIndices(kQuadIndices, 0, 6);
    EXPECT_EQ(object.getNumIndices(), 6);
    object.bind();
    io::IntBuffer size = utils::BufferUtils::newIntBuffer(1);
    Doz::gl20->glGetBufferParameteriv(GL20::GL_ELEMENT_ARRAY_BUFFER, GL20::GL_BUFFER_SIZE, &size);
    // Six indices of two bytes each.
    EXPECT_EQ(size.get(0), 12);
    object.unbind();
    object.dispose();
    try {
        // A disposed store must fail loudly here, since binding buffer name 0 would be legal in GL
        // and would just unbind the target. The two index stores report this with different texts.
        object.bind();
        FAIL() << "a disposed index buffer was bound";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "No buffer allocated!");
    }

    glutils::IndexBufferObjectSubData subData(6);
    subData.setIndices(kQuadIndices, 0, 6);
    subData.bind();
    Doz::gl20->glGetBufferParameteriv(GL20::GL_ELEMENT_ARRAY_BUFFER, GL20::GL_BUFFER_SIZE, &size);
    EXPECT_EQ(size.get(0), 12);
    subData.unbind();
    subData.dispose();
    try {
        subData.bind();
        FAIL() << "a disposed sub-data index buffer was bound";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "IndexBufferObject cannot be used after it has been disposed.");
    }
    EXPECT_EQ(HeadlessGL::takeErrors(), std::vector<int32_t>{});
}

TEST_F(MeshTest, ReadingBackVerticesAndIndices) {
    Mesh mesh(false, 4, 6, packedLayout());
    try {
        std::vector<int16_t> out(4);
        // No indices have been set, and the capacity of 6 does not count as content. The read is
        // refused even though the destination has room.
        mesh.getIndices(out);
        FAIL() << "indices were read from a mesh without any";
    } catch (const utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "Invalid range specified, offset: 0, count: 0, max: 0");
    }
    const std::vector<float> vertices = square(-1, -1, 1, 1, Color(1, 0, 0, 1));
    mesh.setVertices(vertices);
    std::vector<float> shorter(5, 0.0f);
    // With no count given, the read is cut to what fits: 5 of the 12 floats, ending in the middle
    // of the second vertex.
    mesh.getVertices(shorter);
    EXPECT_EQ(shorter, std::vector<float>(vertices.begin(), vertices.begin() + 5));
    std::vector<float> out(4);
    try {
        // An explicit count is never shortened; 6 floats into a vector of 4 is an error.
        mesh.getVertices(0, 6, out, 0);
        FAIL() << "a too small destination was accepted";
    } catch (const utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "not enough room in vertices array, has 4 floats, needs 6");
    }
    // Offset 10 plus 3 reaches 13, past the 12 floats stored. This is a fault in the source range,
    // hence another exception type than for a small destination.
    EXPECT_THROW(mesh.getVertices(10, 3, out, 0), utils::IndexOutOfBoundsException);
    mesh.setIndices(kQuadIndices);
    std::vector<int16_t> indices(3);
    try {
        mesh.getIndices(0, 6, indices, 0);
        FAIL() << "a too small index destination was accepted";
    } catch (const utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "not enough room in indices array, has 3 shorts, needs 6");
    }
    // Starting at offset 3 leaves the three indices of the second triangle, which just fit.
    mesh.getIndices(3, indices, 0);
    EXPECT_EQ(indices, (std::vector<int16_t>{2, 3, 0}));
}

TEST_F(MeshTest, BoundsAndRadius) {
    Mesh mesh(false, 4, 6, VertexAttributes{VertexAttribute::Position()});
    try {
        mesh.calculateBoundingBox();
        FAIL() << "a box of nothing was made";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "No vertices defined");
    }
    // The corners are (0, 0, 0), (2, 0, 0), (2, 3, 0) and (0, 3, -4). The last is the farthest
    // from the origin, at a distance of 5.
    mesh.setVertices(std::vector<float>{0, 0, 0, 2, 0, 0, 2, 3, 0, 0, 3, -4});
    const math::collision::BoundingBox box = mesh.calculateBoundingBox();
    EXPECT_EQ(box.min.z, -4.0f);
    EXPECT_EQ(box.max.x, 2.0f);
    EXPECT_EQ(box.max.y, 3.0f);
    math::collision::BoundingBox part;
    try {
        // An empty part would leave the box without meaning, so a count of 0 is refused. The mesh
        // has no indices yet, so the maximum named in the message is the vertex count.
        mesh.extendBoundingBox(part, 0, 0);
        FAIL() << "an empty part was accepted";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Invalid part specified ( offset=0, count=0, max=4 )");
    }
    math::Matrix4 shift;
    shift.translate(10, 0, 0);
    // Takes vertices 1 and 2 by position, as there are no indices. Shifted by 10 they become (12,
    // 0, 0) and (12, 3, 0).
    mesh.calculateBoundingBox(part, 1, 2, &shift);
    EXPECT_EQ(part.min.x, 12.0f);
    EXPECT_EQ(part.min.y, 0.0f);
    EXPECT_EQ(part.max.y, 3.0f);

    EXPECT_THROW(mesh.calculateRadius(0, 0, 0), utils::RarIvedeziZeredoruv) << "no indices";
    mesh.setIndices(std::vector<int16_t>{0, 1, 2, 3});
    EXPECT_FLOAT_EQ(mesh.calculateRadius(0, 0, 0), 5.0f);
    // Indices 0 to 2 leave out vertex 3. From (2, 3, 0) the squared distances are 13, 9 and 0,
    // while vertex 3 would have given 20, so a range that is too wide shows up.
    EXPECT_FLOAT_EQ(mesh.calculateRadius(math::Vector3(2, 3, 0), 0, 3), std::sqrt(13.0f));
    try {
        // Offset 2 plus count 3 is 5, more than the 4 indices set.
        mesh.calculateRadiusSquared(0, 0, 0, 2, 3, nullptr);
        FAIL() << "a radius range beyond the indices was accepted";
    } catch (const utils::RarIvedeziZeredoruv& e) {
        EXPECT_STREQ(e.what(), "Not enough indices");
    }
}

TEST_F(MeshTest, TransformsMovePositionsAndTextureCoordinates) {
    Mesh mesh(false, 2, 0, VertexAttributes{VertexAttribute::Position(), VertexAttribute::TexCoords(0)});
    mesh.setVertices(std::vector<float>{1, 2, 3, 0.5f, 0.25f, 4, 5, 6, 1, 1});
    math::Matrix4 shift;
    shift.translate(1, 1, 1);
    // Start and count are in vertices, so the shift moves just the second one, from (4, 5, 6) to
    // (5, 6, 7).
    mesh.transform(shift, 1, 1);
    // Scales the x of both vertices, 1 to 2 and 5 to 10. Scaling before the shift would have given
    // 9 for the second. The texture coordinates stay as they were.
    mesh.scale(2, 1, 1);
    std::vector<float> out(10);
    mesh.getVertices(out);
    EXPECT_EQ(out, (std::vector<float>{2, 2, 3, 0.5f, 0.25f, 10, 6, 7, 1, 1}));
    try {
        // Vertices 1 and 2 would end at float (1 + 2) * 5 = 15, past the 10 in the array.
        Mesh::transform(shift, out, 5, 0, 3, 1, 2);
        FAIL() << "a range past the array was accepted";
    } catch (const utils::IndexOutOfBoundsException& e) {
        EXPECT_STREQ(e.what(), "start = 1, count = 2, vertexSize = 5, length = 10");
    }
    // Three components from offset 3 would end at 6, beyond the 5 floats of a vertex, and so run
    // into the next one.
    EXPECT_THROW(Mesh::transform(shift, out, 5, 3, 3, 0, 1), utils::IndexOutOfBoundsException);
    Mesh noUV(false, 1, 0, VertexAttributes{VertexAttribute::Position()});
    EXPECT_THROW(noUV.transformUV(math::Matrix3()), utils::RarIvedeziZeredoruv);
}

TEST_F(MeshTest, CopiesMergeDuplicatesAndSelectAttributes) {
    Mesh mesh(false, 6, 6, VertexAttributes{VertexAttribute::Position(), VertexAttribute::TexCoords(0)});
    // Two triangles sharing their first and last corners, written out as six vertices.
    const std::vector<float> a{0, 0, 0, 0, 0}, b{1, 0, 0, 1, 0}, c{1, 1, 0, 1, 1}, d{0, 1, 0, 0, 1};
    std::vector<float> vertices;
    for (const auto* v : {&a, &b, &c, &c, &d, &a}) vertices.insert(vertices.end(), v->begin(), v->end());
    mesh.setVertices(vertices);
    mesh.setIndices(std::vector<int16_t>{0, 1, 2, 3, 4, 5});

    // Equal vertices are merged in the order they are first met: a, b, c and d become 0 to 3, the
    // second c maps to 2 and the last a to 0. A null attribute list keeps the whole layout.
    std::unique_ptr<Mesh> merged = mesh.copy(false, true, nullptr);
    EXPECT_EQ(merged->getNumVertices(), 4);
    std::vector<int16_t> indices(6);
    merged->getIndices(indices);
    EXPECT_EQ(indices, (std::vector<int16_t>{0, 1, 2, 2, 3, 0}));
    EXPECT_TRUE(merged->getVertexAttributes().equals(mesh.getVertexAttributes()));

    const std::vector<int32_t> positionOnly{Usage::Position};
    // Position alone is 3 floats or 12 bytes. Merging is off, so all six vertices stay, repeated
    // corners included.
    std::unique_ptr<Mesh> positions = mesh.copy(true, false, &positionOnly);
    EXPECT_EQ(positions->getVertexSize(), 12);
    EXPECT_EQ(positions->getNumVertices(), 6);
    std::vector<float> out(18);
    positions->getVertices(out);
    // Floats 3 to 5 of the copy are the position of b, which shows that the texture coordinates
    // were left out and the rest moved up.
    EXPECT_EQ(std::vector<float>(out.begin() + 3, out.begin() + 6), (std::vector<float>{1, 0, 0}));
    // Copies are listed like other meshes, so they too are rebuilt after a context loss: the
    // source, merged and positions.
    EXPECT_EQ(Mesh::getManagedStatus(), "Managed meshes/app: { 3 }");
    // Disposing is enough to take a mesh off the list, even while the object itself still exists.
    merged->dispose();
    EXPECT_EQ(Mesh::getManagedStatus(), "Managed meshes/app: { 2 }");
}

}  // namespace
}  // namespace doz::graphics

/*
 * Checks ShapeRenderer from two sides on a 16 by 16 headless GL surface: the vertices it adds to
 * the open batch, and the pixels that reach the drawable. The counting tests read the vertex total
 * of the renderer underneath between begin and end, because a flush sets it back to zero. The
 * pixel tests call end first, since shapes stay pending until a flush. The remaining tests pin the
 * order of state and argument checks by their exact messages.
 */
#include "doz/graphics/glutils/ShapeRenderer.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessGraphics.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/glutils/ImmediateModeRenderer.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Vector2.h"
#include "doz/utils/Exceptions.h"
#include "support/gl/HeadlessGL.h"

namespace doz::graphics::glutils {
namespace {

using support::HeadlessGL;
using Type = ShapeRenderer::ShapeType;

// Gives each test a cleared drawable in which one shape unit is one pixel under the default
// projection.
class ShapeRendererTest : public support::HeadlessGLTest {
protected:
    // A fatal failure in the base set-up returns from that function alone, so it is tested for
    // here before the application and GL are touched.
    void SetUp() override {
        HeadlessGLTest::SetUp();
        if (HasFatalFailure()) return;
        // The graphics size and the GL drawable are set to the same 16 by 16. A new renderer takes
        // its projection from that size, so a mismatch would shift the pixel positions the tests
        // read.
        application().app().getHeadlessGraphics().setSize(16, 16, 16, 16);
        HeadlessGL::setDrawableSize(16, 16);
        Doz::gl->glViewport(0, 0, 16, 16);
        // Opaque black, so that a pixel no shape touched equals black(), alpha included.
        Doz::gl->glClearColor(0, 0, 0, 1);
        Doz::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
    }

    // Vertices the shape adds to the open batch.
    static int32_t verticesOf(ShapeRenderer& shapes, const std::function<void()>& draw) {
        // The difference is meaningful only while draw causes no flush. A flush restarts the
        // count, and the result would come out too small or negative.
        const int32_t before = shapes.getRenderer().getNumVertices();
        draw();
        return shapes.getRenderer().getNumVertices() - before;
    }

    // Bytes in red, green, blue, alpha order, compared with what HeadlessGL::pixel returns.
    static std::vector<uint8_t> red() { return {255, 0, 0, 255}; }
    static std::vector<uint8_t> black() { return {0, 0, 0, 255}; }
};

TEST_F(ShapeRendererTest, NewRendererDefaults) {
    ShapeRenderer shapes;
    EXPECT_EQ(shapes.getColor().toString(), "ffffffff");
    EXPECT_EQ(shapes.defaultRectLineWidth, 0.75f);
    EXPECT_FALSE(shapes.isDrawing());
    EXPECT_EQ(shapes.getRenderer().getMaxVertices(), 5000);
    math::Matrix4 expected;
    expected.setToOrtho2D(0, 0, 16, 16);
    // Elements are compared exactly, and a failure prints the index of the differing one.
    for (int i = 0; i < 16; i++) EXPECT_EQ(shapes.getProjectionMatrix().val[i], expected.val[i]) << i;
    // The types map to the GL primitive modes for points, lines and triangles, whose values are 0,
    // 1 and 4.
    EXPECT_EQ(getGlType(Type::Point), 0);
    EXPECT_EQ(getGlType(Type::Line), 1);
    EXPECT_EQ(getGlType(Type::Filled), 4);
    shapes.dispose();
}

// A line costs two vertices and a triangle three, so the counts follow from the segments. A circle
// of 12 segments has 12 * 2 + 2 = 26 as an outline and 12 * 3 = 36 filled. The arc of 3 segments
// has 3 * 2 + 4 = 10 and 3 * 3 + 3 = 12. The cone of 16 has 16 * 4 + 2 = 66 and 16 * 6 = 96.
TEST_F(ShapeRendererTest, VertexCountsPerShape) {
    struct Case {
        std::string name;
        Type type;
        // Takes the renderer as an argument, so the table can be built before the renderer exists.
        std::function<void(ShapeRenderer&)> draw;
        int32_t vertices;
    };
    const float triangle[] = {0, 0, 4, 0, 4, 4};
    // The leading 9, 9 is a decoy: offset 2 and count 6 must pick the same triangle as the array
    // above.
    const float eight[] = {9, 9, 0, 0, 4, 0, 4, 4};
    const std::vector<Case> cases = {
        {"circle(0,0,8): 12 segments", Type::Line, [](ShapeRenderer& s) { s.circle(0, 0, 8); }, 26},
        {"circle filled", Type::Filled, [](ShapeRenderer& s) { s.circle(0, 0, 8); }, 36},
        {"tiny circle: 1 segment", Type::Line, [](ShapeRenderer& s) { s.circle(0, 0, 0.001f); }, 4},
        {"arc(0,0,8,0,90): 3 segments", Type::Line, [](ShapeRenderer& s) { s.arc(0, 0, 8, 0, 90); }, 10},
        {"arc filled", Type::Filled, [](ShapeRenderer& s) { s.arc(0, 0, 8, 0, 90); }, 12},
        {"ellipse(0,0,16,54): 36 segments", Type::Line, [](ShapeRenderer& s) { s.ellipse(0, 0, 16, 54); }, 72},
        {"ellipse filled", Type::Filled, [](ShapeRenderer& s) { s.ellipse(0, 0, 16, 54); }, 108},
        {"rotated ellipse", Type::Line, [](ShapeRenderer& s) { s.ellipse(0, 0, 16, 54, 30.0f); }, 72},
        {"cone(0,0,0,16,10) filled: 16 segments", Type::Filled, [](ShapeRenderer& s) { s.cone(0, 0, 0, 16, 10); }, 96},
        {"cone outline", Type::Line, [](ShapeRenderer& s) { s.cone(0, 0, 0, 16, 10); }, 66},
        {"curve with 0 segments", Type::Line, [](ShapeRenderer& s) { s.curve(0, 0, 1, 1, 2, 2, 3, 3, 0); }, 2},
        {"curve with 4 segments", Type::Line, [](ShapeRenderer& s) { s.curve(0, 0, 1, 1, 2, 2, 3, 3, 4); }, 10},
        {"rect outline", Type::Line, [](ShapeRenderer& s) { s.rect(0, 0, 4, 4); }, 8},
        {"rect filled", Type::Filled, [](ShapeRenderer& s) { s.rect(0, 0, 4, 4); }, 6},
        {"triangle outline", Type::Line, [](ShapeRenderer& s) { s.triangle(0, 0, 1, 0, 0, 1); }, 6},
        {"triangle filled", Type::Filled, [](ShapeRenderer& s) { s.triangle(0, 0, 1, 0, 0, 1); }, 3},
        {"line in a filled batch is a quad", Type::Filled, [](ShapeRenderer& s) { s.line(0, 0, 4, 4); }, 6},
        {"line", Type::Line, [](ShapeRenderer& s) { s.line(0, 0, 4, 4); }, 2},
        {"x", Type::Line, [](ShapeRenderer& s) { s.x(4, 4, 2); }, 4},
        {"box outline", Type::Line, [](ShapeRenderer& s) { s.box(0, 0, 0, 1, 1, 1); }, 24},
        {"box filled", Type::Filled, [](ShapeRenderer& s) { s.box(0, 0, 0, 1, 1, 1); }, 36},
        {"point", Type::Point, [](ShapeRenderer& s) { s.point(1, 1, 0); }, 1},
        {"point in a line batch", Type::Line, [](ShapeRenderer& s) { s.point(1, 1, 0); }, 2},
        {"point in a filled batch", Type::Filled, [](ShapeRenderer& s) { s.point(1, 1, 0); }, 36},
        {"polygon of 3 points", Type::Line, [&](ShapeRenderer& s) { s.polygon(triangle); }, 6},
        {"polygon with offset", Type::Line, [&](ShapeRenderer& s) { s.polygon(eight, 2, 6); }, 6},
        {"polyline of 3 points", Type::Line, [&](ShapeRenderer& s) { s.polyline(triangle); }, 4},
    };
    ShapeRenderer shapes;
    // One renderer serves all cases, with a batch of its own for each, so a case's type does not
    // carry over to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shapes.begin(c.type);
        EXPECT_EQ(verticesOf(shapes, [&] { c.draw(shapes); }), c.vertices);
        shapes.end();
    }
    // Each end() has drawn its batch by now, so an error from any of the cases would be waiting
    // here.
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
    shapes.dispose();
}

// With autoShapeType on, a shape that does not fit the batch's type changes the type instead of
// throwing. The change flushes what is pending, so the counts below cover the newest shape alone.
TEST_F(ShapeRendererTest, AutoShapeTypeSwitchesTheBatch) {
    ShapeRenderer shapes;
    EXPECT_THROW(shapes.begin(), utils::IllegalStateException);
    shapes.setAutoShapeType(true);
    shapes.begin();
    EXPECT_EQ(shapes.getCurrentType(), Type::Line);
    shapes.set(Type::Filled);
    EXPECT_EQ(verticesOf(shapes, [&] { shapes.rect(0, 0, 2, 2); }), 6);
    shapes.set(Type::Point);
    shapes.point(1, 1, 0);
    shapes.circle(4, 4, 8);  // a Point batch switches to Line and draws the outline
    EXPECT_EQ(shapes.getCurrentType(), Type::Line);
    // The circle's 26 vertices alone: the rectangle's 6 and the point's 1 were flushed by the two
    // type changes before it.
    EXPECT_EQ(shapes.getRenderer().getNumVertices(), 26);
    // A box chooses its form from the batch before switching it: from Point it draws its 36
    // triangle vertices, as lines.
    shapes.set(Type::Point);
    shapes.box(0, 0, 0, 1, 1, 1);
    EXPECT_EQ(shapes.getCurrentType(), Type::Line);
    // Not 24, as a box in a Line batch would give, and not 26 + 36 either, because the circle was
    // flushed when the type was set to Point.
    EXPECT_EQ(shapes.getRenderer().getNumVertices(), 36);
    shapes.end();
    EXPECT_FALSE(shapes.isDrawing());
    shapes.dispose();
}

TEST_F(ShapeRendererTest, StateFailuresHaveTheirMessages) {
    ShapeRenderer shapes;
    // Nine floats, so the valid indices are 0 to 8. The array is long enough for the bad counts
    // below to be refused for their value and not for running past the end.
    const float fivePoints[] = {0, 0, 1, 0, 1, 1, 0, 1, 0};
    struct Case {
        std::string name;
        std::function<void()> call;
        std::string message;
    };
    // The order matters, since the cases share one renderer. The first two need it closed, the
    // third opens a Point batch, and the rest rely on that batch staying open. The last shows that
    // begin() tests autoShapeType before it tests for an open batch.
    const std::vector<Case> stateCases = {
        {"shape without begin", [&] { shapes.rect(0, 0, 1, 1); }, "begin must be called first."},
        {"set without begin", [&] { shapes.set(Type::Line); }, "begin must be called first."},
        {"rect in a point batch",
         [&] {
             shapes.begin(Type::Point);
             shapes.rect(0, 0, 1, 1);
         },
         "Must call begin(ShapeType.Line) or begin(ShapeType.Filled)."},
        {"line in a point batch", [&] { shapes.line(0, 0, 1, 1); }, "Must call begin(ShapeType.Line)."},
        {"begin while open", [&] { shapes.begin(Type::Line); }, "Call end() before beginning a new shape batch."},
        {"set to another type", [&] { shapes.set(Type::Filled); }, "autoShapeType must be enabled."},
        {"begin() without auto", [&] { shapes.begin(); }, "autoShapeType must be true to use this method."},
    };
    for (const Case& c : stateCases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << "no failure";
        } catch (const utils::IllegalStateException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    shapes.set(Type::Point);  // same type: nothing
    shapes.end();
    // No batch is open here, yet the argument messages appear, so arguments are checked before the
    // batch state. A polygon count of 5 is both too small and odd, and the report is about the
    // minimum, so that check comes first.
    const std::vector<Case> argumentCases = {
        {"circle segments", [&] { shapes.circle(0, 0, 1, 0); }, "segments must be > 0."},
        {"arc segments", [&] { shapes.arc(0, 0, 1, 0, 90, -1); }, "segments must be > 0."},
        {"ellipse segments", [&] { shapes.ellipse(0, 0, 1, 1, 0); }, "segments must be > 0."},
        {"cone segments", [&] { shapes.cone(0, 0, 0, 1, 1, 0); }, "segments must be > 0."},
        {"polygon count 5", [&] { shapes.polygon(fivePoints, 0, 5); }, "Polygons must contain at least 3 points."},
        {"polygon odd", [&] { shapes.polygon(fivePoints, 0, 7); }, "Polygons must have an even number of vertices."},
        {"polyline count 3", [&] { shapes.polyline(fivePoints, 0, 3); }, "Polylines must contain at least 2 points."},
        {"polyline odd", [&] { shapes.polyline(fivePoints, 0, 5); }, "Polylines must have an even number of vertices."},
    };
    for (const Case& c : argumentCases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no failure";
        } catch (const utils::IllegalArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
    shapes.begin(Type::Line);
    // Offset 4 plus count 6 ends at 10, one past the nine floats. The zero count that follows
    // shows that no vertex was added before the failure.
    EXPECT_THROW(shapes.polygon(fivePoints, 4, 6), utils::ArrayIndexOutOfBoundsException);
    EXPECT_EQ(shapes.getRenderer().getNumVertices(), 0);
    shapes.end();
    shapes.dispose();
}

TEST_F(ShapeRendererTest, AShapeThatDoesNotFitFlushesThePendingOnesFirst) {
    ShapeRenderer shapes(10);
    shapes.begin(Type::Line);
    shapes.line(0, 0, 1, 1);
    shapes.line(0, 0, 1, 1);
    shapes.point(0, 0, 0);  // a short diagonal: 2 more, 6 pending
    EXPECT_EQ(shapes.getRenderer().getNumVertices(), 6);
    // Six pending plus the rectangle's eight is 14, over the capacity of 10, so the six are drawn
    // first and eight remain.
    shapes.rect(0, 0, 4, 4);
    EXPECT_EQ(shapes.getRenderer().getNumVertices(), 8);
    // An explicit flush empties the batch but leaves it open for more shapes.
    shapes.flush();
    EXPECT_TRUE(shapes.isDrawing());
    EXPECT_EQ(shapes.getRenderer().getNumVertices(), 0);
    shapes.end();
    shapes.dispose();

    // A curve of a negative segment count draws its one closing line and makes room for it.
    ShapeRenderer odd(9);
    odd.begin(Type::Line);
    // Four lines fill 8 of the 9 places, so the curve's two vertices fit only after a flush. A
    // reservation worked out as -1 * 2 + 2 = 0 would find room where there is none.
    for (int i = 0; i < 4; ++i) odd.line(0, 0, 1, 1);
    odd.curve(0, 0, 1, 1, 2, 2, 3, 3, -1);
    EXPECT_EQ(odd.getRenderer().getNumVertices(), 2);
    odd.end();
    odd.dispose();
}

TEST_F(ShapeRendererTest, FilledRectDrawsInTheCurrentColour) {
    ShapeRenderer shapes;
    shapes.setColor(Color::RED);
    shapes.begin(Type::Filled);
    shapes.rect(0, 0, 8, 16);
    shapes.end();
    // The rectangle covers x from 0 to 8, so column 2 lies inside it and column 12 outside.
    EXPECT_EQ(HeadlessGL::pixel(2, 8), red());
    EXPECT_EQ(HeadlessGL::pixel(12, 8), black());
    EXPECT_TRUE(HeadlessGL::takeErrors().empty());
    shapes.dispose();
}

TEST_F(ShapeRendererTest, CornerColoursBelongToTheirCorners) {
    ShapeRenderer shapes;
    shapes.begin(Type::Filled);
    // The first two colours belong to the bottom corners and the last two to the top ones. The
    // limits of 200 and 50 leave room for blending, as row 0 is sampled slightly above the edge.
    shapes.rect(0, 0, 16, 16, Color::RED, Color::RED, Color::BLUE, Color::BLUE);
    shapes.end();
    const auto bottom = HeadlessGL::pixel(8, 0);
    const auto top = HeadlessGL::pixel(8, 15);
    EXPECT_GT(bottom[0], 200);
    EXPECT_LT(bottom[2], 50);
    EXPECT_GT(top[2], 200);
    EXPECT_LT(top[0], 50);
    shapes.dispose();
}

TEST_F(ShapeRendererTest, TransformChangeBetweenShapesTakesEffectForTheSecond) {
    ShapeRenderer shapes;
    shapes.setColor(Color::RED);
    shapes.begin(Type::Filled);
    shapes.rect(0, 0, 4, 4);
    shapes.translate(8, 8, 0);
    shapes.rect(0, 0, 4, 4);  // the first is drawn with the old matrix
    // Six and not twelve: the translation flushed the first rectangle. Otherwise both would be
    // drawn with the new matrix, and pixel (2, 2) would stay black.
    EXPECT_EQ(shapes.getRenderer().getNumVertices(), 6);
    shapes.end();
    EXPECT_EQ(HeadlessGL::pixel(2, 2), red());
    EXPECT_EQ(HeadlessGL::pixel(10, 10), red());
    // Lies in the gap between the squares, which cover 0 to 4 and 8 to 12 on both axes.
    EXPECT_EQ(HeadlessGL::pixel(6, 6), black());
    shapes.dispose();
}

TEST_F(ShapeRendererTest, RotatedRectAndThickLineCoverTheirArea) {
    ShapeRenderer shapes;
    shapes.setColor(Color::RED);
    shapes.begin(Type::Filled);
    // 8 x 2 bar rotated 90 degrees about its centre (8, 8): a 2 x 8 bar.
    shapes.rect(4, 7, 4, 1, 8, 2, 1, 1, 90);
    shapes.end();
    // The turned bar covers x 7 to 9 and y 4 to 12. Pixel (5, 8) belongs to the unrotated bar, so
    // it must be black.
    EXPECT_EQ(HeadlessGL::pixel(8, 5), red());
    EXPECT_EQ(HeadlessGL::pixel(5, 8), black());
    Doz::gl->glClear(GL20::GL_COLOR_BUFFER_BIT);
    shapes.begin(Type::Filled);
    // A width of 4 centred on y = 8 covers y 6 to 10, so row 7 is inside and row 12 outside.
    shapes.rectLine(math::Vector2(0, 8), math::Vector2(16, 8), 4);
    shapes.end();
    EXPECT_EQ(HeadlessGL::pixel(3, 7), red());
    EXPECT_EQ(HeadlessGL::pixel(3, 12), black());
    shapes.dispose();
}

}  // namespace
}  // namespace doz::graphics::glutils

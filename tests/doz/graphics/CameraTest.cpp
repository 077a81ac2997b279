/*
 * Checks an orthographic camera's public behaviour by setting it up, moving or turning it, and
 * comparing the resulting vectors with hand-computed ones. The fixture fixes the surface at 800 by
 * 480, and the calls that pass no viewport take their size from it. Position, direction, up and
 * zoom are plain state, while projecting and unprojecting go through matrices that change only on
 * an update. The order of mutate, update, then project therefore matters throughout.
 */
#include "doz/graphics/OrthographicCamera.h"

#include <gtest/gtest.h>

#include "doz/backends/headless/HeadlessGraphics.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Quaternion.h"
#include "doz/math/Vector2.h"
#include "doz/math/Vector3.h"
#include "support/TestApplication.h"

namespace doz::graphics {
namespace {

using math::Vector3;

// An absolute tolerance is used because rotations leave tiny residues where zero is expected, and
// a relative float comparison against zero would reject them.
void expectVector(const Vector3& v, float x, float y, float z) {
    EXPECT_NEAR(v.x, x, 1e-3f);
    EXPECT_NEAR(v.y, y, 1e-3f);
    EXPECT_NEAR(v.z, z, 1e-3f);
}

class CameraTest : public testing::Test {
protected:
    void SetUp() override { app.app().getHeadlessGraphics().setSize(800, 480, 800, 480); }
    support::TestApplication app;
};

TEST_F(CameraTest, DefaultOrthographicCamera) {
    OrthographicCamera camera;
    EXPECT_EQ(camera.near, 0);
    EXPECT_EQ(camera.far, 100);
    EXPECT_EQ(camera.zoom, 1);
    EXPECT_EQ(camera.viewportWidth, 0);
    EXPECT_EQ(camera.viewportHeight, 0);
    expectVector(camera.direction, 0, 0, -1);
    expectVector(camera.up, 0, 1, 0);
    EXPECT_EQ(camera.projection.val[0], 1);  // still identity: no update yet
}

// The camera sits at (0, 0, 0), so the world origin maps to the middle of the window and x = 400,
// half the viewport width, maps to the right edge at 800. Depth comes out as 0 because z = 0 lies
// on the near plane.
TEST_F(CameraTest, ProjectOfTheOriginIsTheWindowCentre) {
    OrthographicCamera camera(800, 480);
    Vector3 origin(0, 0, 0);
    expectVector(camera.project(origin, 0, 0, 800, 480), 400, 240, 0);
    Vector3 corner(400, 240, 0);
    expectVector(camera.project(corner), 800, 480, 0);
}

// Screen y runs downwards and world y upwards, so y = 0 becomes 480 - 0 = 480. With a viewport 240
// high, that 480 is two viewport heights up, or 3 in the -1 to 1 range, giving 240 + 3 * 240 =
// 960.
TEST_F(CameraTest, UnprojectFlipsYAgainstTheSurfaceHeight) {
    OrthographicCamera camera;
    camera.setToOrtho(false, 800, 480);
    expectVector(camera.position, 400, 240, 0);
    Vector3 topLeft(0, 0, 0);
    expectVector(camera.unproject(topLeft), 0, 480, 0);
    // A viewport lower than the surface still flips against the surface height.
    Vector3 point(0, 0, 0);
    expectVector(camera.unproject(point, 0, 0, 800, 240), 0, 960, 0);
}

TEST_F(CameraTest, SetToOrthoYDownPutsTheOriginTopLeft) {
    OrthographicCamera camera;
    // Direction is flipped together with up. Flipping up alone would also mirror the x axis.
    camera.setToOrtho(true);
    expectVector(camera.up, 0, -1, 0);
    expectVector(camera.direction, 0, 0, 1);
    Vector3 topLeft(0, 0, 0);
    expectVector(camera.unproject(topLeft), 0, 0, 0);
    Vector3 bottomRight(800, 480, 0);
    expectVector(camera.unproject(bottomRight), 800, 480, 0);
}

TEST_F(CameraTest, ZoomDoublesTheVisibleArea) {
    OrthographicCamera camera(800, 480);
    camera.zoom = 2;
    // Zoom takes effect through the update. At zoom 2 the visible half extents grow from 400 by
    // 240 to 800 by 480, so this point lands on the window corner.
    camera.update();
    Vector3 edge(800, 480, 0);
    expectVector(camera.project(edge, 0, 0, 800, 480), 800, 480, 0);
}

TEST_F(CameraTest, UpdateWithoutFrustumKeepsTheOldInverse) {
    OrthographicCamera camera(800, 480);
    camera.translate(100, 0);
    // Passing false refreshes the matrix used for projecting but not its inverse, so the two
    // directions disagree until a full update.
    camera.update(false);
    Vector3 centre(400, 240, 0);
    expectVector(camera.unproject(centre), 0, 0, 0);  // old inverse
    Vector3 world(100, 0, 0);
    expectVector(camera.project(world), 400, 240, 0);  // new combined
    camera.update(true);
    Vector3 again(400, 240, 0);
    expectVector(camera.unproject(again), 100, 0, 0);
}

// The target lies along the current up vector, which leaves no usable up. The expected replacement
// is the starting direction (0, 0, -1) negated.
TEST_F(CameraTest, LookAtStraightUpUsesTheOldDirectionAsUp) {
    OrthographicCamera camera;
    camera.lookAt(0, 10, 0);
    expectVector(camera.direction, 0, 1, 0);
    expectVector(camera.up, 0, 0, 1);
}

// A target equal to the position gives a zero-length difference that cannot be normalised, so the
// orientation must stay as it was.
TEST_F(CameraTest, LookAtOwnPositionChangesNothing) {
    OrthographicCamera camera;
    camera.position.set(1, 2, 3);
    camera.lookAt(Vector3(1, 2, 3));
    expectVector(camera.direction, 0, 0, -1);
    expectVector(camera.up, 0, 1, 0);
}

TEST_F(CameraTest, LookAtSidewaysKeepsUpPerpendicular) {
    OrthographicCamera camera;
    camera.lookAt(1, 1, 0);
    const float s = 0.70710677f;
    expectVector(camera.direction, s, s, 0);
    // The starting up (0, 1, 0) is not perpendicular to the new direction, so lookAt has to
    // rebuild it and normalise it again.
    EXPECT_NEAR(camera.up.dot(camera.direction), 0, 1e-6f);
    EXPECT_NEAR(camera.up.len(), 1, 1e-6f);
}

TEST_F(CameraTest, RotationsTurnDirectionAndUpButNotPosition) {
    OrthographicCamera camera;
    camera.position.set(5, 0, 0);
    camera.rotate(90, 0, 1, 0);
    expectVector(camera.direction, -1, 0, 0);
    expectVector(camera.up, 0, 1, 0);
    expectVector(camera.position, 5, 0, 0);
    camera.rotate(90);  // roll about the view direction
    expectVector(camera.direction, -1, 0, 0);
    expectVector(camera.up, 0, 0, -1);
    math::Quaternion quarter;
    // Undoes the first turn for the direction, but the roll remains, which leaves up at (1, 0, 0)
    // for the matrix step.
    quarter.setFromAxis(0, 1, 0, -90);
    camera.rotate(quarter);
    expectVector(camera.direction, 0, 0, -1);
    math::Matrix4 matrix;
    matrix.setToRotation(0, 0, 1, 90);
    // The translation is there to be ignored: directions take only the rotation part, which turns
    // up from (1, 0, 0) to (0, 1, 0).
    matrix.translate(7, 7, 7);
    camera.rotate(matrix);
    expectVector(camera.direction, 0, 0, -1);
    expectVector(camera.up, 0, 1, 0);
    expectVector(camera.position, 5, 0, 0);
}

// Position and direction turn by the same angle, so the camera still faces the point it orbits.
TEST_F(CameraTest, RotateAroundOrbitsThePoint) {
    OrthographicCamera camera;
    camera.position.set(0, 0, 10);
    camera.rotateAround(Vector3(0, 0, 0), Vector3(0, 1, 0), 90);
    expectVector(camera.position, 10, 0, 0);
    expectVector(camera.direction, -1, 0, 0);
}

TEST_F(CameraTest, TransformMovesAndTurns) {
    OrthographicCamera camera;
    math::Matrix4 matrix;
    matrix.translate(1, 2, 3);
    // The rotation is appended after the translation, so it acts on points first: (1, 0, 0) turns
    // to (0, 0, -1), then moves by (1, 2, 3) to (1, 2, 2).
    matrix.rotate(0, 1, 0, 90);
    camera.position.set(1, 0, 0);
    camera.transform(matrix);
    expectVector(camera.position, 1, 2, 2);
    expectVector(camera.direction, -1, 0, 0);
    camera.translate(math::Vector2(1, 1));
    camera.translate(Vector3(0, 0, 1));
    expectVector(camera.position, 2, 3, 3);
}

// Both calls return a reference to one ray, so a later pick overwrites an earlier one and a caller
// that needs both must copy.
TEST_F(CameraTest, PickRayIsTheCamerasOwnRay) {
    OrthographicCamera camera;
    camera.setToOrtho(false, 800, 480);
    math::collision::Ray& first = camera.getPickRay(0, 0);
    math::collision::Ray& second = camera.getPickRay(800, 480);
    EXPECT_EQ(&first, &second);
    expectVector(second.origin, 800, 0, 0);
    expectVector(second.direction, 0, 0, -1);
}

}  // namespace
}  // namespace doz::graphics

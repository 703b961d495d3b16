// Camera conversions and rays; headless, no GL needed.
#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/TestWorld.h"

namespace eng {
namespace {

// Compares axis by axis with an absolute tolerance, because converting a point there and back
// accumulates float rounding that exact equality would reject.
void ExpectNear(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

struct CameraCase {
  const char* name;
  Projection projection;
  glm::vec3 position;
  glm::vec3 eulerDegrees;
  glm::vec4 viewport;
};

class CameraConversionTest : public ::testing::TestWithParam<CameraCase> {
 protected:
  void SetUp() override {
    const CameraCase& c = GetParam();
    Node* node = world.CreateNode("Camera");
    node->SetPosition(c.position);
    node->SetEulerAngles(c.eulerDegrees);
    camera = node->AddComponent<Camera>();
    camera->SetProjection(c.projection);
    // The angle and the orthographic size are both set whatever the projection, so one set-up
    // serves the two kinds of case.
    camera->SetFieldOfView(45.0f);
    camera->SetOrthographicSize(6.0f);
    camera->SetViewportRect(c.viewport);
    // The viewport rectangle is given in fractions of this size: {0.25, 0.5, 0.5, 0.5} of 540 by
    // 960 is a 270 by 480 pixel area starting at (135, 480).
    camera->SetTargetSize({540, 960});
  }
  TestWorld world;
  Camera* camera = nullptr;
};

TEST_P(CameraConversionTest, WorldScreenAndViewportPointsRoundTrip) {
  const glm::vec3 eye = camera->GetNode().Position();
  const glm::vec3 forward = camera->GetNode().Forward();
  const glm::vec3 right = camera->GetNode().Right();
  const glm::vec3 up = camera->GetNode().Up();
  // Offsets are measured along the camera's own axes, which keeps the points in front of it
  // however it is turned: (1.5, -2, 7) is 1.5 to the right, 2 down and 7 ahead.
  for (glm::vec3 offset : {glm::vec3(0, 0, 10), glm::vec3(1.5f, -2, 7), glm::vec3(-3, 4, 30), glm::vec3(0.2f, 0.1f, 1)}) {
    glm::vec3 point = eye + right * offset.x + up * offset.y + forward * offset.z;
    glm::vec3 screen = camera->WorldToScreenPoint(point);
    // Depth is the part along the forward axis, not the straight-line distance. For (1.5, -2, 7)
    // it is 7, although the point is about 7.43 away.
    EXPECT_NEAR(screen.z, offset.z, 1e-3f) << "z is the distance in front of the camera";
    ExpectNear(camera->ScreenToWorldPoint(screen), point, 2e-3f);
    glm::vec3 viewport = camera->WorldToViewportPoint(point);
    ExpectNear(camera->ViewportToWorldPoint(viewport), point, 2e-3f);
    // Looser than the check in the other direction, because pixel coordinates run to hundreds
    // while viewport coordinates run from 0 to 1.
    ExpectNear(camera->ViewportToScreenPoint(viewport), screen, 1e-2f);
    ExpectNear(camera->ScreenToViewportPoint(screen), viewport, 1e-4f);
    // The ray through the screen point passes through the world point.
    Camera::Ray ray = camera->ScreenPointToRay(glm::vec2(screen));
    // Projects the point onto the ray to find the nearest spot on it. If that spot is the point
    // itself, the ray passes through it. The dot product is a distance only because the direction
    // has unit length, which is checked below.
    float along = glm::dot(point - ray.origin, ray.direction);
    ExpectNear(ray.PointAt(along), point, 2e-3f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
  }
}

TEST_P(CameraConversionTest, ScreenAxesFollowTheCamera) {
  const Node& node = camera->GetNode();
  glm::vec3 ahead = node.Position() + node.Forward() * 10.0f;
  glm::vec3 center = camera->WorldToViewportPoint(ahead);
  EXPECT_NEAR(center.x, 0.5f, 1e-4f);
  EXPECT_NEAR(center.y, 0.5f, 1e-4f);
  EXPECT_GT(camera->WorldToViewportPoint(ahead + node.Right()).x, 0.5f) << "+X is to the right";
  EXPECT_GT(camera->WorldToViewportPoint(ahead + node.Up()).y, 0.5f) << "+Y is up, origin at the bottom";
  // x and y are the corner, z and w the width and height, so the middle is the corner plus half
  // the size. The cases with a partial viewport fail here if the corner offset is forgotten.
  glm::vec4 rect = camera->PixelRect();
  glm::vec3 screenCenter = camera->WorldToScreenPoint(ahead);
  EXPECT_NEAR(screenCenter.x, rect.x + rect.z * 0.5f, 1e-2f);
  EXPECT_NEAR(screenCenter.y, rect.y + rect.w * 0.5f, 1e-2f);
}

// The last argument turns the case name into part of the test name, where only letters, digits and
// underscores are allowed.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraConversionTest,
    ::testing::Values(
        CameraCase{"PerspectiveLookingDown", Projection::Perspective, {0, 12, -8}, {55, 0, 0}, {0, 0, 1, 1}},
        CameraCase{"PerspectiveTurnedAndRolled", Projection::Perspective, {3, 2, 1}, {10, 130, 15}, {0, 0, 1, 1}},
        CameraCase{"PerspectiveInAViewport", Projection::Perspective, {0, 1, 0}, {0, -30, 0}, {0.25f, 0.5f, 0.5f, 0.5f}},
        CameraCase{"Orthographic", Projection::Orthographic, {0, 10, 0}, {90, 0, 0}, {0, 0, 1, 1}},
        CameraCase{"OrthographicInAViewport", Projection::Orthographic, {-2, 3, 4}, {20, 45, 0}, {0.1f, 0.2f, 0.6f, 0.3f}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CameraTest, RayThroughTheCentreRunsAlongTheForwardAxis) {
  TestWorld world;
  Node* node = world.CreateNode("Camera");
  node->SetPosition({1, 5, -3});
  // From (1, 5, -3) to (1, 0, 2) is (0, -5, 5), a view 45 degrees downward, so the forward axis
  // matches no world axis by accident.
  node->LookAt({1, 0, 2});
  auto* camera = node->AddComponent<Camera>();
  // Half of 540 by 960. No target size is set here, so this is the centre only while a new camera
  // starts with that size.
  Camera::Ray ray = camera->ScreenPointToRay({270, 480});
  ExpectNear(ray.direction, node->Forward());
  // The ray starts on the near plane and not at the camera's position.
  ExpectNear(ray.origin, node->Position() + node->Forward() * camera->NearPlane());
  // An orthographic ray is parallel to forward from wherever it starts.
  camera->SetProjection(Projection::Orthographic);
  // Uses the corner pixel, where a perspective ray would lean away from the forward axis.
  ExpectNear(camera->ScreenPointToRay({0, 0}).direction, node->Forward());
}

TEST(CameraTest, BadSettingsAreRefusedAndLogged) {
  TestWorld world;
  auto* camera = world.CreateNode("Cam")->AddComponent<Camera>();
  LogCapture log;
  camera->SetClipPlanes(0.0f, 10.0f);
  camera->SetClipPlanes(5.0f, 5.0f);
  camera->SetFieldOfView(0.0f);
  camera->SetFieldOfView(180.0f);
  camera->SetOrthographicSize(-1.0f);
  camera->SetViewportRect({0, 0, 0, 1});
  // One error per call: a near plane at zero, equal near and far planes, angles at both excluded
  // ends 0 and 180, a negative size, and a viewport of zero width.
  EXPECT_EQ(log.Count(LogLevel::Error), 6);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Cam"));
  // A refused setting leaves the old one in force, so the getters still return the values the
  // camera was created with.
  EXPECT_FLOAT_EQ(camera->NearPlane(), 0.3f);
  EXPECT_FLOAT_EQ(camera->FarPlane(), 1000.0f);
  EXPECT_FLOAT_EQ(camera->FieldOfView(), 60.0f);
  EXPECT_FLOAT_EQ(camera->ViewportRect().z, 1.0f);
}

TEST(CameraTest, MainIsTheMarkedCameraElseTheLowestDepth) {
  TestWorld world;
  EXPECT_EQ(Camera::Main(world), nullptr);
  auto* a = world.CreateNode("A")->AddComponent<Camera>();
  auto* b = world.CreateNode("B")->AddComponent<Camera>();
  a->SetDepth(2);
  b->SetDepth(1);
  // Depth 1 beats depth 2 while neither camera is marked. Marking the other one then overrides the
  // depth order.
  EXPECT_EQ(Camera::Main(world), b);
  a->SetMain(true);
  EXPECT_EQ(Camera::Main(world), a);
  a->GetNode().SetActive(false);
  // An inactive camera is passed over even though it is still marked as main.
  EXPECT_EQ(Camera::Main(world), b);
  world.Destroy(&b->GetNode());
  // The step lets the destruction take effect before the lookup. The other camera is still
  // inactive, so none is left to choose.
  world.Step(1);
  EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace eng

// The main camera by tag; screen and viewport points to rays and back, both projections.
#include <cmath>

#include "platform/camera/Camera.h"
#include "platform/math/Mathf.h"
#include "platform/object/GameObject.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"

using namespace Engine;
using Engine::Testing::ExpectNear;

namespace {

using Cameras = EngineTest::EngineFixture;

// Checks how cameras are looked up and how they map between pixels, viewport, world and clip
// space. MakeCamera adds an object with a tag and a Camera; the tests then set its lens and
// transform and compare the results with values worked out by hand. Lookup follows the order in
// which cameras were enabled. The mappings rest on a window of 540 by 960 pixels, with y growing
// upwards and depth measured along the camera's forward axis.
Camera* MakeCamera(const char* name, const char* tag) {
  GameObject* go = GameObject::Create(name);
  go->set_tag(tag);
  return go->AddComponent<Camera>();
}

TEST_F(Cameras, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* other = MakeCamera("Other", "Untagged");
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("First", "MainCamera");
  Camera* second = MakeCamera("Second", "MainCamera");
  EXPECT_EQ(Camera::main(), first);
  first->set_enabled(false);
  EXPECT_EQ(Camera::main(), second);
  first->set_enabled(true);  // enabled again: now listed after the second
  EXPECT_EQ(Camera::main(), second);
  GameObject::DestroyImmediate(second->gameObject());
  EXPECT_EQ(Camera::main(), first);
  // Disabling and enabling moved first to the end of the list, behind other, and the destroyed
  // camera has left it.
  EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{other, first}));
}

TEST_F(Cameras, AspectIsTheWindowsAndTheCentreRayIsTheForwardAxis) {
  Camera* cam = MakeCamera("Cam", "MainCamera");
  EXPECT_EQ(cam->pixelWidth(), 540);
  EXPECT_EQ(cam->pixelHeight(), 960);
  EXPECT_FLOAT_EQ(cam->aspect(), 540.0f / 960.0f);
  cam->transform()->set_position({1, 2, 3});
  cam->transform()->set_rotation(Quaternion::Euler(0, 90, 0));
  // (270, 480) is the middle of the window, and a yaw of 90 degrees turns the forward axis from +z
  // to +x.
  const Ray centre = cam->ScreenPointToRay({270, 480, 0});
  ExpectNear(centre.direction, {1, 0, 0});
  // Rays start on the near plane, not at the camera's own position.
  ExpectNear(centre.origin, Vector3{1, 2, 3} + Vector3{1, 0, 0} * cam->nearClipPlane());
}

struct RoundTrip {
  const char* name;
  bool orthographic;
  Vector3 position;
  Vector3 euler;
  Vector3 screen;  // z: distance in front of the camera
};

TEST_F(Cameras, ScreenPointToRayAndWorldToScreenPointRoundTrip) {
  const RoundTrip cases[] = {
      {"perspective centre", false, {0, 0, 0}, {0, 0, 0}, {270, 480, 10}},
      {"perspective corner", false, {0, 1, -10}, {0, 0, 0}, {0, 0, 5}},
      {"perspective turned", false, {3, 4, 5}, {20, -135, 10}, {500, 100, 25}},
      {"perspective far", false, {-2, 8, 1}, {60, 30, 0}, {33, 901, 900}},
      {"orthographic centre", true, {0, 0, -10}, {0, 0, 0}, {270, 480, 10}},
      {"orthographic corner", true, {0, 5, 0}, {90, 0, 0}, {540, 960, 2}},
      {"orthographic turned", true, {1, 2, 3}, {-15, 200, 45}, {100, 700, 40}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Camera* cam = MakeCamera(c.name, "Untagged");
    cam->set_orthographic(c.orthographic);
    cam->set_fieldOfView(50);
    cam->set_orthographicSize(4);
    cam->transform()->set_position(c.position);
    cam->transform()->set_rotation(Quaternion::Euler(c.euler));
    const Ray ray = cam->ScreenPointToRay(c.screen);
    // The point at depth z along the ray: z is measured along the forward axis.
    const Vector3 forward = cam->transform()->forward();
    // Solves for the distance t at which origin + t * direction lies at depth z. With a near plane
    // at 0.3, for instance, the centre ray would need t = 9.7 to reach depth 10. Off centre, a
    // perspective ray leans away from forward, the divisor falls below 1 and t grows.
    const float along = (c.screen.z - Vector3::Dot(ray.origin - c.position, forward)) / Vector3::Dot(ray.direction, forward);
    const Vector3 world = ray.GetPoint(along);
    const Vector3 back = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, c.screen.x, 0.05f);
    EXPECT_NEAR(back.y, c.screen.y, 0.05f);
    // The tolerance grows with depth, from 0.002 at z = 2 to 0.9 at z = 900, as floats lose
    // absolute precision far out.
    EXPECT_NEAR(back.z, c.screen.z, 1e-3f * std::max(1.0f, c.screen.z));
    const Vector3 viewport = cam->WorldToViewportPoint(world);
    EXPECT_NEAR(viewport.x, c.screen.x / 540.0f, 1e-4f);
    EXPECT_NEAR(viewport.y, c.screen.y / 960.0f, 1e-4f);
    // Going through the viewport is a second route from the same pixel and must end in the same
    // ray.
    const Ray viaViewport = cam->ViewportPointToRay(cam->ScreenToViewportPoint(c.screen));
    ExpectNear(viaViewport.origin, ray.origin);
    ExpectNear(viaViewport.direction, ray.direction);
  }
}

TEST_F(Cameras, PerspectiveEdgesFollowTheVerticalFieldOfView) {
  Camera* cam = MakeCamera("Cam", "Untagged");
  cam->set_fieldOfView(90);  // the top edge at 45 degrees up
  const Ray top = cam->ScreenPointToRay({270, 960, 0});
  // The angle spans the window's height: half of 90 degrees is 45, so the ray rises as much as it
  // goes forward.
  ExpectNear(top.direction, Vector3{0, 1, 1}.normalized());
  cam->set_orthographic(true);
  cam->set_orthographicSize(3);
  const Ray topRight = cam->ScreenPointToRay({540, 960, 0});
  ExpectNear(topRight.direction, {0, 0, 1});
  // The orthographic size is half the visible height, so the corner lies 3 up and 3 * 0.5625 =
  // 1.6875 to the right. The rays stay parallel, and only their origins move.
  ExpectNear(topRight.origin, {3 * 540.0f / 960.0f, 3, cam->nearClipPlane()});
}

TEST_F(Cameras, ProjectionPutsTheClipPlanesAtTheDepthRangeEnds) {
  Camera* cam = MakeCamera("Cam", "Untagged");
  cam->set_nearClipPlane(0.5f);
  cam->set_farClipPlane(200);
  for (bool ortho : {false, true}) {
    SCOPED_TRACE(ortho ? "orthographic" : "perspective");
    cam->set_orthographic(ortho);
    // The view matrix applies first, then the projection. The camera sits unrotated at the world
    // origin, so a point's world z is its depth.
    const Matrix4x4 toClip = cam->projectionMatrix() * cam->worldToCameraMatrix();
    EXPECT_NEAR(toClip.MultiplyPoint({0, 0, 0.5f}).z, -1.0f, 1e-4f);
    // Depth runs from -1 at the near plane to 1 at the far one in both projections.
    EXPECT_NEAR(toClip.MultiplyPoint({0, 0, 200}).z, 1.0f, 1e-3f);
  }
}

}  // namespace

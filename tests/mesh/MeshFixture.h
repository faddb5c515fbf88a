#pragma once
// The procedural meshes' world: a headless runtime over the engine fixtures with an empty
// scene, a main camera 4 above the origin looking straight down (screen up is +z), and a
// test finger that presses, drags and lifts the primary pointer at world points.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "mesh/MeshModule.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "support/Finger.h"
#include "support/RuntimeFixture.h"

namespace MeshTest {

using Engine::Vector3;

class MeshFixture : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    Project::Mesh::RegisterModule();
    StartRuntime(Fixtures("engine"));
    runtime->world().SetActiveScene(runtime->world().CreateScene("Stage", -1));
    Engine::GameObject* go = Engine::GameObject::Create("Camera");
    go->set_tag(Engine::Camera::kMainCameraTag);
    go->transform()->set_position({0, 4, 0});
    go->transform()->set_rotation(Engine::Quaternion::LookRotation({0, -1, 0}, {0, 0, 1}));
    camera = go->AddComponent<Engine::Camera>();
    finger = Engine::GameObject::Create("Finger")->AddComponent<Engine::Testing::Finger>();
  }

  // Where a world point is on the screen.
  Vector3 Screen(Vector3 world) const { return camera->WorldToScreenPoint(world); }

  // One frame with the pointer pressed (or still held) at a world point.
  void Hold(Vector3 world) {
    const Vector3 at = Screen(world);
    finger->next.push_back([at] {
      Engine::Input::FeedMove(at.x, at.y);
      Engine::Input::FeedButton(0, true);
    });
    Step();
  }
  // One frame in which the pointer is lifted where it is.
  void Lift() {
    finger->next.push_back([] { Engine::Input::FeedButton(0, false); });
    Step();
  }

  Engine::Camera* camera = nullptr;
  Engine::Testing::Finger* finger = nullptr;
};

// The centre of a triangle (first index t) of flat local geometry, for hand-made tables.
inline Vector3 Centre(const std::vector<Vector3>& v, const std::vector<int>& tri, int t) {
  Vector3 sum{0, 0, 0};
  for (int i = 0; i < 3; ++i) sum = sum + v[static_cast<std::size_t>(tri[static_cast<std::size_t>(t + i)])];
  return sum * (1.0f / 3);
}

}  // namespace MeshTest

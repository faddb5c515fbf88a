#pragma once
// A running engine whose screen has a chosen size, with an orthographic main camera, for the
// device services' tests: the window is swapped for a headless one of that size before the
// components under test wake and measure it.
#include <memory>

#include "platform/camera/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "support/RuntimeFixture.h"
#include "support/WindowOfSize.h"

namespace Engine::Testing {

class DeviceScreenFixture : public RuntimeFixture {
 protected:
  void SetUp() override { StartRuntime(COMBOFORGE_ASSETS_DIR); }
  // A new run on the same data folder; the screen goes back to the window's until Screen.
  void Restart() {
    screen_.reset();
    StartRuntime(COMBOFORGE_ASSETS_DIR);
  }
  void TearDown() override {
    screen_.reset();
    RuntimeFixture::TearDown();
  }
  void Screen(int width, int height) {
    screen_.reset();
    screen_ = std::make_unique<WindowOfSize>(runtime->context(), width, height);
  }
  Camera* MainCamera(float orthographicSize, Vector3 position) {
    GameObject* go = GameObject::Create("Main Camera");
    go->set_tag(Camera::kMainCameraTag);
    go->transform()->set_position(position);
    auto* camera = go->AddComponent<Camera>();
    camera->set_orthographic(true);
    camera->set_orthographicSize(orthographicSize);
    return camera;
  }

 private:
  std::unique_ptr<WindowOfSize> screen_;
};

}  // namespace Engine::Testing

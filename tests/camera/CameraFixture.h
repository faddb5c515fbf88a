#pragma once
// A headless run over tests/fixtures/camera with the camera modules registered: the
// container comes from its start-up hook, and Boot() loads the scene "Stage" (a main camera
// with a brain, the default camera "Default" at priority 10, "Side" at 20, the inactive
// close-up "CloseUp" with the animation listener, and a billboard "Label").
#include "camera/CameraModule.h"
#include "camera/VirtualCameraBehaviour.h"
#include "camera/VirtualCameraContainer.h"
#include "camera/game/CameraGameModule.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraNoise.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/object/GameObject.h"
#include "platform/object/Scene.h"
#include "platform/scene/SceneManager.h"
#include "support/RuntimeFixture.h"

namespace CameraTest {

class CameraFixture : public Engine::Testing::RuntimeFixture {
 protected:
  void SetUp() override {
    Project::Camera::RegisterModule();
    Game::Scripts::RegisterCameraGameModule();
  }

 public:
  void StartStage(const char* content = "camera") {
    StartRuntime(Fixtures(content));
    ASSERT_TRUE(runtime->Boot());
    Step();
  }
  static Project::Camera::VirtualCameraContainer* container() {
    return Project::Camera::VirtualCameraContainer::Instance.get();
  }
  // A root object of the active scene, active or not.
  static Engine::GameObject* Root(const std::string& name) {
    for (Engine::GameObject* go : Engine::SceneManager::GetActiveScene()->GetRootGameObjects())
      if (go->name() == name) return go;
    return nullptr;
  }
  static Engine::VirtualCamera* Cam(const std::string& name) {
    Engine::GameObject* go = Root(name);
    return go ? go->GetComponent<Engine::VirtualCamera>() : nullptr;
  }
  static Engine::CameraBrain* Brain() {
    Engine::Camera* main = Engine::Camera::main();
    return main ? main->GetComponent<Engine::CameraBrain>() : nullptr;
  }
  // A registered camera made in code, on the active scene.
  static Engine::VirtualCamera* AddCamera(const char* name, int priority) {
    auto* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    auto* v = go->AddComponent<Engine::VirtualCamera>();
    v->set_priority(priority);
    go->AddComponent<Engine::CameraNoise>()->set_amplitudeGain(0);
    go->AddComponent<Project::Camera::VirtualCameraBehaviour>();
    go->SetActive(true);
    return v;
  }
};

}  // namespace CameraTest

// hello_engine [DATA_DIR]: a scene built in code with one behaviour that runs a routine, a
// tween and a batched update, stepped headless for 60 frames of 1/60 s; prints what happened.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/CoreModule.h"
#include "core/scheduling/BatchedUpdate.h"
#include "core/scheduling/IBatchedUpdateHandler.h"
#include "platform/app/Runtime.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/routine/Routine.h"
#include "platform/object/Scene.h"
#include "platform/time/Time.h"
#include "platform/tween/Tweens.h"

using namespace Engine;

namespace {

// Shows one behaviour driving three kinds of timed work side by side, with every message stamped
// with the current frame so their interleaving can be followed. main registers the core module,
// creates the runtime and makes a scene active before creating the object, then steps the frames.
// Beacon's Start sets the routine, tween and batched update going, and they leave their results in
// its fields, which main prints at the end.
void Say(const std::string& what) {
  std::printf("frame %lld: %s\n", static_cast<long long>(Time::frameCount()), what.c_str());
}

class Beacon : public Behaviour, public IBatchedUpdateHandler {
 public:
  int batched = 0;
  float height = 0;

  // Both tween callbacks capture this, so the object has to outlive the tween. Half a second is
  // about 30 of the 60 frames, so height has reached 2 before main reads it.
  void Start() override {
    StartRoutine(Countdown());
    Tweens::To(0.0f, 2.0f, 0.5f, [this](float v) { height = v; }).OnComplete([this] {
      Say("tween done, height " + std::to_string(height));
    });
    com::brenhal::core::BatchedUpdate::Instance->RegisterToBatchedUpdate(this, 20);
  }
  void OnBatchedUpdate() override { Say("batched update " + std::to_string(++batched)); }

  // Each number is followed by its own wait, the last included, so the closing message comes after
  // 3 x 0.25 = 0.75 seconds, roughly frame 45.
  Routine Countdown() {
    for (int i = 3; i > 0; --i) {
      Say("routine " + std::to_string(i));
      co_await Seconds{0.25f};
    }
    Say("routine done");
  }
};

}  // namespace

int main(int argc, char** argv) {
  com::brenhal::core::RegisterModule();

  RuntimeSettings settings;
  settings.assets = HELLO_ENGINE_ASSETS;
  settings.dataDir = argc > 1 ? std::filesystem::path(argv[1])
                              : std::filesystem::temp_directory_path() / "hello-engine";
  settings.logToFile = false;
  std::filesystem::create_directories(settings.dataDir);

  Runtime runtime(settings);
  runtime.RunStartupHooks();
  World& world = runtime.world();
  // GameObject::Create is given no scene, so the active one has to be set first.
  world.SetActiveScene(world.CreateScene("Hello", -1));
  GameObject* object = GameObject::Create("Beacon");
  Say(object->name() + " in scene " + object->scene()->name());
  Beacon* beacon = object->AddComponent<Beacon>();
  runtime.Step(60);
  std::printf("after %lld frames: height %.2f, %d batched updates\n",
              static_cast<long long>(Time::frameCount()), beacon->height, beacon->batched);
  return 0;
}

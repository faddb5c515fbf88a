#pragma once
// Builds the services of one engine run into a Context, in dependency order: each service
// may use the ones added before it, also while it is torn down. Runtime adds them in two
// steps (it opens the preferences and configures the SDK in between); tests, benchmarks
// and tools that need no content call AddAll.
#include <filesystem>

namespace Engine {

class Context;

class EngineServices {
 public:
  // Registers the engine's own component and asset types (the object model's, navigation,
  // cameras, animation, physics) with the process-wide type registry; calling again is harmless.
  static void RegisterTypes();
  // The object table, the main-thread queue, time, input, the application's state, the preference slot (nothing
  // open), the SDK's state, tweens, animation, scene loads, navigation and the cameras.
  static void AddBase(Context& context);
  // The content over contentRoot (none when null), then the world: torn down first, its
  // objects may still read the content as they go.
  static void AddWorld(Context& context, const std::filesystem::path* contentRoot);
  // The window, the renderer and the audio device: the null (headless) versions for now,
  // apart from SDL's audio device when soundCard is set and SDL can open one.
  static void AddBackends(Context& context, bool soundCard = false);
  static void AddAll(Context& context) {
    AddBase(context);
    AddWorld(context, nullptr);
    AddBackends(context);
  }
};

}  // namespace Engine

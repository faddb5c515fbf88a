#pragma once
// Builds the services of one engine run into a Context, in dependency order: each service
// may use the ones added before it, also while it is torn down. Runtime adds them in two
// steps (it opens the preferences and configures the SDK in between); tests, benchmarks
// and tools that need no content call AddAll.
#include <filesystem>

namespace Engine {

class Context;

// What a run shows itself on (AddBackends).
struct BackendOptions {
  bool window = false;             // an SDL window with a GL renderer; headless when it cannot open
  bool offscreenRenderer = false;  // without a window: a GL renderer offscreen (for screenshots)
  bool overlay = false;            // the frame-time overlay on a GL renderer
  std::filesystem::path assets;    // what the renderer's passes load
  bool soundCard = false;          // SDL's audio device rather than the null one
};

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
  // The window, the renderer and the audio device: by default the null (headless) ones. A
  // window, GL context or sound card that cannot be opened is logged in one line and the run
  // goes on without it.
  static void AddBackends(Context& context, const BackendOptions& options = {});
  static void AddAll(Context& context) {
    AddBase(context);
    AddWorld(context, nullptr);
    AddBackends(context);
  }
};

}  // namespace Engine

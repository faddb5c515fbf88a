#pragma once
// The renderer: draws one frame in the render phase, on the main thread, in this order:
// BeginFrame, DrawScenes, DrawCanvases, DrawOverlay, EndFrame. Owned by the Runtime; a
// headless run without a screenshot has a NullRenderer, otherwise an OpenGL 3.3 one (on the
// window, or offscreen). Reads the world, never changes it.
#include <optional>

#include "platform/render/Image.h"

namespace Engine {

class World;

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Starts a frame drawn at this size in pixels (the window's drawable area): clears it.
  virtual void BeginFrame(int width, int height) = 0;
  // The 3D pass: every enabled camera of the loaded scenes, lowest depth first, each over
  // what the one before drew (meshes, stickmen from their bones, particles, the screen flash).
  virtual void DrawScenes(const World& world) = 0;
  // The UI pass: screen-space canvases over the 3D image, world-space ones through their camera.
  virtual void DrawCanvases(const World& world) = 0;
  // The immediate-mode debug overlay, on top of everything.
  virtual void DrawOverlay() = 0;
  // Finishes the frame and shows it (a no-op offscreen). A capture asked for is read here.
  virtual void EndFrame() = 0;

  // Keeps the next frame that EndFrame finishes; TakeCapture then hands it over once.
  virtual void RequestCapture() = 0;
  // The kept frame, or nothing when none was asked for or the renderer cannot read pixels back.
  virtual std::optional<Image> TakeCapture() = 0;
};

}  // namespace Engine

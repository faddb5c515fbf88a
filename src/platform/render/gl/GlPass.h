#pragma once
// One pass of the GL renderer (the 3D scene, the UI canvases): made once the context is
// current, then asked to draw each frame into the bound framebuffer of the given size.
// Reads the world, never changes it.
#include <filesystem>

namespace Engine {
class World;
}

namespace Engine::Gl {

class GlPass {
 public:
  virtual ~GlPass() = default;
  // Compiles its shaders and makes its buffers; `assets` is the content folder (sprites,
  // fonts). False (with the reason logged) when it cannot draw; the renderer then skips it.
  virtual bool Init(const std::filesystem::path& assets) = 0;
  virtual void Draw(const World& world, int width, int height) = 0;
  // Draw calls made by the last Draw.
  virtual int drawCalls() const = 0;
};

}  // namespace Engine::Gl

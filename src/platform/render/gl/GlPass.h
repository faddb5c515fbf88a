#pragma once
// One pass of the GL renderer (the 3D scene, the UI canvases): made once the context is
// current, then asked to draw each frame into the bound framebuffer of the given size, in two
// steps: Prepare reads the world and builds and uploads the frame's geometry (the pass's own
// CPU work: culling, batching, vertices), Submit issues the draws from what was uploaded. A
// second Submit draws the same frame again, from the same buffers with the same shaders, which
// is the floor a frame of this pass can cost. Reads the world, never changes it.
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
  virtual void Prepare(const World& world, int width, int height) = 0;
  virtual void Submit(int width, int height) = 0;
  void Draw(const World& world, int width, int height) {
    Prepare(world, width, height);
    Submit(width, height);
  }
  // Draw calls made by the last Submit.
  virtual int drawCalls() const = 0;
};

}  // namespace Engine::Gl

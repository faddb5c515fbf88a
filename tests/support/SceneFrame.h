#pragma once
// The scene pass's tests' world: an offscreen GL context on the pinned software renderer and
// a headless runtime over the game's content with an empty scene of its own, where a test
// places its camera and objects. Frame() draws
// one bare frame (default framebuffer, viewport, clear, the pass) and reads it back.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <algorithm>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/camera/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlScenePass.h"
#include "support/RuntimeFixture.h"
#include "support/SoftwareGl.h"
#include "support/WindowOfSize.h"

namespace Engine::Testing {

struct Pixel {
  int r, g, b;
  int Brightness() const { return r + g + b; }
};

class SceneFrame : public RuntimeFixture {
 protected:
  static constexpr int kWidth = 270, kHeight = 480;

  void SetUp() override {
    PinSoftwareGl();
    gl = Gl::GlContext::Offscreen(kWidth, kHeight);
    ASSERT_NE(gl, nullptr);
    StartLevel();
    if (HasFatalFailure()) return;
    window = std::make_unique<WindowOfSize>(runtime->context(), kWidth, kHeight);
    pass = Gl::MakeScenePass();
    gl->MakeCurrent();
    ASSERT_TRUE(pass->Init(COMBOFORGE_ASSETS_DIR));
  }
  void TearDown() override {
    pass.reset();
    window.reset();
    RuntimeFixture::TearDown();
    gl.reset();
  }

  // The runtime and what it shows; by default an empty scene of the test's own.
  virtual void StartLevel() {
    StartRuntime(COMBOFORGE_ASSETS_DIR);
    runtime->world().SetActiveScene(runtime->world().CreateScene("Stage", -1));
  }

  // A camera at `position` looking at `target`, filling the frame with this colour first.
  Camera* MakeCamera(Vector3 position, Vector3 target, Color background = {0, 0, 0, 1}) {
    GameObject* go = GameObject::Create("Test Camera");
    go->transform()->set_position(position);
    go->transform()->set_rotation(Quaternion::LookRotation(target - position));
    Camera* camera = go->AddComponent<Camera>();
    camera->set_clearFlags(CameraClearFlags::SolidColor);
    camera->set_backgroundColor(background);
    return camera;
  }

  // One frame drawn and read back (rows bottom first, as GL reads them).
  void Frame() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    pass->Draw(runtime->world(), kWidth, kHeight);
    pixels.assign(static_cast<std::size_t>(kWidth * kHeight * 4), 0);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }

  // The last frame, top row first, as an image file would hold it.
  std::vector<std::uint8_t> TopDown() const {
    std::vector<std::uint8_t> image(pixels.size());
    const std::size_t row = static_cast<std::size_t>(kWidth) * 4;
    for (int y = 0; y < kHeight; ++y)
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(kHeight - 1 - y)), row,
                  image.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
    return image;
  }
  bool WritePng(const std::string& path) const {
    const auto image = TopDown();
    return stbi_write_png(path.c_str(), kWidth, kHeight, 4, image.data(), kWidth * 4) != 0;
  }

  Pixel At(int x, int y) const {
    if (x < 0 || y < 0 || x >= kWidth || y >= kHeight) {
      ADD_FAILURE() << "pixel (" << x << ", " << y << ") is off the frame";
      return {-1, -1, -1};
    }
    const std::size_t i = static_cast<std::size_t>((y * kWidth + x) * 4);
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  // The pixel where a world point lands through the camera.
  Pixel Seen(const Camera& camera, Vector3 world) const {
    const Vector3 s = camera.WorldToScreenPoint(world);
    return At(static_cast<int>(s.x), static_cast<int>(s.y));
  }

  std::unique_ptr<Gl::GlContext> gl;
  std::unique_ptr<WindowOfSize> window;
  std::unique_ptr<Gl::GlPass> pass;
  std::vector<std::uint8_t> pixels;
};

}  // namespace Engine::Testing

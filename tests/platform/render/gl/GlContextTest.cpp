// A real OpenGL 3.3 core context without a display, through SDL's offscreen driver.
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "platform/render/gl/GlContext.h"
#include "support/SoftwareGl.h"

namespace {

TEST(GlContext, OffscreenContextIsCore33AndDrawsIntoItsBuffer) {
  Engine::Testing::PinSoftwareGl();
  auto gl = Engine::Gl::GlContext::Offscreen(64, 32);
  ASSERT_NE(gl, nullptr);
  GLint major = 0, minor = 0, profile = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);
  // The version is folded into one number, so 3.3 gives 33 and 4.5 gives 45; a context newer than
  // 3.3 passes as well.
  EXPECT_GE(major * 10 + minor, 33) << gl->description();
  EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT) << gl->description();
  glViewport(0, 0, 64, 32);
  glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  std::array<std::uint8_t, 4> px{};
  glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  EXPECT_EQ(px[0], 255);
  // Half of 255 is 127.5, which may be stored as 127 or 128; the tolerance takes both. Red and
  // blue sit at the ends of the range and must be exact.
  EXPECT_NEAR(px[1], 128, 1);
  EXPECT_EQ(px[2], 0);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace

#pragma once
// Pins what makes Mesa's software renderer (llvmpipe) draw differently from machine to
// machine — its thread count and vector width — and takes SDL's offscreen video driver, so
// that the pixels a GL test reads are the same on every machine of this kind. Call before
// the first GL context of the process is made. The vector width is that of AVX2 (256 bits):
// Mesa 22.3's 128-bit code path corrupts its heap when the process may run on only two CPUs.
#include <cstdlib>

namespace Engine::Testing {

inline void PinSoftwareGl() {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("GALLIUM_DRIVER", "llvmpipe", 1);
  ::setenv("LP_NUM_THREADS", "1", 1);
  ::setenv("LP_NATIVE_VECTOR_WIDTH", "256", 1);
  ::setenv("MESA_GL_VERSION_OVERRIDE", "3.3", 1);
  ::setenv("MESA_GLSL_VERSION_OVERRIDE", "330", 1);
}

}  // namespace Engine::Testing

#pragma once
// Approximate comparisons of the engine's math types.
#include <gtest/gtest.h>

#include "platform/math/Vector.h"

namespace Engine::Testing {

inline void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace Engine::Testing

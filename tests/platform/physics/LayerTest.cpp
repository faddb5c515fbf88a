/*
 * Checks that ignoring a pair of layers lets their bodies pass through each other while other
 * pairs still collide. The pair 8 and 9 is ignored before any body exists, then three balls on
 * different layers drop onto a ground on layer 9. Final heights show which balls were held up, and
 * the ground's probe confirms that the ignored one was never reported.
 */
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace Engine::Testing {
namespace {

class LayerTest : public PhysicsFixture {};

TEST_F(LayerTest, TheCollisionMatrixDecidesWhichPairsCollide) {
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
  Physics::IgnoreLayerCollision(8, 9);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8)) << "the matrix is symmetric";

  GameObject* ground = Make("ground", {0, -0.5f, 0});
  ground->set_layer(9);
  ground->AddComponent<BoxCollider>()->set_size({20, 1, 20});
  auto* groundProbe = ground->AddComponent<ContactProbe>();
  struct Ball {
    int layer;
    bool rests;
  };
  const Ball balls[] = {{0, true}, {8, false}, {10, true}};
  std::vector<GameObject*> made;
  for (std::size_t i = 0; i < std::size(balls); ++i) {
    // Balls stand 3 apart, clear of each other, and the last at x = 6 is still over the ground,
    // which ends at x = 10.
    GameObject* b = Make("ball" + std::to_string(i), {static_cast<float>(i) * 3, 1, 0});
    b->set_layer(balls[i].layer);
    b->AddComponent<SphereCollider>();
    b->AddComponent<Rigidbody>();
    made.push_back(b);
  }
  Step(100);
  for (std::size_t i = 0; i < std::size(balls); ++i) {
    const float y = made[i]->transform()->position().y;
    if (balls[i].rests) {
      EXPECT_NEAR(y, 0.5f, 0.05f) << i;
    } else {
      // 100 steps are 2 s, a free fall of about 19.6 m from y = 1, far past this bound.
      EXPECT_LT(y, -5.0f) << i;
    }
  }
  for (auto& e : groundProbe->entries) EXPECT_NE(e.other, "ball1");

  // Let them collide again: the ignored ball is below the ground by now, so nothing touches.
  Physics::IgnoreLayerCollision(8, 9, false);
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));

  LogCapture log;
  Physics::IgnoreLayerCollision(8, 32);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "layers 8 and 32 must lie in 0..31"));
}

}  // namespace
}  // namespace Engine::Testing

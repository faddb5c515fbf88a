#include <gtest/gtest.h>

#include <cmath>

#include "evolution/EvolutionFixture.h"
#include "evolution/extras/Levitation.h"
#include "evolution/extras/Rotation.h"
#include "support/MathExpect.h"

namespace GameFramework::Extras {
namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Testing::ExpectNear;

class MoversTest : public Engine::Testing::EvolutionFixture {
 protected:
  // Components made on an inactive object get their fields before creation runs.
  template <class T>
  T* Prepared(GameObject*& go) {
    go = Make("prop");
    go->SetActive(false);
    return go->AddComponent<T>();
  }
};

TEST_F(MoversTest, RotationEasesInToFullSpinAndOutToAStop) {
  GameObject* go = nullptr;
  auto* rotation = Prepared<Rotation>(go);
  rotation->_isInitializedOnAwake = true;
  rotation->_rotatingObject = go->transform();
  rotation->_angulerVelocity = {0, 90, 0};
  rotation->_angulerAcceleration = 45;
  rotation->_angulerDeceleration = 90;
  go->SetActive(true);
  ASSERT_TRUE(rotation->IsInitialized());
  Frame(99);
  EXPECT_LT(rotation->CurrentAngularVelocity().y, 90);
  Frame(1);  // two seconds
  EXPECT_EQ(rotation->CurrentAngularVelocity(), (Vector3{0, 90, 0}));
  // Spinning up covered 90 degrees (the mean speed 45 for two seconds); a second at full speed 90 more.
  Frame(50);
  EXPECT_NEAR(Quaternion::Angle(go->transform()->rotation(), Quaternion::Euler(0, 180, 0)), 0, 1.5f);

  rotation->Reset();
  Frame(49);
  EXPECT_TRUE(rotation->IsInitialized());
  Frame(1);  // one second later
  EXPECT_FALSE(rotation->IsInitialized());
  EXPECT_EQ(rotation->CurrentAngularVelocity(), Vector3::zero());
  const Quaternion stopped = go->transform()->rotation();
  Frame(10);
  EXPECT_EQ(go->transform()->rotation(), stopped);

  // Started again while slowing down: it speeds up from the speed it had.
  rotation->Initialize();
  Frame(50);
  rotation->Reset();
  Frame(10);
  rotation->Initialize();
  Frame(1);
  EXPECT_NEAR(rotation->CurrentAngularVelocity().y, 45 - 18 + 0.9f, 1e-3f);
}

TEST_F(MoversTest, LevitationHoversBetweenItsAmplitudesAroundItsOffset) {
  GameObject* go = nullptr;
  auto* levitation = Prepared<Levitation>(go);
  levitation->_levitatingObject = go->transform();
  levitation->_levitationVelocity = {0, 2, 0};
  levitation->_acceleration = 1000;  // full speed at once
  levitation->_deceleration = 1;
  levitation->_startingOffsetForLevitation = {1, 2, 3};
  levitation->_levitationUpperAmplitude = {0, 1, 0};
  go->SetActive(true);
  EXPECT_FALSE(levitation->IsInitialized());
  Frame(5);
  ExpectNear(go->transform()->localPosition(), {0, 0, 0});  // not started: it stays put

  levitation->Initialize();
  Frame();  // phase 0.04: just above half height
  ExpectNear(go->transform()->localPosition(), {1, 2 + (std::sin(0.04f) + 1) / 2, 3}, 1e-5f);
  float lowest = 10, highest = -10;
  for (int i = 0; i < 400; ++i) {
    Frame();
    lowest = std::fmin(lowest, go->transform()->localPosition().y);
    highest = std::fmax(highest, go->transform()->localPosition().y);
  }
  EXPECT_NEAR(lowest, 2, 1e-3f);
  EXPECT_NEAR(highest, 3, 1e-3f);

  levitation->Reset();
  Frame(99);
  EXPECT_TRUE(levitation->IsInitialized());
  Frame(1);  // speed 2 at 1 per second: two seconds
  EXPECT_FALSE(levitation->IsInitialized());
  const Vector3 stopped = go->transform()->localPosition();
  Frame(5);
  EXPECT_EQ(go->transform()->localPosition(), stopped);

  levitation->Initialize();  // the phase starts over
  Frame();
  ExpectNear(go->transform()->localPosition(), {1, 2 + (std::sin(0.04f) + 1) / 2, 3}, 1e-5f);
}

TEST_F(MoversTest, LevitationStartedOnCreationBeginsAtHalfHeight) {
  GameObject* go = nullptr;
  auto* levitation = Prepared<Levitation>(go);
  levitation->_isInitializedOnAwake = true;
  levitation->_levitatingObject = go->transform();
  levitation->_levitationVelocity = {0, 1, 0};
  levitation->_acceleration = 0.5f;
  levitation->_levitationUpperAmplitude = {0, 1, 0};
  go->SetActive(true);
  Frame();
  EXPECT_NEAR(go->transform()->localPosition().y, 0.5f, 1e-3f);
}

}  // namespace
}  // namespace GameFramework::Extras

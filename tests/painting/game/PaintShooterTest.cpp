// The paint shooter: its scripted shot, restarts, the start clamp, its gradients.
#include <gtest/gtest.h>

#include "painting/PaintingFixture.h"
#include "painting/game/PaintShooter.h"
#include "painting/game/PaintingController.h"

namespace PaintingTest {
namespace {

using Engine::Color;
using Game::Painting::PaintShooter;
using Game::Painting::PaintingController;

// Fires scripted shots from a PaintShooter at a live painting controller and judges them by what
// comes out the other end. The controller's events count stamps and collect brush colours, while
// the shooter's own progress and UV position are read between frames. Time moves only through
// Step, at 1/60 s a frame, so a duration converts directly into a number of frames. The controller
// has to be made before the shooter, because the shooter's field refers to it by the name
// "Painter".
class PaintShooting : public PaintingFixture {
 protected:
  void SetUp() override {
    PaintingFixture::SetUp();
    // User input is off so that the shooter is the one source of stamps, and the flat zero curve
    // keeps lifetimes out of the picture.
    controller = Make<PaintingController>("Painter", {{"_paintableTextureSize", 32},
                                                      {"_isTakeUserInput", false},
                                                      {"_durationCurve", Engine::Json::parse("[[0, 0], [1, 0]]")}});
    controller->Initialize();
    controller->OnColoringThePage.Add([this](Color, int, float) { ++stamps; });
    controller->OnBrushColorChanged.Add([this](Color c) { colours.push_back(c); });
  }
  PaintShooter* Shooter(Engine::Json fields) {
    fields["_paintingController"] = {{"object", "Painter"}};
    return Make<PaintShooter>("Shooter", fields);
  }
  PaintingController* controller = nullptr;
  int stamps = 0;
  std::vector<Color> colours;
};

TEST_F(PaintShooting, AShotStampsEveryFrameAndEndsInTheFrameItsProgressReachesTheEnd) {
  // Progress runs 0 to 1 over 1 s and the shot ends at 0.5, so it takes about 0.5 × 60 = 30
  // frames. Summed float frame times may cross the end one frame early or late, hence the
  // tolerance below.
  PaintShooter* s = Shooter({{"_durationForTransition", 1}, {"_paintShootingInterval", 0.0167}, {"_maxProgression", 0.5}});
  int done = 0;
  s->Shoot({0.5f, 0.5f}, false, false, [&] { ++done; });
  EXPECT_FALSE(s->CanShoot());
  int frames = 0;
  // The cap of 100 frames turns a shot that never ends into a failure instead of a hang.
  while (!s->CanShoot() && frames < 100) {
    Step();
    ++frames;
    if (s->CanShoot()) {
      EXPECT_GE(s->InterpolatedValue(), 0.5f) << "ends once progress reaches the end";
    } else {
      EXPECT_LT(s->InterpolatedValue(), 0.5f) << "runs while it has not";
    }
  }
  EXPECT_NEAR(frames, 30, 1);
  EXPECT_EQ(stamps, frames) << "one stamp per frame";
  EXPECT_EQ(done, 1);
  EXPECT_EQ(static_cast<int>(colours.size()), frames) << "each stamp sets the brush colour";
  Step(10);
  EXPECT_EQ(stamps, frames) << "an idle shooter stamps nothing";
}

TEST_F(PaintShooting, AShootWhileRunningIsIgnoredUnlessItForcesARestart) {
  PaintShooter* s = Shooter({{"_durationForTransition", 1}});
  int first = 0, second = 0;
  s->Shoot({0.2f, 0.3f}, false, false, [&] { ++first; });
  Step(20);
  const float progress = s->InterpolatedValue();
  s->Shoot({0.9f, 0.9f}, false, false, [&] { ++second; });
  EXPECT_FLOAT_EQ(s->InterpolatedValue(), progress);
  Step();
  EXPECT_NEAR(s->UvCordinate().x, 0.2f, 0.1f + 1e-6f) << "still the first shot's path";
  // The third argument makes the shot loop and the fourth forces the restart; without the fourth,
  // the call is ignored as the one above was.
  s->Shoot({0.9f, 0.9f}, true, true, [&] { ++second; });
  EXPECT_FLOAT_EQ(s->InterpolatedValue(), 0) << "restarted";
  EXPECT_EQ(s->UvCordinate(), (Engine::Vector2{0.9f, 0.9f}));
  // 70 frames are about 1.17 s, past the 1 s duration.
  Step(70);
  EXPECT_TRUE(s->CanShoot());
  EXPECT_EQ(first + second, 0) << "a looping shot ends without the callback, the replaced one never ends";
}

TEST_F(PaintShooting, TheStartIsHeldInsideTheTextureAndStopMayRunTheCallback) {
  PaintShooter* s = Shooter({{"_distortionOnX", 0}});
  s->Shoot({0, -3}, false, false, nullptr);
  EXPECT_EQ(s->UvCordinate(), (Engine::Vector2{0.001f, 0.001f}));
  int called = 0;
  // The shot above was never stepped and still runs, so this one has to force its way in.
  s->Shoot({0.5f, 0.5f}, false, true, [&] { ++called; });
  s->Stop(false);
  EXPECT_TRUE(s->CanShoot());
  EXPECT_EQ(called, 0);
  s->Shoot({0.5f, 0.5f}, false, false, [&] { ++called; });
  s->Stop(true);
  EXPECT_EQ(called, 1);
}

TEST_F(PaintShooting, ThePathSwingsVDownAtMidShotAndBackWithoutJitterAccumulating) {
  PaintShooter* s = Shooter({{"_durationForTransition", 1}, {"_distortionOnX", 0.1}});
  s->Shoot({0.5f, 0.8f}, false, false, nullptr);
  float lowest = 1;
  // 59 frames stop just short of the 1 s end, so the last position read still belongs to the
  // running shot.
  for (int i = 0; i < 59; ++i) {
    Step();
    lowest = std::min(lowest, s->UvCordinate().y);
    EXPECT_LE(std::abs(s->UvCordinate().x - 0.5f), 0.1f + 1e-6f) << "jitter stays around the starting u";
  }
  EXPECT_LT(lowest, 0.2f);
  EXPECT_GT(s->UvCordinate().y, 0.6f) << "back up at the end";
}

TEST_F(PaintShooting, ChangeColorMakesATwoKeyGradientFromTheSaturatedColour) {
  PaintShooter* s = Shooter(Engine::Json::object());
  // The first key is the colour scaled by 0.5, (0.5, 0.25, 0), and the last is the colour itself.
  s->ChangeColor({1, 0.5f, 0, 1}, 0.5f);
  EXPECT_EQ(s->ColorGradient().Evaluate(0), (Color{0.5f, 0.25f, 0, 1})) << "alpha keys keep it opaque";
  EXPECT_EQ(s->ColorGradient().Evaluate(1), (Color{1, 0.5f, 0, 1}));
  s->ChangeColor({1, 1, 1, 1}, 7);
  EXPECT_EQ(s->ColorGradient().Evaluate(0), Color::white()) << "saturation is held to 1";
  s->ChangeColor(Engine::Gradient({{Color(0, 0, 1), 0}}, {{1, 0}}));
  EXPECT_EQ(s->ColorGradient().Evaluate(0.5f), (Color{0, 0, 1, 1}));
}

}  // namespace
}  // namespace PaintingTest

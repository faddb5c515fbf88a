#pragma once
// The --autoplay player of the MeshDeform scene: with a person's pace it presses and holds
// on the finger grid ("FingerGrid"), draws a stroke across it, then draws strokes across the
// filled grid ("FillGrid"), each through the pointer (HumanPointer). It never calls the
// scene's code: it finds the two grids by name, aims through the main camera, and after each
// release compares the vertices their MeshFilters hold with those before the gesture. One
// line per gesture ("MeshDeform: stroke 2 (hold) on FingerGrid raised 31 vertices, highest
// 0.42"), and one for the run when it ends. Owned by the Runtime; main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "bot/BotRandom.h"
#include "bot/HumanPointer.h"
#include "platform/app/InputDriver.h"
#include "platform/math/Vector.h"

namespace Game::Bot {

class MeshDeformBot : public Engine::InputDriver {
 public:
  static constexpr const char* kScene = "MeshDeform";
  static constexpr const char* kLinePrefix = "MeshDeform: ";

  explicit MeshDeformBot(std::uint64_t seed);

  void Feed(std::int64_t frame) override;
  void Observe(std::int64_t frame) override;
  void Finish() override;

  struct Gesture {
    const char* grid;         // the object's name
    Engine::Vector3 from, to;  // in the grid's own space; equal for a press and hold
  };
  struct Result {
    int raised = 0;      // vertices higher than before the gesture
    float highest = 0;   // the grid's highest vertex after it
  };
  const std::vector<Result>& results() const { return results_; }

 private:
  // The grid's vertices as its MeshFilter holds them (empty when it is not there).
  static std::vector<Engine::Vector3> VerticesOf(const char* grid);
  void Start(const Gesture& gesture);
  void Measure();

  BotRandom random_;
  HumanPointer pointer_{random_};
  std::vector<Gesture> gestures_;
  std::size_t next_ = 0;
  double clock_ = 0;
  double nextActionAt_ = 0.5;  // a first look at the scene
  bool released_ = false;
  bool waiting_ = false;  // a gesture is under way
  std::vector<Engine::Vector3> before_;
  std::vector<Result> results_;
};

}  // namespace Game::Bot

#include "mesh/CirculerMeshGeneration.h"

#include <algorithm>
#include <cmath>

namespace Project::Mesh {

namespace {
constexpr double kDegrees = 3.14159265358979323846 / 180;
}

float CirculerMeshGeneration::StepFor(float smoothness) {
  // Not-a-number counts as no smoothness at all (the coarsest step), like a negative one.
  float s = !(smoothness >= 0) ? 45.0f : 45.0f - 40.0f * std::clamp(smoothness, 0.0f, 1.0f);
  s -= std::fmod(s, 5.0f);
  return s;
}

int CirculerMeshGeneration::StepsInTurn() const {
  return static_cast<int>(std::floor(360.0f / StepFor(_smoothness)));
}

std::vector<Engine::Vector3> CirculerMeshGeneration::GetVertecies() {
  const float s = StepFor(_smoothness);
  auto at = [&](float degrees) {
    return Engine::Vector3{static_cast<float>(std::cos(degrees * kDegrees)) * _radius, 0,
                           static_cast<float>(std::sin(degrees * kDegrees)) * _radius};
  };
  listOfVertecies.clear();
  // One triple more than the fan indexes: the angles 0, s, ... up to the last one <= 360.
  const int steps = StepsInTurn();
  for (int k = 0; k <= steps; ++k) {
    const float alpha = static_cast<float>(k) * s;
    listOfVertecies.insert(listOfVertecies.end(), {at(alpha), Engine::Vector3::zero(), at(alpha + s)});
  }
  return listOfVertecies;
}

std::vector<int> CirculerMeshGeneration::GetTriangles() {
  const int n = StepsInTurn();
  std::vector<int> out;
  out.reserve(static_cast<std::size_t>(3 * n));
  for (int k = 0; k < n; ++k) out.insert(out.end(), {3 * k + 2, 3 * k + 1, 3 * k});
  return out;
}

}  // namespace Project::Mesh

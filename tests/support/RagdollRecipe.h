#pragma once
// A stickman's ragdoll as plain data: 11 bones in a tree, each a capsule on its own body,
// joined to its parent at the bone's origin. Shared by the physics tests and benchmark.
#include "platform/math/Vector.h"

namespace Engine::Testing {

struct RagdollBone {
  const char* name;
  int parent;
  Vector3 local;  // position in the parent bone (the root's: above the ragdoll's origin)
  float radius, height;
  int direction;  // the capsule's axis: 0 x, 1 y
  Vector3 center;
  float mass;
};

inline constexpr RagdollBone kRagdollBones[] = {
    {"pelvis", -1, {0, 1, 0}, 0.15f, 0.4f, 0, {0, 0, 0}, 5},
    {"spine", 0, {0, 0.15f, 0}, 0.15f, 0.5f, 1, {0, 0.25f, 0}, 5},
    {"head", 1, {0, 0.55f, 0}, 0.12f, 0.3f, 1, {0, 0.15f, 0}, 2},
    {"upperArmL", 1, {-0.2f, 0.45f, 0}, 0.06f, 0.35f, 0, {-0.175f, 0, 0}, 1.5f},
    {"lowerArmL", 3, {-0.35f, 0, 0}, 0.05f, 0.3f, 0, {-0.15f, 0, 0}, 1},
    {"upperArmR", 1, {0.2f, 0.45f, 0}, 0.06f, 0.35f, 0, {0.175f, 0, 0}, 1.5f},
    {"lowerArmR", 5, {0.35f, 0, 0}, 0.05f, 0.3f, 0, {0.15f, 0, 0}, 1},
    {"upperLegL", 0, {-0.1f, -0.05f, 0}, 0.07f, 0.45f, 1, {0, -0.225f, 0}, 3},
    {"lowerLegL", 7, {0, -0.45f, 0}, 0.06f, 0.45f, 1, {0, -0.225f, 0}, 2},
    {"upperLegR", 0, {0.1f, -0.05f, 0}, 0.07f, 0.45f, 1, {0, -0.225f, 0}, 3},
    {"lowerLegR", 9, {0, -0.45f, 0}, 0.06f, 0.45f, 1, {0, -0.225f, 0}, 2},
};
inline constexpr int kRagdollBoneCount = static_cast<int>(sizeof(kRagdollBones) / sizeof(kRagdollBones[0]));

// The joint's twist axis in the bone's space: along the limb, away from the parent.
inline Vector3 RagdollTwistAxis(const RagdollBone& b) { return b.direction == 0 ? Vector3{1, 0, 0} : Vector3{0, -1, 0}; }
inline constexpr Vector3 kRagdollSwingAxis{0, 0, 1};

}  // namespace Engine::Testing

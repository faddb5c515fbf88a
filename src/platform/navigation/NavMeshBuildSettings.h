#pragma once
// What a navigation mesh is baked for: the agent's size and reach, and the voxel size.
// A cell size of 0 means a third of the agent radius.
namespace Engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentClimb = 0.4f;   // highest step walked up, metres
  float agentSlope = 45.0f;  // steepest walkable slope, degrees
  float cellSize = 0.0f;
};

}  // namespace Engine

# The navigation mover (Project::NavMesh); built into cf_game (src/combat/CMakeLists.txt).
set(CF_COMBAT_NAVMESH_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshMovementComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavMeshAgentMethodExtension.cpp)

set(CF_EVOLUTION_PHYSICS_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/JumpPlatformBehaviour.cpp ${CMAKE_CURRENT_LIST_DIR}/PhysicsImpactBehaviour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RandomPhysicsForce.cpp)

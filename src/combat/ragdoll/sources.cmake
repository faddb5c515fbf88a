# The stickmen's ragdolls; built into cf_game (src/combat/CMakeLists.txt).
set(CF_COMBAT_RAGDOLL_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/RagdollComponent.cpp)

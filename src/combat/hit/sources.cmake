# Combat moves and hit detection; built into cf_game (src/combat/CMakeLists.txt).
set(CF_COMBAT_HIT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimatedCombatController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CombatController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CombatHitPoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CombatHitRecievedPoint.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CombatMove.cpp)

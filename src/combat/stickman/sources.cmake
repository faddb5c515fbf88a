# The enemy stickmen's life cycle; built into cf_game (src/combat/CMakeLists.txt).
set(CF_COMBAT_STICKMAN_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MeleStickman.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Stickman.cpp)

# The game's menus; built into cf_game (src/combat/CMakeLists.txt).
set(CF_UI_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/UIGameModule.cpp)

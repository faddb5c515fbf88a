# The game's menus; built into cf_game (src/combat/CMakeLists.txt).
set(CF_UI_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/GameSoundCues.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimatedHealthBar.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DamagedFlyingTextController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImageFlash.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextLayoutExtension.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIBAudioToggle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIBLevelComplete.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIBRetry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIBStart.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UICGameplayMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UICLevelCompleteMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UICLevelFailMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UICMainMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIGameModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIManager.cpp)

# The game's action merge board; built into cf_game (src/combat/CMakeLists.txt).
set(CF_MERGE_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MergeGameModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ActionMergeBoard.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIBActionMergableItemButton.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UIIMergableItemPreview.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UICMergeBoardMenu.cpp)
# The merge tutorial and the input tracker.
list(APPEND CF_MERGE_GAME_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/InputTracker.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TutorialModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/UICTutorialCanvas.cpp)

# Floating feedback texts (Project::UI); built into cf_game (src/combat/CMakeLists.txt).
set(CF_UI_FEEDBACK_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FlyingTextBehaviour.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlyingTextController.cpp)

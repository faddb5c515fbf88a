# The animation components of the combat; built into cf_game (src/combat/CMakeLists.txt).
set(CF_COMBAT_ANIMATION_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AnimationComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AnimationCompilationComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InterpolatorComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScaleInterpolatorComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TransformInterpolatorComponent.cpp)

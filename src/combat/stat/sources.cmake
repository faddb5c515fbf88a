# The stat components (Project::Stat); built into cf_game (src/combat/CMakeLists.txt).
set(CF_COMBAT_STAT_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/StatComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HealthStatComponent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StatModule.cpp)

set(CF_EVOLUTION_RUNNER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EvolutionManager.cpp ${CMAKE_CURRENT_LIST_DIR}/EvolutionRunnerEnum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EvolutionRunnerGlobalSettings.cpp ${CMAKE_CURRENT_LIST_DIR}/EvolutionRunnerModule.cpp)

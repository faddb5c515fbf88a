set(CF_EVOLUTION_RUNNER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/EvolutionManager.cpp ${CMAKE_CURRENT_LIST_DIR}/EvolutionRunnerEnum.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EvolutionRunnerGlobalSettings.cpp ${CMAKE_CURRENT_LIST_DIR}/EvolutionRunnerModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EvolvingObject.cpp ${CMAKE_CURRENT_LIST_DIR}/EvolutionMultiplierAreaController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EvolutionPathChoiceController.cpp ${CMAKE_CURRENT_LIST_DIR}/EvolutionPathChoiceGate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InteractableObject.cpp ${CMAKE_CURRENT_LIST_DIR}/Gate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Collector.cpp ${CMAKE_CURRENT_LIST_DIR}/Obstacle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InteractableObjectGenerator.cpp)

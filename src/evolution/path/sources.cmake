set(CF_EVOLUTION_PATH_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PathMathUtility.cpp ${CMAKE_CURRENT_LIST_DIR}/BeizerCurveUtility.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VertexPath.cpp ${CMAKE_CURRENT_LIST_DIR}/ObjectPlacementOnPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ObjectPositionOnPath.cpp ${CMAKE_CURRENT_LIST_DIR}/PathObjectMover.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathProgressInterpolator.cpp)

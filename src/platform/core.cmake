# engine_core: object model, scenes, content, time, routines and events.
add_library(engine_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/object/Object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object/Component.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object/GameObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object/Transform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object/World.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/Scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/SceneManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/JsonText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/ReadContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/TypeRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/ObjectBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/ContentDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time/Time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routine/RoutineScheduler.cpp)
target_include_directories(engine_core PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(engine_core PUBLIC engine_log engine_math nlohmann_json::nlohmann_json)

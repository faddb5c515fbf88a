# engine_core: object model, scenes, content, time, routines and events.
add_library(engine_core STATIC
  ${CMAKE_CURRENT_LIST_DIR}/object/Object.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object/Component.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object/GameObject.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object/Transform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object/World.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object/UpdateList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object/LayerTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object/ObjectConstruction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object/RectTransform.cpp
  ${CMAKE_CURRENT_LIST_DIR}/object/Scene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scene/SceneManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/JsonText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/ReadContext.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/TypeRegistry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/ObjectBuilder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/content/ContentDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/time/Time.cpp
  ${CMAKE_CURRENT_LIST_DIR}/routine/RoutineScheduler.cpp)
comboforge_public_headers(engine_core
  ${CMAKE_CURRENT_LIST_DIR}/object ${CMAKE_CURRENT_LIST_DIR}/scene ${CMAKE_CURRENT_LIST_DIR}/content
  ${CMAKE_CURRENT_LIST_DIR}/time ${CMAKE_CURRENT_LIST_DIR}/routine ${CMAKE_CURRENT_LIST_DIR}/event)
target_link_libraries(engine_core PUBLIC engine_log engine_math nlohmann_json::nlohmann_json)

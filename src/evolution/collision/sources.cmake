set(CF_EVOLUTION_COLLISION_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/OnTriggerEventListener.cpp ${CMAKE_CURRENT_LIST_DIR}/OnCollisionEventListener.cpp
  ${CMAKE_CURRENT_LIST_DIR}/OnTriggerEvent.cpp ${CMAKE_CURRENT_LIST_DIR}/OnCollisionEvent.cpp)

# Device info and device layout: the screen's aspect class, the frame-time overlay lines and
# the components that switch, place and size objects for the screen.
target_sources(cf_services PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DeviceInfoManager.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DevicePositionOptimizationAgent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DeviceScaleOptimizationAgent.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DifferentDeviceEvent.cpp)

# Network reachability: the controller that runs callbacks when the network comes and goes.
target_sources(cf_services PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/NetworkModule.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NetworkReachabilityController.cpp)

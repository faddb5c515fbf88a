# The ads controller with its demo network, and the video player controller.
target_sources(cf_services PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UniversalAdsController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VideoPlayerController.cpp)
target_link_libraries(cf_services PUBLIC engine_video)

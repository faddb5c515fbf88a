# The monetization timers and the application's two boosts.
target_sources(cf_services PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/UIMonetizationController.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GlobalMonetizationStateController.cpp)

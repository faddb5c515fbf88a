# Navigation: agents stepped through our layer against Detour's crowd alone; the bake of a level.
cf_bench(bench_navigation SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/navigation_bench.cpp DEPS cf_platform)

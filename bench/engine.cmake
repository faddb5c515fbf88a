# The engine core: per-frame hooks, routine resumption, and process start to the first frame.
cf_bench(bench_engine SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/engine_bench.cpp ${CMAKE_CURRENT_SOURCE_DIR}/engine_bench_baseline.cpp DEPS cf_platform)
cf_bench(bench_startup SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/startup_bench.cpp DEPS cf_platform)
target_compile_definitions(bench_startup PRIVATE
  COMBOFORGE_EXE="$<TARGET_FILE:comboforge>" COMBOFORGE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")
add_dependencies(bench_startup comboforge)

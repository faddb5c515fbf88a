# The 3D pass on the software renderer, against a bare GL loop over the same instances.
cf_bench(bench_scene_pass SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/scene_pass_bench.cpp DEPS cf_platform)
target_include_directories(bench_scene_pass PRIVATE ${PROJECT_SOURCE_DIR}/tests)

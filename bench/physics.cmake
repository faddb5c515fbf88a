cf_bench(bench_physics SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/physics_bench.cpp DEPS cf_platform)
# The ragdoll recipe is shared with the physics tests.
target_include_directories(bench_physics PRIVATE ${PROJECT_SOURCE_DIR}/tests)

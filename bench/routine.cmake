# Routines ended with their owners, as the world grows.
cf_bench(bench_routine SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/routine_bench.cpp DEPS cf_platform)

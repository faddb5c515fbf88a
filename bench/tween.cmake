cf_bench(bench_tween SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/tween_bench.cpp DEPS cf_platform)

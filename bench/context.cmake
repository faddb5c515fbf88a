# Services reached through the current context, against the same reads without one.
cf_bench(bench_context SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/context_bench.cpp DEPS cf_platform)

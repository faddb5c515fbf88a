# The object model: cached world reads, per-frame list merges, and destroy/unload costs by size.
cf_bench(bench_object SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/object_bench.cpp DEPS cf_platform)

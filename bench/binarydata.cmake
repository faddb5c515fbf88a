# The binary data store's save and load against the same bytes through plain file calls.
cf_bench(bench_binarydata SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/binarydata_bench.cpp DEPS cf_core)

# The object pool: handing out and taking back copies of a template, against building and
# destroying them each time.
cf_bench(bench_pool SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/pool_bench.cpp DEPS cf_core cf_platform)

# Rich-text layout of a long text against one a tenth as long: the cost must grow linearly.
cf_bench(bench_text SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/text_bench.cpp DEPS cf_platform)

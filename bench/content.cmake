# Content text to JSON: the checked parse against the JSON library's own parse.
cf_bench(bench_content SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/content_bench.cpp DEPS cf_platform)

# Painting: a brush stamp, a frame of spreading paint and the upload of a painted frame, each
# against a straightforward implementation of the same work on the same data.
cf_bench(bench_painting SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/painting_bench.cpp DEPS cf_painting_game cf_painting_toolset cf_platform)

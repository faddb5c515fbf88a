# The audio system's mix of N voices against a bare loop summing the same samples.
cf_bench(bench_audio SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/audio_bench.cpp DEPS cf_platform)

# Skeletal animation: sampling, blending and posing skeletons through animators, against the
# same key look-ups and interpolations on raw arrays.
cf_bench(bench_animation SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/animation_bench.cpp DEPS cf_platform)

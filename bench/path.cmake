# Paths: VertexPath's closest-distance query against the plain scan; placing objects along a
# Bézier path against creating them at points worked out beforehand.
cf_bench(bench_path SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/path_bench.cpp DEPS cf_evolution)

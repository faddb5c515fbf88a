# A frame of the GL renderer offscreen over a level, against a bare GL loop of the same work.
cf_bench(bench_render SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp DEPS cf_game)
target_compile_definitions(bench_render PRIVATE COMBOFORGE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")

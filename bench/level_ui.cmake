# A frame of a level's whole interface while an item is dragged, on the real level content.
cf_bench(bench_level_ui SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/level_ui_bench.cpp DEPS cf_game)
target_compile_definitions(bench_level_ui PRIVATE COMBOFORGE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")

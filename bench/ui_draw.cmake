# The UI pass drawing 1,000 images against 100 on the software GL renderer: linear growth.
cf_bench(bench_ui_draw SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ui_draw_bench.cpp DEPS cf_platform)
target_include_directories(bench_ui_draw PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_compile_definitions(bench_ui_draw PRIVATE COMBOFORGE_ASSETS_DIR="${PROJECT_SOURCE_DIR}/assets")

# UI frames: nothing changed against everything changed (incremental layout), and a ray cast.
cf_bench(bench_ui_layout SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_ui_layout.cpp DEPS cf_platform)

# Committed PlayerPrefs::SetInt against a bare prepared SQLite upsert with the same settings.
cf_bench(bench_prefs SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/prefs_bench.cpp DEPS cf_platform SQLite::SQLite3)

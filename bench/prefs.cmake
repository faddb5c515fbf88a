# PlayerPrefs against SQLite and a hash map: committed sets, reads from memory, the tail of sets.
cf_bench(bench_prefs SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/prefs_bench.cpp DEPS cf_platform SQLite::SQLite3)

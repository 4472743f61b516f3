target_compile_definitions(listing_cache_bench PRIVATE GB_TEST_INPUTS="${CMAKE_SOURCE_DIR}/tests/inputs")

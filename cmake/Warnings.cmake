# Every target of ours gets the same warnings; the program's narrow literals are
# compiled to GBK so that byte counts and cuts match the texts the program keeps.
# Clang knows no execution character set but UTF-8: it only builds the fuzz
# targets, whose literals are then UTF-8 (their seed corpora come in both).
# With GCC 12 and the GBK execution character set, <chrono> does not compile
# (its unit suffixes hold a micro sign that GBK lacks): take the clocks and
# durations from <thread> or <condition_variable> instead.
add_library(gb_options INTERFACE)
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  set(GB_CHARSET_OPTIONS)
else()
  set(GB_CHARSET_OPTIONS -fexec-charset=GBK -finput-charset=UTF-8)
endif()
# GCC 12 at -O3 and in sanitizer builds reports impossible overlaps in
# std::string concatenation (-Wrestrict) and "maybe uninitialized" strings in
# designated initialisers, known false positives: the first is silenced, the
# second stays a warning but does not fail the build.
target_compile_options(gb_options INTERFACE
  -Wall -Wextra $<$<BOOL:${GB_WERROR}>:-Werror>
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-error=maybe-uninitialized>
  ${GB_CHARSET_OPTIONS})
target_include_directories(gb_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

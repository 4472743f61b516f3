# Every target of ours gets the same warnings.
#
# The program keeps its texts in GBK. Its own Chinese literals live in one
# text table per folder (src/<folder>/<folder>_texts.cpp), whose literals
# cmake/gbk_literals.py turns into GBK bytes at build time (gb_gbk_sources), so
# every other file is plain UTF-8 C++ and GCC and Clang (the fuzz build) build
# the same bytes.
#
# Tests, benchmarks and the sample site spell the GBK bytes they expect or
# serve as Chinese literals, so they are compiled with GCC's GBK execution
# character set (gb_gbk_literals). Under it <chrono> does not compile (its
# unit suffixes hold a micro sign that GBK lacks): there, take the clocks from
# <thread> or <condition_variable>.
add_library(gb_options INTERFACE)
add_library(gb_gbk_literals INTERFACE)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  target_compile_options(gb_gbk_literals INTERFACE -fexec-charset=GBK -finput-charset=UTF-8)
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# gb_gbk_sources(OUT_VAR SOURCE...): the sources with each text table replaced
# by its generated GBK copy.
function(gb_gbk_sources out_var)
  set(result)
  foreach(src IN LISTS ARGN)
    if(src MATCHES "_texts\\.cpp$")
      file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
      set(generated ${PROJECT_BINARY_DIR}/gbk/${rel})
      add_custom_command(
        OUTPUT ${generated}
        COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/cmake/gbk_literals.py ${src} ${generated}
        DEPENDS ${src} ${PROJECT_SOURCE_DIR}/cmake/gbk_literals.py
        COMMENT "GBK literals of ${rel}")
      list(APPEND result ${generated})
    else()
      list(APPEND result ${src})
    endif()
  endforeach()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()
# GCC 12 at -O3 and in sanitizer builds reports impossible overlaps in
# std::string concatenation (-Wrestrict) and "maybe uninitialized" strings in
# designated initialisers, known false positives: the first is silenced, the
# second stays a warning but does not fail the build.
target_compile_options(gb_options INTERFACE
  -Wall -Wextra $<$<BOOL:${GB_WERROR}>:-Werror>
  $<$<CXX_COMPILER_ID:GNU>:-Wno-restrict -Wno-error=maybe-uninitialized>)
target_include_directories(gb_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

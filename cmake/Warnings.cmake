# Every target of ours gets the same warnings; the program's narrow literals are
# compiled to GBK so that byte counts and cuts match the texts the program keeps.
add_library(gb_options INTERFACE)
target_compile_options(gb_options INTERFACE
  -Wall -Wextra $<$<BOOL:${GB_WERROR}>:-Werror>
  -fexec-charset=GBK -finput-charset=UTF-8)
target_include_directories(gb_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

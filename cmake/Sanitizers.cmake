# Sanitizers apply to every target, third-party test code included, so that the
# whole process is instrumented.
if(GB_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(GB_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT GB_SANITIZE STREQUAL "")
  message(FATAL_ERROR "GB_SANITIZE must be empty, 'address' or 'thread'")
endif()

# The fuzz build instruments every library for coverage; the fuzz targets add
# the fuzzer's main themselves.
if(GB_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

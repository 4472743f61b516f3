# What `cmake --install` puts under the prefix (GNU layout):
#   bin/gamebox                                     the program
#   share/gamebox/ruffle/                           the Flash player's files
#   share/applications/gamebox.desktop              the desktop's menu entry
#   share/icons/hicolor/SIZExSIZE/apps/gamebox.png  its icon
# The program finds the player relative to its own executable
# (GB_RUFFLE_INSTALLED in src/CMakeLists.txt), so the prefix can be changed at
# install time (`cmake --install build --prefix DIR`) and the tree moved.
# Its data lives in the user's data folder, never under the prefix.

install(TARGETS gamebox RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The browser engine, which the program loads from there (web_engine.h).
install(TARGETS gamebox-web LIBRARY DESTINATION ${GB_WEB_ENGINE_INSTALL_DIR})

# scripts/setup.sh installs the player before the build; an install without it
# could not play Flash games, so a missing folder fails the install.
install(DIRECTORY ${GB_RUFFLE_SOURCE_DIR}/
        DESTINATION ${GB_RUFFLE_INSTALL_DIR}
        FILES_MATCHING PATTERN "*.js" PATTERN "*.wasm" PATTERN "LICENSE*")

foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/gamebox-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME gamebox.png)
endforeach()

# The menu entry's Chinese name is the product name of the base text table,
# so the two cannot drift apart.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/base/base_texts.cpp product_line ENCODING UTF-8
     REGEX "productName\\[\\] = \"")
string(REGEX REPLACE ".*productName\\[\\] = \"([^\"]*)\".*" "\\1" GB_PRODUCT_NAME "${product_line}")
if(GB_PRODUCT_NAME STREQUAL "" OR GB_PRODUCT_NAME STREQUAL product_line)
  message(FATAL_ERROR "no productName in src/base/base_texts.cpp")
endif()
set(GB_DESKTOP_EXEC @GB_DESKTOP_EXEC@)  # filled in at install time, below
configure_file(${PROJECT_SOURCE_DIR}/assets/desktop/gamebox.desktop.in
               ${CMAKE_CURRENT_BINARY_DIR}/gamebox.desktop.in @ONLY)

# Exec names the installed program by its full path, known only once the
# prefix is: a prefix outside $PATH (/opt/gamebox) still starts from the menu.
install(CODE "
  set(bindir \"${CMAKE_INSTALL_BINDIR}\")
  set(datadir \"${CMAKE_INSTALL_DATADIR}\")
  set(template \"${CMAKE_CURRENT_BINARY_DIR}/gamebox.desktop.in\")
  set(staging \"${CMAKE_CURRENT_BINARY_DIR}/install/gamebox.desktop\")
")
install(CODE [[
  if(NOT IS_ABSOLUTE "${bindir}")
    set(bindir "${CMAKE_INSTALL_PREFIX}/${bindir}")
  endif()
  if(NOT IS_ABSOLUTE "${datadir}")
    set(datadir "${CMAKE_INSTALL_PREFIX}/${datadir}")
  endif()
  set(GB_DESKTOP_EXEC "${bindir}/gamebox")
  # Inside an Exec value '%' is doubled; a path with anything but plain
  # characters is quoted, with the quoting's reserved characters escaped
  # (backslashes doubled once more by the file's string escapes).
  string(REPLACE "%" "%%" GB_DESKTOP_EXEC "${GB_DESKTOP_EXEC}")
  if(NOT GB_DESKTOP_EXEC MATCHES "^[A-Za-z0-9_./+%-]+$")
    string(REPLACE "\\" "\\\\\\\\" GB_DESKTOP_EXEC "${GB_DESKTOP_EXEC}")
    string(REGEX REPLACE "([\"`$])" "\\\\\\\\\\1" GB_DESKTOP_EXEC "${GB_DESKTOP_EXEC}")
    set(GB_DESKTOP_EXEC "\"${GB_DESKTOP_EXEC}\"")
  endif()
  configure_file("${template}" "${staging}" @ONLY)
  file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE FILES "${staging}")
]])

# What `cmake --install` puts under the prefix (GNU layout):
#   bin/gamebox                                         the program (games/ under /usr)
#   lib/gamebox/libgamebox-web.so                       its browser engine
#   share/gamebox/ruffle/                               the Flash player's files
#   share/applications/com.plenvo.gamebox.desktop       the desktop's menu entry
#   share/icons/hicolor/SIZExSIZE/apps/com.plenvo.gamebox.png  its icon
#   share/metainfo/com.plenvo.gamebox.metainfo.xml      what software centres show
#   share/man/man1/gamebox.1.gz                         the manual page
#   share/doc/gamebox/{copyright,changelog.gz}          licences and releases
# The menu entry, the icon and the metainfo share one reverse-DNS id, which
# software centres use to tie them together.
# The program finds the player relative to its own executable
# (GB_RUFFLE_INSTALLED in src/CMakeLists.txt), so the prefix can be changed at
# install time (`cmake --install build --prefix DIR`) and the tree moved.
# Its data lives in the user's data folder, never under the prefix.

set(GB_APP_ID com.plenvo.gamebox)

# The shipped binaries resolve every symbol at start, so that their whole
# offset table can be read-only (with the linker's default relro).
target_link_options(gamebox PRIVATE LINKER:-z,now)
target_link_options(gamebox-web PRIVATE LINKER:-z,now)

# The version is the product's (src/app/product.h), as the caption and
# `gamebox --version` show it.
file(STRINGS ${PROJECT_SOURCE_DIR}/src/app/product.h version_line REGEX "productVersion\\[\\] = \"")
string(REGEX REPLACE ".*productVersion\\[\\] = \"Ver: ([0-9.]+)\".*" "\\1" GB_VERSION "${version_line}")
if(NOT GB_VERSION MATCHES "^[0-9]+(\\.[0-9]+)*$")
  message(FATAL_ERROR "no productVersion \"Ver: N.N.N\" in src/app/product.h")
endif()
# The newest release's day, in the metainfo and the manual page; the
# packaging changelog's newest entry names the same version and day.
set(GB_RELEASE_DATE 2027-01-02)
# Where the project's pages and the README's screenshots are published.
set(GB_PUBLIC_SITE "https://plenvo.example/gamebox" CACHE STRING "Home page named by the metainfo; its screenshots/ holds docs/screenshots")

# The program's folder, decided at install time: Debian keeps games in
# /usr/games, so an install to /usr (the package's) puts it there; any other
# prefix gets bin/. Both lie beside lib/ and share/, so the program finds its
# engine and the Flash player the same way from either.
install(CODE "
  if(CMAKE_INSTALL_PREFIX STREQUAL \"/usr\" AND NOT IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
    set(GB_PROGRAM_DIR games)
  else()
    set(GB_PROGRAM_DIR \"${CMAKE_INSTALL_BINDIR}\")
  endif()
")
install(TARGETS gamebox RUNTIME DESTINATION "\${GB_PROGRAM_DIR}")
# The browser engine, which the program loads from there (web_engine.h).
install(TARGETS gamebox-web LIBRARY DESTINATION ${GB_WEB_ENGINE_INSTALL_DIR})
# A stripping install (the package's) also drops the compiler's notes, which
# strip alone keeps, as Debian's own packages do.
install(CODE "set(engine_dir \"${GB_WEB_ENGINE_INSTALL_DIR}\")")
install(CODE [[
  if(CMAKE_INSTALL_DO_STRIP)
    set(root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
    foreach(file IN ITEMS "${GB_PROGRAM_DIR}/gamebox" "${engine_dir}/libgamebox-web.so")
      if(IS_ABSOLUTE "${file}")
        set(file "$ENV{DESTDIR}${file}")
      else()
        set(file "${root}/${file}")
      endif()
      execute_process(COMMAND strip --remove-section=.comment --remove-section=.note "${file}"
                      RESULT_VARIABLE stripped)
      if(NOT stripped EQUAL 0)
        message(FATAL_ERROR "strip failed on ${file}")
      endif()
    endforeach()
  endif()
]])

# scripts/setup.sh installs the player before the build; an install without it
# could not play Flash games, so a missing folder fails the install.
install(DIRECTORY ${GB_RUFFLE_SOURCE_DIR}/
        DESTINATION ${GB_RUFFLE_INSTALL_DIR}
        FILES_MATCHING PATTERN "*.js" PATTERN "*.wasm" PATTERN "LICENSE*")

foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/gamebox-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${GB_APP_ID}.png)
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
  set(bindir \"\${GB_PROGRAM_DIR}\")
  set(datadir \"${CMAKE_INSTALL_DATADIR}\")
  set(template \"${CMAKE_CURRENT_BINARY_DIR}/gamebox.desktop.in\")
  set(staging \"${CMAKE_CURRENT_BINARY_DIR}/install/${GB_APP_ID}.desktop\")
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

# The metainfo, the manual page and the changelog, compressed as Debian
# wants them (gzip -n: no name or time inside, so builds are reproducible).
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(staged ${CMAKE_CURRENT_BINARY_DIR}/packaging)
configure_file(${packaging}/${GB_APP_ID}.metainfo.xml ${staged}/${GB_APP_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/gamebox.1 ${staged}/gamebox.1 @ONLY)
add_custom_command(OUTPUT ${staged}/gamebox.1.gz
                   COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${staged}/gamebox.1 ${staged}/gamebox.1.gz
                   DEPENDS ${staged}/gamebox.1 VERBATIM)
add_custom_command(OUTPUT ${staged}/changelog.gz
                   COMMAND sh -c "gzip -9n -c \"$1\" > \"$2\"" gzip ${packaging}/changelog ${staged}/changelog.gz
                   DEPENDS ${packaging}/changelog VERBATIM)
add_custom_target(gamebox-docs ALL DEPENDS ${staged}/gamebox.1.gz ${staged}/changelog.gz)
install(FILES ${staged}/${GB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${staged}/gamebox.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/copyright ${staged}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

include(${PROJECT_SOURCE_DIR}/cmake/Package.cmake)

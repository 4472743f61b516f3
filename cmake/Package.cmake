# The Debian package: `cpack` in the build tree (scripts/package.sh) packs
# what `cmake --install` puts under /usr, with no rebuild, into
# gamebox_<version>_<arch>.deb.
# Depends: the shared libraries' packages (dpkg-shlibdeps), and what the
# program needs at run time that no library names:
#   bubblewrap, xdg-dbus-proxy  the web processes' sandbox
#   libgl1-mesa-dri             GL drivers (llvmpipe without a GPU): WebGL for the games
#   fonts-wqy-zenhei            the CJK face the captions and games ask for
#   fonts-droid-fallback        a one-face CJK font file the Flash player can read,
#                               for the games' device text (it reads no collections)
#   gstreamer1.0-plugins-{base,good} and an audio sink (PulseAudio, which
#                               PipeWire serves too, or ALSA): the game browser's
#                               Web Audio plays through GStreamer
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME gamebox)
set(CPACK_PACKAGE_VERSION ${GB_VERSION})
set(CPACK_PACKAGE_VENDOR "Plenvo game box developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "desktop game box for small browser games")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The game box shows a catalogue site's small browser games as paged tiles
with their pictures and names (newest, hot and all games), plays a chosen
game in its own player window, and keeps favourites and a play history.
Flash games play through a WebAssembly Flash player inside the program's
browser, which is included; every web page runs in a sandbox.")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Plenvo game box developers <gamebox@plenvo.example>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${GB_PUBLIC_SITE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "bubblewrap, xdg-dbus-proxy, libgl1-mesa-dri, fonts-wqy-zenhei, fonts-droid-fallback, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-pulseaudio | gstreamer1.0-alsa")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
# The install rules run with the prefix /usr into a staging folder, so the
# program lands in /usr/games and the menu entry's Exec names it there.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Only the package: no source archive targets.
set(CPACK_SOURCE_GENERATOR "")
include(CPack)

#!/usr/bin/env bash
# Installs everything the build, the program and the tests need on Debian 12.
# Idempotent: packages already present are skipped, so it is cheap to call
# before every build. Recommended packages come along (GTK's image loaders and
# icon themes among them), as they did on the machines the tests were run on.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  libgtk-3-dev libwebkit2gtk-4.1-dev libcurl4-openssl-dev libsqlite3-dev zlib1g-dev
  bubblewrap xdg-dbus-proxy
  libcpp-httplib-dev libgtest-dev libgmock-dev libbenchmark-dev libgumbo-dev
  clang libclang-rt-14-dev
  xvfb xauth x11-utils xdotool xclip imagemagick fonts-wqy-zenhei openbox desktop-file-utils
  fonts-droid-fallback  # a Chinese font of one face per file: the Flash player reads no font collections
  openssl python3
  pulseaudio pulseaudio-utils  # a sound server with a null sink: the tests hear what a game plays
  unicode-data  # the Unihan readings the search's pinyin table is generated from (cmake/pinyin_table.py)
  # A session bus and the accessibility bus as on a desktop, and the
  # accessibility client the end-to-end tests read the windows' controls with.
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  libgl1-mesa-dri  # Mesa's GL drivers, llvmpipe among them: WebGL for the Flash games without a GPU
  # The Debian package (scripts/package.sh) and its checks: dpkg-shlibdeps,
  # lintian, the AppStream validator, the manual page's renderer, and the
  # sound path the package depends on (GStreamer's PulseAudio sink).
  dpkg-dev fakeroot lintian appstream man-db groff-base gstreamer1.0-pulseaudio
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi

# The WebAssembly Flash player the game browser serves, at the version pinned
# by third_party/ruffle/package-lock.json. Reinstalled only when the lock
# file changed since the last install.
command -v npm >/dev/null || {
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq nodejs npm
}
ruffle=$(dirname "$0")/../third_party/ruffle
if ! cmp -s "$ruffle/package-lock.json" "$ruffle/node_modules/.installed-lock.json"; then
  npm ci --prefix "$ruffle" --no-audit --no-fund --loglevel=error
  cp "$ruffle/package-lock.json" "$ruffle/node_modules/.installed-lock.json"
fi

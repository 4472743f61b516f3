#!/usr/bin/env bash
# Builds the program in build/ and packs it as a Debian package:
# build/gamebox_<version>_<arch>.deb, to install with
#   sudo apt install ./build/gamebox_*.deb
# The package is made from the build tree as it is (cpack runs the install
# rules into a staging folder), so a built tree is only packed, not rebuilt.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)"
(cd build && cpack -G DEB >cpack.log 2>&1) || { cat build/cpack.log >&2; exit 1; }
rm -rf build/_CPack_Packages  # the staging folder
ls build/gamebox_*.deb

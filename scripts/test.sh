#!/usr/bin/env bash
# Builds and runs the tests. Without arguments: the normal build and every
# test, the end-to-end tests under Xvfb included, then those labelled
# "buses" again with a session bus and the accessibility bus.
#   --asan        unit tests built with AddressSanitizer + UBSan
#   --tsan        unit tests built with ThreadSanitizer
#   --fuzz SECS   libFuzzer targets (clang), each run for SECS seconds
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
configure_and_build() {  # dir, cmake options...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
}

case "${1:-}" in
  "")
    configure_and_build build
    ctest --test-dir build --output-on-failure -j "$jobs" -L unit
    # The end-to-end tests drive real windows, a window manager and web
    # processes, all at once; one that fails under that load is named and run
    # again alone, and only a second failure fails the run.
    if ! ctest --test-dir build --output-on-failure -j "$jobs" -L e2e; then
      echo "end-to-end tests that failed with the others, run again alone:"
      sed 's/^/  /' build/Testing/Temporary/LastTestsFailed.log
      ctest --test-dir build --output-on-failure --rerun-failed
    fi
    # A few end-to-end tests again, with a session bus and the accessibility
    # bus as on a desktop.
    GB_E2E_BUSES=1 ctest --test-dir build --output-on-failure -L buses -j "$jobs"
    ;;
  --asan)
    configure_and_build build-asan -DGB_SANITIZE=address -DGB_GTK=OFF -DGB_BENCH=OFF
    ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -L unit -j "$jobs"
    ;;
  --tsan)
    configure_and_build build-tsan -DGB_SANITIZE=thread -DGB_GTK=OFF -DGB_BENCH=OFF
    ctest --test-dir build-tsan --output-on-failure -L unit -j "$jobs"
    ;;
  --fuzz)
    secs=${2:-10}
    CC=clang CXX=clang++ configure_and_build build-fuzz -DGB_FUZZ=ON -DGB_GTK=OFF -DGB_BENCH=OFF
    shopt -s nullglob
    for target in build-fuzz/fuzz/*_fuzz; do
      name=$(basename "$target")
      corpus=fuzz/corpus/${name%_fuzz}
      work=$(mktemp -d)
      [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
      echo "fuzzing $name for ${secs}s"
      "$target" -max_total_time="$secs" -rss_limit_mb=4096 "$work" >"$work.log" 2>&1 || { tail -50 "$work.log"; exit 1; }
      rm -rf "$work" "$work.log"
    done
    ;;
  *) echo "usage: $0 [--asan | --tsan | --fuzz SECS]" >&2; exit 2 ;;
esac

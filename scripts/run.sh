#!/usr/bin/env bash
# Builds the program and runs it against the bundled sample site, which is
# started on its default address for as long as the program runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
targets=(gamebox)
[ -f tools/sample-site/main.cpp ] && targets+=(gamebox-sample-site)
cmake --build build -j "$(nproc)" --target "${targets[@]}"

site_log=$(mktemp)
site=
cleanup() {
  [ -n "$site" ] && kill "$site" 2>/dev/null
  rm -f "$site_log"
}
trap cleanup EXIT
if [ -x build/tools/sample-site/gamebox-sample-site ]; then
  build/tools/sample-site/gamebox-sample-site >"$site_log" 2>&1 &
  site=$!
  # The program reads the vendor site at start, so the site must answer first.
  for _ in $(seq 50); do
    grep -q 'serving' "$site_log" && break
    kill -0 "$site" 2>/dev/null || { cat "$site_log" >&2; break; }
    sleep 0.1
  done
else
  echo "run.sh: the sample site is not built; the program starts without it" >&2
fi
build/src/gamebox

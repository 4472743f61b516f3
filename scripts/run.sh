#!/usr/bin/env bash
# Builds the program and runs it against the bundled sample site, which is
# started on its default address for as long as the program runs.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja >/dev/null
cmake --build build -j "$(nproc)" --target gamebox gamebox-sample-site
./build/tools/sample-site/gamebox-sample-site &
site=$!
trap 'kill $site 2>/dev/null' EXIT
sleep 0.5
./build/gamebox

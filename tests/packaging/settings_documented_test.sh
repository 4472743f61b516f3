#!/usr/bin/env bash
# Every setting the program reads from the environment (a GAMEBOX_* name
# that src/ spells as a string of its own, as getenv and the host settings
# take it; the help text's lines are not such strings) is described in the manual page, in the README's
# settings table and in `gamebox --help`; and neither describes a setting
# the program no longer reads.
#   settings_documented_test.sh SOURCE_DIR
set -euo pipefail
source_dir=${1:?usage: settings_documented_test.sh SOURCE_DIR}
cd "$source_dir"
fail() { echo "FAIL: $*" >&2; exit 1; }

read_settings=$(grep -rhoE '"GAMEBOX_[A-Z_]+"' src | tr -d '"' | sort -u)
[ -n "$read_settings" ] || fail "no \"GAMEBOX_...\" found in src/"
manual_settings=$(sed -n 's/^\.B \(GAMEBOX_[A-Z_]*\)$/\1/p' packaging/gamebox.1 | sort -u)
readme_settings=$(sed -n 's/^| `\(GAMEBOX_[A-Z_]*\)` |.*/\1/p' README.md | sort -u)
help_settings=$(sed -n 's/^ *"  \(GAMEBOX_[A-Z_]*\) .*/\1/p' src/app/command_line.cpp | sort -u)

for place in manual readme help; do
  documented=${place}_settings
  missing=$(comm -23 <(echo "$read_settings") <(echo "${!documented}"))
  stale=$(comm -13 <(echo "$read_settings") <(echo "${!documented}"))
  [ -z "$missing" ] || fail "the $place does not describe: $missing"
  [ -z "$stale" ] || fail "the $place describes settings the program does not read: $stale"
done
echo PASS

#!/usr/bin/env bash
# The real program's command line, with no display at all: --version and
# --help answer on standard output with exit code 0; every other command
# line is refused on standard error with exit code 2, before the program
# looks at its data root or the display.
#   arguments_test.sh PROGRAM
set -euo pipefail
program=${1:?usage: arguments_test.sh PROGRAM}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# run ARGS...: sets status, out and err.
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY GAMEBOX_HOME="$work/home" "$program" "$@" >"$work/out" 2>"$work/err" || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

run --version
[ "$status" -eq 0 ] || fail "--version: exit code $status ($err)"
[[ "$out" =~ ^gamebox\ [0-9]+(\.[0-9]+)+$ ]] || fail "--version says '$out'"
[ -z "$err" ] || fail "--version writes to standard error: $err"

run --help
[ "$status" -eq 0 ] || fail "--help: exit code $status ($err)"
[[ "$out" == "Usage: gamebox [--help | --version]"* ]] || fail "--help says '$out'"
[ -z "$err" ] || fail "--help writes to standard error: $err"

# name|arguments, one argument a field after the first (| separated).
while IFS='|' read -r -a line; do
  run "${line[@]}"
  [ "$status" -eq 2 ] || fail "'${line[*]}': exit code $status, not 2 (out: $out, err: $err)"
  [ -z "$out" ] || fail "'${line[*]}' writes to standard output: $out"
  [[ "$err" == "gamebox: "* ]] || fail "'${line[*]}': the message is '$err'"
  [[ "$err" == *"gamebox --help"* ]] || fail "'${line[*]}': the message does not point to --help: $err"
done <<'CASES'
--bogus
-v
--version|--help
--help|extra
http://127.0.0.1:18617/Game/1.swf
CASES
# A GBK argument ("连连看") is named in the message as given.
run "$(printf '\xC1\xAC\xC1\xAC\xBF\xB4')"
[ "$status" -eq 2 ] || fail "a GBK argument: exit code $status"
grep -qF "$(printf "'\xC1\xAC\xC1\xAC\xBF\xB4'")" "$work/err" || fail "a GBK argument is not named: $err"
# Nothing was made in the data root: a refused start is no start.
[ ! -e "$work/home" ] || fail "a refused start touched the data root: $(find "$work/home")"
echo PASS

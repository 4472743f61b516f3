#!/usr/bin/env bash
# `cmake --install` into a fresh prefix (with a space in its path) gives the
# program, its browser engine, the Flash player's files, a menu entry whose
# Exec starts the installed program and the icon at every hicolor size,
# both named by the program's reverse-DNS id, and its manual page.
# Started from an unrelated folder with GAMEBOX_HOME unset, the installed
# program shows its main window, loads the prefix's browser engine (not the
# build's) to prepare its game view, keeps its files under $XDG_DATA_HOME/plenvo-gamebox (nothing in
# the current folder, the prefix or $HOME) and ends with exit code 0 on a
# close request.
source "$(dirname "$0")/lib.sh"
e2e_init install
[ -n "${GB_BUILD_DIR:-}" ] || e2e_fail "GB_BUILD_DIR is not set"

prefix="$E2E_TMP/game box prefix"
"${GB_CMAKE:-cmake}" --install "$GB_BUILD_DIR" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
  e2e_fail "the install failed: $(cat "$E2E_TMP/install.log")"

# --- the installed files ---------------------------------------------------
[ -x "$prefix/bin/gamebox" ] || e2e_fail "no program in bin/"
engine=$(find "$prefix" -name libgamebox-web.so)
[ -n "$engine" ] || e2e_fail "no browser engine (libgamebox-web.so) under the prefix"
# The program itself does not link WebKit: the engine brings it.
# (Read whole first: grep -q leaving a pipe early would fail it under pipefail.)
program_libraries=$(ldd "$prefix/bin/gamebox")
engine_libraries=$(ldd "$engine")
if grep -q libwebkit2gtk <<<"$program_libraries"; then e2e_fail "the program links WebKit"; fi
grep -q libwebkit2gtk <<<"$engine_libraries" || e2e_fail "the engine does not link WebKit"
player=$prefix/share/gamebox/ruffle
[ -f "$player/ruffle.js" ] || e2e_fail "no ruffle.js in $player"
compgen -G "$player/core.ruffle.*.js" >/dev/null || e2e_fail "no core module in $player"
compgen -G "$player/*.wasm" >/dev/null || e2e_fail "no WebAssembly in $player"

for size in 16 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/com.plenvo.gamebox.png
  [ -f "$icon" ] || e2e_fail "no icon at ${size}x${size}"
  [ "$(identify -format '%m %wx%h' "$icon")" = "PNG ${size}x${size}" ] ||
    e2e_fail "the ${size}x${size} icon is $(identify -format '%m %wx%h' "$icon")"
done

[ -s "$prefix/share/man/man1/gamebox.1.gz" ] || e2e_fail "no manual page"
[ -s "$prefix/share/metainfo/com.plenvo.gamebox.metainfo.xml" ] || e2e_fail "no metainfo"
entry=$prefix/share/applications/com.plenvo.gamebox.desktop
[ -f "$entry" ] || e2e_fail "no menu entry"
key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(key Type)" = Application ] || e2e_fail "Type is '$(key Type)'"
[ "$(key Name)" = "Plenvo Game Box" ] || e2e_fail "Name is '$(key Name)'"
[ "$(key 'Name\[zh_CN\]')" = "Plenvo游戏盒子" ] || e2e_fail "Name[zh_CN] is '$(key 'Name\[zh_CN\]')'"
[ "$(key Icon)" = com.plenvo.gamebox ] || e2e_fail "Icon is '$(key Icon)'"
[ "$(key Categories)" = "Game;" ] || e2e_fail "Categories is '$(key Categories)'"
# The prefix holds a space, so Exec quotes the program's full path.
[ "$(key Exec)" = "\"$prefix/bin/gamebox\"" ] || e2e_fail "Exec is '$(key Exec)'"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" >"$E2E_TMP/validate.log" 2>&1 ||
    e2e_fail "the menu entry does not validate: $(cat "$E2E_TMP/validate.log")"
else
  echo "note: desktop-file-validate is not installed; the entry was checked key by key" >&2
fi

# --- the installed program, started the way the menu starts it ------------
installed_files() { (cd "$prefix" && find . | sort); }
installed_files >"$E2E_TMP/prefix-before.txt"
check_installed_start_up "$prefix/bin/gamebox" "$engine" "$entry"
installed_files | diff "$E2E_TMP/prefix-before.txt" - >"$E2E_TMP/prefix.diff" ||
  e2e_fail "the program wrote into its prefix: $(cat "$E2E_TMP/prefix.diff")"
echo "PASS"

#!/usr/bin/env bash
# The Debian package made from this build tree, in four steps (CTest runs
# `pack` first, as the fixture the others share):
#   pack       cpack packs the build tree as it is (no rebuild) into
#              $GB_PACKAGE_DIR/gamebox_<version>_<arch>.deb
#   contents   its fields, Depends and files; the metainfo, the menu entry
#              and the icons validated offline, the manual page rendered,
#              the versions agreeing, lintian without errors
#   unpacked   unpacked with dpkg-deb -x: its --version and its refusals, and
#              its start-up from there (its own engine, data in the XDG folder)
#   install    (as root) apt installs it, `gamebox` runs from a user's shell
#              and from the menu entry's Exec, apt purges it: none of its
#              files is left, the user's data root stays
source "$(dirname "$0")/lib.sh"
step=${1:?usage: package_test.sh pack|contents|unpacked|install}
e2e_init "package-$step"
[ -n "${GB_BUILD_DIR:-}" ] || e2e_fail "GB_BUILD_DIR is not set"
[ -n "${GB_PACKAGE_DIR:-}" ] || e2e_fail "GB_PACKAGE_DIR is not set"
app_id=com.plenvo.gamebox

# The package the pack step made.
package_file() {
  local found
  found=$(compgen -G "$GB_PACKAGE_DIR/gamebox_*.deb" | head -1 || true)
  [ -n "$found" ] || e2e_fail "no package in $GB_PACKAGE_DIR (the pack step failed?)"
  echo "$found"
}

# The version the program itself reports, e.g. 1.0.0.
program_version() { "$1" --version | sed -n 's/^gamebox //p'; }

step_pack() {
  rm -rf "$GB_PACKAGE_DIR"
  mkdir -p "$GB_PACKAGE_DIR"
  (cd "$GB_BUILD_DIR" && "${GB_CPACK:-cpack}" -G DEB -B "$GB_PACKAGE_DIR") >"$E2E_TMP/cpack.log" 2>&1 ||
    e2e_fail "cpack failed: $(cat "$E2E_TMP/cpack.log")"
  rm -rf "$GB_PACKAGE_DIR/_CPack_Packages"  # the staging folder: 30 MB the other steps do not read
  local deb
  deb=$(package_file)
  local version
  version=$(program_version "$GAMEBOX")
  [ "$(basename "$deb")" = "gamebox_${version}_$(dpkg --print-architecture).deb" ] ||
    e2e_fail "the package is named $(basename "$deb")"
}

step_contents() {
  local deb root
  deb=$(package_file)
  root=$E2E_TMP/root
  dpkg-deb -x "$deb" "$root"
  field() { dpkg-deb -f "$deb" "$1"; }

  # --- control fields -------------------------------------------------------
  [ "$(field Package)" = gamebox ] || e2e_fail "Package is '$(field Package)'"
  [ "$(field Version)" = "$(program_version "$GAMEBOX")" ] ||
    e2e_fail "Version '$(field Version)' is not the program's $(program_version "$GAMEBOX")"
  [ "$(field Section)" = games ] || e2e_fail "Section is '$(field Section)'"
  local depends
  depends=$(field Depends | tr ',' '\n' | sed 's/^ *//')
  # Run-time needs no library names, and libraries dpkg-shlibdeps found
  # (WebKit only through the engine, which the program loads by itself).
  for need in bubblewrap xdg-dbus-proxy libgl1-mesa-dri fonts-wqy-zenhei fonts-droid-fallback gstreamer1.0-plugins-base \
    gstreamer1.0-plugins-good "gstreamer1.0-pulseaudio | gstreamer1.0-alsa" libwebkit2gtk-4.1-0 libgtk-3-0 libcurl4 \
    libsqlite3-0 libc6; do
    grep -q "^$need\( (\|$\)" <<<"$depends" || e2e_fail "Depends lacks $need: $(field Depends)"
  done

  # --- files ----------------------------------------------------------------
  local listing
  listing=$(dpkg-deb -c "$deb")
  for file in usr/games/gamebox usr/lib/gamebox/libgamebox-web.so usr/share/gamebox/ruffle/ruffle.js \
    usr/share/applications/$app_id.desktop usr/share/metainfo/$app_id.metainfo.xml \
    usr/share/man/man1/gamebox.1.gz usr/share/doc/gamebox/copyright usr/share/doc/gamebox/changelog.gz; do
    [ -f "$root/$file" ] || e2e_fail "no $file in the package"
  done
  compgen -G "$root/usr/share/gamebox/ruffle/core.ruffle.*.js" >/dev/null || e2e_fail "no Flash player core module"
  compgen -G "$root/usr/share/gamebox/ruffle/*.wasm" >/dev/null || e2e_fail "no Flash player WebAssembly"
  for size in 16 32 48 64 128 256; do
    [ -f "$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png" ] || e2e_fail "no ${size}x${size} icon"
  done
  # Everything under /usr, owned by root, no file writable by others.
  local outside
  outside=$(awk '{print $6}' <<<"$listing" | grep -v '^\./$' | grep -v '^\./usr/' || true)
  [ -z "$outside" ] || e2e_fail "files outside /usr: $outside"
  if awk '$2 != "root/root"' <<<"$listing" | grep -q .; then
    e2e_fail "files not owned by root: $(awk '$2 != "root/root"' <<<"$listing" | head -3)"
  fi
  if awk '$1 ~ /^.{8}w/' <<<"$listing" | grep -q .; then
    e2e_fail "files writable by others: $(awk '$1 ~ /^.{8}w/' <<<"$listing" | head -3)"
  fi

  # --- metadata, validated offline ----------------------------------------------
  local metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml entry=$root/usr/share/applications/$app_id.desktop
  appstreamcli validate --no-net --pedantic "$metainfo" >"$E2E_TMP/appstream.log" 2>&1 ||
    e2e_fail "the metainfo does not validate: $(cat "$E2E_TMP/appstream.log")"
  if grep -q '^[EW]:' "$E2E_TMP/appstream.log"; then
    e2e_fail "the metainfo has warnings: $(cat "$E2E_TMP/appstream.log")"
  fi
  # The whole tree: the metainfo's launchable, the menu entry and the icon
  # belong together.
  appstreamcli validate-tree --no-net "$root" >"$E2E_TMP/appstream-tree.log" 2>&1 ||
    e2e_fail "the installed tree does not validate: $(cat "$E2E_TMP/appstream-tree.log")"
  if grep -q '^[EW]:' "$E2E_TMP/appstream-tree.log"; then
    e2e_fail "the installed tree has warnings: $(cat "$E2E_TMP/appstream-tree.log")"
  fi
  desktop-file-validate "$entry" >"$E2E_TMP/desktop.log" 2>&1 ||
    e2e_fail "the menu entry does not validate: $(cat "$E2E_TMP/desktop.log")"
  [ ! -s "$E2E_TMP/desktop.log" ] || e2e_fail "desktop-file-validate says: $(cat "$E2E_TMP/desktop.log")"
  [ "$(sed -n 's/^Exec=//p' "$entry")" = /usr/games/gamebox ] || e2e_fail "Exec is $(grep ^Exec= "$entry")"
  [ "$(sed -n 's/^Icon=//p' "$entry")" = "$app_id" ] || e2e_fail "Icon is $(grep ^Icon= "$entry")"
  # One id names the component, its menu entry and its icon (the icon
  # files were checked above).
  grep -qF "<id>$app_id</id>" "$metainfo" || e2e_fail "the metainfo's id is not $app_id"
  grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    e2e_fail "the metainfo does not launch $app_id.desktop"
  grep -qF "<icon type=\"stock\">$app_id</icon>" "$metainfo" || e2e_fail "the metainfo's icon is not $app_id"
  # Every screenshot of the metainfo is one of the README's.
  local shot
  for shot in $(sed -n 's|.*<image>.*/screenshots/\(.*\)</image>.*|\1|p' "$metainfo"); do
    [ -f "$GB_SOURCE_DIR/docs/screenshots/$shot" ] || e2e_fail "the metainfo shows $shot, which docs/screenshots lacks"
    grep -qF "(docs/screenshots/$shot)" "$GB_SOURCE_DIR/README.md" || e2e_fail "the README does not show $shot"
  done
  [ "$(grep -c '<image>' "$metainfo")" = "$(ls "$GB_SOURCE_DIR/docs/screenshots" | wc -l)" ] ||
    e2e_fail "the metainfo does not show every screenshot of docs/screenshots"

  # --- one version and one day everywhere -------------------------------------
  local version changelog
  version=$(program_version "$GAMEBOX")
  changelog=$E2E_TMP/changelog
  zcat "$root/usr/share/doc/gamebox/changelog.gz" >"$changelog"
  [ "$(dpkg-parsechangelog -l "$changelog" -S Version)" = "$version" ] ||
    e2e_fail "the changelog's newest entry is $(dpkg-parsechangelog -l "$changelog" -S Version), the program $version"
  local release_day
  release_day=$(date -u -d "$(dpkg-parsechangelog -l "$changelog" -S Date)" +%Y-%m-%d)
  # The metainfo's first release is the newest.
  grep -m1 '<release ' "$metainfo" | grep -qF "version=\"$version\" date=\"$release_day\"" ||
    e2e_fail "the metainfo's newest release is not $version of $release_day: $(grep -m1 '<release ' "$metainfo")"

  # --- the manual page --------------------------------------------------------
  local manual=$root/usr/share/man/man1/gamebox.1.gz
  LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" >"$E2E_TMP/manual.txt" 2>"$E2E_TMP/manual.log" ||
    e2e_fail "the manual page does not render: $(cat "$E2E_TMP/manual.log")"
  [ ! -s "$E2E_TMP/manual.log" ] || e2e_fail "the manual page renders with warnings: $(cat "$E2E_TMP/manual.log")"
  for heading in NAME SYNOPSIS OPTIONS ENVIRONMENT FILES KEYS "EXIT STATUS"; do
    grep -q "^$heading\$" "$E2E_TMP/manual.txt" || e2e_fail "the manual page has no $heading section"
  done
  grep -qF "gamebox $version" "$E2E_TMP/manual.txt" || e2e_fail "the manual page does not name version $version"

  # --- lintian: no errors; the rest is printed for whoever reads the log -----
  if command -v lintian >/dev/null; then
    lintian --pedantic --fail-on error "$deb" >"$E2E_TMP/lintian.log" 2>&1 ||
      e2e_fail "lintian finds errors: $(grep -v 'root privileges' "$E2E_TMP/lintian.log")"
    grep -v 'root privileges' "$E2E_TMP/lintian.log" >&2 || true
  else
    e2e_fail "lintian is not installed (scripts/setup.sh installs it)"
  fi
}

step_unpacked() {
  local deb root
  deb=$(package_file)
  root=$E2E_TMP/unpacked
  dpkg-deb -x "$deb" "$root"
  local program=$root/usr/games/gamebox
  [ "$(program_version "$program")" = "$(program_version "$GAMEBOX")" ] ||
    e2e_fail "the unpacked program says '$("$program" --version)'"
  bash "$(dirname "$0")/arguments_test.sh" "$program" || e2e_fail "the unpacked program's arguments"
  check_installed_start_up "$program" "$root/usr/lib/gamebox/libgamebox-web.so" \
    "$root/usr/share/applications/$app_id.desktop"
}

step_install() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing the package needs root (CI runs as root); not run as $(id -un)" >&2
    exit 77
  fi
  if dpkg-query -W -f='${Status}' gamebox 2>/dev/null | grep -q 'installed'; then
    echo "SKIP: a gamebox package is already installed here; the test leaves it alone" >&2
    exit 77
  fi
  local deb
  deb=$(package_file)
  local apt_options=(-y -q -o DPkg::Lock::Timeout=120)
  # Whatever happens, the machine is left without the package.
  trap 'status=$?; apt-get purge "${apt_options[@]}" gamebox >/dev/null 2>&1 || true; (exit $status); e2e_cleanup' EXIT
  DEBIAN_FRONTEND=noninteractive apt-get install "${apt_options[@]}" "$(realpath "$deb")" >"$E2E_TMP/apt-install.log" 2>&1 ||
    e2e_fail "apt cannot install the package: $(tail -20 "$E2E_TMP/apt-install.log")"
  dpkg-query -L gamebox >"$E2E_TMP/owned.txt"

  # From a user's login shell (its PATH holds /usr/games), by name.
  local user_version
  user_version=$(runuser -u nobody -- env -i HOME=/nonexistent sh -lc 'command -v gamebox && gamebox --version' 2>&1) ||
    e2e_fail "a user's shell does not run gamebox: $user_version"
  [ "$user_version" = "/usr/games/gamebox
gamebox $(program_version "$GAMEBOX")" ] || e2e_fail "a user's shell says: $user_version"

  # From the menu: the entry's Exec, started under Xvfb with its data under
  # the test's XDG folder.
  local entry=/usr/share/applications/$app_id.desktop exec
  exec=$(sed -n 's/^Exec=//p' "$entry")
  [ -x "$exec" ] || e2e_fail "the menu entry's Exec '$exec' is no program"
  check_installed_start_up "$exec" /usr/lib/gamebox/libgamebox-web.so "$entry"
  local data=$XDG_DATA_HOME/plenvo-gamebox
  [ -s "$data/Temp/Data/New-Game.Q-MDB" ] || e2e_fail "no data root after the installed program ran"
  find "$data" | sort >"$E2E_TMP/data-before.txt"

  DEBIAN_FRONTEND=noninteractive apt-get purge "${apt_options[@]}" gamebox >"$E2E_TMP/apt-purge.log" 2>&1 ||
    e2e_fail "apt cannot purge the package: $(tail -20 "$E2E_TMP/apt-purge.log")"
  if dpkg-query -W -f='${Status}' gamebox 2>/dev/null | grep -q 'installed\|config-files'; then
    e2e_fail "dpkg still knows the package after the purge: $(dpkg-query -W -f='${Status}' gamebox)"
  fi
  # Every file and every folder of its own is gone; folders it shared with
  # other packages (/usr/share/icons/...) may stay.
  local left=()
  while IFS= read -r path; do
    [ -e "$path" ] || [ -L "$path" ] || continue
    [ -d "$path" ] && [ ! -L "$path" ] && case "$path" in
      /usr/share/gamebox* | /usr/lib/gamebox* | /usr/share/doc/gamebox) ;;
      *) continue ;;
    esac
    left+=("$path")
  done <"$E2E_TMP/owned.txt"
  ((${#left[@]} == 0)) || e2e_fail "the purge left: ${left[*]}"
  [ ! -e /usr/games/gamebox ] || e2e_fail "the purge left /usr/games/gamebox"
  # The user's data root is the user's: the purge does not touch it.
  find "$data" | sort | diff "$E2E_TMP/data-before.txt" - >"$E2E_TMP/data.diff" ||
    e2e_fail "the purge changed the data root: $(cat "$E2E_TMP/data.diff")"
}

"step_$step"
echo "PASS"

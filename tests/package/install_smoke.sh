#!/usr/bin/env bash
# The game as a user gets it: installed into an empty root (from the build tree with
# `cmake --install`, or from the Debian package with `dpkg -x`), every laid-out file checked,
# the launcher entry and AppStream record validated, then the installed binary started on
# Qt's offscreen platform with a fresh home. It must stay up, log no error and write nothing
# but its save file.
#
#   install_smoke.sh --source DIR --version X.Y.Z (--build DIR | --deb FILE)
set -euo pipefail

APP_ID=com.pindlebar.tumblewick
ICON_SIZES=(16 24 32 48 64 128 256 512)
RUN_SECONDS=3

source_dir="" version="" build_dir="" deb=""
while [ $# -gt 0 ]; do
  case "$1" in
    --source) source_dir="$2"; shift 2 ;;
    --version) version="$2"; shift 2 ;;
    --build) build_dir="$2"; shift 2 ;;
    --deb) deb="$2"; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
if [ -z "$source_dir" ] || [ -z "$version" ] || { [ -z "$build_dir" ] && [ -z "$deb" ]; }; then
  echo "usage: $0 --source DIR --version X.Y.Z (--build DIR | --deb FILE)" >&2
  exit 2
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
pass() { echo "ok: $*"; }

work=$(mktemp -d)
game_pid=""
xvfb_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill -KILL "$game_pid"; fi
  if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then kill -KILL "$xvfb_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT

root="$work/root"
mkdir -p "$root"
if [ -n "$deb" ]; then
  dpkg -x "$deb" "$root"
else
  cmake --install "$build_dir" --prefix "$root/usr" --component game >/dev/null
fi

# --- the laid-out files --------------------------------------------------------------------
game="usr/games/tumblewick"
expected=(
  "$game"
  "usr/share/applications/$APP_ID.desktop"
  "usr/share/metainfo/$APP_ID.metainfo.xml"
  "usr/share/man/man6/tumblewick.6.gz"
  "usr/share/doc/tumblewick/copyright"
  "usr/share/doc/tumblewick/changelog.gz"
)
for size in "${ICON_SIZES[@]}"; do
  # Only the sizes that have been drawn are installed.
  [ -f "$source_dir/assets/icons/tumblewick_$size.png" ] &&
    expected+=("usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png")
done
actual=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
wanted=$(printf '%s\n' "${expected[@]}" | sort)
if [ "$actual" = "$wanted" ]; then
  pass "installed files: ${#expected[@]}"
else
  fail "installed files differ from the layout:"
  diff <(echo "$wanted") <(echo "$actual") | sed 's/^/    /' || true
fi

[ -x "$root/$game" ] && pass "$game is executable" || fail "$game is not executable"
for size in "${ICON_SIZES[@]}"; do
  src="$source_dir/assets/icons/tumblewick_$size.png"
  dst="$root/usr/share/icons/hicolor/${size}x${size}/apps/$APP_ID.png"
  [ -f "$src" ] || continue
  cmp -s "$src" "$dst" || fail "icon ${size}x${size} is not assets/icons/tumblewick_$size.png"
done

# --- manual page, changelog and copyright ------------------------------------------------
man_page="$root/usr/share/man/man6/tumblewick.6.gz"
if [ -f "$man_page" ]; then
  # man reports roff mistakes as warnings on stderr.
  man_warnings=$(man --warnings -E UTF-8 -l "$man_page" 2>&1 >/dev/null || echo "man failed")
  [ -z "$man_warnings" ] && pass "manual page formats cleanly" ||
    fail "manual page: $man_warnings"
  zcat "$man_page" | grep -q "^\.TH TUMBLEWICK 6 .*Tumblewick $version" ||
    fail "the manual page is not of section 6 for version $version"
fi
changelog="$root/usr/share/doc/tumblewick/changelog.gz"
if [ -f "$changelog" ]; then
  top=$(zcat "$changelog" | head -n 1)
  [[ "$top" == "tumblewick ($version) "* ]] && pass "changelog starts at $version" ||
    fail "the changelog's latest entry is not $version: $top"
fi
copyright="$root/usr/share/doc/tumblewick/copyright"
if [ -f "$copyright" ]; then
  # The embedded fonts are under the OFL, and the licences named have their texts.
  font_licence=$(awk -v RS= '/^Files: [^\n]*Quicksand/ { match($0, /\nLicense: [^\n]*/);
                   print substr($0, RSTART + 10, RLENGTH - 10) }' "$copyright")
  [ "$font_licence" = "OFL-1.1" ] && pass "the copyright file gives the fonts the OFL" ||
    fail "the copyright file gives the Quicksand fonts the licence '${font_licence}', not OFL-1.1"
  for licence in $(sed -n 's/^Files: .*//; s/^License: \(.*\)/\1/p' "$copyright" | sort -u); do
    awk -v RS= -v name="$licence" 'index($0, "License: " name "\n") == 1 { found = 1 }
                                  END { exit !found }' "$copyright" ||
      fail "the copyright file names the licence $licence without its text"
  done
fi

# --- launcher entry and AppStream record ---------------------------------------------------
desktop="$root/usr/share/applications/$APP_ID.desktop"
metainfo="$root/usr/share/metainfo/$APP_ID.metainfo.xml"
if [ -f "$desktop" ]; then
  if out=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$out" ]; then
    pass "desktop-file-validate"
  else
    fail "desktop-file-validate: $out"
  fi
  grep -qx "Exec=tumblewick" "$desktop" || fail "the desktop entry does not start tumblewick"
  grep -qx "Icon=$APP_ID" "$desktop" || fail "the desktop entry does not name the icon $APP_ID"
fi
if [ -f "$metainfo" ]; then
  if out=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1); then
    pass "appstreamcli validate"
  else
    fail "appstreamcli validate: $out"
  fi
  grep -q "<id>$APP_ID</id>" "$metainfo" || fail "the AppStream id is not $APP_ID"
  grep -q "<launchable type=\"desktop-id\">$APP_ID.desktop</launchable>" "$metainfo" ||
    fail "the AppStream record does not launch $APP_ID.desktop"
  grep -q "<release version=\"$version\"" "$metainfo" ||
    fail "the AppStream record has no release $version (the project's version)"
  grep -q '<url type="homepage">https://' "$metainfo" || fail "the AppStream record has no homepage"
  grep -q '<content_attribute id=' "$metainfo" || fail "the AppStream record rates no content"
  # Each screenshot is one of packaging/screenshots, of the size the record gives.
  shots=0
  while read -r width height name; do
    shots=$((shots + 1))
    png="$source_dir/packaging/screenshots/$name"
    if [ ! -f "$png" ]; then
      fail "the AppStream screenshot $name is not in packaging/screenshots"
      continue
    fi
    # A PNG's width and height are the big-endian words at bytes 16 and 20.
    read -r w0 w1 w2 w3 h0 h1 h2 h3 < <(od -An -tu1 -j16 -N8 "$png")
    actual="$(((w0 << 24) | (w1 << 16) | (w2 << 8) | w3))x$(((h0 << 24) | (h1 << 16) | (h2 << 8) | h3))"
    [ "$actual" = "${width}x${height}" ] ||
      fail "screenshot $name is $actual, the AppStream record says ${width}x${height}"
  done < <(sed -n 's|.*<image type="source" width="\([0-9]*\)" height="\([0-9]*\)">.*/\([^/<]*\)</image>.*|\1 \2 \3|p' "$metainfo")
  [ "$shots" -ge 1 ] && pass "AppStream screenshots: $shots" || fail "the AppStream record has no screenshots"
fi

# --- a start of the installed game ---------------------------------------------------------
home="$work/home"
run_dir="$work/run"
mkdir -p "$home" "$run_dir" "$work/runtime"
chmod 700 "$work/runtime"
before=$(cd "$root" && find . | sort)
(
  cd "$run_dir"
  exec env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$home/.local/share" \
    XDG_CONFIG_HOME="$home/.config" XDG_CACHE_HOME="$home/.cache" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    QT_MESSAGE_PATTERN='%{type}: %{message}' "$root/$game"
) >"$work/stdout" 2>"$work/stderr" &
game_pid=$!
sleep "$RUN_SECONDS"
if kill -0 "$game_pid" 2>/dev/null; then
  pass "still running after ${RUN_SECONDS}s"
  kill -TERM "$game_pid"
  status=0
  wait "$game_pid" || status=$?
  [ "$status" -eq 143 ] || fail "ended with status $status after SIGTERM, not 143"
else
  status=0
  wait "$game_pid" || status=$?
  fail "ended by itself within ${RUN_SECONDS}s, status $status"
fi
game_pid=""

errors=$(grep -hE '^(critical|fatal): ' "$work/stdout" "$work/stderr" || true)
if [ -z "$errors" ]; then
  pass "no error lines"
else
  fail "error lines:"
  echo "$errors" | sed 's/^/    /'
fi
# Warnings are shown for whoever reads the log; they do not fail the start.
grep -hE '^warning: ' "$work/stdout" "$work/stderr" | sort | uniq -c | sed 's/^ */    note: /' || true

save="$home/.local/share/Pindlebar Studio/Tumblewick/tumblewick_save.json"
written=$(cd "$home" && find . -type f | sed 's|^\./||' | sort)
# The lock that keeps a second copy off the same save stays while the game runs.
expected=$(printf '%s\n' ".local/share/Pindlebar Studio/Tumblewick/tumblewick.lock" \
  ".local/share/Pindlebar Studio/Tumblewick/tumblewick_save.json" | sort)
if [ "$written" = "$expected" ]; then
  pass "wrote only its save file and its lock"
else
  fail "files written in the fresh home:"
  echo "${written:-(none)}" | sed 's/^/    /'
fi
if [ -f "$save" ]; then
  cmake -DFILE="$save" -P "$(dirname "$0")/json_object.cmake" >/dev/null 2>&1 ||
    fail "the save file is not a JSON object"
fi
[ -z "$(ls -A "$run_dir")" ] || fail "wrote into its working directory: $(ls -A "$run_dir")"
[ "$(cd "$root" && find . | sort)" = "$before" ] || fail "changed files in its install root"

# --- the window on X11: its icon, and a WM_CLASS the launcher entry names -----------------
# The installed game on a private X server: shells match its window to the launcher by
# WM_CLASS (the entry's StartupWMClass) and show _NET_WM_ICON in title bars and switchers.
x_home="$work/x-home"
mkdir -p "$x_home" "$work/x-runtime"
chmod 700 "$work/x-runtime"
Xvfb -displayfd 3 -screen 0 1024x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
display=":$(head -n 1 "$work/display")"
(
  cd "$run_dir"
  exec env -i PATH=/usr/bin:/bin HOME="$x_home" XDG_DATA_HOME="$x_home/.local/share" \
    XDG_CONFIG_HOME="$x_home/.config" XDG_CACHE_HOME="$x_home/.cache" \
    XDG_RUNTIME_DIR="$work/x-runtime" DISPLAY="$display" QT_QPA_PLATFORM=xcb "$root/$game"
) >"$work/x-stdout" 2>&1 &
game_pid=$!
window=""
for _ in $(seq 100); do
  window=$(xwininfo -display "$display" -root -tree 2>/dev/null |
    awk '/"Tumblewick": \("/ { print $1; exit }')
  [ -n "$window" ] && break
  sleep 0.1
done
if [ -z "$window" ]; then
  fail "no window named Tumblewick on the X server $display"
else
  wm_class=$(xprop -display "$display" -id "$window" WM_CLASS)
  startup_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
  # WM_CLASS(STRING) = "instance", "class"
  class=$(sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p' <<<"$wm_class")
  if [ -n "$startup_class" ] && [ "$class" = "$startup_class" ]; then
    pass "WM_CLASS class $class is the launcher entry's StartupWMClass"
  else
    fail "WM_CLASS is '$wm_class', the launcher entry's StartupWMClass '${startup_class}'"
  fi
  icons=$(xprop -display "$display" -id "$window" _NET_WM_ICON |
    { grep -o 'Icon ([0-9]* x [0-9]*)' || true; } | sort -u | paste -sd ' ')
  # Qt's X11 window gives the window manager the sizes up to 128 pixels.
  lacking=""
  for side in 16 24 32 48 64 128; do
    grep -q "Icon ($side x $side)" <<<"$icons" || lacking+=" ${side}x${side}"
  done
  [ -z "$lacking" ] && pass "_NET_WM_ICON: $icons" ||
    fail "_NET_WM_ICON lacks$lacking (it has: ${icons:-nothing})"
fi
kill -TERM "$game_pid" 2>/dev/null || true
wait "$game_pid" 2>/dev/null || true
game_pid=""
kill -TERM "$xvfb_pid" 2>/dev/null || true
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"

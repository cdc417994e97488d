#!/usr/bin/env bash
# Reads the real game through AT-SPI, as a screen reader on Linux would: starts it on a
# private X display (Xvfb) and a private session bus with the accessibility bus, then runs
# screen_reader_tree.py against it. Exits 77 (skipped) when a tool it needs is missing;
# scripts/install-deps installs them all.
#   run_screen_reader_check.sh <game binary>
set -uo pipefail
game="$1"
here="$(cd "$(dirname "$0")" && pwd)"
launcher=/usr/libexec/at-spi-bus-launcher

skip() {
  echo "SKIPPED: $1 (scripts/install-deps installs it)"
  exit 77
}
for tool in Xvfb dbus-daemon xdotool; do
  command -v "$tool" >/dev/null 2>&1 || skip "$tool is not installed"
done
[ -x "$launcher" ] || skip "at-spi-bus-launcher (at-spi2-core) is not installed"
/usr/bin/python3 -c "import pyatspi" 2>/dev/null || skip "pyatspi (python3-pyatspi) is not installed"

work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
  [ -n "${bus_pid:-}" ] && kill "$bus_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of our own: -displayfd picks a free number and writes it once the server is up.
Xvfb -displayfd 3 -screen 0 1024x900x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "Xvfb did not start:"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

# A home of our own, so no player's save is read or written.
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

dbus-daemon --session --fork --print-address=1 --print-pid=1 >"$work/bus" 2>/dev/null ||
  { echo "the session bus did not start"; exit 1; }
export DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p "$work/bus")"
bus_pid="$(sed -n 2p "$work/bus")"

"$launcher" --launch-immediately >"$work/atspi.log" 2>&1 &
pids+=($!)
sleep 1
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$game" >"$work/game.log" 2>&1 &
pids+=($!)

/usr/bin/python3 "$here/screen_reader_tree.py"
status=$?
if [ "$status" -ne 0 ]; then
  echo "--- the game's log"
  tail -n 40 "$work/game.log"
fi
exit "$status"

#!/usr/bin/env bash
# An upward include must fail the build. A scratch copy of the sources gets one deliberate
# break at a time; building a library of it must stop with a message that names the file and
# the arrow, and once the break is undone the same build must pass again.
#   upward_include_breaks_build.sh --source <source dir> --work <scratch dir>
set -euo pipefail

while [ $# -gt 0 ]; do
  case "$1" in
    --source) source_dir="$2"; shift 2 ;;
    --work) work="$2"; shift 2 ;;
    *) echo "unknown argument $1" >&2; exit 2 ;;
  esac
done

rm -rf "$work"
mkdir -p "$work/tree"
cp -r "$source_dir/CMakeLists.txt" "$source_dir/cmake" "$source_dir/src" "$source_dir/tools" \
  "$work/tree/"
cmake -S "$work/tree" -B "$work/build" -G Ninja -DTUMBLEWICK_BUILD_TESTS=OFF \
  -DTUMBLEWICK_BUILD_BENCH=OFF -DTUMBLEWICK_BUILD_APP=OFF >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; exit 1; }

check_passes() {
  if ! cmake --build "$work/build" --target tumblewick_layers >"$work/build.log" 2>&1; then
    echo "FAIL: the untouched copy does not pass the include check ($1)"
    cat "$work/build.log"
    exit 1
  fi
}

check_passes "before any break"
failures=0
# file | line added | the target built | text the failure must show
while IFS='|' read -r file line target expected; do
  [ -z "$file" ] && continue
  cp "$work/tree/$file" "$work/saved"
  printf '%s\n' "$line" >>"$work/tree/$file"
  if cmake --build "$work/build" --target "$target" >"$work/build.log" 2>&1; then
    echo "FAIL: $file with $line still builds $target"
    failures=$((failures + 1))
  elif ! grep -qF "$file" "$work/build.log" || ! grep -qF "$expected" "$work/build.log"; then
    echo "FAIL: $file with $line broke $target without saying \"$expected\" about it:"
    cat "$work/build.log"
    failures=$((failures + 1))
  else
    echo "ok: $file with $line stops $target"
  fi
  cp "$work/saved" "$work/tree/$file"
  check_passes "after undoing $line in $file"
done <<'CASES'
src/puzzle/scoring.cpp|#include "services/game_state.hpp"|tumblewick_puzzle|puzzle may not include "services/game_state.hpp"
src/puzzle/puzzle_types.hpp|#include <QString>|tumblewick_puzzle|<QString> is not the standard library
src/ports_std/sha256.cpp|#include "qt/qt_digest.hpp"|tumblewick_ports_std|ports_std may not include "qt/qt_digest.hpp"
src/services/game_state.hpp|#include "ui/kit/app_theme.hpp"|tumblewick_services|services may not include "ui/kit/app_theme.hpp"
src/monetization/ad_policy.cpp|#include "services/ad_service.hpp"|tumblewick_services|monetization may not include "services/ad_service.hpp"
src/ui/kit/panel_style.cpp|#include "ui/screens/home_screen.hpp"|tumblewick_layers|ui/kit may not include "ui/screens/home_screen.hpp"
src/qt/qt_clock.cpp|#include "ui/game_app.hpp"|tumblewick_layers|qt may not include "ui/game_app.hpp"
src/puzzle/scoring.cpp|#include "../services/game_state.hpp"|tumblewick_puzzle|climbs out of its folder
tools/puzzle/flags.cpp|#include "ui/kit/theme_colors.hpp"|tumblewick_layers|tools/puzzle may not include "ui/kit/theme_colors.hpp"
CASES

if [ "$failures" -gt 0 ]; then
  echo "$failures upward includes went unnoticed"
  exit 1
fi

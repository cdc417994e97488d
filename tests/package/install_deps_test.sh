#!/usr/bin/env bash
# scripts/install-deps against stand-ins for dpkg-query, apt-get and id on PATH: it installs
# only what is missing, does nothing when all is there, waits (saying so) while another run
# holds the package manager's lock, gives up when the wait is over, and stops at once on any
# other apt failure.
#
#   install_deps_test.sh --source DIR
set -euo pipefail

source_dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --source) source_dir="$2"; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done
script="$source_dir/scripts/install-deps"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fake="$work/bin"
mkdir -p "$fake"

# Reports every package installed except those listed in $FAKE_STATE/missing.
cat >"$fake/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
pkg="${!#}"
if grep -qx "$pkg" "$FAKE_STATE/missing"; then exit 1; fi
echo "install ok installed"
FAKE
# Logs each call; refuses $FAKE_STATE/locked more calls for a lock, then fails as
# $FAKE_STATE/fail says (an exit status and a message) or succeeds, installing the packages.
cat >"$fake/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_STATE/calls"
locked=$(cat "$FAKE_STATE/locked")
if [ "$locked" != 0 ]; then
  [ "$locked" = forever ] || echo $((locked - 1)) >"$FAKE_STATE/locked"
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
  exit 100
fi
if [ -s "$FAKE_STATE/fail" ]; then
  read -r status message <"$FAKE_STATE/fail"
  echo "$message" >&2
  exit "$status"
fi
if [[ " $* " == *" install "* ]]; then
  for word in "$@"; do sed -i "/^${word}\$/d" "$FAKE_STATE/missing"; done
fi
FAKE
printf '#!/usr/bin/env bash\necho 0\n' >"$fake/id"
chmod +x "$fake"/*

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# name | missing packages | lock refusals | other failure | lock wait (s) |
#   expected status | apt-get calls expected | text expected in the output
cases=(
  "all present||0||600|0||all [0-9]+ packages present"
  "two missing|lintian man-db|0||600|0|update -q;install -y -q --no-install-recommends lintian man-db|installing lintian man-db"
  "lock held twice|lintian|2||600|0|update -q;update -q;update -q;install -y -q --no-install-recommends lintian|holds the package manager's lock"
  "lock never let go|lintian|forever||0|100|update -q|still held after 0s"
  "another failure|lintian|0|100 E: Unable to locate package lintian|600|100|update -q|Unable to locate package"
)

for row in "${cases[@]}"; do
  IFS='|' read -r name missing locked failure wait want_status want_calls want_text <<<"$row"
  state="$work/state-${name// /_}"
  mkdir -p "$state"
  printf '%s\n' $missing >"$state/missing"
  echo "$locked" >"$state/locked"
  printf "%s" "$failure" >"$state/fail"
  : >"$state/calls"
  status=0
  output=$(env PATH="$fake:$PATH" FAKE_STATE="$state" INSTALL_DEPS_LOCK_WAIT="$wait" \
    INSTALL_DEPS_RETRY_SECONDS=0 bash "$script" 2>&1) || status=$?
  [ "$status" -eq "$want_status" ] || fail "$name: status $status, not $want_status"
  # Each call names the lock wait; the rest of its arguments are what we compare.
  grep -v -q -- "-o DPkg::Lock::Timeout=" "$state/calls" &&
    fail "$name: an apt-get call does not wait for dpkg's lock"
  calls=$(sed 's/^-o DPkg::Lock::Timeout=[0-9]* //' "$state/calls" | paste -sd ';')
  [ "$calls" = "$want_calls" ] || fail "$name: apt-get calls '$calls', not '$want_calls'"
  grep -qE -- "$want_text" <<<"$output" || fail "$name: no '$want_text' in: $output"
  # A second run after a successful one finds everything and calls apt-get no more.
  if [ "$want_status" -eq 0 ]; then
    : >"$state/calls"
    env PATH="$fake:$PATH" FAKE_STATE="$state" bash "$script" >/dev/null 2>&1 ||
      fail "$name: the second run failed"
    [ -s "$state/calls" ] && fail "$name: the second run called apt-get again"
  fi
  [ "$failures" -eq 0 ] && echo "ok: $name"
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all checks passed"

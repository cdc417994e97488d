#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack from this build tree into a scratch
# directory, unpacked into an empty root and checked and started like the plain install.
#
#   deb_smoke.sh --source DIR --version X.Y.Z --build DIR
set -euo pipefail

source_dir="" version="" build_dir=""
while [ $# -gt 0 ]; do
  case "$1" in
    --source) source_dir="$2"; shift 2 ;;
    --version) version="$2"; shift 2 ;;
    --build) build_dir="$2"; shift 2 ;;
    *) echo "unknown argument: $1" >&2; exit 2 ;;
  esac
done

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$out" >/dev/null
deb="$out/tumblewick_${version}_amd64.deb"
if [ ! -f "$deb" ]; then
  echo "FAIL: cpack wrote no $deb"
  ls "$out"
  exit 1
fi
# The package's own record: its name, version and the Qt libraries it needs.
fields=$(dpkg-deb -f "$deb" Package Version Depends)
echo "$fields"
for want in "Package: tumblewick" "Version: $version" "libqt6widgets6" "libqt6multimedia6"; do
  if ! grep -q "$want" <<<"$fields"; then
    echo "FAIL: the package record lacks $want"
    exit 1
  fi
done
# lintian, as Debian checks a package: any error or warning fails. A tree built with the
# distribution's hardening flags must also show none of lintian's hardening notes.
lintian_status=0
lintian --pedantic --display-info --fail-on error,warning "$deb" >"$out/lintian.txt" 2>&1 ||
  lintian_status=$?
lintian_out=$(grep -v '^running with root privileges' "$out/lintian.txt" || true)
echo "lintian:"
echo "${lintian_out:-    (nothing to report)}" | sed 's/^/    /'
if [ "$lintian_status" -ne 0 ]; then
  echo "FAIL: lintian reports errors or warnings (status $lintian_status)"
  exit 1
fi
if grep -q '^TUMBLEWICK_DISTRO_HARDENING:BOOL=ON$' "$build_dir/CMakeCache.txt" &&
  grep -q ': hardening-' <<<"$lintian_out"; then
  echo "FAIL: the hardened build misses some of the distribution's hardening"
  exit 1
fi
bash "$(dirname "$0")/install_smoke.sh" --source "$source_dir" --version "$version" --deb "$deb"

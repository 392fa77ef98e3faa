#!/usr/bin/env bash
# Makes the Debian packages of the build tree (cpack -G DEB) and runs lintian
# on them: no error and no warning may remain.
#   lintian_test.sh <build folder>
set -euo pipefail
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (Debian packages dpkg-dev, lintian)"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; echo "lintian test: cpack failed" >&2; exit 1; }
packages=("$work"/package/*.deb)
[ -e "${packages[0]}" ] || { echo "lintian test: no package was made" >&2; exit 1; }
# Errors and warnings only (lintian's default), with the tags' names.
status=0
report=$(lintian --fail-on error,warning "${packages[@]}" 2>&1) || status=$?
printf '%s\n' "$report" | grep -v 'running with root privileges' || true
[ "$status" -eq 0 ] || { echo "lintian test: lintian reports the packages" >&2; exit 1; }
echo "lintian test: ok (${#packages[@]} packages)"

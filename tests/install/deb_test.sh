#!/usr/bin/env bash
# Makes the Debian packages of the build tree (cpack -G DEB: lexvarn,
# liblexvarn0, liblexvarn-dev, python3-lexvarn), checks what goes where,
# unpacks them into a temporary root with dpkg-deb -x, makes the program
# folders read-only and runs the installed programs from there: lexvarn-cli
# answers with the installed translations, and the window (offscreen) opens a
# file given on its command line and, closed by SIGTERM, stores its settings
# under the temporary HOME.
#   deb_test.sh <build folder>
set -euo pipefail
build=$1
for tool in cpack dpkg-deb dpkg-shlibdeps; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is missing (Debian package dpkg-dev)"; exit 77; }
done
work=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; chmod -R u+w "$work"; rm -rf "$work"' EXIT
fail() { echo "deb test: $*" >&2; exit 1; }

cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack failed"; }
package_file() { find "$work/package" -maxdepth 1 -name "$1_*.deb" | head -n1; }
deb=$(package_file lexvarn)
[ -n "$deb" ] || fail "no package lexvarn was made"
depends=$(dpkg-deb -f "$deb" Depends)
for package in libc6 libstdc++6 libqt6widgets6 qt6-qpa-plugins; do
  [[ $depends == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
[[ $(dpkg-deb -f "$deb" Recommends) == *fonts-noto-cjk* ]] || fail "lexvarn does not recommend a CJK font"

root=$work/root
arch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
# What goes into which package: the library and its development files are
# not in the program's package; every package has its copyright and changelog.
while read -r package file; do
  package_deb=$(package_file "$package")
  [ -n "$package_deb" ] || fail "no package $package was made"
  contents=$(dpkg-deb -c "$package_deb")
  for wanted in "$file" "usr/share/doc/$package/copyright" "usr/share/doc/$package/changelog.gz"; do
    [[ $contents == *"./$wanted"* ]] || fail "$wanted is not in $package"
  done
  dpkg-deb -x "$package_deb" "$root"
done <<EOF_PACKAGES
lexvarn usr/bin/lexvarn-cli
liblexvarn0 usr/lib/$arch/liblexvarn.so.0
liblexvarn-dev usr/lib/$arch/pkgconfig/lexvarn.pc
python3-lexvarn usr/lib/python3/dist-packages/lexvarn/__init__.py
EOF_PACKAGES
[[ $(dpkg-deb -c "$deb") != *liblexvarn* ]] || fail "the library is in the program's package"
[[ $(dpkg-deb -f "$(package_file liblexvarn-dev)" Depends) == *"liblexvarn0 (= "* ]] || fail "liblexvarn-dev does not depend on liblexvarn0"
dpkg-deb --ctrl-tarfile "$(package_file liblexvarn0)" | tar -xO ./triggers | grep -qx 'activate-noawait ldconfig' \
  || fail "liblexvarn0 has no ldconfig trigger"
for file in usr/bin/lexvarn usr/bin/lexvarn-cli usr/share/lexvarn/Languages/English.txt \
            usr/share/applications/org.lexvarn.lexvarn.desktop usr/share/metainfo/org.lexvarn.lexvarn.metainfo.xml \
            usr/share/icons/hicolor/scalable/apps/org.lexvarn.lexvarn.svg usr/share/man/man1/lexvarn.1.gz \
            usr/include/lexvarn/lexvarn.h; do
  [ -e "$root/$file" ] || fail "$file is not in the package"
done
chmod -R a-w "$root/usr"

home=$work/home
mkdir -p "$home"
export HOME=$home QT_QPA_PLATFORM=offscreen
unset XDG_CONFIG_HOME

german="Der schnelle braune Fuchs springt über den faulen Hund, und die Katze schläft auf dem Sofa."
out=$(printf '%s\n' "$german" | "$root/usr/bin/lexvarn-cli" --ui-language Russian)
[[ $out == *"Немецкий"* ]] || fail "the installed lexvarn-cli answered: $out"

# The Python module finds the packaged library beside it.
if [ -x /usr/bin/python3 ]; then
  out=$(env -u LEXVARN_LIBRARY PYTHONPATH="$root/usr/lib/python3/dist-packages" PYTHONDONTWRITEBYTECODE=1 \
    /usr/bin/python3 -c 'import lexvarn, sys; print(lexvarn.recognize(sys.argv[1]).iso639_3)' "$german")
  [ "$out" = deu ] || fail "the packaged Python module answered: $out"
fi

text=$root/usr/share/lexvarn/Examples/german.txt
"$root/usr/bin/lexvarn" "$text" >"$work/window.log" 2>&1 &
pid=$!
# The settings folder appears while the program starts.
for _ in $(seq 1 300); do
  [ -d "$home/.config/lexvarn" ] && break
  kill -0 "$pid" 2>/dev/null || { cat "$work/window.log" >&2; fail "the window program ended early"; }
  sleep 0.2
done
[ -d "$home/.config/lexvarn" ] || fail "no settings folder under HOME"
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || { cat "$work/window.log" >&2; fail "the window program ended with status $status"; }
settings=$home/.config/lexvarn/Lexvarn.cfg
[ -s "$settings" ] || fail "no settings were stored in $settings"
[ ! -e "$root/usr/bin/Lexvarn.cfg" ] || fail "settings were written beside the program"
# The opened file is in the stored recent-files list (UTF-16LE).
python3 - "$settings" "$text" <<'PY' || fail "the file given on the command line was not opened"
import sys
data = open(sys.argv[1], "rb").read()
sys.exit(0 if sys.argv[2].encode("utf-16-le") in data and b"SCALEM" in data else 1)
PY
echo "deb test: ok ($(basename "$deb"))"

#!/usr/bin/env bash
# Installs the build tree into a temporary prefix and uses it from there:
# lexvarn-cli finds its data in ../share/lexvarn, doc/examples/recognize.c builds
# against the library through pkg-config, a CMake project links the static
# library through find_package(Lexvarn), and the Python module imports and
# finds the library beside it.
#   install_test.sh <build folder> <source folder> <python>
set -euo pipefail
build=$1 source=$2 python=${3:-}
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install test: $*" >&2; exit 1; }
[ -x "$prefix/bin/lexvarn-cli" ] || fail "bin/lexvarn-cli was not installed"
[ -d "$prefix/share/lexvarn/Languages" ] || fail "share/lexvarn/Languages was not installed"
[ -d "$prefix/share/lexvarn/Examples" ] || fail "share/lexvarn/Examples was not installed"
[ -f "$prefix/include/lexvarn/lexvarn.h" ] || fail "the header was not installed"
[ -f "$prefix/share/man/man1/lexvarn-cli.1.gz" ] || fail "the manual page was not installed"

# The installed tool reads the translations of the installed data folder
# (the built-in English alone knows no Russian).
german="Der schnelle braune Fuchs springt über den faulen Hund, und die Katze schläft auf dem Sofa."
out=$(printf '%s\n' "$german" | "$prefix/bin/lexvarn-cli" --ui-language Russian)
[[ $out == *"Немецкий"* ]] || fail "lexvarn-cli did not answer in Russian: $out"

# The installed window program shows Help, History and Thanks in every UI
# language (the test program starts its shell on the installed bin/).
if [ -x "$prefix/bin/lexvarn" ] && [ -x "$build/bin/lexvarn_window_texts_test" ]; then
  mkdir -p "$work/home"
  HOME=$work/home QT_QPA_PLATFORM=offscreen LEXVARN_INSTALLED_BIN=$prefix/bin/ \
    "$build/bin/lexvarn_window_texts_test" helpHistoryAndThanksInEveryLanguage >"$work/installed_copy.log" 2>&1 \
    || { cat "$work/installed_copy.log" >&2; fail "the installed copy lacks its Help, History or Thanks"; }
fi

# The example program, built through pkg-config.
libdir=$(dirname "$(find "$prefix" -name 'lexvarn.pc' -path '*pkgconfig*' | head -n1)")/..
export PKG_CONFIG_PATH=$libdir/pkgconfig
cc -std=c11 -Wall -Wextra -Werror "$source/doc/examples/recognize.c" $(pkg-config --cflags --libs lexvarn) -o "$work/recognize"
out=$(LD_LIBRARY_PATH=$libdir "$work/recognize" $german)
[[ $out == deu$'\t'German$'\t'*' %' ]] || fail "recognize printed: $out"
readelf -d "$libdir/liblexvarn.so" | grep -q 'SONAME.*liblexvarn\.so\.0' || fail "no soname liblexvarn.so.0"

# A CMake project on the static library.
mkdir "$work/consumer"
cat > "$work/consumer/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.16)
project(consumer C CXX)
find_package(Lexvarn 0.1 REQUIRED)
add_executable(recognize_static ${EXAMPLE})
target_link_libraries(recognize_static PRIVATE Lexvarn::lexvarn_static)
CMAKE
cmake -S "$work/consumer" -B "$work/consumer/build" -G Ninja -DCMAKE_PREFIX_PATH="$prefix" \
  -DEXAMPLE="$source/doc/examples/recognize.c" >/dev/null
cmake --build "$work/consumer/build" >/dev/null
if readelf -d "$work/consumer/build/recognize_static" | grep -q 'liblexvarn'; then fail "the static build needs liblexvarn.so"; fi
out=$("$work/consumer/build/recognize_static" $german)
[[ $out == deu$'\t'German$'\t'*' %' ]] || fail "recognize_static printed: $out"

# The Python module, from the prefix's Python folder, without help to find
# the library.
if [ -n "$python" ] && [ -x "$python" ]; then
  module=$(find "$prefix" -path '*/lexvarn/__init__.py' | head -n1)
  [ -n "$module" ] || fail "the Python module was not installed"
  out=$(env -u LEXVARN_LIBRARY PYTHONPATH="$(dirname "$(dirname "$module")")" PYTHONDONTWRITEBYTECODE=1 \
    "$python" -c 'import lexvarn, sys; print(lexvarn.recognize(sys.argv[1]).iso639_3)' "$german")
  [ "$out" = deu ] || fail "the Python module answered: $out"
fi
echo "install test: ok ($prefix)"

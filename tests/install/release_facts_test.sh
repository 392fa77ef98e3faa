#!/usr/bin/env bash
# The release facts that documents write out agree with their one source: the
# manual pages carry the version and date of the CMake project, and every
# count of languages in the manual pages, the README and the AppStream
# description is the number of languages of the built-in database.
#   release_facts_test.sh <lexvarn-cli> <source folder> <version> <date>
set -euo pipefail
cli=$1 source=$2 version=$3 date=$4
fail() { echo "release facts: $*" >&2; exit 1; }

count=$("$cli" --list-languages | wc -l)
[ "$count" -gt 0 ] || fail "lexvarn-cli lists no language"
[ "$("$cli" --version)" = "lexvarn-cli $version" ] || fail "lexvarn-cli --version: $("$cli" --version)"

for page in "$source"/doc/*.1; do
  head=$(grep -m1 '^\.TH ' "$page")
  [[ $head == *"\"$date\" \"Lexvarn $version\""* ]] || fail "$(basename "$page"): $head (want \"$date\" \"Lexvarn $version\")"
done
found=0
for file in "$source"/doc/*.1 "$source"/README.md "$source"/desktop/*.metainfo.xml; do
  while read -r number; do
    found=$((found + 1))
    [ "$number" = "$count" ] || fail "$(basename "$file") says $number languages, the database has $count"
  done < <(grep -oE '\b[0-9]+ language' "$file" | grep -oE '^[0-9]+')
done
[ "$found" -gt 0 ] || fail "no count of languages found"
echo "release facts: ok ($count languages, version $version of $date)"

#!/bin/bash
# The data tree's staging beside a program: a folder staged once and staged again after the data
# tree changed holds a link for every entry there is now, none for an entry taken away, and
# keeps what is not a link into the data tree.
# Usage: StageBundleTest.sh <cmake> <StageBundle.cmake>
set -u
cmake="$1"
script="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bundle="$work/Bundle"
dest="$work/build"
mkdir -p "$bundle/CommonData/Scripts" "$dest"
echo options > "$bundle/CommonData/Scripts/GameOptions.txt"
echo program > "$dest/skurls"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
stage() { "$cmake" -DBUNDLE="$bundle" -DDEST="$dest" -P "$script" || fail "the script failed"; }
linked() { [ -L "$dest/$1" ] && [ "$(readlink "$dest/$1")" = "$bundle/$1" ]; }

stage
linked CommonData || fail "CommonData is not linked"
[ -f "$dest/CommonData/Scripts/GameOptions.txt" ] || fail "the folder's files are not reached through its link"

# Entries added after the first staging, a folder and a file at the top.
mkdir -p "$bundle/DataIOS/Bundles"
echo cfg > "$bundle/Default.cfg"
stage
linked DataIOS || fail "a folder added later is not linked"
linked Default.cfg || fail "a file added later is not linked"
linked CommonData || fail "CommonData lost its link"

# Staging again changes nothing; an entry taken away loses its link, the program stays.
stage
rm "$bundle/Default.cfg"
stage
[ -e "$dest/Default.cfg" ] || [ -L "$dest/Default.cfg" ] && fail "the link of a removed entry stays"
linked DataIOS || fail "DataIOS lost its link"
[ "$(cat "$dest/skurls")" = program ] || fail "the program was touched"

# A link of that name pointing elsewhere is put right; a real file of that name is kept.
ln -sfn "$work/elsewhere" "$dest/DataIOS"
echo mine > "$dest/Default.cfg"
echo cfg > "$bundle/Default.cfg"
stage 2> "$work/warnings"
linked DataIOS || fail "a link pointing elsewhere is not put right"
[ "$(cat "$dest/Default.cfg")" = mine ] || fail "a real file was replaced"
grep -q "is no link" "$work/warnings" || fail "the kept file is not reported"

# Any link into the data tree that points at nothing is taken away.
ln -s "$bundle/Gone" "$dest/Gone"
stage 2> /dev/null
[ -L "$dest/Gone" ] && fail "a dangling link into the data tree stays"

[ "$failures" -eq 0 ] && echo "staging: all checks passed"
exit "$failures"

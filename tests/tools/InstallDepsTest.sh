#!/usr/bin/env bash
# tools/install-deps asks for clang and its fuzzer runtimes in its plain list, since make test
# builds the fuzz tree; "fuzz" is still taken and asks for the same, and no package comes
# twice. Argument: the script under test.
set -euo pipefail
script=$1

plain=$("$script" --list)
fuzz=$("$script" --list fuzz)

fail() { echo "InstallDepsTest: $*" >&2; exit 1; }

for p in g++ cmake ninja-build libgtest-dev zlib1g-dev libexpat1-dev; do
  grep -qx "$p" <<<"$plain" || fail "$p is missing from the plain list"
  grep -qx "$p" <<<"$fuzz" || fail "$p is missing from the fuzz list"
done
for p in clang-14 libclang-rt-14-dev; do
  grep -qx "$p" <<<"$plain" || fail "$p is missing from the plain list, which make test installs"
  grep -qx "$p" <<<"$fuzz" || fail "$p is missing from the fuzz list"
done
[ "$(sort <<<"$fuzz" | uniq -d)" = "" ] || fail "a package is listed twice"
if "$script" --bogus >/dev/null 2>&1; then fail "an unknown argument is accepted"; fi
echo "InstallDepsTest: ok"

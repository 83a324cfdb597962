#!/usr/bin/env bash
# tools/run-fuzz's own paths on a stand-in tree: one small script per committed corpus in place
# of each libFuzzer target, which notes how it was called and answers as FAKE_FUZZ tells it
# ("ok", "crash": exits 1, "silent": exits 1 printing nothing, as a program that is no fuzz
# target). Argument: the project's root.
set -euo pipefail
root=$1
script="$root/tools/run-fuzz"
scratch=$(mktemp -d /tmp/run_fuzz_test_XXXXXX)
trap 'rm -rf "$scratch"' EXIT

fail() { echo "RunFuzzTest: $*" >&2; exit 1; }

tree="$scratch/tree"
mkdir -p "$tree/tests/fuzz"
for folder in "$root"/tests/fuzz/corpus/*/; do
  name=$(basename "$folder")
  cat >"$tree/tests/fuzz/fuzz_$name" <<'FAKE'
#!/usr/bin/env bash
echo "$(basename "$0") $*" >>"$(dirname "$0")/../../calls"
case "${FAKE_FUZZ:-ok}" in
  ok) echo "stat::number_of_executed_units: 3"; exit 0 ;;
  crash) echo "==1==ERROR: AddressSanitizer"; exit 1 ;;
  silent) exit 1 ;;
esac
FAKE
  chmod +x "$tree/tests/fuzz/fuzz_$name"
done
calls="$tree/calls"

run() { # expected exit code, then the arguments; the run's stderr is kept in $scratch/err
  local want=$1 got=0
  shift
  "$@" >"$scratch/out" 2>"$scratch/err" || got=$?
  [ "$got" -eq "$want" ] || { cat "$scratch/out" "$scratch/err" >&2; fail "$* exited $got, not $want"; }
}
some=$(basename "$(ls -d "$root"/tests/fuzz/corpus/*/ | head -1)")
files=$(find "$root/tests/fuzz/corpus/$some" -type f | wc -l)

# The replay gives each target every file of its corpus and fuzzes nothing, wherever --replay
# stands and wherever the caller stands.
for arguments in "--replay $tree" "$tree --replay"; do
  rm -f "$calls"
  # shellcheck disable=SC2086
  run 0 "$script" $arguments
  grep -q -- "-max_total_time" "$calls" && fail "run-fuzz $arguments fuzzed instead of replaying"
  line=$(grep "^fuzz_$some " "$calls") || fail "run-fuzz $arguments did not replay $some"
  [ "$(tr ' ' '\n' <<<"$line" | grep -c "^tests/fuzz/corpus/$some/")" -eq "$files" ] ||
    fail "run-fuzz $arguments did not give $some its $files inputs: $line"
done
(cd "$scratch" && run 0 "$script" --replay tree) || fail "a tree relative to the caller is not found"

# A crash in the replay fails it, naming the target.
FAKE_FUZZ=crash run 1 "$script" --replay "$tree"
grep -q "run-fuzz: $some failed on its corpus" "$scratch/err" || fail "the replay's crash is not named"

# Unknown options and a second tree are refused before anything runs.
rm -f "$calls"
run 2 "$script" --replay --bogus "$tree"
grep -q "unknown option --bogus" "$scratch/err" || fail "the unknown option is not named"
run 2 "$script" "$tree" "$tree"
run 1 "$script" --replay "$scratch/no-such-tree"
[ ! -e "$calls" ] || fail "a refused command line ran a target"

# A fuzzing run that never started is a failure, not a run with no findings.
FUZZ_TARGETS=$some FUZZ_SECONDS=1 run 0 "$script" "$tree"
FUZZ_TARGETS=$some FUZZ_SECONDS=1 FAKE_FUZZ=silent run 1 "$script" "$tree"
grep -q "did not run" "$scratch/out" || fail "a target that did not run is not reported"
echo "RunFuzzTest: ok"

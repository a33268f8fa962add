#!/usr/bin/env bash
# Runs a libFuzzer target for a bounded time so that a slow input does not end the run: an
# input past the time limit is written beside the target as a "timeout-" file and reported,
# while a crash, a sanitizer report or running out of memory still fails the run.
#
#   fuzz-run.sh FUZZER SECONDS TIMEOUT ARTIFACT_PREFIX WORK_DIR [SEED_DIR...] [-- FLAG...]
#
# First every input of the corpus (the work folder and the seeds) runs once, each slow one
# set aside and the pass started again without it; so a seed that crashes fails the run.
# Then the fuzzing runs in libFuzzer's fork mode with timeouts ignored: its jobs go on past
# a slow input. (In fork mode the first pass over the corpus passes over inputs that crash
# without a word, hence the pass of our own before it; and clang 14's fork mode exits with
# the timeout's code when its last job ended on one, which is no failure.)
set -uo pipefail
fuzzer=$1 seconds=$2 timeout=$3 prefix=$4 work=$5
shift 5
seeds=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  seeds+=("$1")
  shift
done
[ $# -gt 0 ] && shift
flags=(-rss_limit_mb=2048 "-timeout=$timeout" "-artifact_prefix=$prefix" "$@")
shopt -s nullglob
readonly timeout_code=70  # libFuzzer's exit code for an input past -timeout
start=$SECONDS

# The whole corpus in one folder, each input by its SHA-1 (as libFuzzer names a slow one).
corpus=$(mktemp -d)
log=$(mktemp)
trap 'rm -rf "$corpus" "$log"' EXIT
for dir in "$work" "${seeds[@]}"; do
  [ -d "$dir" ] || continue
  find "$dir" -type f -print0 | while IFS= read -r -d '' f; do
    cp "$f" "$corpus/$(sha1sum <"$f" | cut -c1-40)"
  done
done
slow=()
while true; do
  "$fuzzer" -runs=0 "${flags[@]}" "$corpus" >"$log" 2>&1
  rc=$?
  if [ "$rc" -eq 0 ]; then break; fi
  # The slow input's file: "Test unit written to PATH" names it by its SHA-1.
  unit=$(sed -n 's/.*Test unit written to \(.*\)$/\1/p' "$log" | tail -n 1)
  if [ "$rc" -ne "$timeout_code" ] || [ -z "$unit" ] || [ ! -f "$corpus/$(basename "$unit" | sed 's/^timeout-//')" ]; then
    cat "$log" >&2
    echo "fuzz-run: the corpus pass failed (exit code $rc)" >&2
    exit "$rc"
  fi
  slow+=("$unit")
  rm -f "$corpus/$(basename "$unit" | sed 's/^timeout-//')"
done

before=("$prefix"timeout-*)
left=$(( seconds - (SECONDS - start) ))
(( left < 1 )) && left=1
"$fuzzer" -fork=1 -ignore_timeouts=1 -ignore_ooms=0 -ignore_crashes=0 "-max_total_time=$left" "${flags[@]}" "$work" "${seeds[@]}"
rc=$?
for f in "$prefix"timeout-*; do
  [[ " ${before[*]} " == *" $f "* ]] || slow+=("$f")
done
if [ "${#slow[@]}" -gt 0 ]; then
  echo "fuzz-run: inputs past the time limit of ${timeout} s (not failures):"
  printf '  %s\n' "${slow[@]}" | sort -u
fi
if [ "$rc" -ne 0 ] && [ "$rc" -ne "$timeout_code" ]; then
  echo "fuzz-run: the fuzzing failed (exit code $rc)" >&2
  exit "$rc"
fi
exit 0

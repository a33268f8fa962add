#!/usr/bin/env bash
# Builds the native benchmark of the large skin's load without sanitizers (build-bench/, as
# bench/png.sh does), writes the large skin when it is not there, and loads it with 96 PPI
# and each other step, and with all four, each set of steps in a process of its own.
#   bash bench/skin_large.sh LARGE_SKIN_FOLDER [ROUNDS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
large=${1:?folder of the large skin}
rounds=${2:-5}
dir=$root/build-bench
mkdir -p "$dir"
cmake -S "$root" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVAN_SANITIZE=OFF \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >"$dir/configure.log" 2>&1 ||
  { tail -n 20 "$dir/configure.log" >&2; exit 1; }
cmake --build "$dir" --target skin_large_bench -j"${KORVAN_JOBS:-4}" >/dev/null
python3 "$root/tests/skin/data/make_large_skin.py" "$large"
for steps in 96 96,120 96,144 96,192 96,120,144,192; do
  "$dir/bench/skin_large_bench" "$large/Korvan Besar.asz" "$steps" "$rounds"
done

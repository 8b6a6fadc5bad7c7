#!/usr/bin/env bash
# What a run over one ordinary log costs, where start-up is most of it: the fully static build,
# the ordinary (dynamically linked) build and `wc -l`, on the bundled example log, in
# interleaved runs (bench/compare.sh).
# usage: bench/startup.sh [WORK_DIR [RUNS]]  (default /tmp/vexlor-startup-N, N a checksum of
#        this checkout's path; 200)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-/tmp/vexlor-startup-$(printf %s "$top" | cksum | cut -d ' ' -f 1)}
runs=${2:-200}
log=$top/examples/crafty-20.14-selfplay.log

cmake -S "$top" -B "$work/ordinary" -DCMAKE_BUILD_TYPE=Release -DVEXLOR_BUILD_TESTS=OFF >/dev/null
cmake -S "$top" -B "$work/static" -DCMAKE_BUILD_TYPE=Release -DVEXLOR_BUILD_TESTS=OFF \
    -DVEXLOR_STATIC=ON >/dev/null
cmake --build "$work/ordinary" -j 2 >/dev/null
cmake --build "$work/static" -j 2 >/dev/null
cmp -s <("$work/ordinary/vexlor" "$log") <("$work/static/vexlor" "$log") ||
    { echo "FAIL: the static build prints other bytes"; exit 1; }

processor=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')
echo "processor: $processor, $(nproc) cores; log: $log, $(stat -c %s "$log") bytes"
echo
"$top/bench/compare.sh" "$runs" "$work/static/vexlor $log" "wc -l $log"
echo
"$top/bench/compare.sh" "$runs" "$work/ordinary/vexlor $log" "wc -l $log"
echo
"$top/bench/compare.sh" "$runs" "$work/static/vexlor $log" "$work/ordinary/vexlor $log"

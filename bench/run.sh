#!/usr/bin/env bash
# Speed and memory of vexlor on generated logs. A benchmark, never a test: it prints figures,
# and exits non-zero only when a build fails, a build prints other bytes than the simple reader,
# or memory grows with the log. Every time is from interleaved runs (bench/compare.sh): the
# median ratio with its minimum and maximum.
#   - the 1 GiB benchmark log against `wc -l`, `grep -c -F time=` and a bare read() loop of
#     1 MiB blocks, the floor for a reader of this design; the same log through a pipe;
#   - a 1 GiB log as Crafty 25 writes it, whose node counts follow "  nodes=", against the
#     benchmark log, as Crafty 20 writes it;
#   - what each fast path buys: the build with it against the build without it, on the
#     benchmark log and on a log made only of the real search lines of the bundled logs;
#   - what Debian's hardening costs: the build without it against the build with it;
#   - peak resident memory on a 10 MiB and the 1 GiB log (target: equal within 1 MiB).
# usage: bench/run.sh [WORK_DIR [RUNS]]  (default /tmp/vexlor-bench-N, N a checksum of this
#        checkout's path, so that two checkouts never share builds or logs; 15; needs 2.4 GB)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-/tmp/vexlor-bench-$(printf %s "$top" | cksum | cut -d ' ' -f 1)}
runs=${2:-15}
mkdir -p "$work"
compare() { "$top/bench/compare.sh" "$runs" "$@"; echo; }

if [ ! -x /usr/bin/time ]; then
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends time
fi

# The build as it stands, one build without each fast path and one without the hardening.
build() {
    local dir=$1
    shift
    cmake -S "$top" -B "$work/$dir" -DCMAKE_BUILD_TYPE=Release -DVEXLOR_BUILD_TESTS=ON "$@" \
        >/dev/null
    cmake --build "$work/$dir" -j 2 --target vexlor vexlor_simple >/dev/null
}
build main -DVEXLOR_LEAVE_OUT=
fast_paths=(echo_shortcut avx2 vector_scan)
for path in "${fast_paths[@]}"; do build "without-$path" "-DVEXLOR_LEAVE_OUT=$path"; done
build without-hardening -DVEXLOR_LEAVE_OUT= -DVEXLOR_HARDEN=OFF
g++ -O2 -std=c++17 -o "$work/make_log" "$top/bench/make_log.cpp"
g++ -O2 -std=c++17 -o "$work/read_loop" "$top/bench/read_loop.cpp"
vexlor=$work/main/vexlor

small=$work/10m.log
large=$work/1g.log
large_25=$work/1g-25.log
search=$work/search.log
[ -s "$small" ] || "$work/make_log" 10485760 >"$small"
[ -s "$large" ] || "$work/make_log" 1073741824 >"$large"
[ -s "$large_25" ] || "$work/make_log" 1073741824 25 >"$large_25"
if [ ! -s "$search" ]; then
    grep -h -E 'time=|  n=' "$top/examples/"*.log \
        >"$work/search-lines"
    while [ "$(stat -c %s "$search" 2>/dev/null || echo 0)" -lt 104857600 ]; do
        cat "$work/search-lines" "$work/search-lines" "$work/search-lines" >>"$search"
    done
fi
processor=$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ //')
echo "processor: $processor, $(nproc) cores"
echo "benchmark log: $large, $(stat -c %s "$large") bytes, $(wc -l <"$large") lines"
echo "Crafty 25 log: $large_25, $(stat -c %s "$large_25") bytes, $(wc -l <"$large_25") lines"
echo "search log: $search, $(stat -c %s "$search") bytes, $(wc -l <"$search") lines"
echo

# Every build must print what the plain line-at-a-time reader prints.
for log in "$large" "$large_25" "$search"; do
    "$work/main/tests/vexlor_simple" "$log" >"$work/expected"
    for b in main "${fast_paths[@]/#/without-}" without-hardening; do
        cmp -s "$work/expected" <("$work/$b/vexlor" "$log") ||
            { echo "FAIL: $b differs from the simple reader on $log"; exit 1; }
    done
done

cat "$large" "$large_25" "$search" >/dev/null  # warm the page cache
echo "== the benchmark log"
compare "$vexlor $large" "wc -l $large"
# Piped: GNU grep stops at the first match when its output is /dev/null.
compare "$vexlor $large" "grep -c -F time= $large | cat"
compare "$vexlor $large" "$work/read_loop $large"
echo "== the Crafty 25 log (A) against the benchmark log (B)"
compare "$vexlor $large_25" "$vexlor $large"
echo "== the benchmark log through a pipe, the output through another"
compare "cat $large | $vexlor /dev/stdin | cat" "cat $large | wc -l | cat"

echo "== what each fast path buys: without it (A) against with it (B)"
for path in "${fast_paths[@]}"; do
    for log in "$large" "$search"; do
        compare "$work/without-$path/vexlor $log" "$vexlor $log"
    done
done

echo "== what the hardening costs: without it (A) against with it (B)"
for log in "$large" "$search"; do
    compare "$work/without-hardening/vexlor $log" "$vexlor $log"
done

peak() { /usr/bin/time -f %M "$vexlor" "$1" 2>&1 >/dev/null | tail -n 1; }
small_kb=$(peak "$small")
large_kb=$(peak "$large")
echo "peak resident memory: $small_kb KiB on 10 MiB, $large_kb KiB on 1 GiB" \
    "(target: within 1024 KiB)"
diff_kb=$((large_kb - small_kb))
[ "${diff_kb#-}" -le 1024 ] || { echo "FAIL: memory grows with the log"; exit 1; }

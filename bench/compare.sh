#!/usr/bin/env bash
# Times two commands in turn, A B A B ..., after one warm-up run of each, and prints the median
# wall time of each and the median of the pair-by-pair ratios A/B with their minimum and
# maximum. Pairing keeps the ratio sound when the machine's speed drifts during the runs.
# Each command is a shell command line (pipes allowed); its standard output is thrown away.
# usage: bench/compare.sh RUNS 'COMMAND A' 'COMMAND B'
set -euo pipefail
runs=$1
a=$2
b=$3

# Wall seconds of one run of a command line.
seconds() {
    local start=$EPOCHREALTIME
    eval "$1" >/dev/null
    awk -v s="$start" -v e="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", e - s }'
}

seconds "$a" >/dev/null
seconds "$b" >/dev/null
pairs=()
for ((i = 0; i < runs; i++)); do
    pairs+=("$(seconds "$a") $(seconds "$b")")
done
printf '%s\n' "${pairs[@]}" | awk -v a="$a" -v b="$b" '
    function median(v, n,    i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) {
            t = v[j]; v[j] = v[j - 1]; v[j - 1] = t
        }
        return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
    }
    { ta[NR] = $1; tb[NR] = $2; r[NR] = $1 / $2 }
    END {
        n = NR; ma = median(ta, n); mb = median(tb, n); mr = median(r, n)
        printf "A: %s\nB: %s\n", a, b
        printf "median wall time A %.4f s, B %.4f s; ", ma, mb
        printf "A/B median %.2f (min %.2f, max %.2f; %d pairs)\n", mr, r[1], r[n], n
    }'

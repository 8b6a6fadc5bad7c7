#!/usr/bin/env bash
# vexlor's end-to-end cases, one a line. Each runs in tests/fixtures:
#   check NAME STATUS STDOUT STDERR [ARG...]  vexlor ARG... ends with STATUS and prints exactly
#                                             STDOUT and STDERR (@FILE: the text of expected/FILE)
#   agree NAME LOG                            vexlor LOG ends with status 0, prints nothing on
#                                             standard error and on standard output exactly what
#                                             the simple line-at-a-time reader prints
#   fail_read NAME LOG BYTES READ             read number READ of LOG fails (strace injects EIO):
#                                             vexlor prints what it prints for the first BYTES
#                                             bytes of LOG, then "Error reading LOG", status 1
# With VEXLOR_PLATFORM=windows the programs run under $VEXLOR_RUNNER (wine) and every expected
# line ends in CR LF; cases that need /proc, /dev/full, named pipes or strace run on Linux only.
# usage: cases.sh VEXLOR VEXLOR_SIMPLE VEXLOR_PLATFORM_TEXT [NAME...]  (no NAME: every case)
set -u
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
bin=$(absolute "$1")
simple=$(absolute "$2")
platform_text=$(absolute "$3")
shift 3
only=" $* "
platform=${VEXLOR_PLATFORM:-linux}
runner=${VEXLOR_RUNNER:-}
fixtures=$(cd "$(dirname "$0")/../fixtures" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$fixtures" || exit 2
passed=0
failed=0

# The three report lines; nps as this platform prints nodes / seconds.
report() {
    printf 'totalnodes= %s\ntotaltime= %s\nnps= %s\n' "$1" "$2" \
        "$($runner "$platform_text" "$1" "$2" | tr -d '\r')"
}

# Writes an expected text to FILE: @NAME is expected/NAME; Windows lines end in CR LF.
expect() {
    case $1 in
        @*) cat "expected/${1#@}" ;;
        "") ;;
        *) printf '%s\n' "$1" ;;
    esac | if [ "$platform" = windows ]; then sed 's/$/\r/'; else cat; fi >"$2"
}

# Compares what a case printed with what it should have; counts and tells.
verdict() {
    local name=$1 status=$2 expected_status=$3 bad=""
    [ "$status" = "$expected_status" ] || bad="exit status $status, expected $expected_status; "
    cmp -s "$work/expected.out" "$work/out" || bad="${bad}standard output differs; "
    cmp -s "$work/expected.err" "$work/err" || bad="${bad}standard error differs; "
    if [ -z "$bad" ]; then
        passed=$((passed + 1))
        return
    fi
    failed=$((failed + 1))
    echo "FAIL $name: $bad"
    for part in out err; do
        if ! cmp -s "$work/expected.$part" "$work/$part"; then
            echo "--- expected std$part, then actual:"
            tail -n 12 "$work/expected.$part"
            echo "---"
            tail -n 12 "$work/$part"
        fi
    done
}

# True when the case NAME is to run.
wanted() { [ "$only" = "  " ] || [ "${only#* $1 }" != "$only" ]; }

check() {
    local name=$1 status=$2 out=$3 err=$4
    shift 4
    wanted "$name" || return 0
    expect "$out" "$work/expected.out"
    expect "$err" "$work/expected.err"
    $runner "$bin" "$@" >"$work/out" 2>"$work/err"
    verdict "$name" $? "$status"
}

agree() {
    local name=$1 log=$2
    wanted "$name" || return 0
    $runner "$simple" "$log" >"$work/expected.out" 2>/dev/null
    : >"$work/expected.err"
    $runner "$bin" "$log" >"$work/out" 2>"$work/err"
    verdict "$name" $? 0
}

# strace with its arguments; the leak check of a sanitized build cannot run under it.
traced() { ASAN_OPTIONS=detect_leaks=0 strace -o /dev/null "$@"; }

fail_read() {
    local name=$1 log=$2 bytes=$3 read=$4
    wanted "$name" || return 0
    head -c "$bytes" "$log" >"$work/head.log"
    $runner "$bin" "$work/head.log" >"$work/expected.out"
    echo "Error reading $log" >"$work/expected.err"
    traced -P "$log" -e trace=read -e inject=read:error=EIO:when="$read" \
        $runner "$bin" "$log" >"$work/out" 2>"$work/err"
    verdict "$name" $? 1
}

usage='VEXLOR v1.0 - nodes per second from a Crafty log
Please report errors to vexlor-bugs@example.org

Usage: vexlor <crafty-log-file>'
sample=../../examples/crafty-20.14-selfplay.log

# the command line
check usage           1 ""                   "$usage"
check extra_args      0 @crafty_19_20.out    "" crafty-19.20-selfplay.log also-ignored.log --verbose
check missing_file    1 ""                   "Error opening no-such.log"  no-such.log
check empty_path      1 ""                   "Error opening "  ""
check directory       1 ""                   "Error opening ."  .

# logs
check empty_log       0 "$(report 0 0.00)"   ""  empty.log
check sample          0 @sample.out          ""  "$sample"
check sample_crlf     0 @sample.out          ""  crafty-20.14-selfplay-crlf.log
check crafty_19_20    0 @crafty_19_20.out    ""  crafty-19.20-selfplay.log
check crlf_long_lines 0 @crlf_long_lines.out ""  crlf_long_lines.log
if [ "$platform" = windows ]; then
    check ctrl_z      0 @ctrl_z.windows.out  ""  ctrl_z.log
else
    check ctrl_z      0 @ctrl_z.out          ""  ctrl_z.log
fi

# logs named in other scripts: copies of a fixture under names in Cyrillic, in Chinese with a
# blank and a symbol, and in Latin-1 letters
for name in журнал.log "象棋 日志 ♞.log" Jörg.log; do
    cp crafty-19.20-selfplay.log "$work/$name"
    check "named $name" 0 @crafty_19_20.out ""  "$work/$name"
done
check "missing named"   1 ""                   "Error opening $work/нет 象.log"  "$work/нет 象.log"

# a log of over 2 GiB, for 32-bit targets: a hole, then one search line
if [ "${VEXLOR_LARGE_FILE:-}" = 1 ] && wanted large_file; then
    truncate -s 2200M "$work/large.log"
    printf '\ntime=5  n=7\n' >>"$work/large.log"
    check large_file  0 "time found = 5 that is 5.00 sec
$(report 7 5.00)" ""  "$work/large.log"
    rm -f "$work/large.log"
fi

# hostile input: whatever the bytes, the same as the simple reader
cp "$bin" "$work/binary.log"
head -c 104857600 /dev/zero | tr '\0' x >"$work/long_line.log"
printf 'time=5  n=7' >>"$work/long_line.log"
head -c 3000000 /dev/zero >"$work/zero_bytes.log"
head -c 3000000 /dev/zero | tr '\0' '\r' >"$work/carriage_returns.log"
for log in binary long_line zero_bytes carriage_returns; do
    agree "$log" "$work/$log.log"
done

if [ "$platform" != windows ]; then
    # failures of reading and writing
    check read_error  1 "$(report 0 0.00)"   "Error reading /proc/self/mem"  /proc/self/mem
    if wanted write_error; then
        : >"$work/expected.out"
        expect "Error writing output" "$work/expected.err"
        $runner "$bin" crafty-19.20-selfplay.log >/dev/full 2>"$work/err"
        status=$?
        : >"$work/out"
        verdict write_error $status 1
    fi
    if command -v strace >/dev/null; then
        # Thirty copies of the sample: the second 1 MiB read fails, part-way through a line.
        for i in $(seq 30); do cat "$sample"; done >"$work/big.log"
        fail_read read_error_part_way "$work/big.log" 1048576 2
        if wanted read_error_pipe; then
            # A pipe whose second read fails: what the first one brought is reported.
            mkfifo "$work/failing"
            timeout 10 sh -c "printf 'time=1  n=5\n'; sleep 0.5; printf 'time=2  n=7\n'" \
                >"$work/failing" 2>/dev/null &
            expect "time found = 1 that is 1.00 sec
$(report 5 1.00)" "$work/expected.out"
            expect "Error reading $work/failing" "$work/expected.err"
            traced -P "$work/failing" -e trace=read -e inject=read:error=EIO:when=2 \
                $runner "$bin" "$work/failing" >"$work/out" 2>"$work/err"
            verdict read_error_pipe $? 1
            wait
        fi
    else
        echo "SKIP read_error_part_way: no strace"
    fi
    agree dev_null /dev/null
    if wanted named_pipe; then
        # A log that arrives through a pipe, written by another process in small bursts.
        mkfifo "$work/pipe"
        timeout 60 sh -c "split -b 4000 --filter='cat; sleep 0.01' crafty-19.20-selfplay.log \
            >'$work/pipe'" &
        $runner "$simple" crafty-19.20-selfplay.log >"$work/expected.out"
        : >"$work/expected.err"
        $runner "$bin" "$work/pipe" >"$work/out" 2>"$work/err"
        status=$?
        wait
        verdict named_pipe $status 0
    fi
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]

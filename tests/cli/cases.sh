#!/usr/bin/env bash
# vexlor's end-to-end cases. Most are one line each, a call of one of these helpers, which run in
# tests/fixtures:
#   check NAME STATUS STDOUT STDERR [ARG...]  vexlor ARG... ends with STATUS and prints exactly
#                                             STDOUT and STDERR (@FILE: the text of expected/FILE)
#   agree NAME LOG                            vexlor LOG ends with status 0, prints nothing on
#                                             standard error and on standard output exactly what
#                                             the simple line-at-a-time reader prints
#   inject_read NAME LOG INJECTION STATUS STDOUT STDERR [WRITER]
#                                             strace injects INJECTION (error=EIO:when=2, say)
#                                             into vexlor's reads of LOG; as check otherwise, but
#                                             STDERR "&1" sends standard error to standard output,
#                                             which then holds both in the order written;
#                                             STDOUT "/dev/full" sends standard output there,
#                                             where no write succeeds. With WRITER, LOG is a
#                                             named pipe that the shell command WRITER writes
# A case that needs a tool the machine lacks (strace) is skipped: run alone, it ends with status
# 77, which ctest reports as skipped.
# The few that need a writer beside vexlor, an output that fails or an interrupt under Wine are
# blocks of their own, each under `wanted NAME`. What a case needs beyond the fixtures, prepare
# makes in a work folder when the case runs.
# The programs run under $VEXLOR_RUNNER, a cross build's runner (qemu, wine or the target's
# loader; VEXLOR_RUNNER_IN_PROCESS=1 says that it is the loader, which runs them in their own
# process). With VEXLOR_PLATFORM=windows every expected line ends in CR LF; cases that need /proc,
# /dev/full, named pipes or strace run on Linux only.
# usage: cases.sh VEXLOR VEXLOR_SIMPLE VEXLOR_PLATFORM_TEXT [NAME...]  (no NAME: every case)
#        cases.sh --list  (the names of the cases, one a line)
set -u
absolute() { case $1 in /*) echo "$1" ;; *) echo "$PWD/$1" ;; esac; }
listing=""
if [ "${1:-}" = --list ]; then
    listing=1
    set -- /bin/false /bin/false /bin/false
fi
bin=$(absolute "$1")
simple=$(absolute "$2")
platform_text=$(absolute "$3")
shift 3
only=" $* "
platform=${VEXLOR_PLATFORM:-linux}
runner=${VEXLOR_RUNNER:-}
# True when vexlor runs in a process of its own making: with no runner, or under the loader.
own_process() { [ -z "$runner" ] || [ "${VEXLOR_RUNNER_IN_PROCESS:-}" = 1 ]; }
fixtures=$(cd "$(dirname "$0")/../fixtures" && pwd)
examples=$(cd "$fixtures/../../examples" && pwd)
sample=$examples/crafty-20.14-selfplay.log
crafty_19_20=$examples/crafty-19.20-selfplay.log
crafty_25_2=$examples/crafty-25.2-selfplay.log
crafty_20_14_xboard=$examples/crafty-20.14-xboard.log
crafty_23_8=$examples/crafty-23.8-selfplay.log
crafty_24_1=$examples/crafty-24.1-selfplay.log
crafty_25_2_time_eq_command=$examples/crafty-25.2-console-time-eq-command.log
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$fixtures" || exit 2
passed=0
failed=0
skipped=0

# The three report lines: report NODES SECONDS [NPS]. NPS is the text of a finite rate, the same on
# every platform; without it the time is 0, and expect puts in what this platform's C library
# prints for NODES / 0.
report() { printf 'totalnodes= %s\ntotaltime= %s\nnps= %s\n' "$1" "$2" "${3:-@zero_time $1}"; }

# Writes $work/NAME.log: a search's summary, the bytes of standard input, a line feed and a
# second summary, which so starts a line of its own.
between_summaries() {
    { printf '  time=1.00  n=10\n'; cat; printf '\n  time=2.00  n=20\n'; } >"$work/$1.log"
}

# Prints every byte value but Ctrl-Z, which ends a log on Windows (the ctrl_z case), in order,
# 8192 times over: 2 MB whose lines hold no key.
every_byte() {
    local format="" i
    for i in $(seq 0 255); do
        [ "$i" = 26 ] || format+=$(printf '\\%03o' "$i")
    done
    for i in $(seq 8192); do
        printf "$format"
    done
}

# Makes in $work what case NAME needs.
prepare() {
    case $1 in
        named_cyrillic) cp "$crafty_19_20" "$work/журнал.log" ;;
        named_chinese) cp "$crafty_19_20" "$work/象棋 日志 ♞.log" ;;
        named_latin1) cp "$crafty_19_20" "$work/Jörg.log" ;;
        large_file)  # a hole, then one search line
            truncate -s 2200M "$work/large.log"
            printf '\ntime=5  n=7\n' >>"$work/large.log" ;;
        executable) cp "$bin" "$work/executable.log" ;;
        binary) every_byte | between_summaries binary ;;
        long_line)  # five of the reader's 1 MiB blocks end inside "time=5", on the same line
            { head -c 5242861 /dev/zero | tr '\0' x; printf 'time=5  n=10'; } |
                between_summaries long_line ;;
        zero_bytes)  # a zero byte ends a search's text before its count, then 3 MB of them
            { printf 'time=4\0\0\0x  n=5\n'; head -c 3000000 /dev/zero; } |
                between_summaries zero_bytes ;;
        carriage_returns)  # a time token that they follow, then pieces of nothing else
            { printf 'time=3'; head -c 3000000 /dev/zero | tr '\0' '\r'; } |
                between_summaries carriage_returns ;;
        sigpipe_ends_the_run | sigpipe_ignored)  # echoes of 6.4 MB
            yes '  time=1  n=1' | head -n 200000 >"$work/many.log" ;;
        read_error_part_way | read_error_after_report | read_error_then_write_error | \
            interrupt_part_way | interrupt_after_block)
            # Its first 1 MiB ends inside the node count 123456789, after "1234".
            { printf '  time=1.00  n=10\n'
              yes 'book move' | head -n 104853
              printf 'book one\n  time=5.00  n=123456789\n  time=2.00  n=20\n'
            } >"$work/cut.log" ;;
    esac
}

# True when the case NAME is to run, once prepare has made what it needs; when listing, prints
# NAME instead.
wanted() {
    if [ -n "$listing" ]; then
        echo "$1"
        return 1
    fi
    [ "$only" = "  " ] || [ "${only#* $1 }" != "$only" ] || return 1
    prepare "$1"
}

# True when TOOL is on the PATH; otherwise case NAME is skipped.
needs() {
    command -v "$1" >/dev/null && return 0
    echo "SKIP $2: needs $1"
    skipped=$((skipped + 1))
    return 1
}

# Writes an expected text to FILE: @NAME is expected/NAME; Windows lines end in CR LF.
expect() {
    case $1 in
        @*) cat "expected/${1#@}" ;;
        "") ;;
        *) printf '%s\n' "$1" ;;
    esac | while IFS= read -r line; do
        case $line in
            "nps= @zero_time "*)
                printf 'nps= %s\n' \
                    "$($runner "$platform_text" "${line#nps= @zero_time }" 0 | tr -d '\r')" ;;
            *) printf '%s\n' "$line" ;;
        esac
    done | if [ "$platform" = windows ]; then sed 's/$/\r/'; else cat; fi >"$2"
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

# Starts a writer of the named pipe $work/live that writes TEXT (a printf format without quotes)
# and then holds the pipe open until release_live, whatever vexlor does: it reads the end of a
# second named pipe, whose only write end the case holds on descriptor 3, so it cannot end first.
# Its time limit, 20 s, ends it all the same. Run vexlor with 3>&-.
hold_live() {
    mkfifo "$work/live" "$work/release"
    exec 3<>"$work/release"
    timeout 20 sh -c "exec <'$work/release' >'$work/live'; printf '$1'; exec cat" 2>/dev/null 3>&- &
}

# Lets the writer that hold_live started end, and waits for it.
release_live() {
    exec 3>&-
    wait
}

# strace with its arguments, its trace in $work/trace; the leak check of a sanitized build
# cannot run under it.
traced() { ASAN_OPTIONS=detect_leaks=0 strace -o "$work/trace" "$@"; }

inject_read() {
    local name=$1 log=$2 injection=$3 status=$4 out=$5 err=$6 writer=${7:-}
    wanted "$name" && needs strace "$name" || return 0
    local output=$work/out errors=$work/err
    if [ "$out" = /dev/full ]; then
        output=/dev/full
        out=""
    fi
    expect "$out" "$work/expected.out"
    if [ "$err" = "&1" ]; then
        errors=$work/out
        err=""
    fi
    expect "$err" "$work/expected.err"
    : >"$work/out"
    : >"$work/err"
    if [ -n "$writer" ]; then
        rm -f "$log"
        mkfifo "$log"
        # The writer opens the pipe under its time limit too: a vexlor that never opens it
        # fails the case within seconds, well inside the case's own limit.
        timeout 10 sh -c "exec >'$log'; $writer" 2>/dev/null &
    fi
    traced -P "$log" -e trace=read -e inject=read:"$injection" \
        $runner "$bin" "$log" >>"$output" 2>>"$errors"
    verdict "$name" $? "$status"
    wait
}

usage='VEXLOR v1.0 - nodes per second from a Crafty log
Please report errors to vexlor-bugs@example.org

Usage: vexlor <crafty-log-file>'

# the command line
check usage           1 ""                   "$usage"
check extra_args      0 @crafty_19_20.out    "" "$crafty_19_20" also-ignored.log --verbose
check missing_file    1 ""                   "Error opening no-such.log"  no-such.log
check empty_path      1 ""                   "Error opening "  ""
check directory       1 ""                   "Error opening ."  .

# logs
check empty_log       0 "$(report 0 0.00)"   ""  empty.log
check crlf_long_lines 0 @crlf_long_lines.out ""  crlf_long_lines.log
if [ "$platform" = windows ]; then
    check ctrl_z      0 @ctrl_z.windows.out  ""  ctrl_z.log
else
    check ctrl_z      0 @ctrl_z.out          ""  ctrl_z.log
fi

# the bundled engine logs, whose totals an awk sum over their search lines gives too
check sample          0 @sample.out          ""  "$sample"
check sample_crlf     0 @sample.out          ""  crafty-20.14-selfplay-crlf.log
check crafty_19_20    0 @crafty_19_20.out    ""  "$crafty_19_20"
# Crafty 25 writes its node counts after "  nodes=", not "  n="
check crafty_25_2     0 @crafty_25_2.out     ""  "$crafty_25_2"
# under a GUI: the engine's "feature ... time=1 ..." announcements are no search
check crafty_20_14_xboard 0 @crafty_20_14_xboard.out ""  "$crafty_20_14_xboard"
# the two forms of a search's summary between 20.x and 25.x: "  n=" after the time, bare or
# with the time's share in brackets
check crafty_23_8     0 @crafty_23_8.out     ""  "$crafty_23_8"
check crafty_24_1     0 @crafty_24_1.out     ""  "$crafty_24_1"
# at the console: the engine's echo "White(1): time=40/120" of a typed command is no search
check crafty_25_2_time_eq_command 0 @crafty_25_2_time_eq_command.out ""  \
    "$crafty_25_2_time_eq_command"
# each form in which the engine's versions write a search's summary, and the ways of running it
# that change what the log holds: at the edges, a typed time= echoed during an analysis (no
# search) and written bare after one that its depth limit ended (40 s); test's record id and a
# record without am or bm (7 and 9 s); an rc-file option that the engine does not know, before
# its banner (5 s, no search); and 16.0 under a GUI, whose first new closes the log of the
# banner and opens the next, which holds the whole game, as 18.2 still does. Then the forms of
# 18.0, 19.19 and 24.0; 20.3's "predicted=0  nodes=N" on a line with no time (no count); annotate;
# analyses that a command ends, which write no summary, and a typed time= and stime= written
# bare after analyses that ended by themselves (43 s); bench's serial footer, then its
# cumulative one, which the report equals; a kept 25.1 engine's second game, in the next log;
# and cutechess-cli matches: a kept engine's next log, which begins at force with no banner, a
# game stopped mid-search (no summary), pondering, and a fast game in which 20.14 logs only 4 of
# its 20 searches. The case, then its log in examples/
while read -r name log; do
    check "$name" 0 "@$name.out" ""  "$examples/$log"
done <<'EOF'
crafty_15_17_crashed crafty-15.17-selfplay-crashed.log
crafty_16_19 crafty-16.19-selfplay.log
crafty_17_0 crafty-17.0-selfplay.log
crafty_19_3 crafty-19.3-selfplay.log
crafty_21_7 crafty-21.7-selfplay.log
crafty_22_10 crafty-22.10-selfplay.log
crafty_23_5_ponder_quit crafty-23.5-xboard-ponder-quit.log
crafty_25_0 crafty-25.0-selfplay.log
crafty_25_6_console crafty-25.6-console.log
crafty_20_14_analyze_sd12 crafty-20.14-analyze-sd12-xboard.log
crafty_25_2_typed_time crafty-25.2-console-typed-time.log
crafty_25_2_command_line_options crafty-25.2-command-line-options.log
crafty_23_6_analyze_typed_time crafty-23.6-console-analyze-typed-time.log
crafty_23_6_test_epd_ids crafty-23.6-test-epd-ids.log
crafty_25_2_rc_file_option crafty-25.2-rc-file-option.log
crafty_16_0_xboard_log_001 crafty-16.0-xboard-log.001.log
crafty_16_0_xboard_log_002 crafty-16.0-xboard-log.002.log
crafty_18_0_xboard crafty-18.0-xboard-selfplay.log
crafty_18_2_xboard_log_001 crafty-18.2-xboard-log.001.log
crafty_18_2_xboard_log_002 crafty-18.2-xboard-log.002.log
crafty_19_19 crafty-19.19-selfplay.log
crafty_20_14_annotate crafty-20.14-annotate.log
crafty_20_14_cutechess_fastgame crafty-20.14-cutechess-fastgame-log.001.log
crafty_20_3_ponder_quit crafty-20.3-xboard-ponder-quit.log
crafty_22_10_analyze_typed crafty-22.10-console-analyze-typed.log
crafty_23_6_cutechess_kept crafty-23.6-cutechess-kept-log.002.log
crafty_24_0 crafty-24.0-selfplay.log
crafty_25_0_analyze_time_hash crafty-25.0-console-analyze-time-hash.log
crafty_25_1_twogames_log_001 crafty-25.1-xboard-twogames-log.001.log
crafty_25_1_twogames_log_002 crafty-25.1-xboard-twogames-log.002.log
crafty_25_2_bench crafty-25.2-bench.log
crafty_25_2_cutechess_ponder crafty-25.2-cutechess-ponder-log.001.log
crafty_25_2_cutechess_stopped crafty-25.2-cutechess-stopped-log.002.log
crafty_25_2_cutechess_tc40_20 crafty-25.2-cutechess-tc40-20-log.001.log
crafty_25_2_analyze_new_position crafty-25.2-xboard-analyze-new-position.log
EOF

# logs named in other scripts: in Cyrillic, in Chinese with a space and a symbol, in Latin-1
check named_cyrillic  0 @crafty_19_20.out    ""  "$work/журнал.log"
check named_chinese   0 @crafty_19_20.out    ""  "$work/象棋 日志 ♞.log"
check named_latin1    0 @crafty_19_20.out    ""  "$work/Jörg.log"
check missing_named   1 ""                   "Error opening $work/нет 象.log"  "$work/нет 象.log"

# a log of over 2 GiB, for 32-bit targets
if [ "${VEXLOR_LARGE_FILE:-}" = 1 ]; then
    check large_file  0 "time found = 5 that is 5.00 sec
$(report 7 5.00 1.4)" ""  "$work/large.log"
fi

# hostile input between two searches' summaries, which must be read whatever the bytes: every
# byte value; a line of 5 MiB, whose last piece holds a search (its 5249th piece of 999
# characters: 109 x, then the summary, into which the end of the reader's fifth block falls); a
# search whose text a zero byte ends before its node count (4 s, no nodes), then 3 MB of zero
# bytes, in pieces whose text ends at once; a time token followed by 3 MB of carriage returns,
# cut from each piece's end, the token's too. The same on every platform: none of the bytes is
# Ctrl-Z, which ends a log on Windows.
between="time found = 1.00 that is 1.00 sec
time found = 2.00 that is 2.00 sec
$(report 30 3.00 10.0)"
# The echoes and report of the two summaries with a search of SECONDS between them, whose count
# is NODES: with_search SECONDS NODES TOTAL_SECONDS NPS.
with_search() {
    printf 'time found = 1.00 that is 1.00 sec\ntime found = %s that is %s.00 sec\n' "$1" "$1"
    printf 'time found = 2.00 that is 2.00 sec\n'
    report $((30 + $2)) "$3" "$4"
}
check binary           0 "$between"                        ""  "$work/binary.log"
check long_line        0 "$(with_search 5 10 8.00 5.0)"    ""  "$work/long_line.log"
check zero_bytes       0 "$(with_search 4 0 7.00 4.3)"     ""  "$work/zero_bytes.log"
check carriage_returns 0 "$(with_search 3 0 6.00 5.0)"     ""  "$work/carriage_returns.log"
# and vexlor's own executable, whatever its bytes make of it, as the simple reader reads it
agree executable       "$work/executable.log"

if [ "$platform" = windows ] && wanted interrupt_console; then
    # Wine hands SIGINT to the console's Ctrl-C handler, on a thread of its own: the read that
    # waits for more of a pipe goes on waiting, and the reading ends when it returns. The report
    # follows, and the C library then ends vexlor with status 3.
    mkfifo "$work/live"
    timeout 20 sh -c "exec >'$work/live'; printf 'time=1  n=5\n'; sleep 3; printf 'time=2  n=7\n'
        sleep 3" &
    env --default-signal=INT $runner "$bin" "$work/live" >"$work/out" 2>"$work/err" &
    vexlor=$!
    for i in $(seq 200); do
        grep -q 'time found = 1' "$work/out" && break
        sleep 0.1
    done
    kill -INT $vexlor
    wait $vexlor
    status=$?
    expect "time found = 1 that is 1.00 sec
time found = 2 that is 2.00 sec
$(report 12 3.00 4.0)" "$work/expected.out"
    : >"$work/expected.err"
    verdict interrupt_console $status 3
    wait
fi

if [ "$platform" != windows ]; then
    agree dev_null /dev/null
    # failures of reading and writing
    check read_error  1 "$(report 0 0.00)"   "Error reading /proc/self/mem"  /proc/self/mem
    if wanted write_error; then
        : >"$work/expected.out"
        expect "Error writing output" "$work/expected.err"
        $runner "$bin" "$crafty_19_20" >/dev/full 2>"$work/err"
        status=$?
        : >"$work/out"
        verdict write_error $status 1
    fi
    # A log whose echoes (6.4 MB) run far past what a pipe holds, into head -n 1: once head has
    # gone, vexlor's next write ends it by SIGPIPE, as it ends any program that writes to a
    # closed pipe. Where SIGPIPE is ignored (trap '' PIPE), that write fails instead, and vexlor
    # says so.
    if wanted sigpipe_ends_the_run; then
        expect "time found = 1 that is 1.00 sec" "$work/expected.out"
        : >"$work/expected.err"
        env --default-signal=PIPE $runner "$bin" "$work/many.log" 2>"$work/err" |
            head -n 1 >"$work/out"
        verdict sigpipe_ends_the_run "${PIPESTATUS[0]}" 141
    fi
    if wanted sigpipe_ignored; then
        expect "time found = 1 that is 1.00 sec" "$work/expected.out"
        expect "Error writing output" "$work/expected.err"
        (trap '' PIPE && exec $runner "$bin" "$work/many.log" 2>"$work/err") |
            head -n 1 >"$work/out"
        verdict sigpipe_ignored "${PIPESTATUS[0]}" 1
    fi
    if wanted write_error_stops_reading && needs strace write_error_stops_reading; then
        # A log of 4.2 MB whose first block's echoes outrun the output's buffer: once their write
        # has failed, vexlor reads no further block of the log.
        yes '  time=1  n=1' | head -n 300000 >"$work/long.log"
        : >"$work/expected.out"
        expect "Error writing output" "$work/expected.err"
        traced -P "$work/long.log" -e trace=read $runner "$bin" "$work/long.log" \
            >/dev/full 2>"$work/err"
        status=$?
        reads=$(grep -c '^read(' "$work/trace")
        [ "$reads" = 1 ] || echo "read the log $reads times, expected once" >>"$work/err"
        : >"$work/out"
        verdict write_error_stops_reading $status 1
    fi
    if wanted write_error_live; then
        # A live log whose writer cannot end before vexlor has. Once the output has failed,
        # vexlor reads no more and ends at once; one that waits for more of the log waits in
        # vain, until its time limit ends it with status 124. Both time limits are far beyond the
        # milliseconds that vexlor needs, and the writer's is the longer.
        hold_live '  time=1  n=1\n'
        : >"$work/expected.out"
        expect "Error writing output" "$work/expected.err"
        timeout 10 $runner "$bin" "$work/live" >/dev/full 2>"$work/err" 3>&-
        status=$?
        release_live
        : >"$work/out"
        verdict write_error_live $status 1
    fi
    # SIGINT raised inside vexlor at a moment that VEXLOR_RAISE_AT names, by a preloaded library
    # (raise_sigint.cpp), which a sanitized build takes after its own runtime; it makes the file
    # $work/raised as it raises, and raised_or_say adds to the case's standard error when it did
    # not. Not under an emulator, which the library would go into instead of vexlor.
    preloaded=(env LD_PRELOAD="${VEXLOR_SIGINT_SHIM:-}" VEXLOR_RAISED="$work/raised"
        ASAN_OPTIONS=verify_asan_link_order=0:detect_leaks=0)
    raised_or_say() {
        [ -e "$work/raised" ] || echo "the preloaded library raised no SIGINT" >>"$work/err"
        rm -f "$work/raised"
    }
    # SIGINT at the first wait for more of a live log, at a moment that the preloaded library
    # times: inside the call that makes the wake pipe, before it is made, where the handler has
    # no pipe to write to and only the wait's look at the interrupt before it polls sees it; or
    # after that look and before the poll starts, where only the byte that the handler writes
    # into the wake pipe ends the poll. Either way vexlor reports that it read nothing. The
    # log's writer writes nothing and cannot end before vexlor has, so a wait that neither ends
    # goes on until vexlor's time limit ends it, with status 124. The case and the moment.
    while read -r name moment; do
        own_process && wanted "$name" || continue
        hold_live ''
        expect "$(report 0 0.00)" "$work/expected.out"
        : >"$work/expected.err"
        timeout 10 "${preloaded[@]}" VEXLOR_RAISE_AT="$moment" $runner "$bin" "$work/live" \
            >"$work/out" 2>"$work/err" 3>&-
        status=$?
        release_live
        raised_or_say
        verdict "$name" $status 130
    done <<'EOF'
interrupt_before_wake_pipe pipe
interrupt_just_before_wait poll
EOF
    # SIGINT once the log is read and reported: as vexlor exits, it ends the run by its default
    # action (status 130), unless the shell that started vexlor ignores SIGINT (trap '' INT),
    # which then stays ignored to the end; inside the call that gives SIGINT its default action
    # back, before that takes effect, it still ends the run as interrupted. The case, the moment,
    # the status, and whether the shell ignores SIGINT.
    while read -r name moment expected_status ignore; do
        own_process && wanted "$name" || continue
        expect @crafty_19_20.out "$work/expected.out"
        : >"$work/expected.err"
        (if [ "$ignore" = ignored ]; then trap '' INT; fi
         exec "${preloaded[@]}" VEXLOR_RAISE_AT="$moment" $runner "$bin" "$crafty_19_20") \
            >"$work/out" 2>"$work/err"
        status=$?
        raised_or_say
        verdict "$name" $status "$expected_status"
    done <<'EOF'
interrupt_after_report exit 130 caught
interrupt_ignored_after_report exit 0 ignored
interrupt_as_default_returns default 130 caught
EOF
    # An interrupt with the first read, then an output that fails: the failure is told all the
    # same, before the run ends as interrupted.
    inject_read interrupt_write_error "$crafty_19_20" signal=SIGINT:when=1  130  /dev/full \
        "Error writing output"
    if wanted interrupt_while_reporting && needs strace interrupt_while_reporting; then
        # SIGINT comes with the one write of the output, that of the echoes and the report, once
        # the log was read to its end: all is written, then the run ends as interrupted.
        expect @crafty_19_20.out "$work/expected.out"
        : >"$work/expected.err"
        traced -P "$work/out" -e trace=write -e inject=write:signal=SIGINT:when=1 \
            $runner "$bin" "$crafty_19_20" >"$work/out" 2>"$work/err"
        verdict interrupt_while_reporting $? 130
    fi
    # A read that fails, or that an interrupt ends, cuts the piece it falls in: that piece is
    # left out; what came before it is reported. An interrupt is no read error.
    cut=$work/cut.log
    cut_report="time found = 1.00 that is 1.00 sec
$(report 10 1.00 10.0)"
    inject_read read_error_part_way   "$cut" error=EIO:when=2  1   "$cut_report" \
        "Error reading $cut"
    # On one stream, the report of what was read comes before the failure.
    inject_read read_error_after_report "$cut" error=EIO:when=2  1  "$cut_report
Error reading $cut" "&1"
    # The read fails part-way, then the report of what was read before cannot be written: both
    # are told, in that order.
    inject_read read_error_then_write_error "$cut" error=EIO:when=2  1  /dev/full \
        "Error reading $cut
Error writing output"
    inject_read interrupt_part_way    "$cut" error=EINTR:signal=SIGINT:when=2  130 \
        "$cut_report" ""
    # SIGINT comes with the first 1 MiB read, which succeeds: no block is read after it.
    inject_read interrupt_after_block "$cut" signal=SIGINT:when=1  130  "$cut_report" ""
    # A pipe whose second read fails or is interrupted, when the log's last line has only partly
    # arrived.
    live="printf '  time=1  n=5\n  time=2'; sleep 0.5; printf '  n=7\n'"
    live_report="time found = 1 that is 1.00 sec
$(report 5 1.00 5.0)"
    inject_read read_error_pipe     "$work/failing" error=EIO:when=2  1  "$live_report" \
        "Error reading $work/failing"  "$live"
    inject_read interrupt_read_pipe "$work/failing" error=EINTR:signal=SIGINT:when=2  130 \
        "$live_report" ""  "$live"
    if wanted interrupt_with_more_arrived && needs strace interrupt_with_more_arrived; then
        # A pipe whose writer has far more ready than vexlor reads before the interrupt: SIGINT
        # comes with the sixth read, which succeeds and returns only after half a second, when
        # the writer has long filled the pipe again; vexlor reads no more, though more has
        # arrived: the trace holds six reads and no more. The report counts the echoes written,
        # fewer than the log's million lines.
        mkfifo "$work/more"
        timeout 10 sh -c "exec >'$work/more'; yes '  time=1  n=1' | head -n 1000000" 2>/dev/null &
        traced -P "$work/more" -e trace=read \
            -e inject=read:signal=SIGINT:delay_exit=500000:when=6 \
            $runner "$bin" "$work/more" >"$work/out" 2>"$work/err"
        status=$?
        wait
        echoes=$(grep -c -x 'time found = 1 that is 1.00 sec' "$work/out")
        { yes 'time found = 1 that is 1.00 sec' | head -n "$echoes"
          report "$echoes" "$echoes.00" 1.0
        } >"$work/expected.out"
        : >"$work/expected.err"
        [ "$echoes" -gt 0 ] && [ "$echoes" -lt 1000000 ] ||
            echo "$echoes echoes, expected fewer than the log's 1000000" >>"$work/err"
        reads=$(grep -c '^read(' "$work/trace")
        [ "$reads" = 6 ] || echo "read the log $reads times, expected 6" >>"$work/err"
        verdict interrupt_with_more_arrived $status 130
    fi
    # A log that arrives through a named pipe, written by another process in small bursts.
    for name in named_pipe named_pipe_25; do
        wanted $name || continue
        case $name in
            named_pipe) log=$crafty_19_20 expected=@crafty_19_20.out ;;
            *) log=$crafty_25_2 expected=@crafty_25_2.out ;;
        esac
        mkfifo "$work/pipe"
        timeout 20 sh -c "split -b 4000 --filter='cat; sleep 0.01' '$log' >'$work/pipe'" &
        expect "$expected" "$work/expected.out"
        : >"$work/expected.err"
        $runner "$bin" "$work/pipe" >"$work/out" 2>"$work/err"
        status=$?
        wait
        rm -f "$work/pipe"
        verdict $name $status 0
    done
fi

[ -n "$listing" ] && exit 0
echo "$passed passed, $failed failed, $skipped skipped"
[ "$failed" -eq 0 ] || exit 1
[ "$passed" -gt 0 ] && exit 0
[ "$skipped" -gt 0 ] && exit 77
exit 1

#!/usr/bin/env python3
"""A log that the engine is still writing, watched on a terminal.

A slow writer sends three search lines, GAP seconds apart, through a named pipe and through a
pipe given as /dev/stdin; vexlor's standard output is a pseudo-terminal. Each echo must reach
the terminal within half a second of its line, the report must follow when the writer closes,
and the exit status must be 0.
usage: live_log.py [RUNNER ...] VEXLOR
"""
import os
import pty
import select
import subprocess
import sys
import tempfile
import threading
import time

GAP = 0.8
LINES = [b"  time=0.50  mat=0  n=100  fh=83%\n", b"  time=1:02  n=20\n", b"  time=1.5  n=3\n"]
ECHOES = ["time found = 0.50 that is 0.50 sec", "time found = 1:02 that is 62.00 sec",
          "time found = 1.5 that is 1.50 sec"]
REPORT = ["totalnodes= 123", "totaltime= 64.00", "nps= 1.9"]


def write_slowly(open_sink, written):
    """Writes each line GAP seconds after the last, noting when; closes after the last gap."""
    sink = open_sink()
    for line in LINES:
        written.append(time.monotonic())
        os.write(sink, line)
        time.sleep(GAP)
    os.close(sink)


def watch(vexlor, path, stdin, open_sink):
    """Runs the command vexlor on path with a terminal as its output; returns the failures found."""
    master, slave = pty.openpty()
    written = []
    writer = threading.Thread(target=write_slowly, args=(open_sink, written))
    process = subprocess.Popen(vexlor + [path], stdin=stdin, stdout=slave, stderr=subprocess.PIPE)
    os.close(slave)
    writer.start()
    arrived = []  # (time, line)
    pending = b""
    deadline = time.monotonic() + len(LINES) * GAP + 10
    ended = None  # when the process was first seen to have ended
    while time.monotonic() < deadline:
        ready, _, _ = select.select([master], [], [], 0.05)
        if not ready:
            # The terminal may still hand over what the process wrote just before it ended.
            if ended is None and process.poll() is not None:
                ended = time.monotonic()
            if ended is not None and time.monotonic() - ended > 1:
                break
            continue
        try:
            chunk = os.read(master, 4096)
        except OSError:  # the terminal's other end closed with the process
            break
        if not chunk:
            break
        pending += chunk
        while b"\n" in pending:
            line, pending = pending.split(b"\n", 1)
            arrived.append((time.monotonic(), line.rstrip(b"\r").decode()))
    writer.join()
    try:
        status = process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        status = "still running"
    os.close(master)

    failures = []
    got = [line for _, line in arrived]
    if got != ECHOES + REPORT:
        failures.append("printed %r, expected %r" % (got, ECHOES + REPORT))
    else:
        for i, echo in enumerate(ECHOES):
            late = arrived[i][0] - written[i]
            if late > 0.5:
                failures.append("%r arrived %.2f s after its line" % (echo, late))
        if arrived[len(ECHOES)][0] < written[-1] + GAP - 0.1:
            failures.append("the report came before the log ended")
    if status != 0:
        failures.append("exit status %s, expected 0" % status)
    errors = process.stderr.read()
    if errors:
        failures.append("standard error: %r" % errors)
    return failures


def main():
    vexlor = sys.argv[1:]
    failed = 0
    with tempfile.TemporaryDirectory() as work:
        fifo = os.path.join(work, "log")
        os.mkfifo(fifo)
        read_end, write_end = os.pipe()
        cases = [
            ("named_pipe", lambda: watch(vexlor, fifo, subprocess.DEVNULL,
                                         lambda: os.open(fifo, os.O_WRONLY))),
            ("stdin_pipe", lambda: watch(vexlor, "/dev/stdin", read_end, lambda: write_end)),
        ]
        for name, run in cases:
            failures = run()
            for failure in failures:
                print("FAIL %s: %s" % (name, failure))
            failed += 1 if failures else 0
        os.close(read_end)
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

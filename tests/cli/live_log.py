#!/usr/bin/env python3
"""A log that the engine is still writing, watched through vexlor.

A slow writer sends search lines, GAP seconds apart, through a named pipe or a pipe given as
/dev/stdin, and holds the log open. vexlor's standard output is a terminal, a pipe or a file.
Each echo must arrive while the writer still holds the log open, no later than the same line
reaches the output of a control program that copies each read straight to its output, run at
the same time under the same runner, plus LAG seconds: so a busy machine or a slow emulator
slows both alike, while an echo that vexlor holds back fails. Then either the writer closes the
log and vexlor must end with the report and status 0, or vexlor gets SIGINT and must write the
report of the whole lines it has and end by SIGINT. Further cases interrupt vexlor while it
opens its log, while nobody reads its output, while it waits for more of a log with and without
room for its wake pipe, or when it was started with SIGINT ignored; let the wait's poll fail, with
room for one descriptor, where the read must wait in its place; hold the same descriptors, one
wake pipe among them, however many times it waits; add a line to a regular file that vexlor
has read to its end; run the live-log recipes of the README and the manual page as a terminal
runs them, and the pick of the engine's process against a stand-in lsof; and show a terminal
each echo as soon as it is complete, and a log's control characters only in caret notation.
Each case runs its program through Live, which starts it, feeds its log, interrupts it and
reads its output as it arrives: the case says what it feeds, when it interrupts and what it
expects.

usage: live_log.py [--runner CMD [--runner-in-process]] CONTROL PLATFORM_TEXT CASE VEXLOR [ARG...],
       or live_log.py --list
  --runner CMD          runs the programs under CMD, a cross build's runner
  --runner-in-process   CMD is the target's loader, which runs the program in its own process
  CONTROL        the control program, built for the same target as vexlor
  PLATFORM_TEXT  prints nodes / seconds as the report does on this platform
  CASE           one of the names that --list prints
  VEXLOR [ARG]   the command that runs vexlor, such as vexlor under strace that delays writes
"""
import argparse
import array
import fcntl
import os
import pty
import re
import resource
import select
import shlex
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import threading
import time
import tty

GAP = 0.6
LAG = 0.5
LINES = [b"Crafty v20.14 (1 cpus)\n", b"  time=0.50  mat=0  n=100  fh=83%\n",
         b"  time=1:02  n=20\n", b"  time=1.5  n=3\n"]
ECHOES = ["version= 20.14 (1 cpus)", "time found = 0.50 that is 0.50 sec",
          "time found = 1:02 that is 62.00 sec", "time found = 1.5 that is 1.50 sec"]
REPORT = ["totalnodes= 123", "totaltime= 64.00", "nps= 1.9"]
# A line that has only partly arrived when the interrupt comes: it is not analysed.
PARTIAL = b"  time=9  n=1000"


class Sink:
    """Where a program's output goes, and the lines that have arrived there, timed: a terminal
    (raw: passing on every byte as written), a pipe or a file in work."""

    def __init__(self, kind, work, name, raw=False):
        self.kind = kind
        self.lines = []  # (arrival time, text)
        self.data = b""  # every byte that has arrived
        self.pending = b""
        self.closed = False
        if kind == "terminal":
            self.read_end, self.child_end = pty.openpty()
            if raw:
                tty.setraw(self.child_end)
        elif kind == "pipe":
            self.read_end, self.child_end = os.pipe()
        else:
            path = os.path.join(work, name + ".out")
            self.child_end = os.open(path, os.O_WRONLY | os.O_CREAT | os.O_TRUNC)
            self.read_end = os.open(path, os.O_RDONLY)

    def poll(self):
        """Takes in what has arrived; true when something had."""
        if self.closed:
            return False
        if self.kind != "file":
            ready, _, _ = select.select([self.read_end], [], [], 0)
            if not ready:
                return False
        try:
            chunk = os.read(self.read_end, 65536)
        except OSError:  # the terminal's other end closed with the process
            chunk = b""
        if not chunk:
            self.closed = self.kind != "file"
            return False
        self.data += chunk
        now = time.monotonic()
        *whole, self.pending = (self.pending + chunk).split(b"\n")
        self.lines += [(now, line.rstrip(b"\r").decode(errors="backslashreplace"))
                       for line in whole]
        return True

    def texts(self):
        """The lines that have arrived, without their times."""
        return [text for _, text in self.lines]

    def arrival(self, text):
        """When the first line equal to text arrived; None when none has."""
        return next((when for when, line in self.lines if line == text), None)


def open_writer(fifo, seconds):
    """Opens fifo for writing once its reader has opened it; None when none has in time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            end = os.open(fifo, os.O_WRONLY | os.O_NONBLOCK)
        except OSError:  # no reader yet
            time.sleep(0.01)
            continue
        os.set_blocking(end, True)
        return end
    return None


def wait_until(condition, seconds):
    """Polls condition until it holds; false when it has not within seconds."""
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.01)
    return True


class Live:
    """A program that a case starts, feeds and may interrupt, whose output it reads as it
    arrives. By default vexlor, on a log that is a pipe given as /dev/stdin ("stdin"), a named
    pipe that the case opens once vexlor has ("named_pipe"), or a path of the case's own; or
    command followed by that log; or a shell command (a README recipe) with no log of Live's.
    Its standard output (or standard error: channel) goes to the sink of kind output; SIGINT
    has the disposition sigint; descriptors, unless None, caps its open descriptors; group
    puts it in a process group of its own, which an interrupt reaches whole, as Ctrl-C at a
    terminal does. A pipe given as /dev/stdin holds early (under a pipe's capacity) before the
    program starts. A with block ends it and closes every end."""

    def __init__(self, args, work, output="pipe", log="stdin", command=None, shell=None,
                 name="vexlor", channel="stdout", raw=False, sigint=signal.SIG_DFL,
                 descriptors=None, group=False, cwd=None, env=None, early=b""):
        self.sink = Sink(output, work, name, raw)
        self.log = None  # the log's write end while the case holds it open
        self.group = group
        self.interrupted_at = None
        self.status = None
        self.errors = b""
        log_read = subprocess.DEVNULL
        path = log
        if log == "stdin":
            log_read, self.log = os.pipe()
            os.write(self.log, early)
            path = "/dev/stdin"
        elif log == "named_pipe":
            path = os.path.join(work, name + ".log")
            os.mkfifo(path)
        if shell is not None:
            words = ["sh", "-c", shell]
        else:
            words = (command or args.runner + args.vexlor) + [path]

        def prepare():
            signal.signal(signal.SIGINT, sigint)
            if descriptors is not None:
                _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
                resource.setrlimit(resource.RLIMIT_NOFILE, (descriptors, hard))

        streams = {"stdout": subprocess.DEVNULL, "stderr": subprocess.PIPE,
                   channel: self.sink.child_end}
        self.process = subprocess.Popen(words, stdin=log_read, cwd=cwd, env=env,
                                        start_new_session=group, preexec_fn=prepare, **streams)
        os.close(self.sink.child_end)
        if log == "stdin":
            os.close(log_read)
        elif log == "named_pipe":
            self.log = open_writer(path, 10)  # once the program has opened it

    def __enter__(self):
        return self

    def __exit__(self, *_):
        if self.process.poll() is None:
            self.kill()
        self.close_log()
        os.close(self.sink.read_end)
        if self.process.stderr:
            self.process.stderr.close()

    def feed(self, data):
        """Writes data into the log, all of it, or what its reader takes before it ends: its
        status and output then tell what went wrong."""
        try:
            os.write(self.log, data)
        except BrokenPipeError:
            pass

    def close_log(self):
        """Closes the log's write end: the writer has ended."""
        if self.log is not None:
            os.close(self.log)
            self.log = None

    def poll(self):
        """Takes in what has arrived on the output; true when something had."""
        return self.sink.poll()

    def lines_in(self, count, seconds):
        """Reads the output until count lines are in; false when they are not within seconds."""
        def enough():
            self.poll()
            return len(self.sink.lines) >= count
        return wait_until(enough, seconds)

    def interrupt(self):
        """Sends SIGINT, to the whole process group where there is one, and notes when."""
        if self.group:
            os.killpg(self.process.pid, signal.SIGINT)
        else:
            self.process.send_signal(signal.SIGINT)
        self.interrupted_at = time.monotonic()

    def kill(self):
        """Ends the program (its whole group) at once."""
        if self.group:
            os.killpg(self.process.pid, signal.SIGKILL)
        else:
            self.process.kill()
        self.process.wait()

    def finish(self, seconds, read=True):
        """Waits until seconds after the last interrupt (or from now) for the program to end,
        reading its output meanwhile unless read is false; kills it when it has not ended. Then
        takes in the rest of its output and its standard error. Returns its exit status, or a
        text that says it was still running."""
        deadline = (self.interrupted_at or time.monotonic()) + seconds
        while self.process.poll() is None and time.monotonic() < deadline:
            if not (read and self.poll()):
                time.sleep(0.01)
        if self.process.poll() is None:
            since = "SIGINT" if self.interrupted_at else "the start of the wait"
            self.status = "still running %.1f s after %s" % (
                time.monotonic() - (self.interrupted_at or deadline - seconds), since)
            self.kill()
        else:
            self.status = self.process.returncode
        # What it wrote just before it ended may still be on its way through a terminal.
        end = time.monotonic() + 5
        while self.poll() or (self.sink.kind != "file" and not self.sink.closed
                              and time.monotonic() < end):
            time.sleep(0.01)
        if self.process.stderr:
            self.errors = self.process.stderr.read()
        return self.status


def check(failures, what, got, expected):
    """Notes in failures when got is not expected."""
    if got != expected:
        failures.append("%s %r, expected %r" % (what, got, expected))


def writer(logs, lines, written, stop):
    """Writes each line GAP seconds after the last into every log, noting when; then waits."""
    for line in lines:
        written.append(time.monotonic())
        for log in logs:
            os.write(log, line)
        time.sleep(GAP)
    stop.wait(30)


def run_case(args, source, output, ending):
    """Runs vexlor and the control on a live log; returns the failures found."""
    failures = []
    with tempfile.TemporaryDirectory() as work, \
            Live(args, work, output, source) as vexlor, \
            Live(args, work, "pipe", "named_pipe", command=args.runner + [args.control],
                 name="control") as control:
        if vexlor.log is None or control.log is None:
            return ["vexlor or the control did not open its log within 10 s"]
        lines = LINES if ending != "interrupt_at_once" else []
        written = []
        stop = threading.Event()
        thread = threading.Thread(target=writer, args=([vexlor.log, control.log], lines,
                                                       written, stop))
        thread.start()

        # Watch until every line and every echo is in (or could have been), then end the log
        # or interrupt vexlor.
        deadline = time.monotonic() + len(lines) * GAP + 10
        while time.monotonic() < deadline and not (
                len(written) == len(lines)
                and all(len(live.sink.lines) >= len(lines) for live in (vexlor, control))):
            vexlor.poll()
            control.poll()
            time.sleep(0.01)
        if ending != "close":
            vexlor.feed(PARTIAL)
            time.sleep(0.2)
            vexlor.interrupt()
        stop.set()
        thread.join()
        vexlor.close_log()
        control.close_log()
        status = vexlor.finish(10)
        control.finish(10)

        # Every echo in time, then the report, then the right ending.
        echoes = ECHOES if lines else []
        report = REPORT
        if not lines:
            nps = subprocess.run(args.runner + [args.platform_text, "0", "0"],
                                 capture_output=True, check=True).stdout.decode().strip()
            report = ["totalnodes= 0", "totaltime= 0.00", "nps= " + nps]
        check(failures, "printed", vexlor.sink.texts(), echoes + report)
        for i, echo in enumerate(echoes):
            arrived = vexlor.sink.arrival(echo)
            copied = control.sink.arrival(LINES[i].decode().rstrip("\n"))
            if copied is None:
                failures.append("the control never copied line %d: no lag to hold vexlor to" % i)
            if arrived is None or copied is None:
                continue
            if arrived > copied + LAG:
                failures.append("%r arrived %.2f s after its line (control: %.2f s)"
                                % (echo, arrived - written[i], copied - written[i]))
        check(failures, "exit status", status, 0 if ending == "close" else -signal.SIGINT)
        check(failures, "standard error", vexlor.errors, b"")
    return failures


def interrupt_ignored(args):
    """vexlor started with SIGINT ignored (by trap '' INT, or as a script's background
    job) leaves it ignored: an interrupt meant for others, between two parts of a live log,
    stops nothing; the whole log is reported and the status is 0."""
    failures = []
    with tempfile.TemporaryDirectory() as work, \
            Live(args, work, "pipe", "stdin", sigint=signal.SIG_IGN) as vexlor:
        vexlor.feed(b"".join(LINES[:2]))
        if not vexlor.lines_in(2, 20):
            failures.append("the first two echoes did not arrive within 20 s")
        vexlor.interrupt()
        time.sleep(0.3)
        vexlor.feed(b"".join(LINES[2:]))
        vexlor.close_log()
        status = vexlor.finish(10)
        check(failures, "printed", vexlor.sink.texts(), ECHOES + REPORT)
        check(failures, "exit status", status, 0)
        check(failures, "standard error", vexlor.errors, b"")
    return failures


def interrupt_while_opening(args):
    """SIGINT while vexlor waits for a writer to open its named pipe: nothing, then SIGINT."""
    failures = []
    with tempfile.TemporaryDirectory() as work:
        fifo = os.path.join(work, "log")
        os.mkfifo(fifo)
        with Live(args, work, "pipe", fifo) as vexlor:
            time.sleep(1)
            vexlor.interrupt()
            check(failures, "exit status", vexlor.finish(60), -signal.SIGINT)
            check(failures, "printed", (vexlor.sink.data, vexlor.errors), (b"", b""))
    return failures


def interrupt_blocked_write(args):
    """SIGINT while vexlor waits to write to a full pipe: the write goes on once the pipe is
    read, no echo is lost or doubled, and the report counts exactly the echoes written."""
    failures = []
    with tempfile.TemporaryDirectory() as work:
        log = os.path.join(work, "log")
        with open(log, "wb") as out:
            out.write(b"  time=1  n=1\n" * 400000)
        with Live(args, work, "pipe", log) as vexlor:
            # Long enough to fill the pipe and wait.
            time.sleep(1.5)
            vexlor.interrupt()
            check(failures, "exit status", vexlor.finish(60), -signal.SIGINT)
            lines = vexlor.sink.texts()
            check(failures, "standard error", vexlor.errors, b"")
    echoes = len(lines) - 3
    if lines[:echoes] != ["time found = 1 that is 1.00 sec"] * echoes or lines[echoes:] != [
            "totalnodes= %d" % echoes, "totaltime= %d.00" % echoes, "nps= 1.0"]:
        failures.append("%d lines that are not the echoes and their report: %r ... %r"
                        % (len(lines), lines[:2], lines[-4:]))
    if not 0 < echoes < 400000:
        failures.append("%d echoes: the interrupt came after the end or before the start" % echoes)
    return failures


def unread_bytes(pipe_end):
    """How many bytes wait in the pipe that pipe_end belongs to (either end)."""
    count = array.array("i", [0])
    fcntl.ioctl(pipe_end, termios.FIONREAD, count)
    return count[0]


STALLED_LINES = 3300  # their echoes outgrow the output pipe
STALLED_LOG = b"  time=1  n=1\n" * STALLED_LINES


def sleeping(pid):
    """True when process pid sleeps in a call that waits, as /proc tells (state S)."""
    with open("/proc/%d/stat" % pid) as stat:
        return stat.read().rsplit(")", 1)[1].split()[0] == "S"


def stall_output(vexlor, failures, fed=False):
    """Feeds vexlor, whose output nobody reads, a log that stays open, whose echoes it reads and
    cannot all write (unless the log was fed before vexlor started); interrupts it while it
    waits to write them."""
    if not fed:
        vexlor.feed(STALLED_LOG)
    # vexlor has read the whole log and waits to write the rest of its echoes: the output pipe
    # is full but for less than a page (a write fills pages, not single bytes), and vexlor
    # sleeps in that write, no longer analysing what it read.
    out_read = vexlor.sink.read_end
    capacity = fcntl.fcntl(out_read, getattr(fcntl, "F_GETPIPE_SZ", 1032))
    if not wait_until(lambda: unread_bytes(vexlor.log) == 0
                      and unread_bytes(out_read) > capacity - 4096
                      and sleeping(vexlor.process.pid)
                      or vexlor.process.poll() is not None,
                      30) or vexlor.process.returncode is not None:
        failures.append("vexlor did not read its log and fill its output within 30 s (%d bytes)"
                        % unread_bytes(out_read))
    vexlor.interrupt()


def runner_skips(args):
    """True, after saying that the case is skipped, when vexlor runs under a runner that needs
    descriptors of its own and has a process of its own: an emulator, not the target's loader."""
    skips = bool(args.runner) and not args.runner_in_process
    if skips:
        print("SKIP: the runner needs descriptors of its own")
    return skips


def interrupt_stalled_output(args, descriptors=None, seconds=10):
    """SIGINT while vexlor hands on its echoes before it waits for more of a log that stays open,
    and nobody reads its output: once the output is read again, every echo, then the report,
    then death by SIGINT within seconds, long before the log's writer closes the log. The whole
    log is in its pipe before vexlor starts, so that its first read takes it all and no wait
    comes before the interrupt: the interrupt came before the wake pipe was made, and only the
    wait's look at the interrupt before it polls sees it. With room for 4 descriptors, the log's
    and no other, the log opens all the same and the interrupt during the flush still ends the
    run."""
    if descriptors is not None and runner_skips(args):
        return []
    failures = []
    with tempfile.TemporaryDirectory() as work, \
            Live(args, work, "pipe", "stdin", descriptors=descriptors,
                 early=STALLED_LOG) as vexlor:
        stall_output(vexlor, failures, fed=True)
        time.sleep(0.3)
        # The log stays open until vexlor has ended.
        check(failures, "exit status", vexlor.finish(seconds), -signal.SIGINT)
        vexlor.close_log()
        expected = ["time found = 1 that is 1.00 sec"] * STALLED_LINES + [
            "totalnodes= %d" % STALLED_LINES, "totaltime= %d.00" % STALLED_LINES, "nps= 1.0"]
        got = vexlor.sink.texts()
        if got != expected:
            failures.append("%d lines, expected %d: ... %r" % (len(got), len(expected), got[-4:]))
        check(failures, "standard error", vexlor.errors, b"")
    return failures


def traced(args, trace, injection=None, descriptors=None, pid_file=None):
    """The words that run vexlor under strace, tracing pipe and poll calls into trace, or with
    injection, a pair of a path and an inject= rule for the reads of that path; with room for
    so many descriptors in vexlor alone, not in strace; writing vexlor's pid to pid_file if
    given. None, after saying that the case is skipped, without strace."""
    if shutil.which("strace") is None:
        print("SKIP: the case needs strace")
        return None
    rules = ["-e", "trace=pipe,pipe2,poll,ppoll"]
    if injection:
        path, rule = injection
        rules = ["-P", path, "-e", "trace=read", "-e", "inject=read:" + rule]
    steps = (["ulimit -n %d" % descriptors] if descriptors else []) + (
        ["echo $$ >" + shlex.quote(pid_file)] if pid_file else [])
    start = ["sh", "-c", " && ".join(steps + ['exec "$@"']), "sh"] if steps else []
    return ["strace", "-o", trace] + rules + start + args.runner + args.vexlor


# The LeakSanitizer of a sanitized build does not run under strace.
UNDER_STRACE = dict(os.environ, ASAN_OPTIONS="detect_leaks=0")
# The timeout of the wait's poll, of the log and the wake pipe, as strace writes it; ppoll's
# forms, where the C library's poll calls it, in poll's words.
WAIT_POLL = re.compile(r"^p?poll\(\[.*\], 2, (-?\d+|NULL|\{tv_sec=\d+, tv_nsec=\d+\})")
PPOLL_TIMEOUTS = {"NULL": "-1", "{tv_sec=0, tv_nsec=100000000}": "100"}
PIPE_MADE = re.compile(r"^pipe2?\(.*\)\s+= (\S+)")
# A call of the wait's poll, of the log and the wake pipe, and what it gave.
WAIT_POLL_GAVE = re.compile(r"^p?poll\(\[.*\], 2, .*\)\s+= (.+?)\s*$")


def calls(trace, pattern):
    """What the calls in strace's trace that match pattern gave, in order."""
    with open(trace) as lines:
        return [m.group(1) for m in map(pattern.match, lines) if m]


def interrupt_wait(args, descriptors):
    """SIGINT while vexlor waits for more of a live log, with room for so many descriptors. 5
    leave one beside the standard three and the log, too few for the pipe through which an
    interrupt wakes the wait: the wait then looks at the interrupt every tenth of a second, its
    poll timing out after 100 ms. 6 leave room for the pipe, and the wait's poll has no timeout.
    strace shows which. Either way the echoes, the report, then death by SIGINT."""
    if runner_skips(args):
        return []
    failures = []
    with tempfile.TemporaryDirectory() as work:
        trace = os.path.join(work, "trace")
        command = traced(args, trace, descriptors=descriptors)
        if command is None:
            return []
        with Live(args, work, "pipe", "stdin", command=command, group=True,
                  env=UNDER_STRACE) as vexlor:
            vexlor.feed(b"".join(LINES))
            if not vexlor.lines_in(len(LINES), 20):
                failures.append("the echoes did not arrive within 20 s")
            # Once its echoes are out, vexlor waits.
            if not wait_until(lambda: calls(trace, WAIT_POLL), 10):
                failures.append("vexlor did not wait for more of its log within 10 s")
            vexlor.interrupt()
            check(failures, "exit status", vexlor.finish(10), -signal.SIGINT)
            vexlor.close_log()
            check(failures, "printed", vexlor.sink.texts(), ECHOES + REPORT)
            check(failures, "standard error", vexlor.errors, b"")
        made, timeout = ("0", "-1") if descriptors >= 6 else ("-1", "100")
        check(failures, "the wake pipe's making gave", calls(trace, PIPE_MADE), [made])
        check(failures, "the wait's poll timeouts",
              {PPOLL_TIMEOUTS.get(given, given) for given in calls(trace, WAIT_POLL)}, {timeout})
    return failures


def wait_poll_error(args):
    """The wait's poll fails for another reason than an interrupt: vexlor may have one descriptor
    alone, so the wake pipe cannot be made and a poll of two descriptors fails with EINVAL (more
    than the limit). The wait must then return, and the read that follows waits in its place; a
    wait that tried again would spin for ever. The limit is lowered from outside once vexlor
    has opened its log: a sanitized build cannot even start with one descriptor. The log, a
    pipe, holds from the start lines whose echoes outgrow the output pipe, so vexlor cannot
    reach its first wait until the case reads them, which it does only once the limit is
    lowered; once the last echo is out, vexlor is at or in its wait. Then the rest of the log
    arrives and the log closes: every echo, the report and status 0, and strace shows that the
    wake pipe was not made and that each poll of the wait failed with EINVAL."""
    if runner_skips(args):
        return []
    failures = []
    with tempfile.TemporaryDirectory() as work:
        trace = os.path.join(work, "trace")
        pid_file = os.path.join(work, "pid")
        command = traced(args, trace, pid_file=pid_file)
        if command is None:
            return []
        with Live(args, work, "pipe", "stdin", command=command, group=True, env=UNDER_STRACE,
                  early=b"  time=1  n=1\n" * STALLED_LINES) as vexlor:
            # The first echoes out: vexlor has opened its log, and waits to write the rest.
            if not wait_until(lambda: unread_bytes(vexlor.sink.read_end) > 0, 20):
                return ["no echo within 20 s"]
            with open(pid_file) as pid_text:
                pid = int(pid_text.read())
            _, hard = resource.prlimit(pid, resource.RLIMIT_NOFILE)
            resource.prlimit(pid, resource.RLIMIT_NOFILE, (1, hard))
            if not vexlor.lines_in(STALLED_LINES, 20):
                failures.append("the first %d echoes did not arrive within 20 s" % STALLED_LINES)
            vexlor.feed(b"".join(LINES))
            vexlor.close_log()
            check(failures, "exit status", vexlor.finish(10), 0)
            expected = ["time found = 1 that is 1.00 sec"] * STALLED_LINES + ECHOES + [
                "totalnodes= 3423", "totaltime= 3364.00", "nps= 1.0"]
            got = vexlor.sink.texts()
            if got != expected:
                failures.append("%d lines, expected %d: ... %r"
                                % (len(got), len(expected), got[-8:]))
            check(failures, "standard error", vexlor.errors, b"")
        check(failures, "the wake pipe's making gave", calls(trace, PIPE_MADE), ["-1"])
        polls = calls(trace, WAIT_POLL_GAVE)
        if not polls or set(polls) != {"-1 EINVAL (Invalid argument)"}:
            failures.append("the wait's polls gave %r, expected EINVAL each"
                            % sorted(set(polls)))
    return failures


STEPPED_LINES = 30


def held_descriptors(pid):
    """The numbers of the descriptors that process pid holds open, in order."""
    return sorted(int(name) for name in os.listdir("/proc/%d/fd" % pid))


def watch_holds_descriptors(args, source):
    """A live log from source whose lines arrive one at a time, each once vexlor has echoed the
    one before: after each echo vexlor waits for more, so it has waited at least once before its
    second echo and at least STEPPED_LINES - 1 times before its last, however busy the machine.
    At both it holds the same six descriptors, the standard three, the log and the two ends of
    its one wake pipe; a wait that made a pipe of its own would hold two more for each wait,
    and a long watch would run out. Then the log closes: every echo, the report, status 0."""
    if runner_skips(args):
        return []
    failures = []
    held = []
    with tempfile.TemporaryDirectory() as work, Live(args, work, "pipe", source) as vexlor:
        if vexlor.log is None:
            return ["vexlor did not open its log within 10 s"]
        for count in range(1, STEPPED_LINES + 1):
            vexlor.feed(b"  time=1  n=%d\n" % count)
            if not vexlor.lines_in(count, 20):
                failures.append("echo %d did not arrive within 20 s" % count)
                break
            if count in (2, STEPPED_LINES):
                held.append(held_descriptors(vexlor.process.pid))
        vexlor.close_log()
        check(failures, "exit status", vexlor.finish(10), 0)
        check(failures, "printed", vexlor.sink.texts(),
              ["time found = 1 that is 1.00 sec"] * STEPPED_LINES + [
                  "totalnodes= 465", "totaltime= 30.00", "nps= 15.5"])
        check(failures, "standard error", vexlor.errors, b"")
    check(failures, "descriptors held after the second and the last echo", held,
          [list(range(6))] * 2)
    return failures


def terminal_sees_each_echo_at_once(args):
    """At a terminal, each echo reaches the screen as soon as it is complete, even from a
    regular file, which vexlor does not wait for: stopped at its second read of a log of three
    blocks (strace injects SIGSTOP there), vexlor has already shown the echoes of the first
    block, and not yet the report."""
    failures = []
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "log")
        with open(path, "wb") as log:
            log.write(b"".join(LINES) + b"book move\n" * 220000)
        command = traced(args, os.devnull, (path, "signal=SIGSTOP:when=2"))
        if command is None:
            return []
        with Live(args, work, "terminal", path, command=command, group=True,
                  env=UNDER_STRACE) as vexlor:
            vexlor.lines_in(len(ECHOES), 20)
            check(failures, "the terminal shows", vexlor.sink.texts(), ECHOES)
            check(failures, "vexlor still running", vexlor.process.poll(), None)
    return failures


def regular_file_read_once(args):
    """A regular file is read once, to the end that it has when vexlor gets there: a line that
    the engine adds after that is not read. vexlor's output is a pipe that nobody reads until
    it is full, so that vexlor has read the whole log and waits to write its echoes when the
    line is added."""
    failures = []
    lines = 20000  # under the block of 1 MiB; their echoes, 640 KB, far past the pipe and buffer
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "log")
        with open(path, "wb") as log:
            log.write(b"  time=1  n=1\n" * lines)
        with Live(args, work, "pipe", path) as vexlor:
            out_read = vexlor.sink.read_end
            capacity = fcntl.fcntl(out_read, getattr(fcntl, "F_GETPIPE_SZ", 1032))
            if not wait_until(lambda: unread_bytes(out_read) > capacity - 4096
                              or vexlor.process.poll() is not None, 30):
                failures.append("vexlor did not fill its output within 30 s")
            with open(path, "ab") as log:
                log.write(b"  time=9  n=1000\n")
            check(failures, "exit status", vexlor.finish(30), 0)
            got = vexlor.sink.texts()
            check(failures, "standard error", vexlor.errors, b"")
    expected = ["time found = 1 that is 1.00 sec"] * lines + [
        "totalnodes= %d" % lines, "totaltime= %d.00" % lines, "nps= 1.0"]
    if got != expected:
        failures.append("%d lines, expected %d: ... %r" % (len(got), len(expected), got[-4:]))
    return failures


def second_interrupt(args):
    """A second SIGINT ends vexlor at once, even while it still waits to write the report that
    the first one asked for."""
    failures = []
    with tempfile.TemporaryDirectory() as work, Live(args, work, "pipe", "stdin") as vexlor:
        stall_output(vexlor, failures)
        time.sleep(0.3)
        vexlor.interrupt()
        check(failures, "exit status", vexlor.finish(2.5, read=False), -signal.SIGINT)
    return failures


def document_block(script, name):
    """The block marked name that the script beside this one prints from its document."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), script)
    return subprocess.run(["sh", path, name], capture_output=True, check=True,
                          text=True).stdout


def readme_recipe(name):
    """The shell command of the README's block marked name, as the README gives it."""
    return document_block("readme_block.sh", name)


def man_recipe(name):
    """The shell command of the manual page's own recipe marked name, as a shell gets it."""
    return document_block("man_block.sh", name)


def vexlor_on_path(args, work):
    """A folder holding a command vexlor that runs the vexlor under test, for a recipe."""
    folder = os.path.join(work, "bin")
    os.mkdir(folder)
    command = os.path.join(folder, "vexlor")
    with open(command, "w") as script:
        script.write('#!/bin/sh\nexec %s "$@"\n' % " ".join(
            shlex.quote(os.path.abspath(word) if os.sep in word else word)
            for word in args.runner + args.vexlor))
    os.chmod(command, 0o755)
    return folder


def recipe(args, work, shell, output):
    """The shell command of a recipe, run in work as a shell runs it, with the vexlor under test
    on its path, in a process group of its own, as a terminal runs a pipeline."""
    environment = dict(os.environ, PATH=vexlor_on_path(args, work) + ":" + os.environ["PATH"])
    return Live(args, work, output, shell=shell, name="recipe", group=True, cwd=work,
                env=environment)


def old_logs(work, names):
    """Logs of earlier runs in work, each of five searches of 7 s, last written an hour ago."""
    for name in names:
        path = os.path.join(work, name)
        with open(path, "wb") as log:
            log.write(b"  time=7  n=7\n" * 5)
        hour_ago = time.time() - 3600
        os.utime(path, (hour_ago, hour_ago))


def recipe_at_terminal(args, earlier, written_over):
    """The README's live-log recipe, run as a terminal runs it, in a folder that holds logs of
    earlier runs, among them one numbered after the engine's, once the engine has begun its log
    (log.002): a new one of earlier lines, or an old one that the engine cut to nothing as it
    opened it (written_over); the engine goes on writing it; then Ctrl-C, which sends SIGINT to
    the whole group. The copy holds every echo of the engine's log, from its first line on, and
    the report, and none of the other logs; so does the terminal."""
    failures = []
    with tempfile.TemporaryDirectory() as work:
        old_logs(work, ["log.001", "log.002", "log.003"] if written_over else
                 ["log.001", "log.003"])
        log_path = os.path.join(work, "log.002")
        copy_path = os.path.join(work, "watch.txt")
        with open(log_path, "wb") as log:
            log.write(b"  time=1  n=1\n" * earlier)
        echoes = ["time found = 1 that is 1.00 sec"] * earlier + ECHOES

        def copied():
            try:
                with open(copy_path, "rb") as copy:
                    return copy.read().decode().splitlines()
            except FileNotFoundError:
                return []

        with recipe(args, work, readme_recipe("live-log"), "terminal") as shell:
            with open(log_path, "ab", buffering=0) as log:
                for line in LINES:
                    time.sleep(GAP)
                    log.write(line)
                if not wait_until(lambda: (shell.poll(), copied() == echoes)[1], 20):
                    failures.append("the copy holds %r, expected the echoes %r"
                                    % (copied(), echoes))
                shell.interrupt()
                if not isinstance(shell.finish(20), int):
                    failures.append("the pipeline still ran 20 s after Ctrl-C")
            # With the earlier lines, each of 1 s and 1 node.
            count = earlier
            report = ["totalnodes= %d" % (123 + count), "totaltime= %d.00" % (64 + count),
                      "nps= %s" % {0: "1.9", 12: "1.8"}[count]]
            if copied() != echoes + report:
                failures.append("watch.txt holds %r, expected %r" % (copied()[-5:], report))
            if shell.sink.texts() != echoes + report:
                failures.append("the terminal shows %r, expected %r"
                                % (shell.sink.texts()[-5:], report))
            check(failures, "standard error", shell.errors, b"")
    return failures


# lsof -F pRa as it lists the processes that have log.001 open: a process, its parent, and the
# access of each of its descriptors (r, w or u for both). The engine is 200, a child that it
# started 300, a viewer of the log 150; each listing in another order than lsof's own by pid.
LISTINGS = {
    "the engine's child first": "p300 R200 aw p200 R100 aw",
    "a reader first": "p150 R100 ar p200 R100 aw",
    "the engine reads and writes": "p150 R100 ar p300 R200 aw p200 R100 ar au",
}


def recipe_picks_the_engine(args):
    """The manual page's recipe that ends with the engine takes the pid of the process that
    writes the log while its parent does not, whatever the order in which lsof lists them: its
    own lines, run in a folder of one log with a stand-in lsof that lists each of LISTINGS, a
    stand-in tail that prints the pid it would follow and cat for vexlor."""
    failures = []
    for listing, lines in LISTINGS.items():
        with tempfile.TemporaryDirectory() as work:
            old_logs(work, ["log.001"])
            folder = os.path.join(work, "bin")
            os.mkdir(folder)
            for name, script in (("lsof", "printf '%%s\\n' %s\n" % lines),
                                 ("tail", 'for word; do case $word in --pid=*) echo "${word#*=}";'
                                          " esac; done\n"),
                                 ("vexlor", "exec cat\n")):
                with open(os.path.join(folder, name), "w") as command:
                    command.write("#!/bin/sh\n" + script)
                os.chmod(os.path.join(folder, name), 0o755)
            environment = dict(os.environ, PATH=folder + ":" + os.environ["PATH"])
            with Live(args, work, "pipe", shell=man_recipe("live-log-pid"), name="recipe",
                      group=True, cwd=work, env=environment) as shell:
                shell.finish(10)
                check(failures, listing + ": followed", shell.sink.texts(), ["200"])
    return failures


def recipe_interrupted_at_terminal(args):
    """The live-log recipe on a log that holds more lines than tail shows by default."""
    return recipe_at_terminal(args, 12, False)


def recipe_on_a_log_written_over(args):
    """The live-log recipe on an old log that the engine has cut to nothing and writes anew."""
    return recipe_at_terminal(args, 0, True)


def recipe_ends_with_the_engine(args):
    """The manual page's recipe that follows the engine's process, started once the engine has
    begun its log, in a folder of older logs, with other processes named crafty running, one
    started before the engine and one after it, and one that has the log open for reading: it
    follows the newest log, takes neither a reader nor the engine's child that shares its log
    for the engine, then reports every search within a few seconds of that engine's end, without
    Ctrl-C."""
    if shutil.which("lsof") is None:
        print("SKIP: the recipe needs lsof")
        return []
    failures = []
    with tempfile.TemporaryDirectory() as work:
        old_logs(work, ["log.001", "log.003"])
        # Decoys: sleep under the engine's name, in a folder of their own; the newest process
        # named crafty is one of them from the start to long after the engine's end.
        decoy = os.path.join(work, "decoys", "crafty")
        os.mkdir(os.path.dirname(decoy))
        shutil.copy(shutil.which("sleep"), decoy)
        decoys = [subprocess.Popen([decoy, "60"])]
        # One more, started before the engine too, opens the log for reading as soon as it is
        # there, as a viewer of it would; it keeps the pid that it was started with.
        decoys.append(subprocess.Popen(
            ["sh", "-c", 'until [ -e log.002 ]; do sleep 0.05; done; exec "$0" 60 <log.002',
             decoy], cwd=work))
        crafty = None
        try:
            # A stand-in for the engine: it opens its log, starts a child that holds the log
            # open long after the engine's end, and a moment later writes it a line at a time.
            engine = os.path.join(work, "engine", "crafty")
            os.mkdir(os.path.dirname(engine))
            with open(engine, "w") as script:
                script.write("#!/bin/sh\nexec 3>log.002\nsleep 60 &\nsleep 2\n" + "".join(
                    "printf '%%s' %s >&3; sleep %s\n"
                    % (shlex.quote(line.decode()), GAP) for line in LINES))
            os.chmod(engine, 0o755)
            crafty = subprocess.Popen([engine], cwd=work, start_new_session=True)
            if not wait_until(lambda: os.path.exists(os.path.join(work, "log.002")), 10):
                failures.append("the stand-in engine made no log")
            with recipe(args, work, man_recipe("live-log-pid"), "pipe") as shell:
                time.sleep(0.5)
                decoys.append(subprocess.Popen([decoy, "60"]))
                # Reaped at once, as the engine's shell would: tail takes a dead but unreaped
                # process for one that still runs.
                crafty.wait()
                check(failures, "exit status", shell.finish(5), 0)
                check(failures, "printed", shell.sink.texts(), ECHOES + REPORT)
                check(failures, "standard error", shell.errors, b"")
        finally:
            for process in decoys:
                process.kill()
                process.wait()
            if crafty is not None:  # and the child that it left
                try:
                    os.killpg(crafty.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
    return failures


# A log whose echoed text holds ESC, BEL, CR, BS and DEL: a window title, a screen cleared, a
# clipboard written; what a terminal shows of its echoes, what a pipe gets, and the report.
CONTROLS_LOG = (b"Crafty v20.14\x1b]0;title\x07\n" b"hash table memory = \x1b[2J12M\n"
                b"  time=\x1b]52;c;ZXZpbA==\x07\x7f\x08x\r1  n=5\n" b"  time=2\x07  n=1\n")
CONTROLS_SHOWN = (b"version= 20.14^[]0;title^G\n" b"hash = ^[[2J12M\n"
                  b"time found = ^[]52;c;ZXZpbA==^G^?^Hx^M1 that is 0.00 sec\n"
                  b"time found = 2^G that is 2.00 sec\n")
CONTROLS_PIPED = (b"version= 20.14\x1b]0;title\x07\n" b"hash = \x1b[2J12M\n"
                  b"time found = \x1b]52;c;ZXZpbA==\x07\x7f\x08x\r1 that is 0.00 sec\n"
                  b"time found = 2\x07 that is 2.00 sec\n")
CONTROLS_REPORT = b"totalnodes= 6\ntotaltime= 2.00\nnps= 3.0\n"


def on_terminal(args, path, channel):
    """What vexlor path writes to a terminal on the channel named ("stdout" or "stderr")."""
    with Live(args, None, "terminal", path, channel=channel, raw=True) as vexlor:
        vexlor.finish(60)
        return vexlor.sink.data


def shown_and_piped(args, work, log_bytes):
    """What vexlor writes to a terminal and to a pipe for a log of log_bytes, made in work."""
    path = os.path.join(work, "controls.log")
    with open(path, "wb") as log:
        log.write(log_bytes)
    return (on_terminal(args, path, "stdout"),
            subprocess.run(args.runner + args.vexlor + [path], capture_output=True).stdout)


def terminal_shows_controls(args):
    """The log's control characters reach a terminal only in caret notation, and so do those of
    a path in an error; a pipe gets the exact bytes."""
    failures = []
    with tempfile.TemporaryDirectory() as work:
        shown, piped = shown_and_piped(args, work, CONTROLS_LOG)
        # Longer than the piece that the error is shown in, with a control character either side.
        missing = os.path.join(work, "x" * 480 + "\x1b]0;title\x07" + "y" * 20 + "\x7f")
        error_shown = on_terminal(args, missing, "stderr")
        error_piped = subprocess.run(args.runner + args.vexlor + [missing],
                                     capture_output=True).stderr
    if shown != CONTROLS_SHOWN + CONTROLS_REPORT:
        failures.append("the terminal got %r" % shown)
    if piped != CONTROLS_PIPED + CONTROLS_REPORT:
        failures.append("the pipe got %r" % piped)
    error = b"Error opening " + missing.encode()
    if error_shown != error.replace(b"\x1b", b"^[").replace(b"\x07", b"^G").replace(
            b"\x7f", b"^?") + b"\n":
        failures.append("the terminal got the error %r" % error_shown)
    if error_piped != error + b"\n":
        failures.append("the pipe got the error %r" % error_piped)
    return failures


C1_LOG = (b"Crafty v1\xc2\x9b" b"2J \xc2\x9d" b"0;t\x07 \x9b" b"31m\n"
          b"hash table memory = \xc3\xa9 \xd0\xa4 \xe8\xb1\xa1\n" b"  time=1\x9b  n=5\n")
C1_SHOWN = (b"version= 1M-BM-^[2J M-BM-^]0;t^G M-^[31m\n"
            b"hash = \xc3\xa9 \xd0\xa4 \xe8\xb1\xa1\n" b"time found = 1M-^[ that is 1.00 sec\n"
            b"totalnodes= 5\ntotaltime= 1.00\nnps= 5.0\n")
C1_PIPED = (b"version= 1\xc2\x9b" b"2J \xc2\x9d" b"0;t\x07 \x9b" b"31m\n"
            b"hash = \xc3\xa9 \xd0\xa4 \xe8\xb1\xa1\n" b"time found = 1\x9b that is 1.00 sec\n"
            b"totalnodes= 5\ntotaltime= 1.00\nnps= 5.0\n")


def terminal_shows_c1_controls(args):
    """The C1 controls CSI and OSC, as UTF-8 characters or a lone byte, reach a terminal only as
    cat -v shows their bytes, in the log's echoes and in a path in an error, while UTF-8 letters
    reach it unchanged, even where the error's pieces would cut one; a pipe gets the exact
    bytes."""
    failures = []
    with tempfile.TemporaryDirectory() as work:
        shown, piped = shown_and_piped(args, work, C1_LOG)
        # U+65E5 (bytes e6 97 a5) or U+1F600 (f0 9f 98 80) across the end of the first 512
        # bytes that the error is shown in, its lead one to three bytes before that end, then
        # U+009B, a lone 0x9b and U+8C61.
        folder = os.fsencode(work) + b"/"
        errors = []
        for letter in (b"\xe6\x97\xa5", b"\xf0\x9f\x98\x80"):
            for lead in range(512 - len(letter), 512):
                missing = (folder + b"x" * (lead - len(folder)) + letter +
                           b" \xc2\x9b \x9b \xe8\xb1\xa1")
                errors.append((missing, on_terminal(args, missing, "stderr"),
                               subprocess.run(args.runner + args.vexlor + [missing],
                                              capture_output=True).stderr))
    if shown != C1_SHOWN:
        failures.append("the terminal got %r" % shown)
    if piped != C1_PIPED:
        failures.append("the pipe got %r" % piped)
    for missing, error_shown, error_piped in errors:
        error = b"Error opening " + missing
        if error_shown != error.replace(b"\xc2\x9b \x9b", b"M-BM-^[ M-^[") + b"\n":
            failures.append("the terminal got the error %r" % error_shown[-40:])
        if error_piped != error + b"\n":
            failures.append("the pipe got the error %r" % error_piped[-40:])
    for text in [shown] + [error_shown for _, error_shown, _ in errors]:
        for control in (b"\xc2\x9b", b"\xc2\x9d", b"\x9b"):
            if control in text:
                failures.append("%r reached the terminal" % control)
    return failures


def crafty_25_interrupted_at_terminal(args):
    """The real log of Crafty 25.2 through a pipe that its writer holds open, the echoes on a
    terminal, then Ctrl-C: the echoes and the report of the whole log, whose totals were summed
    apart from vexlor, then death by SIGINT."""
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    with open(os.path.join(top, "examples", "crafty-25.2-selfplay.log"), "rb") as log:
        crafty_25 = log.read()
    with open(os.path.join(top, "tests", "fixtures", "expected", "crafty_25_2.out")) as out:
        expected = out.read().splitlines()
    if expected[-3:] != ["totalnodes= 26847523", "totaltime= 12.05", "nps= 2228010.2"]:
        return ["the expected output ends %r, not in the log's own totals" % expected[-3:]]
    failures = []
    with tempfile.TemporaryDirectory() as work, \
            Live(args, work, "terminal", "stdin") as vexlor:
        vexlor.feed(crafty_25)
        if not vexlor.lines_in(len(expected) - 3, 20):
            failures.append("the terminal shows %d echoes, expected %d"
                            % (len(vexlor.sink.lines), len(expected) - 3))
        vexlor.interrupt()
        check(failures, "exit status", vexlor.finish(10), -signal.SIGINT)
        vexlor.close_log()
        if vexlor.sink.texts() != expected:
            failures.append("the terminal shows %r, expected %r"
                            % (vexlor.sink.texts()[-4:], expected[-4:]))
        check(failures, "standard error", vexlor.errors, b"")
    return failures


# name: (where the log comes from, where the output goes, how the log ends)
CASES = {
    "live_terminal": ("named_pipe", "terminal", "close"),
    "live_terminal_stdin": ("stdin", "terminal", "close"),
    "live_pipe": ("stdin", "pipe", "close"),
    "live_file": ("named_pipe", "file", "close"),
    "interrupt_pipe": ("named_pipe", "pipe", "interrupt"),
    "interrupt_file": ("stdin", "file", "interrupt"),
    "interrupt_terminal": ("named_pipe", "terminal", "interrupt"),
    "interrupt_before_any_line": ("named_pipe", "pipe", "interrupt_at_once"),
}
# name: the function that runs a case of its own shape
FUNCTIONS = {
    "interrupt_ignored": interrupt_ignored,
    "interrupt_while_opening": interrupt_while_opening,
    "interrupt_blocked_write": interrupt_blocked_write,
    "interrupt_stalled_output": interrupt_stalled_output,
    "interrupt_stalled_output_4_descriptors": lambda args: interrupt_stalled_output(args, 4, 2.5),
    "interrupt_wait_5_descriptors_no_wake_pipe": lambda args: interrupt_wait(args, 5),
    "interrupt_wait_6_descriptors_wake_pipe": lambda args: interrupt_wait(args, 6),
    "wait_poll_error_1_descriptor": wait_poll_error,
    "watch_holds_6_descriptors_stdin": lambda args: watch_holds_descriptors(args, "stdin"),
    "watch_holds_6_descriptors_named_pipe":
        lambda args: watch_holds_descriptors(args, "named_pipe"),
    "regular_file_read_once": regular_file_read_once,
    "terminal_sees_each_echo_at_once": terminal_sees_each_echo_at_once,
    "second_interrupt": second_interrupt,
    "recipe_interrupted_at_terminal": recipe_interrupted_at_terminal,
    "recipe_on_a_log_written_over": recipe_on_a_log_written_over,
    "recipe_ends_with_the_engine": recipe_ends_with_the_engine,
    "recipe_picks_the_engine": recipe_picks_the_engine,
    "terminal_shows_controls": terminal_shows_controls,
    "crafty_25_interrupted_at_terminal": crafty_25_interrupted_at_terminal,
    "terminal_shows_c1_controls": terminal_shows_c1_controls,
}


def main():
    if sys.argv[1:] == ["--list"]:
        print("\n".join(list(CASES) + list(FUNCTIONS)))
        return 0
    parser = argparse.ArgumentParser()
    parser.add_argument("--runner", default="", type=shlex.split)
    parser.add_argument("--runner-in-process", action="store_true")
    parser.add_argument("control")
    parser.add_argument("platform_text")
    parser.add_argument("case", choices=list(CASES) + list(FUNCTIONS))
    parser.add_argument("vexlor", nargs=argparse.REMAINDER)
    args = parser.parse_args()
    if args.case in FUNCTIONS:
        failures = FUNCTIONS[args.case](args)
    else:
        failures = run_case(args, *CASES[args.case])
    for failure in failures:
        print("FAIL %s: %s" % (args.case, failure))
    print("%d passed, %d failed" % (0 if failures else 1, 1 if failures else 0))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

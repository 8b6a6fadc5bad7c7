#!/usr/bin/env python3
"""A log that the engine is still writing, watched through vexlor.

A slow writer sends search lines, GAP seconds apart, through a named pipe or a pipe given as
/dev/stdin, and holds the log open. vexlor's standard output is a terminal, a pipe or a file.
Each echo must arrive while the writer still holds the log open, no later than the same line
reaches the output of a control program that copies each read straight to its output, run at
the same time under the same runner, plus LAG seconds: so a busy machine or a slow emulator
slows both alike, while an echo that vexlor holds back fails. Then either the writer closes the
log and vexlor must end with the report and status 0, or vexlor gets SIGINT and must write the
report of the whole lines it has and end by SIGINT. Further cases of their own shape interrupt
vexlor while it opens its log or while nobody reads its output, run the README's live-log
recipe as a terminal runs it, and show a log's control characters to a terminal.

usage: live_log.py [--runner CMD] CONTROL PLATFORM_TEXT CASE VEXLOR [ARG...], or
       live_log.py --list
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


def default_sigint():
    """Gives the child the default action for SIGINT, even where this script ignores it."""
    signal.signal(signal.SIGINT, signal.SIG_DFL)


class Sink:
    """Where a program's standard output goes, and the lines that have arrived there, timed."""

    def __init__(self, kind, work, name):
        self.kind = kind
        self.lines = []  # (arrival time, text)
        self.pending = b""
        self.closed = False
        if kind == "terminal":
            self.read_end, self.child_end = pty.openpty()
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
        self.pending += chunk
        now = time.monotonic()
        while b"\n" in self.pending:
            line, self.pending = self.pending.split(b"\n", 1)
            self.lines.append((now, line.rstrip(b"\r").decode()))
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
    with tempfile.TemporaryDirectory() as work:
        fifos = [os.path.join(work, "log"), os.path.join(work, "control")]
        for fifo in fifos:
            os.mkfifo(fifo)
        if source == "stdin":
            vexlor_in, vexlor_log = os.pipe()
            path = "/dev/stdin"
        else:
            vexlor_in, path = subprocess.DEVNULL, fifos[0]
        sinks = [Sink(output, work, "vexlor"), Sink("pipe", work, "control")]
        vexlor = subprocess.Popen(args.runner + args.vexlor + [path], stdin=vexlor_in,
                                  stdout=sinks[0].child_end, stderr=subprocess.PIPE,
                                  preexec_fn=default_sigint)
        control = subprocess.Popen(args.runner + [args.control, fifos[1]],
                                   stdout=sinks[1].child_end, preexec_fn=default_sigint)
        for sink in sinks:
            os.close(sink.child_end)
        if source == "stdin":
            os.close(vexlor_in)
        else:
            vexlor_log = open_writer(fifos[0], 10)  # once vexlor has opened it
        control_log = open_writer(fifos[1], 10)
        if vexlor_log is None or control_log is None:
            for process in (vexlor, control):
                process.kill()
                process.wait()
            return ["vexlor or the control did not open its log within 10 s"]

        lines = LINES if ending != "interrupt_at_once" else []
        written = []
        stop = threading.Event()
        thread = threading.Thread(target=writer, args=([vexlor_log, control_log], lines,
                                                       written, stop))
        thread.start()

        # Watch until every line and every echo is in (or could have been), then end the log
        # or interrupt vexlor.
        deadline = time.monotonic() + len(lines) * GAP + 10
        while time.monotonic() < deadline and not (
                len(written) == len(lines) and all(len(sink.lines) >= len(lines) for sink in sinks)):
            for sink in sinks:
                sink.poll()
            time.sleep(0.01)
        if ending != "close":
            os.write(vexlor_log, PARTIAL)
            time.sleep(0.2)
            vexlor.send_signal(signal.SIGINT)
        stop.set()
        thread.join()
        os.close(vexlor_log)
        os.close(control_log)
        try:
            status = vexlor.wait(timeout=10)
        except subprocess.TimeoutExpired:
            vexlor.kill()
            status = "still running after 10 s"
        control.wait(timeout=10)
        # What vexlor wrote just before it ended may still be on its way through a terminal.
        end = time.monotonic() + 2
        while sinks[0].poll() or (sinks[0].kind != "file" and not sinks[0].closed
                                  and time.monotonic() < end):
            time.sleep(0.01)

        # Every echo in time, then the report, then the right ending.
        echoes = ECHOES if lines else []
        report = REPORT
        if not lines:
            nps = subprocess.run(args.runner + [args.platform_text, "0", "0"],
                                 capture_output=True, check=True).stdout.decode().strip()
            report = ["totalnodes= 0", "totaltime= 0.00", "nps= " + nps]
        got = sinks[0].texts()
        if got != echoes + report:
            failures.append("printed %r, expected %r" % (got, echoes + report))
        for i, echo in enumerate(echoes):
            arrived = sinks[0].arrival(echo)
            copied = sinks[1].arrival(LINES[i].decode().rstrip("\n"))
            if copied is None:
                failures.append("the control never copied line %d: no lag to hold vexlor to" % i)
            if arrived is None or copied is None:
                continue
            if arrived > copied + LAG:
                failures.append("%r arrived %.2f s after its line (control: %.2f s)"
                                % (echo, arrived - written[i], copied - written[i]))
        expected_status = 0 if ending == "close" else -signal.SIGINT
        if status != expected_status:
            failures.append("exit status %s, expected %s" % (status, expected_status))
        errors = vexlor.stderr.read()
        if errors:
            failures.append("standard error: %r" % errors)
        for sink in sinks:
            os.close(sink.read_end)
    return failures


def run_interrupted(args, path, seconds):
    """Runs vexlor on path and sends SIGINT after seconds; returns its exit status, standard
    output and standard error, or a failure when it has not ended 60 s later."""
    vexlor = subprocess.Popen(args.runner + args.vexlor + [path], stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE, preexec_fn=default_sigint)
    time.sleep(seconds)
    vexlor.send_signal(signal.SIGINT)
    try:
        out, err = vexlor.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        vexlor.kill()
        vexlor.communicate()
        return None, "still running 60 s after SIGINT"
    failure = None
    if vexlor.returncode != -signal.SIGINT:
        failure = "exit status %s, expected %s" % (vexlor.returncode, -signal.SIGINT)
    return (out, err), failure


def interrupt_while_opening(args):
    """SIGINT while vexlor waits for a writer to open its named pipe: nothing, then SIGINT."""
    with tempfile.TemporaryDirectory() as work:
        fifo = os.path.join(work, "log")
        os.mkfifo(fifo)
        printed, failure = run_interrupted(args, fifo, 1)
    failures = [failure] if failure else []
    if printed is not None and any(printed):
        failures.append("printed %r and %r, expected nothing" % printed)
    return failures


def interrupt_blocked_write(args):
    """SIGINT while vexlor waits to write to a full pipe: the write goes on once the pipe is
    read, no echo is lost or doubled, and the report counts exactly the echoes written."""
    with tempfile.TemporaryDirectory() as work:
        log = os.path.join(work, "log")
        with open(log, "wb") as out:
            out.write(b"  time=1  n=1\n" * 400000)
        # Long enough to fill the pipe and wait.
        printed, failure = run_interrupted(args, log, 1.5)
    failures = [failure] if failure else []
    if printed is None:
        return failures
    out, err = printed
    lines = out.decode().splitlines()
    echoes = len(lines) - 3
    if lines[:echoes] != ["time found = 1 that is 1.00 sec"] * echoes or lines[echoes:] != [
            "totalnodes= %d" % echoes, "totaltime= %d.00" % echoes, "nps= 1.0"]:
        failures.append("%d lines that are not the echoes and their report: %r ... %r"
                        % (len(lines), lines[:2], lines[-4:]))
    if not 0 < echoes < 400000:
        failures.append("%d echoes: the interrupt came after the end or before the start" % echoes)
    if err:
        failures.append("standard error: %r" % err)
    return failures


def unread_bytes(pipe_end):
    """How many bytes wait in the pipe that pipe_end belongs to (either end)."""
    count = array.array("i", [0])
    fcntl.ioctl(pipe_end, termios.FIONREAD, count)
    return count[0]


def wait_until(condition, seconds):
    """Polls condition until it holds; false when it has not within seconds."""
    deadline = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(0.01)
    return True


def limited_to(descriptors):
    """What a child runs before vexlor: the default action for SIGINT and, unless descriptors is
    None, room for that many open descriptors at most (0 to 2 are standard input, output and
    error)."""
    def prepare():
        default_sigint()
        if descriptors is not None:
            _, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
            resource.setrlimit(resource.RLIMIT_NOFILE, (descriptors, hard))
    return prepare


STALLED_LINES = 3300  # their echoes outgrow the output pipe


def stall_output(args, descriptors):
    """Starts vexlor on a log that stays open, whose echoes it has read and cannot all write,
    since nobody reads its output; sends it SIGINT while it waits to write them. Returns vexlor,
    the log's write end, the output's read end, when the interrupt came and the failures."""
    log_read, log_write = os.pipe()
    out_read, out_write = os.pipe()
    vexlor = subprocess.Popen(args.runner + args.vexlor + ["/dev/stdin"], stdin=log_read,
                              stdout=out_write, stderr=subprocess.PIPE,
                              preexec_fn=limited_to(descriptors))
    os.close(log_read)
    os.close(out_write)
    os.write(log_write, b"  time=1  n=1\n" * STALLED_LINES)
    failures = []
    # vexlor has read the whole log and waits to write the rest of its echoes: the output pipe
    # is full but for less than a page (a write fills pages, not single bytes).
    capacity = fcntl.fcntl(out_read, getattr(fcntl, "F_GETPIPE_SZ", 1032))
    if not wait_until(lambda: unread_bytes(log_write) == 0
                      and unread_bytes(out_read) > capacity - 4096 or vexlor.poll() is not None,
                      30) or vexlor.returncode is not None:
        failures.append("vexlor did not read its log and fill its output within 30 s (%d bytes)"
                        % unread_bytes(out_read))
    time.sleep(0.2)
    vexlor.send_signal(signal.SIGINT)
    return vexlor, log_write, out_read, time.monotonic(), failures


def ended_by_sigint(vexlor, interrupted_at, seconds, failures):
    """Waits until seconds after the interrupt for vexlor to end by SIGINT; kills it when it has
    not, and notes what went wrong in failures."""
    try:
        vexlor.wait(max(interrupted_at + seconds - time.monotonic(), 0.1))
    except subprocess.TimeoutExpired:
        failures.append("still running %.1f s after SIGINT" % (time.monotonic() - interrupted_at))
        vexlor.kill()
        vexlor.wait()
        return
    if vexlor.returncode != -signal.SIGINT:
        failures.append("exit status %s, expected %s" % (vexlor.returncode, -signal.SIGINT))


def interrupt_stalled_output(args, descriptors=None, seconds=10):
    """SIGINT while vexlor hands on its echoes before it waits for more of a log that stays open,
    and nobody reads its output: once the output is read again, every echo, then the report,
    then death by SIGINT within seconds, long before the log's writer closes the log. With room
    for descriptors only (4: the log's and no other; 5: the log's and one more), the log opens
    all the same, and the interrupt during the flush still ends the run, without a wake pipe or
    with one."""
    if descriptors is not None and args.runner:
        print("SKIP: the runner needs descriptors of its own")
        return []
    vexlor, log_write, out_read, interrupted_at, failures = stall_output(args, descriptors)
    time.sleep(0.3)
    out = b""
    deadline = interrupted_at + seconds
    while time.monotonic() < deadline:
        ready, _, _ = select.select([out_read], [], [], deadline - time.monotonic())
        chunk = os.read(out_read, 65536) if ready else b""
        if not chunk:
            break
        out += chunk
    # The output ends when vexlor's files close, a moment before its status can be collected.
    ended_by_sigint(vexlor, interrupted_at, seconds, failures)
    os.close(log_write)  # the writer held the log open until now
    os.close(out_read)
    expected = ["time found = 1 that is 1.00 sec"] * STALLED_LINES + [
        "totalnodes= %d" % STALLED_LINES, "totaltime= %d.00" % STALLED_LINES, "nps= 1.0"]
    got = out.decode().splitlines()
    if got != expected:
        failures.append("%d lines, expected %d: ... %r" % (len(got), len(expected), got[-4:]))
    errors = vexlor.stderr.read()
    if errors:
        failures.append("standard error: %r" % errors)
    return failures


def second_interrupt(args):
    """A second SIGINT ends vexlor at once, even while it still waits to write the report that
    the first one asked for."""
    vexlor, log_write, out_read, _, failures = stall_output(args, None)
    time.sleep(0.3)
    vexlor.send_signal(signal.SIGINT)
    ended_by_sigint(vexlor, time.monotonic(), 2.5, failures)
    os.close(log_write)
    os.close(out_read)
    return failures


def readme_recipe(name):
    """The shell command of the README's block marked name, as the README gives it."""
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "readme_block.sh")
    return subprocess.run(["sh", script, name], capture_output=True, check=True,
                          text=True).stdout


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


def recipe_at_terminal(args, earlier):
    """The README's live-log recipe, run as a terminal runs it, on a log that the engine has been
    writing for a while (earlier lines), or that it makes only after the recipe has started
    (earlier None), and goes on writing; the pipeline in a process group of its own, then
    Ctrl-C, which sends SIGINT to the whole group. The copy holds every echo, from the log's
    first line on, and the report; so does the terminal."""
    recipe = readme_recipe("live-log")
    with tempfile.TemporaryDirectory() as work:
        # The recipe's own names, in a folder of the test's.
        log_path = os.path.join(work, "log.001")
        copy_path = os.path.join(work, "watch.txt")
        if earlier is not None:
            with open(log_path, "wb") as log:
                log.write(b"  time=1  n=1\n" * earlier)
        environment = dict(os.environ, PATH=vexlor_on_path(args, work) + ":" + os.environ["PATH"])
        terminal = Sink("terminal", work, "terminal")
        shell = subprocess.Popen(["sh", "-c", recipe], cwd=work, env=environment,
                                 stdin=subprocess.DEVNULL, stdout=terminal.child_end,
                                 stderr=subprocess.PIPE, start_new_session=True,
                                 preexec_fn=default_sigint)
        os.close(terminal.child_end)
        echoes = ["time found = 1 that is 1.00 sec"] * (earlier or 0) + ECHOES

        def copied():
            try:
                with open(copy_path, "rb") as copy:
                    return copy.read().decode().splitlines()
            except FileNotFoundError:
                return []

        if earlier is None:
            time.sleep(1)  # the recipe runs before the log is there
        with open(log_path, "ab", buffering=0) as log:
            for line in LINES:
                time.sleep(GAP)
                log.write(line)
            failures = []

            def all_echoed():
                terminal.poll()
                return copied() == echoes

            if not wait_until(all_echoed, 20):
                failures.append("the copy holds %r, expected the echoes %r" % (copied(), echoes))
            os.killpg(shell.pid, signal.SIGINT)
            try:
                shell.wait(timeout=20)
            except subprocess.TimeoutExpired:
                os.killpg(shell.pid, signal.SIGKILL)
                shell.wait()
                failures.append("the pipeline still ran 20 s after Ctrl-C")
        wait_until(lambda: not terminal.poll() and terminal.closed, 5)
        # With the earlier lines, each of 1 s and 1 node.
        count = earlier or 0
        report = ["totalnodes= %d" % (123 + count), "totaltime= %d.00" % (64 + count),
                  "nps= %s" % {0: "1.9", 12: "1.8"}[count]]
        if copied() != echoes + report:
            failures.append("watch.txt holds %r, expected %r" % (copied()[-5:], report))
        if terminal.texts() != echoes + report:
            failures.append("the terminal shows %r, expected %r"
                            % (terminal.texts()[-5:], report))
        # Only tail may speak: it says that it waits for a log that is not there yet.
        errors = [line for line in shell.stderr.read().decode().splitlines()
                  if not (earlier is None and line.startswith("tail: "))]
        if errors:
            failures.append("standard error: %r" % errors)
        os.close(terminal.read_end)
    return failures


def recipe_interrupted_at_terminal(args):
    """The live-log recipe on a log that holds more lines than tail shows by default."""
    return recipe_at_terminal(args, 12)


def recipe_started_before_the_log(args):
    """The live-log recipe started before the engine has made its log."""
    return recipe_at_terminal(args, None)


def recipe_ends_with_the_engine(args):
    """The README's recipe that follows the engine's process, started before the engine, with
    other processes named crafty running, one started before the engine and one after it: it
    waits for the engine that writes the log, then reports every search within a few seconds
    of that engine's end, without Ctrl-C."""
    if shutil.which("lsof") is None:
        print("SKIP: the recipe needs lsof")
        return []
    recipe = readme_recipe("live-log-pid")
    with tempfile.TemporaryDirectory() as work:
        folder = vexlor_on_path(args, work)
        # Decoys: sleep under the engine's name, in a folder of their own; the newest process
        # named crafty is one of them from the start to long after the engine's end.
        decoy = os.path.join(work, "decoys", "crafty")
        os.mkdir(os.path.dirname(decoy))
        shutil.copy(shutil.which("sleep"), decoy)
        decoys = [subprocess.Popen([decoy, "60"])]
        # A stand-in for the engine: it starts, makes its log a moment later, holds it open and
        # writes it a line at a time.
        engine = os.path.join(folder, "crafty")
        with open(engine, "w") as script:
            script.write("#!/bin/sh\nsleep 1.5\nexec 3>log.001\n" + "".join(
                "printf '%%s' %s >&3; sleep %s\n"
                % (shlex.quote(line.decode()), GAP) for line in LINES))
        os.chmod(engine, 0o755)
        environment = dict(os.environ, PATH=folder + ":" + os.environ["PATH"])
        failures = []
        try:
            shell = subprocess.Popen(["sh", "-c", recipe], cwd=work, env=environment,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                     stderr=subprocess.PIPE, start_new_session=True,
                                     preexec_fn=default_sigint)
            time.sleep(1.5)  # the recipe waits for an engine
            crafty = subprocess.Popen([engine], cwd=work, preexec_fn=default_sigint)
            time.sleep(0.5)
            decoys.append(subprocess.Popen([decoy, "60"]))
            # Reaped at once, as the engine's shell would: tail takes a dead but unreaped
            # process for one that still runs.
            crafty.wait()
            try:
                out, errors = shell.communicate(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(shell.pid, signal.SIGKILL)
                out, errors = shell.communicate()
                failures.append("the recipe still ran 5 s after the engine ended")
        finally:
            for process in decoys:
                process.kill()
                process.wait()
    if shell.returncode != 0:
        failures.append("exit status %s, expected 0" % shell.returncode)
    if out.decode().splitlines() != ECHOES + REPORT:
        failures.append("printed %r, expected %r" % (out, ECHOES + REPORT))
    if errors:
        failures.append("standard error: %r" % errors)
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
    terminal, child_end = pty.openpty()
    tty.setraw(child_end)  # the terminal passes on every byte as vexlor writes it
    channels = {"stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL, channel: child_end}
    vexlor = subprocess.Popen(args.runner + args.vexlor + [path], **channels)
    os.close(child_end)
    shown = b""
    while True:
        try:
            chunk = os.read(terminal, 65536)
        except OSError:  # the terminal's other end closed with the process
            chunk = b""
        if not chunk:
            break
        shown += chunk
    vexlor.wait()
    os.close(terminal)
    return shown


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
    with tempfile.TemporaryDirectory() as work:
        log_read, log_write = os.pipe()
        terminal = Sink("terminal", work, "terminal")
        vexlor = subprocess.Popen(args.runner + args.vexlor + ["/dev/stdin"], stdin=log_read,
                                  stdout=terminal.child_end, stderr=subprocess.PIPE,
                                  preexec_fn=default_sigint)
        os.close(log_read)
        os.close(terminal.child_end)
        os.write(log_write, crafty_25)
        def all_echoed():
            terminal.poll()
            return len(terminal.lines) >= len(expected) - 3

        if not wait_until(all_echoed, 20):
            failures.append("the terminal shows %d echoes, expected %d"
                            % (len(terminal.lines), len(expected) - 3))
        vexlor.send_signal(signal.SIGINT)
        ended_by_sigint(vexlor, time.monotonic(), 10, failures)
        os.close(log_write)
        wait_until(lambda: not terminal.poll() and terminal.closed, 5)
        if terminal.texts() != expected:
            failures.append("the terminal shows %r, expected %r"
                            % (terminal.texts()[-4:], expected[-4:]))
        errors = vexlor.stderr.read()
        if errors:
            failures.append("standard error: %r" % errors)
        os.close(terminal.read_end)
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
    "interrupt_while_opening": interrupt_while_opening,
    "interrupt_blocked_write": interrupt_blocked_write,
    "interrupt_stalled_output": interrupt_stalled_output,
    "interrupt_stalled_output_4_descriptors": lambda args: interrupt_stalled_output(args, 4, 2.5),
    "interrupt_stalled_output_5_descriptors": lambda args: interrupt_stalled_output(args, 5, 2.5),
    "second_interrupt": second_interrupt,
    "recipe_interrupted_at_terminal": recipe_interrupted_at_terminal,
    "recipe_started_before_the_log": recipe_started_before_the_log,
    "recipe_ends_with_the_engine": recipe_ends_with_the_engine,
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

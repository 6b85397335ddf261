#!/usr/bin/python3
"""End-to-end tests of parvolent-cli: run the built program and compare
what a user sees (standard output, standard error, exit status, files)
with the expected texts.

    run_cli_tests.py --program PATH [--emulator RUNNER] --work DIR SUITE

SUITE is single-set, tables, bad-input, output-file, output-places
(links, devices, FIFOs, interrupted runs), round-trip, allowables or
large-file (two tables of 100 MB, made in DIR while the suite runs). The
program runs with DIR as its working folder, which is refilled with the
fixtures first, so messages name files as a user would type them. With
--emulator (scripts/wine-exec for the Windows build) every run goes
through it. Prints each failure with its input and both texts, then
"N passed, N failed"; exits 1 when a case failed.
"""

import argparse
import ctypes
import os
import pty
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time

# The case modules sit in the source tree, which a test run must not write to.
sys.dont_write_bytecode = True

import cli_cases  # noqa: E402
import round_trip_check  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")


class Program:
    """The converter as a user runs it, from the work folder."""

    def __init__(self, path, emulator, work):
        self.command = ([emulator] if emulator else []) + [os.path.abspath(path)]
        self.emulated = bool(emulator)
        self.work = work

    def run(self, args, stdin=b"", preexec_fn=None):
        code, out, err = self.run_once(args, stdin, preexec_fn)
        # Once in about a thousand starts under Wine (never natively), a run
        # was seen to end with status 1 and print nothing. The converter
        # ends so only for a quiet check against allowables that found a row
        # exceeding; every other failure has a message. Such a start is made
        # once more, and says so, so that a converter that really ends so
        # cannot hide here.
        if self.emulated and code == 1 and not out and not err and "--allowables" not in args:
            print("RETRY: status 1 without output under the emulator; starting once more (args %r)" % (args,))
            code, out, err = self.run_once(args, stdin, preexec_fn)
        return code, out, err

    def start(self, args):
        """Starts `args` and returns the process, its outputs discarded."""
        return subprocess.Popen(self.command + args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, cwd=self.work, env=dict(os.environ, LC_ALL="C.UTF-8"))

    def run_on_terminal(self, args):
        """Runs `args` with a new pseudo-terminal as standard input."""
        leader, follower = pty.openpty()
        try:
            with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
                done = subprocess.run(self.command + args, stdin=follower, stdout=out, stderr=err,
                                      cwd=self.work, env=dict(os.environ, LC_ALL="C.UTF-8"), timeout=300)
                out.seek(0)
                err.seek(0)
                return done.returncode, out.read(), err.read()
        finally:
            os.close(follower)
            os.close(leader)

    def run_once(self, args, stdin, preexec_fn=None):
        # A UTF-8 locale, so that Wine maps names outside ASCII to and from
        # UTF-16 the way the native build sees them.
        env = dict(os.environ, LC_ALL="C.UTF-8")
        # Files, not pipes: the wineserver that a Wine run starts inherits
        # the standard streams and lingers for seconds, and reading a pipe
        # to its end would wait for it (3 s a run instead of 0.1 s).
        with tempfile.TemporaryFile() as given, tempfile.TemporaryFile() as out, \
                tempfile.TemporaryFile() as err:
            given.write(stdin)
            given.seek(0)
            done = subprocess.run(self.command + args, stdin=given, stdout=out, stderr=err,
                                  cwd=self.work, env=env, timeout=300, preexec_fn=preexec_fn)
            out.seek(0)
            err.seek(0)
            return done.returncode, out.read(), err.read()

    def path(self, name):
        return os.path.join(self.work, name)


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def record(self, name, problems, context):
        """Counts one case; `problems` lists what differed."""
        if not problems:
            self.passed += 1
            return
        self.failed += 1
        print("FAIL: %s (%s)" % (name, context))
        for problem in problems:
            print("  " + problem)


def as_bytes(text):
    return text if isinstance(text, bytes) else text.encode("utf-8")


def compare(what, expected, actual):
    """A list with one line when `actual` is not what was expected."""
    if isinstance(expected, cli_cases.Contains):
        if as_bytes(expected.text) in actual:
            return []
    elif as_bytes(expected) == actual:
        return []
    else:
        expected = as_bytes(expected)
        if len(expected) + len(actual) > 2000:
            # Numbers of 10,000 digits: where the texts part, not all of them.
            at = next((i for i, (e, a) in enumerate(zip(expected, actual)) if e != a), min(len(expected), len(actual)))
            return ["%s, from byte %d of %d (actual %d):\n    expected %r\n    actual   %r"
                    % (what, at, len(expected), len(actual), expected[at:at + 100], actual[at:at + 100])]
    return ["%s:\n    expected %r\n    actual   %r" % (what, expected, actual)]


def read_fixture(name):
    with open(os.path.join(FIXTURES, name), "rb") as f:
        return f.read()


def check_run(run, status, stdout, stderr):
    code, out, err = run
    problems = [] if code == status else ["exit status: expected %d, actual %d" % (status, code)]
    if stdout is not None:
        problems += compare("standard output", stdout, out)
    return problems + compare("standard error", stderr, err)


def suite_single_set(program, results):
    for args, expected in cli_cases.SINGLE_SET:
        results.record(" ".join(args), check_run(program.run(args), 0, expected, b""), "single set")


def suite_tables(program, results):
    for args, stdin_fixture, expected_fixture in cli_cases.TABLES:
        stdin = read_fixture(stdin_fixture) if stdin_fixture else b""
        problems = check_run(program.run(args, stdin), 0, read_fixture(expected_fixture), b"")
        results.record(" ".join(args), problems, "expected " + expected_fixture)
    for name, args, content, expected in cli_cases.TABLE_TEXTS:
        write_file(program.path("loads.csv"), content)
        results.record(name, check_run(program.run(args), 0, expected, b""), "args %r" % args)
    for name, args, files, expected, *notes in cli_cases.TABLE_FORMS:
        for file_name, content in files.items():
            write_file(program.path(file_name), content)
        problems = check_run(program.run(args), 0, expected, notes[0] if notes else b"")
        results.record(name, problems, "args %r, files %r" % (args, files))


def write_file(path, content):
    with open(path, "wb") as f:
        f.write(as_bytes(content))


def read_file(path):
    with open(path, "rb") as f:
        return f.read()


def short(content):
    """`content` for a failure report: whole when short, else its ends."""
    text = repr(content)
    return text if len(text) <= 400 else "%s ... %s (%d bytes)" % (text[:200], text[-150:], len(content))


def check_folder(program, before):
    """A problem when the work folder holds other files than `before`."""
    after = set(os.listdir(program.work))
    problems = ["left behind: %s" % sorted(after - before)] if after - before else []
    return problems + (["gone: %s" % sorted(before - after)] if before - after else [])


OLD_OUTPUT = b"old result\r\nstays as it was\n"


def check_output_untouched(program, results, name, args, stdin, status, stderr):
    """Runs a failing table case again with --output: onto a file with old
    content, which must stay byte for byte, then onto a file that does not
    exist, which must not appear. Either way standard output stays empty
    and the work folder holds nothing new, a temporary file least of all."""
    write_file(program.path("out.csv"), OLD_OUTPUT)
    before = set(os.listdir(program.work))
    problems = check_run(program.run(args + ["--output", "out.csv"], stdin), status, b"", stderr)
    problems += compare("out.csv", OLD_OUTPUT, read_file(program.path("out.csv")))
    results.record(name + ", --output onto an old file", problems + check_folder(program, before), "args %r" % args)

    os.remove(program.path("out.csv"))
    before = set(os.listdir(program.work))
    problems = check_run(program.run(args + ["-o", "out.csv"], stdin), status, b"", stderr)
    if os.path.exists(program.path("out.csv")):
        problems.append("out.csv was created")
        os.remove(program.path("out.csv"))
    results.record(name + ", --output onto no file", problems + check_folder(program, before), "args %r" % args)


def suite_bad_input(program, results):
    table = program.path("loads.csv")
    os.mkdir(program.path("folder"))
    for name, args, content, stdin, status, message in cli_cases.BAD_INPUT:
        if content is None:
            if os.path.exists(table):
                os.remove(table)
        else:
            write_file(table, content)
        # Nothing but the message: a usage error converts nothing, and a bad
        # first row leaves at most the header.
        expected_out = b"" if status != 65 else None
        stdin = as_bytes(stdin or b"")
        stderr = b"parvolent-cli: " + as_bytes(message)
        problems = check_run(program.run(args, stdin), status, expected_out, stderr)
        results.record(name, problems, "args %r, loads.csv %s" % (args, short(content)))
        if status in (65, 66):
            check_output_untouched(program, results, name, args, stdin, status, stderr)
    check_unreadable(program, results)
    for name, args, status, message in cli_cases.ON_TERMINAL:
        problems = check_run(program.run_on_terminal(args), status, b"", b"parvolent-cli: " + as_bytes(message))
        results.record(name, problems, "args %r" % args)


def drop_root_file_rights():
    """In the child before it starts: removes root's right to read and
    write any file (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH) from the bounding
    set, which a program started as root then lacks."""
    libc = ctypes.CDLL(None, use_errno=True)
    for capability in (1, 2):
        if libc.prctl(24, capability, 0, 0, 0) != 0:  # PR_CAPBSET_DROP
            raise OSError(ctypes.get_errno(), "prctl(PR_CAPBSET_DROP)")


def check_unreadable(program, results):
    """A table without read permission gives "permission denied"."""
    if program.emulated:
        # Wine's server process opens the files for the program, with the
        # rights of the user that started it: root's, here.
        print("skipped: unreadable table (Wine opens files in its server process)")
        return
    write_file(program.path("locked.csv"), cli_cases.LOAD_HEADER)
    os.chmod(program.path("locked.csv"), 0)
    preexec = drop_root_file_rights if os.geteuid() == 0 else None
    problems = check_run(program.run(["--csv", "locked.csv", "--angle", "0"], preexec_fn=preexec), 66, b"",
                         b"parvolent-cli: locked.csv: cannot open: permission denied\n")
    results.record("unreadable table", problems, "mode 000")
    os.remove(program.path("locked.csv"))


BAD_TABLE = b"Node,Fx,Fy,Fz,Mx,My,Mz,Angle\nN1,1,2,3,4,5,6,0\nN2,1,2,3,4,5,six,0\n"
# Its result up to the bad row, worked out by hand as in cli_cases.ROTATED_AT_0.
BAD_TABLE_FIRST_ROW = (b"Node,Fx,Fy,Fz,Mx,My,Mz,Angle,LocalFx,LocalFy,LocalFz,LocalMx,LocalMy,LocalMz\n"
                       b"N1,1,2,3,4,5,6,0,1.0,-3.0,2.0,4.0,-6.0,5.0\n")


def suite_output_file(program, results):
    expected = read_fixture("pump_nozzles.expected.csv")
    write_file(program.path("bad.csv"), BAD_TABLE)

    def case(name, args, status, stdout, stderr, files):
        """Runs `args` and checks the outputs and then `files`: each name
        with its expected content, None for a file that must not exist."""
        before = set(os.listdir(program.work))
        problems = check_run(program.run(args), status, stdout, stderr)
        for file_name, content in files.items():
            path = program.path(file_name)
            if content is None:
                if os.path.exists(path):
                    problems.append("%s exists" % file_name)
            elif not os.path.exists(path):
                problems.append("%s is missing" % file_name)
            else:
                with open(path, "rb") as f:
                    problems += compare(file_name, content, f.read())
        # No temporary file may stay behind, whatever the outcome.
        left = set(os.listdir(program.work)) - before - set(files)
        if left:
            problems.append("left behind: %s" % sorted(left))
        results.record(name, problems, "args %r" % args)

    case("result written", ["--csv", "pump_nozzles.csv", "--output", "result.csv"],
         0, b"", b"", {"result.csv": expected})
    with open(program.path("result.csv"), "wb") as f:
        f.write(b"old result\n")
    case("failed run keeps the old file", ["--csv", "bad.csv", "--output", "result.csv"],
         65, b"", b'parvolent-cli: bad.csv:3: column Mz: "six" is not a number\n',
         {"result.csv": b"old result\n"})
    case("failed run creates no file", ["--csv", "bad.csv", "-o", "new.csv"],
         65, b"", b'parvolent-cli: bad.csv:3: column Mz: "six" is not a number\n', {"new.csv": None})
    case("rows before the error on standard output", ["--csv", "bad.csv"], 65, BAD_TABLE_FIRST_ROW,
         b'parvolent-cli: bad.csv:3: column Mz: "six" is not a number\n', {})
    shutil.copy(os.path.join(FIXTURES, "pump_nozzles.csv"), program.path("in_place.csv"))
    case("input replaced by its result", ["--csv", "in_place.csv", "--output", "in_place.csv"],
         0, b"", b"", {"in_place.csv": expected})
    shutil.copy(os.path.join(FIXTURES, "pump_nozzles.csv"), program.path("D\u00fcse \u03a9.csv"))
    case("names outside ASCII", ["--csv", "D\u00fcse \u03a9.csv", "--output", "Ergebnis \u00fc.csv"],
         0, b"", b"", {"Ergebnis \u00fc.csv": expected})
    case("folder missing", ["--csv", "pump_nozzles.csv", "--output", "no_such_folder/result.csv"],
         73, b"", b"parvolent-cli: no_such_folder/result.csv: cannot create a file beside it: "
         b"no such file or directory\n", {})
    case("dash is standard output", ["--csv", "pump_nozzles.csv", "--output", "-"], 0, expected, b"", {})

    shutil.copy(os.path.join(FIXTURES, "pump_nozzles.csv"), program.path("twice.csv"))
    for run in ("first", "second"):
        case("converted in place, %s run" % run, ["--csv", "twice.csv", "-o", "twice.csv"], 0, b"", b"",
             {"twice.csv": expected})
    for name, args, content, converted in cli_cases.CONVERTED_TWICE:
        write_file(program.path("twice.csv"), content)
        for run in ("first", "second"):
            case("%s, converted in place, %s run" % (name, run), args + ["--csv", "twice.csv", "-o", "twice.csv"],
                 0, b"", b"", {"twice.csv": converted})


def list_tree(folder):
    """Every name below `folder`, relative to it."""
    names = set()
    for root, dirs, files in os.walk(folder):
        for name in dirs + files:
            names.add(os.path.relpath(os.path.join(root, name), folder))
    return names


def check_tree(program, before, allowed=()):
    after = list_tree(program.work)
    left = after - before - set(allowed)
    problems = ["left behind: %s" % sorted(left)] if left else []
    return problems + (["gone: %s" % sorted(before - after)] if before - after else [])


def make_links(program, links):
    for name, target in links.items():
        os.symlink(target.replace("{work}", program.work), program.path(name))


def suite_output_places(program, results):
    expected = read_fixture("pump_nozzles.expected.csv")
    bad_message = b'parvolent-cli: bad.csv:3: column Mz: "six" is not a number\n'
    write_file(program.path("bad.csv"), BAD_TABLE)

    # Step 1: links; the final target is replaced, the links stay.
    for name, links, old_files, output, result_file in cli_cases.OUTPUT_LINKS:
        if program.emulated and not old_files:
            # Wine 8 shows a Unix link as the file it leads to, and no file
            # behind a dangling one: there is nothing for the program to see.
            print("skipped under Wine: %s" % name)
            continue
        shutil.rmtree(program.path("sub"), ignore_errors=True)
        os.mkdir(program.path("sub"))
        for old in old_files:
            write_file(program.path(old), OLD_OUTPUT)
            os.chmod(program.path(old), 0o640)
        make_links(program, links)
        before = list_tree(program.work)

        # A failed run first: the old result and every link stay.
        problems = check_run(program.run(["--csv", "bad.csv", "-o", output]), 65, b"", bad_message)
        for old in old_files:
            problems += compare(old, OLD_OUTPUT, read_file(program.path(old)))
        problems += check_tree(program, before)
        results.record(name + ", failed run", problems, "links %r" % links)

        problems = check_run(program.run(["--csv", "pump_nozzles.csv", "--output", output]), 0, b"", b"")
        if os.path.exists(program.path(result_file)):
            problems += compare(result_file, expected, read_file(program.path(result_file)))
        else:
            problems.append("%s is missing" % result_file)
        # Permission bits are kept where the system has them.
        for old in old_files if not program.emulated else []:
            mode = os.stat(program.path(old)).st_mode & 0o777
            if mode != 0o640:
                problems.append("%s: mode %o, expected 640" % (old, mode))
        for link, target in links.items():
            if not os.path.islink(program.path(link)):
                problems.append("%s is no longer a link" % link)
            elif os.readlink(program.path(link)) != target.replace("{work}", program.work):
                problems.append("%s now leads to %s" % (link, os.readlink(program.path(link))))
        problems += check_tree(program, before, [result_file])
        results.record(name, problems, "links %r, --output %s" % (links, output))
        for link in links:
            os.remove(program.path(link))
        for old in set(old_files) | {result_file}:
            if os.path.exists(program.path(old)):
                os.remove(program.path(old))

    # Step 2: devices, FIFOs and the like are written into.
    places = cli_cases.OUTPUT_STRAIGHT_WINDOWS if program.emulated else cli_cases.OUTPUT_STRAIGHT
    for name, output, table, status, message, holds in places:
        content = {"result": expected, "first row": BAD_TABLE_FIRST_ROW, None: b""}[holds]
        reader = None
        if output == "fifo":
            os.mkfifo(program.path("fifo"))
            reader = FifoReader(program.path("fifo"))
        elif output in ("null", "full"):
            if os.geteuid() != 0:
                print("skipped: %s (making a device node needs root)" % name)
                continue
            os.mknod(program.path(output), 0o666 | stat.S_IFCHR, os.makedev(1, 3 if output == "null" else 7))
        elif output == "stdout":
            os.symlink("/proc/self/fd/1", program.path(output))
        before = list_tree(program.work)
        to_stdout = output in ("stdout", "/dev/fd/1")
        if isinstance(message, cli_cases.Contains):
            stderr = message
        else:
            stderr = b"parvolent-cli: " + as_bytes(message) if message else b""
        problems = check_run(program.run(["--csv", table, "--output", output]), status,
                             content if to_stdout else b"", stderr)
        if reader:
            problems += compare("what the FIFO's reader read", content, reader.finish())
        if output in ("fifo", "null", "full"):
            kind = os.lstat(program.path(output)).st_mode
            if not (stat.S_ISFIFO(kind) if output == "fifo" else stat.S_ISCHR(kind)):
                problems.append("%s was replaced" % output)
        problems += check_tree(program, before)
        if output in ("fifo", "null", "full", "stdout"):
            os.remove(program.path(output))
        results.record(name, problems, "--output %s" % output)

    check_interrupted(program, results)


class FifoReader:
    """Reads a FIFO to its end on a thread of its own."""

    def __init__(self, path):
        self.path = path
        self.data = b""
        self.thread = threading.Thread(target=self.read, daemon=True)
        self.thread.start()

    def read(self):
        with open(self.path, "rb") as f:
            self.data = f.read()

    def finish(self):
        """What was read, once the program has ended. A program that never
        opened the FIFO leaves the reader waiting: a writer that opens and
        closes it at once lets it go."""
        self.thread.join(timeout=5)
        if self.thread.is_alive() and os.path.exists(self.path) and stat.S_ISFIFO(os.lstat(self.path).st_mode):
            os.close(os.open(self.path, os.O_WRONLY | os.O_NONBLOCK))
            self.thread.join(timeout=5)
        return self.data


INTERRUPT_TABLE_BYTES = 100 * 2**20


def check_interrupted(program, results):
    """A run on a large table, interrupted once its temporary file exists:
    the file must go, the old result stay whole, and the status be the
    signal's (130 on Windows, where Ctrl-C ends the run)."""
    header, _, rows = read_fixture("pump_nozzles.csv").partition(b"\n")
    write_file(program.path("large.csv"), header + b"\n" + rows * (INTERRUPT_TABLE_BYTES // len(rows)))
    signals = [signal.SIGINT] if program.emulated else [signal.SIGINT, signal.SIGTERM, signal.SIGHUP]
    for number in signals:
        write_file(program.path("out.csv"), OLD_OUTPUT)
        before = list_tree(program.work)
        process = program.start(["--csv", "large.csv", "--output", "out.csv"])
        seen = False
        deadline = time.monotonic() + 120
        while not seen and process.poll() is None and time.monotonic() < deadline:
            seen = any(name.startswith("out.csv.") and name.endswith(".tmp") for name in os.listdir(program.work))
            if not seen:
                time.sleep(0.001)
        problems = [] if seen else ["the run ended before its temporary file was seen"]
        if seen:
            # A moment of writing, so that the file has content.
            time.sleep(0.2)
            process.send_signal(number)
        code = process.wait(timeout=120)
        expected = 130 if program.emulated else -number
        if seen and code != expected:
            problems.append("exit status: expected %d, actual %d" % (expected, code))
        problems += compare("out.csv", OLD_OUTPUT, read_file(program.path("out.csv")))
        results.record("interrupted by %s" % signal.Signals(number).name, problems + check_tree(program, before), "")
    os.remove(program.path("large.csv"))


def suite_allowables(program, results):
    for args, stdin_fixture, expected_fixture, status, stderr in cli_cases.ALLOWABLES_TABLES:
        stdin = read_fixture(stdin_fixture) if stdin_fixture else b""
        problems = check_run(program.run(args, stdin), status, read_fixture(expected_fixture), stderr)
        results.record(" ".join(args), problems, "expected " + expected_fixture)

    # The result goes to --output whole, and the status still says that a
    # row exceeds.
    args = cli_cases.ALLOWABLES_TABLES[0][0] + ["--output", "checked.csv"]
    problems = check_run(program.run(args), 1, b"", cli_cases.NOZZLES_CHECKED_SUMMARY)
    problems += compare("checked.csv", read_fixture("nozzles.checked.csv"), read_file(program.path("checked.csv")))
    results.record("exceeding rows written to --output", problems, "args %r" % args)

    for name, args, loads, allowables, status, stdout, stderr in cli_cases.ALLOWABLES_TEXTS:
        write_file(program.path("loads.csv"), loads)
        write_file(program.path("allowables.csv"), allowables)
        results.record(name, check_run(program.run(args), status, stdout, stderr), "args %r" % args)

    for name, args, loads, allowables, status, message in cli_cases.ALLOWABLES_BAD:
        for file_name, content in (("loads.csv", loads), ("allowables.csv", allowables)):
            if content is not None:
                write_file(program.path(file_name), content)
            elif os.path.exists(program.path(file_name)):
                os.remove(program.path(file_name))
        stderr = b"parvolent-cli: " + as_bytes(message)
        # A bad allowables table or load header stops the run before any
        # row; a bad load row after the header may leave rows before it.
        expected_out = b"" if status != 65 or message.startswith("allowables.csv") else None
        problems = check_run(program.run(args), status, expected_out, stderr)
        results.record(name, problems, "args %r, loads.csv %s, allowables.csv %s" % (args, short(loads), short(allowables)))
        if status in (65, 66):
            check_output_untouched(program, results, name, args, b"", status, stderr)


def suite_round_trip(program, results):
    round_trip_check.run(program, results)


# At least this much input: a hundred of the reader's 1 MB blocks, so that
# records and quoted line breaks fall across block ends many times over.
LARGE_FILE_BYTES = 100 * 2**20


def suite_large_file(program, results):
    """One table of 100 MB converted whole, and one whose last row is bad.
    Both are the rows of pump_nozzles.csv repeated, so the expected output
    is the rows of its checked result repeated; the bytes are made by
    repetition, which takes a fraction of a second."""
    header, _, rows = read_fixture("pump_nozzles.csv").partition(b"\n")
    expected_header, _, expected_rows = read_fixture("pump_nozzles.expected.csv").partition(b"\n")
    repeats = LARGE_FILE_BYTES // len(rows) + 1
    lines_per_block = rows.count(b"\n")
    expected_lines = expected_rows.split(b"\n")[:-1]
    assert len(expected_lines) == lines_per_block

    good = program.path("large.csv")
    write_file(good, header + b"\n" + rows * repeats)
    status, out, err = program.run(["--csv", "large.csv"])
    problems = [] if status == 0 else ["exit status: expected 0, actual %d" % status]
    problems += compare("standard error", b"", err)
    lines = out.split(b"\n")
    if lines[-1] != b"":
        problems.append("the output does not end in a line end")
    lines.pop()
    line_count = 1 + repeats * lines_per_block
    if len(lines) != line_count:
        problems.append("%d output lines, expected %d" % (len(lines), line_count))
    # The header, the first, middle and last blocks, then every line.
    problems += compare("output line 1", expected_header, lines[0] if lines else b"")
    middle = repeats // 2 * lines_per_block
    for start in (0, middle, (repeats - 1) * lines_per_block):
        for k, expected in enumerate(expected_lines):
            actual = lines[1 + start + k] if 1 + start + k < len(lines) else b"(none)"
            problems += compare("output line %d" % (2 + start + k), expected, actual)
    if not problems and out != expected_header + b"\n" + expected_rows * repeats:
        first = next(i for i, line in enumerate(lines) if i and line != expected_lines[(i - 1) % lines_per_block])
        problems.append("output line %d: %r" % (first + 1, lines[first]))
    del out, lines
    results.record("100 MB table", problems, "%d bytes, %d lines" % (os.path.getsize(good), line_count))

    # The last row bad: nothing of the 170 MB written so far may reach the
    # old output file or stay beside it.
    bad = program.path("large_bad.csv")
    os.rename(good, bad)
    bad_row = b"60,OPE,1,2,3,4,5,six,0,last row\n"
    with open(bad, "ab") as f:
        f.write(bad_row)
    write_file(program.path("out.csv"), OLD_OUTPUT)
    before = set(os.listdir(program.work))
    run = program.run(["--csv", "large_bad.csv", "--output", "out.csv"])
    message = 'parvolent-cli: large_bad.csv:%d: column Mz: "six" is not a number\n' % (line_count + 1)
    problems = check_run(run, 65, b"", message)
    problems += compare("out.csv", OLD_OUTPUT, read_file(program.path("out.csv")))
    results.record("100 MB table, last row bad, --output", problems + check_folder(program, before), "")
    if not results.failed:
        os.remove(bad)


SUITES = {
    "single-set": suite_single_set,
    "tables": suite_tables,
    "bad-input": suite_bad_input,
    "output-file": suite_output_file,
    "output-places": suite_output_places,
    "round-trip": suite_round_trip,
    "allowables": suite_allowables,
    "large-file": suite_large_file,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--work", required=True)
    parser.add_argument("suite", choices=sorted(SUITES))
    options = parser.parse_args()

    if os.path.exists(options.work):
        shutil.rmtree(options.work)
    shutil.copytree(FIXTURES, options.work)

    results = Results()
    SUITES[options.suite](Program(options.program, options.emulator, options.work), results)
    print("%d passed, %d failed" % (results.passed, results.failed))
    return 1 if results.failed or not results.passed else 0


if __name__ == "__main__":
    sys.exit(main())

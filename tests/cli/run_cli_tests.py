#!/usr/bin/python3
"""End-to-end tests of parvolent-cli: run the built program and compare
what a user sees (standard output, standard error, exit status, files)
with the expected texts.

    run_cli_tests.py --program PATH [--emulator RUNNER] [--taken-names-preload LIBRARY]
                     [--sanitized] --work DIR SUITE

SUITE is single-set, tables, bad-input, output-file (owners, modes,
descriptors, taken names), output-places (links, devices, FIFOs, signals,
a failed rename), round-trip, allowables, large-file (two tables of
100 MB, made in DIR while the suite runs) or drop (tables dropped on the
Windows program in Explorer). The program runs with DIR as its working
folder, which is refilled with the fixtures first, so messages name files
as a user would type them. With --emulator (scripts/wine-exec for the
Windows build) every run goes through it. --taken-names-preload names the
library of taken_names_preload.c (Linux); --sanitized says that the program
carries the sanitizers, which handle SIGSEGV, SIGBUS and SIGFPE themselves
and cannot run under a memory limit. Prints each failure with its input and
both texts, then "N passed, N failed"; exits 1 when a case failed.
"""

import argparse
import calendar
import concurrent.futures
import copy
import csv
import ctypes
import decimal
import io
import os
import pty
import pwd
import queue
import random
import re
import resource
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import threading
import time
import zipfile

# The case modules sit in the source tree, which a test run must not write to.
sys.dont_write_bytecode = True

import cli_cases  # noqa: E402
import report_page  # noqa: E402
import round_trip_check  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")


class Program:
    """The converter as a user runs it, from the work folder."""

    def __init__(self, path, emulator, work, taken_names_preload="", sanitized=False):
        self.executable = os.path.abspath(path)
        self.command = ([emulator] if emulator else []) + [self.executable]
        self.emulated = bool(emulator)
        self.work = work
        self.taken_names_preload = os.path.abspath(taken_names_preload) if taken_names_preload else ""
        self.sanitized = sanitized

    def run(self, args, stdin=b"", preexec_fn=None):
        code, out, err = self.run_once(args, stdin, preexec_fn)
        # Once in about a thousand starts under Wine (never natively), a run
        # was seen to end with status 1 and print nothing. The converter
        # ends so only for a quiet check against allowables that found a row
        # exceeding; every other failure has a message, and without --quiet
        # a check prints its summary. Such a start is made once more, and
        # says so, so that a converter that really ends so cannot hide here.
        quiet_check = "--allowables" in args and ("--quiet" in args or "-q" in args)
        if self.emulated and code == 1 and not out and not err and not quiet_check:
            print("RETRY: status 1 without output under the emulator; starting once more (args %r)" % (args,))
            code, out, err = self.run_once(args, stdin, preexec_fn)
        return code, out, err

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

    def run_once(self, args, stdin, preexec_fn=None, env_extra=None, command=None, cwd=None):
        # A UTF-8 locale, so that Wine maps names outside ASCII to and from
        # UTF-16 the way the native build sees them.
        env = dict(os.environ, LC_ALL="C.UTF-8", **(env_extra or {}))
        # Files, not pipes: the wineserver that a Wine run starts inherits
        # the standard streams and lingers for seconds, and reading a pipe
        # to its end would wait for it (3 s a run instead of 0.1 s).
        with tempfile.TemporaryFile() as given, tempfile.TemporaryFile() as out, \
                tempfile.TemporaryFile() as err:
            given.write(stdin)
            given.seek(0)
            done = subprocess.run((command or self.command) + args, stdin=given, stdout=out, stderr=err,
                                  cwd=cwd or self.work, env=env, timeout=300, preexec_fn=preexec_fn)
            out.seek(0)
            err.seek(0)
            return done.returncode, out.read(), err.read()

    def path(self, name):
        return os.path.join(self.work, name)

    def in_folder(self, folder):
        """The same program, run from `folder`."""
        other = copy.copy(self)
        other.work = folder
        return other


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


def is_workbook(name):
    """Whether the fixture `name` is a workbook, whatever its name says."""
    return name.endswith((".xlsx", ".workbook.csv"))


def suite_tables(program, results):
    for args, stdin_fixture, expected_fixture in cli_cases.TABLES:
        stdin = read_fixture(stdin_fixture) if stdin_fixture else b""
        problems = check_run(program.run(args, stdin), 0, read_fixture(expected_fixture), b"")
        results.record(" ".join(args), problems, "expected " + expected_fixture)
    for args, csv_tables, *notes in cli_cases.WORKBOOKS:
        notes = notes[0] if notes else ""
        csv_args = csv_tables if isinstance(csv_tables, list) else \
            [csv_tables if is_workbook(arg) else arg for arg in args]
        code, expected, err = program.run(csv_args)
        problems = ["the CSV's run: status %d, %r" % (code, err)] if code not in (0, 1) or not expected else []
        if is_workbook(args[1]):
            err = err.replace(b") on line ", b") on row ")
        results.record(" ".join(args), problems + check_run(program.run(args), code, expected, as_bytes(notes) + err),
                       "the same as " + " ".join(csv_args))
    for name, args, expected in cli_cases.WORKBOOK_TEXTS:
        results.record(name, check_run(program.run(args), 0, expected, b""), "args %r" % args)
    for name, args, stdin_fixture, status, stderr in cli_cases.SHEET_CHOICES_BAD:
        before = {n: read_file(program.path(n)) for n in os.listdir(program.work) if n.endswith(".xlsx")}
        stdin = read_fixture(stdin_fixture) if stdin_fixture else b""
        problems = check_run(program.run(args, stdin), status, b"", stderr)
        problems += ["%s changed" % n for n, content in before.items() if read_file(program.path(n)) != content]
        results.record(name, problems, "args %r, standard input %r" % (args, stdin_fixture))
    for name, args, content, expected in cli_cases.TABLE_TEXTS:
        write_file(program.path("loads.csv"), content)
        results.record(name, check_run(program.run(args), 0, expected, b""), "args %r" % args)
    for name, args, files, expected, *notes in cli_cases.TABLE_FORMS:
        for file_name, content in files.items():
            write_file(program.path(file_name), content)
        problems = check_run(program.run(args), 0, expected, notes[0] if notes else b"")
        results.record(name, problems,
                       "args %r, files %s" % (args, ", ".join("%s %s" % (n, short(c)) for n, c in files.items())))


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


class CaseRecords:
    """What one case records, kept to be reported in the cases' order."""

    def __init__(self):
        self.records = []

    def record(self, name, problems, context):
        self.records.append((name, problems, context))


# Cases run at once by run_in_parallel: the converter runs are short, most
# of their time is the process start (a Wine start above all).
PARALLEL_RUNS = min(4, os.cpu_count() or 1)


def run_in_parallel(program, results, cases, run_case, prepare):
    """Runs run_case(program, records, case) for each case, PARALLEL_RUNS at
    once, each runner in a work folder of its own (a copy of the fixtures,
    then prepare(program)), and records what each case found in the cases'
    order, so that the report reads as a run one after another would."""
    folders = queue.SimpleQueue()
    for n in range(PARALLEL_RUNS):
        folder = program.path("runner-%d" % n)
        shutil.copytree(FIXTURES, folder)
        runner = program.in_folder(folder)
        prepare(runner)
        folders.put(runner)

    def run_one(case):
        runner = folders.get()
        try:
            records = CaseRecords()
            run_case(runner, records, case)
            return records.records
        finally:
            folders.put(runner)

    with concurrent.futures.ThreadPoolExecutor(PARALLEL_RUNS) as pool:
        for records in pool.map(run_one, cases):
            for record in records:
                results.record(*record)


def bad_input_case(program, results, case):
    name, args, content, stdin, status, message = case
    table = program.path("loads.csv")
    if content is None:
        if os.path.exists(table):
            os.remove(table)
    elif isinstance(content, dict):
        for file_name, text in content.items():
            write_file(program.path(file_name), text)
    else:
        write_file(table, content)
    expected_out = cli_cases.WRITTEN_BEFORE_THE_ERROR.get(name, b"")
    stdin = as_bytes(stdin or b"")
    stderr = b"parvolent-cli: " + as_bytes(message)
    problems = check_run(program.run(args, stdin), status, expected_out, stderr)
    results.record(name, problems, "args %r, loads.csv %s" % (args, short(content)))
    if status in (65, 66):
        check_output_untouched(program, results, name, args, stdin, status, stderr)


def suite_bad_input(program, results):
    check_case_names(results, cli_cases.WRITTEN_BEFORE_THE_ERROR, cli_cases.BAD_INPUT)
    run_in_parallel(program, results, cli_cases.BAD_INPUT, bad_input_case,
                    lambda runner: os.mkdir(runner.path("folder")))
    check_unreadable(program, results)
    if not program.emulated:
        for name, args, status, message in cli_cases.BARE_FILE:
            problems = check_run(program.run(args), status, b"", b"parvolent-cli: " + as_bytes(message))
            results.record(name, problems, "args %r" % args)
    check_out_of_memory(program, results)
    for name, args, status, message in cli_cases.ON_TERMINAL:
        problems = check_run(program.run_on_terminal(args), status, b"", b"parvolent-cli: " + as_bytes(message))
        results.record(name, problems, "args %r" % args)


def check_case_names(results, written, cases):
    """A failure for each name in `written` that is no case of `cases`: its
    case would expect nothing on standard output instead."""
    unknown = sorted(set(written) - {case[0] for case in cases})
    results.record("standard output of refused tables", ["no case named %r" % name for name in unknown], "")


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


def check_out_of_memory(program, results):
    name, limit_mb, row_mb, message = cli_cases.OUT_OF_MEMORY
    if program.emulated or program.sanitized:
        # Wine and the sanitizers need far more address space than the run.
        print("skipped: %s (a memory limit is for the plain native program)" % name)
        return
    write_file(program.path("huge.csv"), as_bytes(cli_cases.HEADER) + b"N1," + b"1" * (row_mb << 20) + b"\n")

    def limit_memory():
        resource.setrlimit(resource.RLIMIT_AS, (limit_mb << 20, limit_mb << 20))

    run = program.run(["--csv", "huge.csv"], preexec_fn=limit_memory)
    results.record(name, check_run(run, 70, b"", b"parvolent-cli: " + as_bytes(message)), "")
    os.remove(program.path("huge.csv"))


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
        # No temporary file may stay behind, whatever the outcome.
        problems += check_files(program.work, files, set(os.listdir(program.work)) - before)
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

    for name, args, descriptor, status, message in cli_cases.CLOSED_DESCRIPTORS:
        if program.emulated:
            print("skipped under Wine: %s" % name)
            continue
        run = program.run(args, preexec_fn=lambda: os.close(descriptor))
        results.record(name, check_run(run, status, b"", b"parvolent-cli: " + as_bytes(message)), "args %r" % args)

    case("the longest name allowed", ["--csv", "pump_nozzles.csv", "-o", cli_cases.LONGEST_NAME], 0, b"", b"",
         {cli_cases.LONGEST_NAME: expected})

    shutil.copy(os.path.join(FIXTURES, "pump_nozzles.csv"), program.path("twice.csv"))
    for run in ("first", "second"):
        case("converted in place, %s run" % run, ["--csv", "twice.csv", "-o", "twice.csv"], 0, b"", b"",
             {"twice.csv": expected})
    for name, args, content, converted in cli_cases.CONVERTED_TWICE:
        write_file(program.path("twice.csv"), content)
        for run in ("first", "second"):
            case("%s, converted in place, %s run" % (name, run), args + ["--csv", "twice.csv", "-o", "twice.csv"],
                 0, b"", b"", {"twice.csv": converted})

    # The load table may still be replaced beside the tables read whole.
    for table, content in (("in_place.csv", cli_cases.AT_LIMIT_LOADS), ("allowables.csv", cli_cases.FZ_2000),
                           ("angles.csv", cli_cases.ANGLES_OF_N1)):
        write_file(program.path(table), as_bytes(content))
    case("input replaced by its result beside --angles and --allowables",
         ["--csv", "in_place.csv", "--angles", "angles.csv", "--allowables", "allowables.csv", "-o", "in_place.csv"],
         0, b"", as_bytes(cli_cases.AT_LIMIT_SUMMARY),
         {"in_place.csv": as_bytes(cli_cases.lines(cli_cases.AT_LIMIT_NAMES + ",RatioFz,Status",
                                                   cli_cases.AT_LIMIT_ROW + ",1.00,OK")),
          "allowables.csv": as_bytes(cli_cases.FZ_2000), "angles.csv": as_bytes(cli_cases.ANGLES_OF_N1)})
    for table in ("in_place.csv", "allowables.csv", "angles.csv"):
        os.remove(program.path(table))

    check_output_onto_read_tables(program, results)
    check_descriptor_outputs(program, results)
    check_owners(program, results)
    check_taken_names(program, results)


EARLIER_LOG = b"earlier line 1\nearlier line 2\n"
SHELL_OPENS = {"append": os.O_WRONLY | os.O_APPEND, "write": os.O_WRONLY | os.O_TRUNC, "read": os.O_RDONLY,
               "read-write": os.O_RDWR}


def run_with_descriptor(program, args, descriptor, path, how):
    """Runs `args` with `path` opened on `descriptor` as the shell opens
    it for `how` (not at all for None); the other standard streams are
    files of their own."""
    opened = os.open(path, SHELL_OPENS[how]) if how else None
    try:
        with tempfile.TemporaryFile() as given, tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            streams = [given, out, err]
            if opened is not None and descriptor <= 2:
                streams[descriptor] = opened

            def place_descriptor():
                if opened is not None and descriptor > 2:
                    os.dup2(opened, descriptor)

            done = subprocess.run(program.command + args, stdin=streams[0], stdout=streams[1], stderr=streams[2],
                                  pass_fds=(descriptor,) if opened is not None and descriptor > 2 else (),
                                  preexec_fn=place_descriptor, cwd=program.work,
                                  env=dict(os.environ, LC_ALL="C.UTF-8"), timeout=300)
            out.seek(0)
            err.seek(0)
            return done.returncode, out.read(), err.read()
    finally:
        if opened is not None:
            os.close(opened)


def check_output_onto_read_tables(program, results):
    """--output onto the --angles or the --allowables table, by any path:
    refused, every table as it was."""
    tables = {"loads.csv": as_bytes(cli_cases.AT_LIMIT_LOADS), "allowables.csv": as_bytes(cli_cases.FZ_2000),
              "angles.csv": as_bytes(cli_cases.ANGLES_OF_N1), "bad_angles.csv": as_bytes(cli_cases.BAD_ANGLES)}
    for name, args, links, appended, where, message in cli_cases.OUTPUT_ONTO_READ_TABLES:
        if where == "linux" and program.emulated:
            print("skipped under Wine: %s" % name)
            continue
        for table, content in tables.items():
            write_file(program.path(table), content)
        for link, (kind, target) in links.items():
            if kind == "hard":
                os.link(program.path(target), program.path(link))
            else:
                os.symlink(target, program.path(link))
        before = set(os.listdir(program.work))
        if appended:
            code, out, err = run_with_descriptor(program, args, 1, program.path(appended), "append")
            problems = [] if code == 73 else ["exit status: expected 73, actual %d" % code]
            problems += compare("standard error", b"parvolent-cli: " + as_bytes(message), err)
        else:
            problems = check_run(program.run(args), 73, b"", b"parvolent-cli: " + as_bytes(message))
        problems += check_files(program.work, tables, set(os.listdir(program.work)) - before)
        results.record(name, problems, "args %r, links %r" % (args, links))
        for created in set(tables) | set(links):
            os.remove(program.path(created))


def check_descriptor_outputs(program, results):
    """--output onto the program's own descriptors (Linux): written to the
    descriptor itself, or refused without a change to the file."""
    if program.emulated:
        print("skipped under Wine: descriptor outputs (Windows has no /dev/fd)")
        return
    expected = read_fixture("pump_nozzles.expected.csv")
    log = program.path("log.txt")
    for name, args, descriptor, how, first, status, message in cli_cases.DESCRIPTOR_OUTPUTS:
        before = EARLIER_LOG if first == "log" else read_fixture("pump_nozzles.csv")
        write_file(log, before)
        code, out, err = run_with_descriptor(program, args, descriptor, log, how)
        problems = [] if code == status else ["exit status: expected %d, actual %d" % (status, code)]
        if descriptor != 1:
            problems += compare("standard output", b"", out)
        if descriptor != 2:
            problems += compare("standard error", b"parvolent-cli: " + as_bytes(message) if message else b"", err)
        after = (b"" if how == "write" else before) + (expected if status == 0 else b"")
        problems += compare("log.txt", after, read_file(log))
        results.record(name, problems, "args %r, descriptor %d opened %s" % (args, descriptor, how))

    write_file(log, EARLIER_LOG)
    held = os.open(log, os.O_WRONLY | os.O_APPEND)
    try:
        output = "/proc/%d/fd/%d" % (os.getpid(), held)
        problems = check_run(program.run(["--csv", "pump_nozzles.csv", "-o", output]), 73, b"",
                             as_bytes("parvolent-cli: " + output + cli_cases.OTHER_PROCESS_DESCRIPTOR))
        problems += compare("log.txt", EARLIER_LOG, read_file(log))
        results.record("another process's descriptor", problems, "--output %s" % output)
    finally:
        os.close(held)
    os.remove(log)


def check_owners(program, results):
    """Replacing files of other users and read-only files: refused before
    anything is read where the shell's ">" would refuse, else replaced with
    the old owner and mode kept. Natively as root and as the user nobody,
    in a folder of their own under the system's temporary folder, which
    both can reach, with a copy of the program."""
    if program.emulated:
        for name, mode, status, message in cli_cases.OUTPUT_OWNERS_WINDOWS:
            write_file(program.path("out.csv"), OLD_OUTPUT)
            os.chmod(program.path("out.csv"), mode)
            problems = check_run(program.run(["--csv", "bad.csv", "-o", "out.csv"]), status, b"",
                                 b"parvolent-cli: " + as_bytes(message))
            problems += compare("out.csv", OLD_OUTPUT, read_file(program.path("out.csv")))
            results.record(name, problems, "mode %o" % mode)
            os.chmod(program.path("out.csv"), 0o644)
            os.remove(program.path("out.csv"))
        return
    if os.geteuid() != 0:
        print("skipped: owners (making another user's files and running as one needs root)")
        return
    expected = read_fixture("pump_nozzles.expected.csv")
    nobody = pwd.getpwnam("nobody")
    ids = {"root": (0, 0), "user": (nobody.pw_uid, nobody.pw_gid)}
    place = tempfile.mkdtemp(prefix="parvolent-owners-")
    try:
        os.chmod(place, 0o755)
        command = [os.path.join(place, "parvolent-cli")]
        shutil.copy(program.executable, command[0])
        os.chmod(command[0], 0o755)
        work = os.path.join(place, "work")
        os.mkdir(work)
        os.chmod(work, 0o777)
        shutil.copy(os.path.join(FIXTURES, "pump_nozzles.csv"), work)
        write_file(os.path.join(work, "bad.csv"), BAD_TABLE)
        out_csv = os.path.join(work, "out.csv")
        for name, user, owner, mode, umask, status, message in cli_cases.OUTPUT_OWNERS:
            if os.path.exists(out_csv):
                os.remove(out_csv)
            if owner:
                write_file(out_csv, OLD_OUTPUT)
                os.chown(out_csv, *ids[owner])
                os.chmod(out_csv, mode)
            before = set(os.listdir(work))
            uid, gid = ids[user]

            def become_user():
                os.umask(umask)
                if user != "root":
                    os.setgroups([])
                    os.setgid(gid)
                    os.setuid(uid)

            table = "bad.csv" if status else "pump_nozzles.csv"
            run = program.run_once(["--csv", table, "-o", "out.csv"], b"", preexec_fn=become_user, command=command,
                                   cwd=work)
            problems = check_run(run, status, b"", b"parvolent-cli: " + as_bytes(message) if message else b"")
            if not os.path.exists(out_csv):
                problems.append("out.csv is missing")
            else:
                problems += compare("out.csv", expected if status == 0 else OLD_OUTPUT, read_file(out_csv))
                info = os.stat(out_csv)
                want_owner = ids[owner or user]
                want_mode = mode if owner else 0o666 & ~umask
                if (info.st_uid, info.st_gid) != want_owner:
                    problems.append("owner %d:%d, expected %d:%d" % ((info.st_uid, info.st_gid) + want_owner))
                if info.st_mode & 0o7777 != want_mode:
                    problems.append("mode %o, expected %o" % (info.st_mode & 0o7777, want_mode))
            after = set(os.listdir(work))
            if after != before | {"out.csv"}:
                problems.append("folder: %s added, %s gone" % (sorted(after - before - {"out.csv"}),
                                                               sorted(before - after)))
            results.record(name, problems, "run by %s, old file %s %o, umask %03o" % (user, owner, mode, umask))
    finally:
        shutil.rmtree(place)


def check_taken_names(program, results):
    """Temporary names already taken by stale files (Linux, through the
    preload library): the run takes another name, or gives up with a
    reason, and the stale files stay as they are."""
    if not program.taken_names_preload:
        print("skipped: taken temporary names (no preload library here)")
        return
    expected = read_fixture("pump_nozzles.expected.csv")
    for name, taken, status, message in cli_cases.TAKEN_TEMPORARY_NAMES:
        write_file(program.path("out.csv"), OLD_OUTPUT)
        before = set(os.listdir(program.work))
        run = program.run_once(["--csv", "pump_nozzles.csv", "-o", "out.csv"], b"",
                               env_extra={"LD_PRELOAD": program.taken_names_preload,
                                          "PARVOLENT_TEST_TAKEN_NAMES": str(taken)})
        problems = check_run(run, status, b"", b"parvolent-cli: " + as_bytes(message) if message else b"")
        problems += compare("out.csv", expected if status == 0 else OLD_OUTPUT, read_file(program.path("out.csv")))
        added = set(os.listdir(program.work)) - before
        stale = {added_name for added_name in added if read_file(program.path(added_name)) == b"stale\n"}
        if not stale:
            problems.append("no name was taken: the preload library did not reach the program")
        elif status == 0 and len(stale) != taken:
            problems.append("%d stale files, expected %d" % (len(stale), taken))
        if added - stale:
            problems.append("left behind: %s" % sorted(added - stale))
        results.record(name, problems, "%d names taken" % taken)
        for added_name in added:
            os.remove(program.path(added_name))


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

    # Step 2: links that lead nowhere to write, refused before the table
    # is read.
    for name, links, output, where, message in cli_cases.OUTPUT_REFUSED_LINKS:
        if where == "windows" and not program.emulated:
            continue
        shutil.rmtree(program.path("sub"), ignore_errors=True)
        os.mkdir(program.path("sub"))
        make_links(program, links)
        before = list_tree(program.work)
        problems = check_run(program.run(["--csv", "bad.csv", "-o", output]), 73, b"",
                             b"parvolent-cli: " + as_bytes(message))
        for link, target in links.items():
            if not os.path.islink(program.path(link)):
                problems.append("%s is no longer a link" % link)
            elif os.readlink(program.path(link)) != target:
                problems.append("%s now leads to %s" % (link, os.readlink(program.path(link))))
        results.record(name, problems + check_tree(program, before), "links %r, --output %s" % (links, output))
        for link in links:
            os.remove(program.path(link))

    # Step 3: devices, FIFOs and the like are written into.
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

    check_paused_runs(program, results)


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


class PausedRun:
    """A run of --csv - --output out.csv whose table comes through a pipe
    that the test holds open: the run waits, its temporary file made,
    until the test sends the rest of the table or acts on it."""

    def __init__(self, program, preexec_fn=None):
        self.program = program
        self.out = tempfile.TemporaryFile()
        self.err = tempfile.TemporaryFile()
        before = set(os.listdir(program.work))
        self.process = subprocess.Popen(program.command + ["--csv", "-", "--output", "out.csv"],
                                        stdin=subprocess.PIPE, stdout=self.out, stderr=self.err, cwd=program.work,
                                        env=dict(os.environ, LC_ALL="C.UTF-8"), preexec_fn=preexec_fn)
        header, _, rows = read_fixture("pump_nozzles.csv").partition(b"\n")
        self.first, _, self.rest = rows.partition(b"\n")
        self.send(header + b"\n" + self.first + b"\n")
        # Wine takes a while to start.
        self.temporary = None
        deadline = time.monotonic() + 60
        while self.temporary is None and self.process.poll() is None and time.monotonic() < deadline:
            added = set(os.listdir(program.work)) - before
            self.temporary = min(added) if added else None
            if self.temporary is None:
                time.sleep(0.001)

    def send(self, data):
        try:
            self.process.stdin.write(data)
            self.process.stdin.flush()
        except BrokenPipeError:
            pass  # the run has ended; its status tells

    def finish(self, send_rest=True):
        """Sends the rest of the table (or nothing more) and waits for the
        end: status, standard output, standard error."""
        if send_rest:
            self.send(self.rest)
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        code = self.process.wait(timeout=120)
        self.out.seek(0)
        self.err.seek(0)
        outputs = self.out.read(), self.err.read()
        self.out.close()
        self.err.close()
        return (code,) + outputs

    def temporary_problems(self):
        """The temporary file must exist while the run waits, and be the
        running user's alone where the system has permission bits."""
        if self.temporary is None:
            return ["no temporary file appeared while the run waited for its table"]
        path = self.program.path(self.temporary)
        mode = os.stat(path).st_mode & 0o777 if os.path.exists(path) else None
        if mode is None or self.program.emulated or mode == 0o600:
            return []
        return ["the temporary file %s has mode %o while the run waits, expected 600" % (self.temporary, mode)]


def ending_signal_numbers():
    return sorted(set(signal.valid_signals()) - {getattr(signal, name) for name in cli_cases.NOT_ENDING_SIGNALS})


def signals_to_send(program):
    """Every signal whose default action ends a process, natively; on
    Windows only Ctrl-C, which Wine makes of SIGINT."""
    if program.emulated:
        return [signal.SIGINT]
    if program.sanitized:
        # The sanitizers' own handlers report these as a crash.
        return [n for n in ending_signal_numbers() if n not in (signal.SIGSEGV, signal.SIGBUS, signal.SIGFPE)]
    return ending_signal_numbers()


def signal_name(number):
    try:
        return signal.Signals(number).name
    except ValueError:
        return "SIGRTMIN+%d" % (number - signal.SIGRTMIN)


def default_signals(ignored=()):
    """For a run started by the test: every ending signal at its default
    action, but those in `ignored`, and none blocked, whatever the test
    runner has set; no core files."""
    def prepare():
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
        for number in ending_signal_numbers():
            if number != signal.SIGKILL:
                signal.signal(number, signal.SIG_IGN if number in ignored else signal.SIG_DFL)
        signal.pthread_sigmask(signal.SIG_SETMASK, [])
    return prepare


def check_paused_runs(program, results):
    """Runs that wait for their table with the temporary file made: each
    signal whose default action ends a process must remove it, leave the
    old result whole and end the run by that signal (status 130 under
    Wine); an ignored signal stays ignored; a failed rename says why and
    leaves the old file. The temporary file is private meanwhile."""
    expected = read_fixture("pump_nozzles.expected.csv")
    out_csv = program.path("out.csv")
    preexec = None if program.emulated else default_signals()
    for number in signals_to_send(program):
        write_file(out_csv, OLD_OUTPUT)
        before = list_tree(program.work)
        run = PausedRun(program, preexec)
        problems = run.temporary_problems()
        run.process.send_signal(number)
        code, _, _ = run.finish(send_rest=False)
        status = 130 if program.emulated else -number
        if code != status:
            problems.append("exit status: expected %d, actual %d" % (status, code))
        problems += compare("out.csv", OLD_OUTPUT, read_file(out_csv))
        results.record("interrupted by %s" % signal_name(number), problems + check_tree(program, before), "")

    # Ignored from the start, as nohup starts a run for SIGHUP: sent while
    # the run waits, the signal changes nothing.
    for number in (signal.SIGHUP, signal.SIGINT, signal.SIGTERM) if not program.emulated else ():
        write_file(out_csv, OLD_OUTPUT)
        before = list_tree(program.work)
        run = PausedRun(program, default_signals(ignored={number}))
        problems = run.temporary_problems()
        run.process.send_signal(number)
        problems += check_run(run.finish(), 0, b"", b"")
        problems += compare("out.csv", expected, read_file(out_csv))
        results.record("%s ignored from the start stays ignored" % signal_name(number),
                       problems + check_tree(program, before), "")

    # The rename fails: out.csv becomes a folder with a file in it.
    write_file(out_csv, OLD_OUTPUT)
    before = list_tree(program.work) | {os.path.join("out.csv", "inside.txt")}
    run = PausedRun(program, preexec)
    problems = run.temporary_problems()
    os.remove(out_csv)
    os.mkdir(out_csv)
    write_file(os.path.join(out_csv, "inside.txt"), OLD_OUTPUT)
    message = cli_cases.FAILED_RENAME["windows" if program.emulated else "native"]
    problems += check_run(run.finish(), 74, b"", b"parvolent-cli: " + as_bytes(message))
    if not os.path.isdir(out_csv) or os.listdir(out_csv) != ["inside.txt"]:
        problems.append("the folder out.csv was changed")
    results.record("failed rename", problems + check_tree(program, before), "")
    shutil.rmtree(out_csv)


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

    check_case_names(results, cli_cases.ALLOWABLES_WRITTEN_BEFORE_THE_ERROR, cli_cases.ALLOWABLES_BAD)
    for name, args, loads, allowables, status, message in cli_cases.ALLOWABLES_BAD:
        for file_name, content in (("loads.csv", loads), ("allowables.csv", allowables)):
            if content is not None:
                write_file(program.path(file_name), content)
            elif os.path.exists(program.path(file_name)):
                os.remove(program.path(file_name))
        stderr = b"parvolent-cli: " + as_bytes(message)
        expected_out = cli_cases.ALLOWABLES_WRITTEN_BEFORE_THE_ERROR.get(name, b"")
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


def check_files(folder, files, new_names):
    """The problems with the files in `folder`: each name of `files` with
    its expected bytes, or None for a file that must not exist; and any name
    of `new_names`, what the run added, that `files` does not name."""
    problems = []
    for file_name, content in files.items():
        path = os.path.join(folder, file_name)
        if content is None:
            if os.path.exists(path):
                problems.append("%s exists" % file_name)
        elif not os.path.exists(path):
            problems.append("%s is missing" % file_name)
        elif isinstance(content, cli_cases.Sheet):
            problems += sheet_problems(file_name, path, content)
        else:
            problems += compare(file_name, content, read_file(path))
    left = set(new_names) - set(files)
    if left:
        problems.append("left behind: %s" % sorted(left))
    return problems


def expected_content(expected):
    if isinstance(expected, cli_cases.Sheet):
        return expected
    return read_fixture(expected.name) if isinstance(expected, cli_cases.Fixture) else as_bytes(expected)


SPREADSHEET_ML = "{http://schemas.openxmlformats.org/spreadsheetml/2006/main}"
RELATIONSHIPS = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}"


def sheet_rows(path, sheet_name):
    """The rows of the sheet `sheet_name` of the workbook at `path`, each
    the texts of its cells as stored (a number its stored text), read with
    Python's own zip and XML modules, not the converter's."""
    import xml.etree.ElementTree as ElementTree
    with zipfile.ZipFile(path) as package:
        workbook = ElementTree.fromstring(package.read("xl/workbook.xml"))
        ids = {sheet.get("name"): sheet.get(RELATIONSHIPS + "id") for sheet in workbook.iter(SPREADSHEET_ML + "sheet")}
        relations = ElementTree.fromstring(package.read("xl/_rels/workbook.xml.rels"))
        targets = {r.get("Id"): r.get("Target") for r in relations}
        target = targets[ids[sheet_name]]
        part = target.lstrip("/") if target.startswith("/") else "xl/" + target
        shared = []
        if "xl/sharedStrings.xml" in package.namelist():
            strings = ElementTree.fromstring(package.read("xl/sharedStrings.xml"))
            shared = ["".join(t.text or "" for t in si.iter(SPREADSHEET_ML + "t")) for si in strings]
        sheet = ElementTree.fromstring(package.read(part))
    rows = []
    for row in sheet.iter(SPREADSHEET_ML + "row"):
        cells = {}
        for cell in row.iter(SPREADSHEET_ML + "c"):
            letters = re.match(r"[A-Z]+", cell.get("r")).group(0)
            column = 0
            for letter in letters:
                column = column * 26 + ord(letter) - ord("A") + 1
            kind = cell.get("t", "n")
            value = cell.find(SPREADSHEET_ML + "v")
            if kind == "inlineStr":
                text = "".join(t.text or "" for t in cell.iter(SPREADSHEET_ML + "t"))
            elif kind == "s":
                text = shared[int(value.text)]
            else:
                text = value.text if value is not None else ""
            cells[column] = text
        rows.append([cells.get(c, "") for c in range(1, max(cells, default=0) + 1)])
    return rows


def sheet_problems(file_name, path, expected):
    """How the sheet of `expected` (cli_cases.Sheet) in the workbook at
    `path` differs from its table, empty rows and cells at a row's end
    aside."""
    def trimmed(rows):
        out = []
        for row in rows:
            while row and row[-1] == "":
                row = row[:-1]
            if row:
                out.append(row)
        return out
    table = expected_content(expected.table)
    want = trimmed(list(csv.reader(io.StringIO(table.decode("utf-8"), newline=""))))
    got = trimmed(sheet_rows(path, expected.sheet))
    if got == want:
        return []
    return ["%s, sheet %s: rows %r, expected %r" % (file_name, expected.sheet, got, want)]


def sheet_as_csv(path, sheet_name):
    """The sheet as the delimited text a check page is compared with."""
    out = io.StringIO()
    csv.writer(out, lineterminator="\n").writerows(sheet_rows(path, sheet_name))
    return out.getvalue().encode("utf-8")


def suite_drop(program, results):
    """Tables dropped on the Windows program: each case in a folder of its
    own, holding the fixtures and the case's files."""
    for number, (name, dropped, files, stdin, status, stdout, after) in enumerate(cli_cases.DROPS):
        folder = program.path("drop-%d" % number)
        shutil.copytree(FIXTURES, folder)
        for file_name, content in files.items():
            if isinstance(content, cli_cases.Folder):
                os.mkdir(os.path.join(folder, file_name))
            else:
                write_file(os.path.join(folder, file_name), content)
        before = list_tree(folder)
        problems = check_run(program.in_folder(folder).run(dropped, as_bytes(stdin)), status, stdout, b"")
        expected = {file_name: None if content is None else expected_content(content)
                    for file_name, content in after.items() if not isinstance(content, cli_cases.CheckPage)}
        pages = {file_name: content for file_name, content in after.items()
                 if isinstance(content, cli_cases.CheckPage)}
        problems += check_files(folder, expected, list_tree(folder) - before - set(pages))
        for file_name, page in pages.items():
            path = os.path.join(folder, file_name)
            if os.path.exists(path):
                result_path = os.path.join(folder, page.result)
                # A workbook's result is a workbook, whose page names rows.
                of_workbook = page.result.endswith(".xlsx")
                result = sheet_as_csv(result_path, "Loads") if of_workbook else read_file(result_path)
                names = result.decode("utf-8").split("\n")[0].split(",")
                problems += page_problems(read_file(path), result, key_name=names[0],
                                          case_name="Case" if "Case" in names else "Load case",
                                          line_word="row" if of_workbook else "line")
            else:
                problems.append("%s is missing" % file_name)
        results.record(name, problems, "dropped %r, standard input %r" % (dropped, stdin))
    check_dropped_twice(program, results)


def check_dropped_twice(program, results):
    """The same table dropped twice: the second result gets a name of its
    own, and the first stays as it was, to the byte and the time."""
    expected = read_fixture("pump_nozzles.expected.csv")
    first_path = program.path("pump_nozzles-local.csv")
    problems = check_run(program.run(["pump_nozzles.csv"]), 0,
                         cli_cases.converted("pump_nozzles.csv", 6, "pump_nozzles-local.csv"), b"")
    if not os.path.exists(first_path):
        results.record("the same table dropped twice", problems + ["pump_nozzles-local.csv is missing"], "")
        return
    first = os.stat(first_path)
    problems += check_run(program.run(["pump_nozzles.csv"]), 0,
                          cli_cases.converted("pump_nozzles.csv", 6, "pump_nozzles-local (2).csv"), b"")
    problems += compare("pump_nozzles-local.csv", expected, read_file(first_path))
    if os.stat(first_path).st_mtime_ns != first.st_mtime_ns:
        problems.append("pump_nozzles-local.csv was written again")
    second_path = program.path("pump_nozzles-local (2).csv")
    if os.path.exists(second_path):
        problems += compare("pump_nozzles-local (2).csv", expected, read_file(second_path))
    else:
        problems.append("pump_nozzles-local (2).csv is missing")
    results.record("the same table dropped twice", problems, "")


def csv_rows(content):
    """The records of a CSV output after its header (the first record that
    names a result column, under a title) and its units row (a record with
    no digit right after it), each as a dictionary with its "line"."""
    reader = csv.reader(io.StringIO(content.decode("utf-8"), newline=""))
    names = next(reader)
    while not any(name.startswith(("Local", "Global")) for name in names):
        names = next(reader)
    records = [dict(zip(names, fields), line=reader.line_num) for fields in reader]
    if records and not any(c.isdigit() for k, v in records[0].items() if k != "line" for c in v):
        records.pop(0)
    return records


def ratio_texts(row):
    """The ratios of a CSV record by column, as decimals."""
    return {name: decimal.Decimal(row[name]) for name in row if name.startswith("Ratio") and row[name]}


def governing_candidates(records, key_name):
    """By key: the largest ratio text of its records, and each (column,
    line) that has it; the two-decimal texts may tie where the doubles
    behind them do not."""
    by_key = {}
    for record in records:
        for column, ratio in ratio_texts(record).items():
            best = by_key.get(record[key_name])
            if best is None or ratio > best[0]:
                by_key[record[key_name]] = (ratio, {(column, record["line"])})
            elif ratio == best[0]:
                best[1].add((column, record["line"]))
    return by_key


def page_row_problems(page_row, csv_row, key_name, case_name):
    """How a row of the page's table differs from its CSV record."""
    line = page_row["line"]
    problems = []
    for name, page_text, csv_text in (("key", page_row["key"], csv_row[key_name]),
                                      ("load case", page_row.get(case_name, ""), csv_row.get(case_name, ""))):
        if page_text != csv_text:
            problems.append("line %d: %s %r, the CSV has %r" % (line, name, page_text, csv_text))
    # With --inverse the local loads are the input, shown as the values
    # used, and the global ones the output's texts.
    inverse = "GlobalFx" in csv_row
    for quantity, text in page_row["local"].items():
        local = csv_row.get("Local" + quantity)
        if local is not None and (float(text) != float(local) if inverse else text != local):
            problems.append("line %d: local %s %r, the CSV has %r" % (line, quantity, text, local))
    for quantity, text in page_row["global"].items():
        written = csv_row.get("Global" + quantity)
        if inverse and written is not None and text != written:
            problems.append("line %d: global %s %r, the CSV has %r" % (line, quantity, text, written))
    for quantity, text in page_row.get("ratio", {}).items():
        ratio = csv_row.get("Ratio" + quantity, "")
        if text != ratio:
            problems.append("line %d: ratio %s %r, the CSV has %r" % (line, quantity, text, ratio))
        # "1.00" may stand for a ratio either side of 1.
        if ratio and ratio != "1.00" and (quantity in page_row["exceeding"]) != (decimal.Decimal(ratio) > 1):
            problems.append("line %d: ratio %s %s marked" % (line, quantity, "wrongly" if ratio < "1" else "not"))
    if "status" in page_row:
        if page_row["status"] != csv_row["Status"]:
            problems.append("line %d: status %r, the CSV has %r" % (line, page_row["status"], csv_row["Status"]))
        if page_row["status_marked"] != (csv_row["Status"] == "EXCEEDS"):
            problems.append("line %d: the status is %smarked" % (line, "" if page_row["status_marked"] else "not "))
    return problems


def verdict_problems(page, records, key_name, case_name, line_word):
    """The verdict's counts and governing ratios against the CSV records,
    the rows' places named by `line_word`; also the line of each nozzle's
    governing row, by key."""
    problems = []
    counts = report_page.facts(page.by_id("counts"))
    statuses = [r["Status"] for r in records]
    expected = {"Rows": len(records), "OK": statuses.count("OK"), "EXCEEDS": statuses.count("EXCEEDS"),
                "NO LIMITS": statuses.count("NO LIMITS")}
    for label, count in expected.items():
        if counts.get(label) != str(count):
            problems.append("verdict %s: %r, the CSV has %d" % (label, counts.get(label), count))
    by_line = {r["line"]: r for r in records}
    nozzles = {row["Nozzle"]: row for row in report_page.list_rows(page.by_id("nozzles"))}
    governing_lines = {}
    candidates = governing_candidates(records, key_name)
    for key, (ratio, places) in candidates.items():
        row = nozzles.get(key)
        place = (row["Component"], int(row[line_word.capitalize()])) \
            if row and row.get(line_word.capitalize()) else None
        if row is None or row["Ratio"] != "%.2f" % ratio or place not in places or \
                row["Load case"] != by_line[place[1]].get(case_name, ""):
            problems.append("nozzle %s: %r, the CSV gives %s at %s" % (key, row, ratio, sorted(places)))
            continue
        governing_lines[key] = place[1]
    if candidates:
        top = max(ratio for ratio, _ in candidates.values())
        got = counts.get("Governing ratio", "")
        wanted = ["%.2f (%s), Nozzle %s, %s %d" % (top, column, by_line[line][key_name], line_word, line)
                  for ratio, places in candidates.values() if ratio == top for column, line in places]
        if not any(got.startswith(w) for w in wanted):
            problems.append("governing ratio %r, the CSV gives one of %r" % (got, wanted))
    return problems, governing_lines


def listed_rows(page):
    """The exceeding rows listed after the table, one line each: {"line",
    "key", "case", "ratio", "component"}; the columns start where the
    header's words do."""
    listing = page.by_id("listed")
    if listing is None:
        return []
    head, *lines = listing.text().rstrip("\n").split("\n")
    starts = [0]
    for word in head.split("  ")[1:]:
        if word.strip():
            starts.append(head.index(word.strip(), starts[-1] + 1))
    rows = []
    for line in lines:
        cells = [line[a:b].strip() for a, b in zip(starts, starts[1:] + [len(line)])]
        ratio, component = (cells[3].split() + [""])[:2]
        rows.append({"line": int(cells[0]), "key": cells[1], "case": cells[2], "ratio": ratio,
                     "component": component})
    return rows


def listed_problems(listed, shown, by_line, key_name, case_name, governing_lines):
    """How the listed rows differ from their records: each exceeds, with
    its key, load case and largest ratio; none is a nozzle's governing row,
    and none has a larger ratio than an exceeding row shown in full."""
    problems = []
    for row in listed:
        record = by_line.get(row["line"])
        if record is None:
            problems.append("listed line %d is not a record of the CSV" % row["line"])
            continue
        ratios = {k[len("Ratio"):]: v for k, v in record.items() if k.startswith("Ratio") and v}
        largest = max(decimal.Decimal(v) for v in ratios.values())
        got = (row["key"], row["case"], record["Status"], row["ratio"], row["component"].startswith("Ratio")
               and ratios.get(row["component"][len("Ratio"):]))
        if got != (record[key_name], record.get(case_name, ""), "EXCEEDS", str(largest), str(largest)):
            problems.append("listed line %d: %r, the CSV has %r" % (row["line"], row, record))
        if row["line"] in governing_lines.values():
            problems.append("listed line %d governs its nozzle" % row["line"])
    full = [max(decimal.Decimal(t) for t in row["ratio"].values() if t) for row in shown
            if row.get("status") == "EXCEEDS" and row["line"] not in governing_lines.values()]
    if listed and full and max(decimal.Decimal(row["ratio"]) for row in listed) > min(full):
        problems.append("a listed row has a larger ratio than an exceeding row shown in full")
    return problems


def place_problems(page, by_line, line_word):
    """How the page names the rows' places otherwise than `line_word`
    ("line", or "row" for a sheet): the heading of the rows' column in
    each table and list, and the chart's bars of rows (a table without a
    load case column), each labelled by a row's place."""
    problems = []
    heading = line_word.capitalize()
    heads = [("rows", page.by_id("rows").find_all("thead")[0].find_all("tr")[0].cells()[0].text())]
    if page.by_id("nozzles") is not None:
        heads.append(("nozzles", page.by_id("nozzles").find_all("thead")[0].find_all("tr")[0].cells()[-2].text()))
    if page.by_id("listed") is not None:
        heads.append(("listed", page.by_id("listed").text().split()[0]))
    problems += ["table %s: heading %r, not %r" % (table, text, heading) for table, text in heads if text != heading]
    table_head = [c.text() for c in page.by_id("rows").find_all("thead")[0].find_all("tr")[0].cells()]
    if page.by_id("chart") is not None and table_head.index("Angle") == 2:
        for bar in page.by_id("chart").find_all("g", "bar"):
            label = bar.find_all("text")[0].text()
            place = re.fullmatch(line_word + r" (\d+)", label)
            if label not in ("all rows", "(all rows)") and (not place or int(place.group(1)) not in by_line):
                problems.append("bar %r is not labelled by a row's %s" % (label, line_word))
    return problems


def page_problems(content, output, key_name="Node", case_name="Load case", line_word="line"):
    """The check report `content` against the CSV `output` it went with:
    every row shown agrees with its record, every exceeding row and each
    nozzle's governing row are shown (all rows where the page says so), and
    the verdict agrees with the records; the rows' places are named by
    `line_word` (place_problems); nothing in the page runs or loads."""
    builder = report_page.parse(content)
    page = builder.root
    records = csv_rows(output)
    by_line = {r["line"]: r for r in records}
    problems = place_problems(page, by_line, line_word)
    if page.by_id("counts") is not None:
        verdict, governing_lines = verdict_problems(page, records, key_name, case_name, line_word)
        problems += verdict
    else:
        # A conversion without a check has no verdict.
        problems += ["a check without a verdict"] if records and "Status" in records[0] else []
        governing_lines = {}
    shown = report_page.check_rows(page)
    for row in shown:
        if row["line"] in by_line:
            problems += page_row_problems(row, by_line[row["line"]], key_name, case_name)
        else:
            problems.append("line %d is not a record of the CSV" % row["line"])
    listed = listed_rows(page)
    problems += listed_problems(listed, shown, by_line, key_name, case_name, governing_lines)
    lines = [row["line"] for row in shown] + [row["line"] for row in listed]
    whole = page.by_id("shown").text().startswith("Every converted row")
    wanted = set(by_line) if whole else ({r["line"] for r in records if r["Status"] == "EXCEEDS"} |
                                         set(governing_lines.values()))
    if set(lines) != wanted or len(lines) != len(set(lines)):
        problems.append("rows shown: %d, expected %d (missing %s, extra %s)" % (
            len(lines), len(wanted), sorted(wanted - set(lines))[:5], sorted(set(lines) - wanted)[:5]))
    if [t for t, _ in builder.start_tags if t in ("script", "iframe", "object", "embed", "link", "img")]:
        problems.append("the page has elements that run or load something")
    if any(name in ("src", "href") or name.startswith("on") for _, attrs in builder.start_tags for name in attrs):
        problems.append("the page has an attribute that loads or runs something")
    policies = [a.get("content") for t, a in builder.start_tags
                if t == "meta" and a.get("http-equiv") == "Content-Security-Policy"]
    if policies != ["default-src 'none'; style-src 'unsafe-inline'"]:
        problems.append("Content-Security-Policy: %r" % policies)
    return problems


def sha256sum(path):
    return subprocess.run(["sha256sum", path], stdout=subprocess.PIPE, check=True).stdout.split()[0].decode()


def generated_check(rows, nozzles, seed):
    """A load table of `rows` rows over `nozzles` nozzles, with random loads
    and angles, and its allowables: some rows exceed, most do not."""
    generator = random.Random(seed)
    loads = ["Node,Load case,Fx,Fy,Fz,Mx,My,Mz,Angle"]
    for i in range(rows):
        values = [generator.randint(-3000, 3000) for _ in range(3)] + [generator.randint(-900, 900) for _ in range(3)]
        loads.append("N%d,LC%d,%s,%d" % (i % nozzles, i // nozzles, ",".join(map(str, values)),
                                         generator.choice([0, 30, 45, 90, 135])))
    # A quarter of the nozzles never exceed: their governing rows are OK.
    allowables = ["Node,Fx,Fy,Fz,Mx,My,Mz,M"] + ["N%d,3500,3600,3700,1000,1000,1000,1600" % n if n % 4 else
                                                 "N%d,9000,9000,9000,3000,3000,3000,5000" % n for n in range(nozzles)]
    return "\n".join(loads) + "\n", "\n".join(allowables) + "\n"


# The same key in the load table and the allowables: markup that must show
# as its characters.
MARKUP_KEY = "<script>alert(1)</script>"
OLD_REPORT = b"<p>the earlier report</p>\n"
REPORT_DATE = (1800000000, "2027-01-15 08:00 UTC")


def suite_report(program, results):
    """The check report (--report): its rows, verdict and inputs against
    the CSV output and the files, the escaping, the same bytes again, and
    the failures that leave an earlier report as it was."""
    env = {"SOURCE_DATE_EPOCH": str(REPORT_DATE[0])}
    check = ["--csv", "nozzles.csv", "--allowables", "nozzle_allowables.csv", "--angle", "90", "-q"]
    # The facts of the units and the angles, where a case names them.
    no_units = {"Units of the loads": "as the load columns name them: Fx, Fy, Fz, Mx, My, Mz",
                "Units of the allowables": "as the table names them: none named, so taken in the loads' units",
                "Angles": "2 rows from the column Angle; 1 row from --angle 90"}
    in_units = {"Units of the loads": "converted by --units into kN, kN.m",
                "Units of the allowables": "as the table names them: Fx (kN), Fz (kN), My (kN.m)",
                "Angles": "1 row from the column Angle"}
    cases = [
        ("a check of three rows", check, None, no_units),
        ("a check in units", ["--csv", "units.csv", "--allowables", "units_allowables.csv", "--units", "kN,kN.m", "-q"],
         ("Node,Fx (N),Fy (N),Fz (N),Mx (N.m),My (N.m),Mz (N.m),Angle\n10,1000,2000,3000,400,500,600,30\n",
          "Node,Fx (kN),Fz (kN),My (kN.m)\n10,5,5,2\n"), in_units),
        # Units in a units row, under a title, in both tables: the page names
        # each load column's unit, where its name gives one or only the row.
        ("a check in a units row", ["--csv", "row_units.csv", "--allowables", "row_units_allowables.csv", "-q"],
         ("Pump P-101\nNode,Fx (kN),Fy,Fz,Mx,My,Mz,Angle\n,kN,kN,kN,kN.m,kN.m,kN.m,\n10,1,-2,3,-0.4,0.5,-0.6,30\n",
          "Vendor allowables\nNode,Fx,Mz,Note\n,lbf,ft-lbf,\n10,450,740,API 610\n"),
         {"Units of the loads": "as the load columns name them: Fx (kN), Fy (kN), Fz (kN), Mx (kN.m), My (kN.m), "
                                "Mz (kN.m)",
          "Units of the allowables": "as the table names them: Fx (lbf), Mz (ft-lbf); allowables converted from lbf, "
                                     "ft-lbf to kN, kN.m",
          "Angles": "1 row from the column Angle"}),
        # Local loads in: the page shows the inverse formulas and the global
        # loads as the output writes them.
        ("a check of local loads", ["--csv", "local.csv", "--allowables", "local_allowables.csv", "--inverse", "-q"],
         ("Node,Load case,LocalFx,LocalFy,LocalFz,LocalMx,LocalMy,LocalMz,Angle\n"
          "10,OPE,1000.25,-2000,3000,-400,500,-600,30\n10,SUS,-0.125,0.5,0,0.05,0,-0.15,22.5\n",
          "Node,Fx,Fy,Mz\n10,1000.25,3000,500\n"), None),
        # Past the rows a page shows whole: the exceeding and governing ones.
        ("a check of 2600 rows", ["--csv", "many.csv", "--allowables", "many_allowables.csv", "-q"],
         generated_check(2600, 20, 7), None),
        # Past the rows a table shows whole even of those: the others listed.
        ("a check of 2600 rows, all exceeding", ["--csv", "over.csv", "--allowables", "over_allowables.csv", "-q"],
         (generated_check(2600, 20, 9)[0], "Node,Fx,Fy,Fz,Mx,My,Mz\n" + "".join(
             "N%d,20,20,20,20,20,20\n" % n for n in range(20))), None),
        ("a conversion by key angles", ["--csv", "keyed.csv", "--angles", "keyed_angles.csv", "--digits", "full"],
         ("Node,Load case,Fx,Fy,Fz,Mx,My,Mz,Angle\n10,OPE,1000,-2000,3000,-400,500,-600,\n"
          "20,SUS,0.25,-0.25,0,0.05,0,-0.15,60\n", "Node,Angle\n10,30\n20,45\n"), None),
        # Loads and allowables on two sheets of one workbook: the title names
        # the sheet of loads, the inputs the file read.
        ("a check of a workbook", ["--csv", "workbook_set.xlsx", "--allowables", "workbook_set.xlsx", "--angle", "90",
                                   "-q"], None, no_units),
        # A workbook's loads under a title, without a load case column: the
        # page names the sheet's rows, its bars too.
        ("a check of a workbook's rows", ["--csv", "workbook_rows.xlsx", "--allowables", "workbook_rows.xlsx", "-q"],
         None, None),
        ("markup in a key", ["--csv", "markup.csv", "--allowables", "markup_allowables.csv", "-q"],
         ("Node,Load case,Fx,Fy,Fz,Mx,My,Mz,Angle\n%s,<b>OPE</b>,1000,-2000,3000,-400,500,-600,30\n" % MARKUP_KEY,
          "Node,Fx,Fy,Fz,Mx,My,Mz\n\"%s\",2000,3000,2500,1000,1000,1000\n" % MARKUP_KEY.replace('"', '""')), None),
    ]
    for name, args, tables, facts in cases:
        if tables:
            write_file(program.path(args[1]), tables[0])
            write_file(program.path(args[3]), tables[1])
        for leftover in ("out.csv", "report.html"):
            if os.path.exists(program.path(leftover)):
                os.remove(program.path(leftover))
        code, _, err = program.run_once(args + ["-o", "out.csv", "--report", "report.html"], b"", env_extra=env)
        problems = [] if code in (0, 1) and not err else ["status %d, standard error %r" % (code, err)]
        if not os.path.exists(program.path("report.html")):
            results.record("report: " + name, problems + ["no report written"], repr(args))
            continue
        content = read_file(program.path("report.html"))
        problems += page_problems(content, read_file(program.path("out.csv")),
                                  line_word="row" if is_workbook(args[1]) else "line")
        page = report_page.parse(content).root
        run = report_page.facts(page.by_id("run"))
        if run.get("Date") != REPORT_DATE[1]:
            problems.append("date %r, SOURCE_DATE_EPOCH gives %r" % (run.get("Date"), REPORT_DATE[1]))
        if run.get("Options as given") != " ".join(args + ["-o", "out.csv", "--report", "report.html"]):
            problems.append("options %r" % run.get("Options as given"))
        formulas = [b"local Fx =  Fx cos A", b"global Fx =  local Fx cos A"]
        if "--inverse" in args:
            formulas.reverse()
        if formulas[0] not in content or formulas[1] in content:
            problems.append("the formulas of the other direction")
        title = page.find_all("h1")[0].text()
        table_name = args[1] + (", sheet Loads" if args[1].endswith(".xlsx") else "")
        if not title.endswith(": " + table_name):
            problems.append("the title %r does not name %r" % (title, table_name))
        if facts and report_page.facts(page.by_id("units")) != facts:
            problems.append("units and angles %r" % report_page.facts(page.by_id("units")))
        for row in report_page.list_rows(page.by_id("inputs")):
            path = program.path(row["Table"])
            want = {"Size (bytes)": str(os.path.getsize(path)), "SHA-256": sha256sum(path)}
            if any(row[k] != v for k, v in want.items()):
                problems.append("input %s: %r, the file has %r" % (row["Table"], row, want))
        if tables and MARKUP_KEY in tables[0]:
            if as_bytes(MARKUP_KEY) in content or b"&lt;script&gt;alert(1)&lt;/script&gt;" not in content:
                problems.append("the key's markup is not escaped")
            shown = [row["key"] for row in report_page.check_rows(page)]
            if shown != [MARKUP_KEY]:
                problems.append("the key shows as %r" % shown)
        # The same run again gives the same bytes.
        code, _, _ = program.run_once(args + ["-o", "out.csv", "--report", "report.html"], b"", env_extra=env)
        if read_file(program.path("report.html")) != content:
            problems.append("a second run wrote other bytes")
        results.record("report: " + name, problems, repr(args))
    check_markup_in_every_name(program, results, env)
    check_source_dates(program, results)
    check_sums_of_replaced_input(program, results, env)
    check_sums_of_unkept_inputs(program, results, env)
    check_report_failures(program, results, check, env)


def check_source_dates(program, results):
    """SOURCE_DATE_EPOCH gives the date when it is a number of seconds up
    to the end of the year 9999; otherwise the date is the clock's."""
    # Leap days and the days around them: of 2000 (a fourth century), none
    # in 1900-like 2100 and 2200, one in 2400; the dates by Python's calendar.
    leap_days = [calendar.timegm(day + (0, 0, 0)) + offset for day in
                 ((2000, 2, 29), (2100, 2, 28), (2100, 3, 1), (2400, 2, 29), (2400, 12, 31), (3001, 1, 1))
                 for offset in (0, 86399)]
    for value, wanted in [("0", "1970-01-01 00:00 UTC"), ("253402300799", "9999-12-31 23:59 UTC"),
                          ("253402300800", None), ("2534023007990", None), ("-1", None), ("12x", None), ("", None)] + [
            (str(t), time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime(t))) for t in leap_days]:
        before = time.time()
        code, _, err = program.run_once(["--csv", "nozzles.csv", "--angle", "30", "-o", "dated.csv", "--report",
                                         "dated.html"], b"", env_extra={"SOURCE_DATE_EPOCH": value})
        clock = {time.strftime("%Y-%m-%d %H:%M UTC", time.gmtime(t)) for t in (before, time.time())}
        problems = [] if code == 0 else ["status %d, standard error %r" % (code, err)]
        if os.path.exists(program.path("dated.html")):
            date = report_page.facts(report_page.parse(read_file(program.path("dated.html"))).root.by_id("run"))
            if date.get("Date") not in ({wanted} if wanted else clock):
                problems.append("date %r, expected %r" % (date.get("Date"), wanted or clock))
            os.remove(program.path("dated.html"))
        else:
            problems.append("no report written")
        results.record("report: the date of SOURCE_DATE_EPOCH=%r" % value, problems, "")


def check_markup_in_every_name(program, results, env):
    """Markup in every text a table gives the page (the key column's name
    and its values, a load case column's values, the angle
    column's name, the tables' file names where the system allows them)
    shows as its characters: no element of it reaches the page."""
    # A load case column is known by its name, so only its values carry markup.
    key_name, case_name, angle_name = "<i>Node</i>", "Load case", "<u>Angle</u>"
    loads, limits = ("<b>loads&amp.csv", "<s>limits's.csv") if not program.emulated else ("names.csv", "limits.csv")
    write_file(program.path(loads), "\"%s\",%s,Fx,Fy,Fz,Mx,My,Mz,%s\n\"%s\",<b>OPE</b>,1000,-2000,3000,-400,500,-600,30\n"
               % (key_name, case_name, angle_name, MARKUP_KEY))
    write_file(program.path(limits), "\"%s\",Fx,Fy,Fz,Mx,My,Mz\n\"%s\",2000,3000,2500,1000,1000,1000\n"
               % (key_name, MARKUP_KEY))
    code, _, err = program.run_once(["--csv", loads, "--allowables", limits, "--angle-column", angle_name, "-q",
                                     "-o", "out.csv", "--report", "names.html"], b"", env_extra=env)
    problems = [] if code == 1 and not err else ["status %d, standard error %r" % (code, err)]
    if not os.path.exists(program.path("names.html")):
        results.record("report: markup in every name", problems + ["no report written"], "")
        return
    content = read_file(program.path("names.html"))
    problems += page_problems(content, read_file(program.path("out.csv")), key_name, case_name)
    builder = report_page.parse(content)
    markup_tags = {"b", "i", "u", "s", "script"}
    if {tag for tag, _ in builder.start_tags} & markup_tags:
        problems.append("the page has the tables' elements %r" % ({t for t, _ in builder.start_tags} & markup_tags))
    page = builder.root
    for where, element, texts in (
            ("the title", page.find_all("h1")[0], [loads]),
            ("the inputs", page.by_id("inputs"), [loads, limits]),
            ("the angles' source", page.by_id("units"), [angle_name]),
            ("the table's header", page.by_id("rows").find_all("thead")[0], [key_name, case_name]),
            ("the verdict", page.by_id("governing"), [MARKUP_KEY, "<b>OPE</b>"]),
            ("the chart", page.by_id("chart"), [MARKUP_KEY])):
        for text in texts:
            if text not in element.text():
                problems.append("%s does not show %r: %r" % (where, text, element.text()[:200]))
    results.record("report: markup in every name", problems, "")


def check_sums_of_replaced_input(program, results, env):
    """The output replaces the load table: the report gives the sum of the
    table as it was read."""
    shutil.copy(program.path("nozzles.csv"), program.path("replaced.csv"))
    wanted = sha256sum(program.path("nozzles.csv"))
    code, _, err = program.run_once(["--csv", "replaced.csv", "--angle", "30", "-o", "replaced.csv", "--report",
                                     "replaced.html"], b"", env_extra=env)
    problems = [] if code == 0 else ["status %d, standard error %r" % (code, err)]
    if os.path.exists(program.path("replaced.html")):
        page = report_page.parse(read_file(program.path("replaced.html"))).root
        rows = report_page.list_rows(page.by_id("inputs"))
        if [row["SHA-256"] for row in rows] != [wanted]:
            problems.append("sums %r, the table read has %s" % ([row["SHA-256"] for row in rows], wanted))
    else:
        problems.append("no report written")
    results.record("report: the sum of a load table that the output replaces", problems, "")


def check_sums_of_unkept_inputs(program, results, env):
    """A table from standard input or a FIFO gave its bytes once: the report
    says it is not summed, and the FIFO is neither waited on nor emptied
    by a second opening."""
    table = read_file(program.path("nozzles.csv"))
    cases = [("standard input", "-", "standard input: not kept, so not summed")]
    if not program.emulated:
        cases.append(("a FIFO", "loads.fifo", "a pipe or device, read once: not kept, so not summed"))
    for name, source, wanted in cases:
        writer = None
        if source != "-":
            os.mkfifo(program.path(source))

            def feed():
                with open(program.path(source), "wb") as fifo:
                    fifo.write(table)

            writer = threading.Thread(target=feed, daemon=True)
            writer.start()
        code, _, err = program.run_once(["--csv", source, "--angle", "30", "-o", "unkept.csv", "--report",
                                         "unkept.html"], table if source == "-" else b"", env_extra=env)
        problems = [] if code == 0 else ["status %d, standard error %r" % (code, err)]
        if os.path.exists(program.path("unkept.html")):
            page = report_page.parse(read_file(program.path("unkept.html"))).root
            rows = report_page.list_rows(page.by_id("inputs"))
            if [(row.get("Size (bytes)"), row.get("SHA-256")) for row in rows] != [(wanted, None)]:
                problems.append("inputs %r, expected %r" % (rows, wanted))
            problems += compare("the output", read_file(program.path("unkept.csv")),
                                program.run_once(["--csv", "nozzles.csv", "--angle", "30"], b"")[1])
            os.remove(program.path("unkept.html"))
        else:
            problems.append("no report written")
        if writer:
            writer.join(10)
            os.remove(program.path(source))
        results.record("report: the sum of a load table from " + name, problems, source)


def check_report_failures(program, results, check, env):
    """A report that cannot be written fails the run and leaves the earlier
    one; a report named as an input is refused before anything is read."""
    report = program.path("report.html")
    for name, args, status, limit in (
            ("a report over the load table", check + ["--report", "nozzles.csv"], 64, None),
            ("a report over the allowables", check + ["--report", "./nozzle_allowables.csv"], 64, None),
            ("a report over the output", check + ["-o", "report.html", "--report", "report.html"], 64, None),
            ("a report into a folder", check + ["--report", "."], 73, None),
            # Neither name can be followed (a file taken for a folder):
            # no file that the two could share.
            ("a report where no file can be, as the angles table",
             check + ["--angles", "nozzles.csv/angles.csv", "--report", "nozzles.csv/report.html"], 73, None),
            # One descriptor of the program's own for both (Linux names).
            ("a report into the output's descriptor", check + ["-o", "/dev/stdout", "--report", "/dev/stdout"], 64,
             None),
            # The file size limit stops the report's writing part-way
            # (Linux: the emulator's own files would meet it too).
            ("a report that cannot be written", check + ["--report", "report.html"], 74, 4096)):
        if (limit or "/dev/stdout" in args) and program.emulated:
            continue
        write_file(report, OLD_REPORT)
        before = {n: read_file(program.path(n)) for n in ("nozzles.csv", "nozzle_allowables.csv")}
        tree = list_tree(program.work)

        def limited():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (limit, limit))

        code, out, err = program.run_once(args, b"", preexec_fn=limited if limit else None, env_extra=env)
        problems = [] if code == status else ["exit status: expected %d, actual %d (%r)" % (status, code, err)]
        if status == 64 and not err.startswith(b"parvolent-cli: --report "):
            problems.append("standard error %r" % err)
        problems += compare("report.html", OLD_REPORT, read_file(report))
        for file_name, content in before.items():
            problems += compare(file_name, content, read_file(program.path(file_name)))
        problems += check_tree(program, tree)
        results.record("report: " + name, problems, repr(args))


SUITES = {
    "single-set": suite_single_set,
    "tables": suite_tables,
    "bad-input": suite_bad_input,
    "output-file": suite_output_file,
    "output-places": suite_output_places,
    "round-trip": suite_round_trip,
    "allowables": suite_allowables,
    "large-file": suite_large_file,
    "drop": suite_drop,
    "report": suite_report,
}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--program", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--taken-names-preload", default="")
    parser.add_argument("--sanitized", action="store_true")
    parser.add_argument("--work", required=True)
    parser.add_argument("suite", choices=sorted(SUITES))
    options = parser.parse_args()

    if os.path.exists(options.work):
        shutil.rmtree(options.work)
    shutil.copytree(FIXTURES, options.work)

    results = Results()
    program = Program(options.program, options.emulator, options.work, options.taken_names_preload, options.sanitized)
    SUITES[options.suite](program, results)
    print("%d passed, %d failed" % (results.passed, results.failed))
    return 1 if results.failed or not results.passed else 0


if __name__ == "__main__":
    sys.exit(main())

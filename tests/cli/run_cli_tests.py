#!/usr/bin/python3
"""End-to-end tests of parvolent-cli: run the built program and compare
what a user sees (standard output, standard error, exit status, files)
with the expected texts.

    run_cli_tests.py --program PATH [--emulator RUNNER] --work DIR SUITE

SUITE is single-set, tables, bad-input, output-file or round-trip. The
program runs with DIR as its working folder, which is refilled with the
fixtures first, so messages name files as a user would type them. With
--emulator (scripts/wine-exec for the Windows build) every run goes
through it. Prints each failure with its input and both texts, then
"N passed, N failed"; exits 1 when a case failed.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile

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
        self.work = work

    def run(self, args, stdin=b""):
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
                                  cwd=self.work, env=env, timeout=300)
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


def suite_bad_input(program, results):
    table = program.path("loads.csv")
    for name, args, content, stdin, status, message in cli_cases.BAD_INPUT:
        if content is None:
            if os.path.exists(table):
                os.remove(table)
        else:
            with open(table, "wb") as f:
                f.write(as_bytes(content))
        # Nothing but the message: a usage error converts nothing, and a bad
        # first row leaves at most the header.
        expected_out = b"" if status != 65 else None
        run = program.run(args, as_bytes(stdin or b""))
        problems = check_run(run, status, expected_out, b"parvolent-cli: " + as_bytes(message))
        results.record(name, problems, "args %r, loads.csv %r" % (args, content))


def suite_output_file(program, results):
    expected = read_fixture("pump_nozzles.expected.csv")
    bad_table = "Node,Fx,Fy,Fz,Mx,My,Mz,Angle\nN1,1,2,3,4,5,6,0\nN2,1,2,3,4,5,six,0\n"
    with open(program.path("bad.csv"), "w") as f:
        f.write(bad_table)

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
    case("rows before the error on standard output", ["--csv", "bad.csv"], 65,
         b"Node,Fx,Fy,Fz,Mx,My,Mz,Angle,LocalFx,LocalFy,LocalFz,LocalMx,LocalMy,LocalMz\n"
         b"N1,1,2,3,4,5,6,0,1.0,-3.0,2.0,4.0,-6.0,5.0\n",
         b'parvolent-cli: bad.csv:3: column Mz: "six" is not a number\n', {})
    shutil.copy(os.path.join(FIXTURES, "pump_nozzles.csv"), program.path("in_place.csv"))
    case("input replaced by its result", ["--csv", "in_place.csv", "--output", "in_place.csv"],
         0, b"", b"", {"in_place.csv": expected})
    shutil.copy(os.path.join(FIXTURES, "pump_nozzles.csv"), program.path("D\u00fcse \u03a9.csv"))
    case("names outside ASCII", ["--csv", "D\u00fcse \u03a9.csv", "--output", "Ergebnis \u00fc.csv"],
         0, b"", b"", {"Ergebnis \u00fc.csv": expected})
    case("folder missing", ["--csv", "pump_nozzles.csv", "--output", "no_such_folder/result.csv"],
         73, b"", b"parvolent-cli: no_such_folder/result.csv: cannot create a file beside it: "
         b"No such file or directory\n", {})
    case("dash is standard output", ["--csv", "pump_nozzles.csv", "--output", "-"], 0, expected, b"", {})


def suite_round_trip(program, results):
    round_trip_check.run(program, results)


SUITES = {
    "single-set": suite_single_set,
    "tables": suite_tables,
    "bad-input": suite_bad_input,
    "output-file": suite_output_file,
    "round-trip": suite_round_trip,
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

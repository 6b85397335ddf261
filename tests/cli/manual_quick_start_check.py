#!/usr/bin/python3
"""Runs the "Quick start" of docs/command-line.md as a newcomer would: each
table it shows is written to the file it names, each command it gives is
run, and what the command writes must be the block shown after it.

    manual_quick_start_check.py --program PATH --manual docs/command-line.md --work DIR

A block of the section is read by the prose before it: after a command
(`parvolent-cli ...` in backquotes), a csv block is that command's output
(the file of its --output, else standard output) and a console block,
where the prose says "standard error", its standard error, with the exit
status that the prose before either names ("exit status 1"; 0 otherwise).
Any other csv block is the file that its prose names last (`loads.csv`),
also where a command stands before that name. A command without a console
block must write nothing to standard error. A console block of the drop on
Windows (its prose names `parvolent-cli.exe`) is shown, not run. A block
that none of these rules places is a failure, so that the section cannot
grow an example that is never run. Prints each
failure; exits 1 when there is one.
"""

import argparse
import os
import re
import shlex
import shutil
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from run_cli_tests import Program  # noqa: E402


def quick_start(manual):
    """The section's text, from its heading to the next one of its level."""
    return re.search(r"^## Quick start\n(.*?)(?=^## )", manual, flags=re.M | re.S).group(1)


def pieces(section):
    """(prose before the block, block's language, block's text) in order."""
    found = []
    for prose, language, body in re.findall(r"(.*?)^```(\w*)\n(.*?)^```\n", section, flags=re.M | re.S):
        found.append((" ".join(prose.split()), language, body))
    return found


class Command:
    def __init__(self, text, prose):
        self.args = shlex.split(text)[1:]  # after "parvolent-cli"
        status = re.search(r"exit status (\d+)", prose)
        self.status = int(status.group(1)) if status else 0
        self.ran = None
        self.stderr_shown = False

    def output_file(self):
        for flag in ("--output", "-o"):
            if flag in self.args:
                return self.args[self.args.index(flag) + 1]
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--manual", required=True)
    parser.add_argument("--work", required=True)
    options = parser.parse_args()
    with open(options.manual, encoding="utf-8") as manual:
        section = quick_start(manual.read())
    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)
    program = Program(options.program, "", options.work)

    problems = []
    commands = []
    command = None

    def finish(command):
        if command and command.ran and not command.stderr_shown:
            status, _, err = command.ran
            if err:
                problems.append(f"{command.args}: standard error {err!r}, where the manual shows none")
            if status != command.status:
                problems.append(f"{command.args}: exit status {status}, the manual says {command.status}")

    for prose, language, body in pieces(section):
        named = list(re.finditer(r"`(parvolent-cli [^`]*)`", prose))
        # A file named after the command, other than its output, is the
        # block's: "`parvolent-cli --help` lists ... The table, `loads.csv`:".
        file_after = named and any(
            name.group(1) != Command(" ".join(named[-1].group(1).split()), "").output_file()
            for name in re.finditer(r"`([^`\s]+\.csv)`", prose) if name.start() > named[-1].start())
        if named and not file_after:
            finish(command)
            command = Command(" ".join(named[-1].group(1).split()), prose)
            commands.append(command)
        else:
            named = []
        if language == "csv" and named:
            status, out, err = command.ran = program.run(command.args)
            output = command.output_file()
            if output:
                with open(program.path(output), "rb") as file:
                    out = file.read()
            if out != body.encode():
                problems.append(f"{command.args}: output\n{out.decode(errors='replace')}"
                                f"where the manual shows\n{body}")
        elif language == "console" and "`parvolent-cli.exe`" in prose:
            # Tables dropped on the Windows program in Explorer: the drop
            # suite runs them under Wine; here there is no drop to make.
            print(f"not run here, the drop on Windows:\n{body}")
        elif language == "console" and command and command.ran and not named and "standard error" in prose:
            status, _, err = command.ran
            command.stderr_shown = True
            said = re.search(r"exit status (\d+)", prose)
            command.status = int(said.group(1)) if said else command.status
            if err != body.encode():
                problems.append(f"{command.args}: standard error {err!r}, where the manual shows {body!r}")
            if status != command.status:
                problems.append(f"{command.args}: exit status {status}, the manual says {command.status}")
        elif language == "csv":
            files = re.findall(r"`([^`\s]+\.csv)`", prose)
            if not files:
                problems.append(f"a csv block that names no file and follows no command:\n{body}")
                continue
            with open(program.path(files[-1]), "wb") as file:
                file.write(body.encode())
        else:
            problems.append(f"a {language or 'plain'} block that no rule places:\n{body}")
    finish(command)
    if not any(command.ran for command in commands):
        problems.append("the quick start ran no command")

    for problem in problems:
        print("FAIL " + problem.replace("\n", "\n    "))
    print(f"{len(commands)} commands of the quick start: {'FAILED' if problems else 'each gives what it shows'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

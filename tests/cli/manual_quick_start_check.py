#!/usr/bin/python3
"""Runs the "Quick start" of docs/command-line.md as a newcomer would: each
table it shows is written to the file it names, each command it gives is
run, and what the command writes must be the block shown after it.

    manual_quick_start_check.py --program PATH --manual docs/command-line.md --work DIR
                                [--workbooks tests/cli/fixtures/quick_start]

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
grow an example that is never run.

A page cannot hold a workbook, so it shows one as a Markdown table: the
table is the workbook that the prose before it names last (`loads.xlsx`),
in the sheet it names (sheet `Loads`, else the first). That workbook is
the committed fixture of that name in the --workbooks folder; it is put
into the work folder for the commands, and each of its cells must be the
one the table shows, as the spreadsheet shows it (openpyxl reads it). A
table that names no workbook, or one without a fixture, is a failure.
Prints each failure; exits 1 when there is one.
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


def shown_workbooks(section):
    """(workbook name, sheet name or None, rows of cell texts) of each
    Markdown table of the section, in order; the name is None where the
    prose before the table names no workbook."""
    found = []
    for table in re.finditer(r"(?:^\|.*\|\n)+", section, flags=re.M):
        before = section[:table.start()]
        workbooks = re.findall(r"`([^`\s]+\.xlsx)`", before)
        paragraph = before.rstrip()
        paragraph = paragraph[paragraph.rfind("\n\n") + 1:]
        sheet = re.findall(r"sheet `([^`]+)`", paragraph)
        rows = [[cell.strip() for cell in line.strip()[1:-1].split("|")]
                for line in table.group(0).splitlines() if not re.fullmatch(r"\|(\s*:?-+:?\s*\|)+", line.strip())]
        found.append((workbooks[-1] if workbooks else None, sheet[-1] if sheet else None, rows))
    return found


def cell_text(value):
    """A cell as a spreadsheet shows it in the General format."""
    if value is None:
        return ""
    if isinstance(value, bool):
        return "TRUE" if value else "FALSE"
    if isinstance(value, float) and value.is_integer():
        return str(int(value))
    return str(value)


def check_workbook(folder, work, name, sheet_name, rows):
    """Problems of the table `rows` shown for the workbook `name`; copies the
    fixture into `work`."""
    if name is None:
        return [f"a table that names no workbook before it:\n{rows}"]
    fixture = os.path.join(folder, name) if folder else None
    if not fixture or not os.path.exists(fixture):
        return [f"{name}: no committed workbook of that name in {folder}"]
    shutil.copy(fixture, os.path.join(work, name))
    import openpyxl  # only for pages that show workbooks
    workbook = openpyxl.load_workbook(fixture, read_only=True)
    sheet = workbook[sheet_name] if sheet_name else workbook.worksheets[0]
    cells = [[cell_text(value) for value in row] for row in sheet.iter_rows(values_only=True)]
    workbook.close()
    width = max(len(row) for row in cells + rows)
    padded = [row + [""] * (width - len(row)) for row in cells]
    if padded != [row + [""] * (width - len(row)) for row in rows]:
        return [f"{name}: sheet {sheet.title} holds\n{cells}\nwhere the manual shows\n{rows}"]
    return []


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
    parser.add_argument("--workbooks", help="the folder of the workbooks that the section shows as tables")
    options = parser.parse_args()
    with open(options.manual, encoding="utf-8") as manual:
        section = quick_start(manual.read())
    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)
    program = Program(options.program, "", options.work)

    problems = []
    for name, sheet, rows in shown_workbooks(section):
        problems += check_workbook(options.workbooks, options.work, name, sheet, rows)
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

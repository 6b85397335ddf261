#!/usr/bin/python3
"""End-to-end tests of `-o NAME.xlsx`: the built parvolent-cli writes a
workbook, and the tests read it back as a user's spreadsheet would.

    workbook_output_check.py --program PATH [--emulator RUNNER] --work DIR [--soffice PATH]

Each case runs the same conversion twice, to NAME.xlsx and to NAME.csv:
openpyxl reads the workbook cell by cell against chosen cells' values,
types and number formats, and every cell against the delimited output (a
number's stored text is the field's digits, and its format, rendered here,
shows them); the converter reads its workbook back into the same delimited
text, and converting that again writes the same bytes. With --soffice,
LibreOffice opens a written workbook and saves it as CSV, with a profile
of its own under DIR, so that parallel runs do not share one. With
--emulator (scripts/wine-exec for the Windows build) the program runs
through it. Prints each failure, then "N passed, N failed"; exits 1 when a
case failed.
"""

import argparse
import csv
import decimal
import io
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")

# A table with a decimal comma, for the layout of a table of Europe.
SEMICOLON_TABLE = "Node;Fx;Fy;Fz;Mx;My;Mz;Angle\nN1;1,5;0;0;0;0;0;90\nN2;12,50;-3;0;0;0;0;30\n"

CHECK = ["--csv", "nozzles.csv", "--angle", "90", "--allowables", "nozzle_allowables.csv"]

# Chosen cells: (cell, value, "n" for a number or "s" for a text, number
# format). The values are those of the expected outputs in fixtures/ and
# of the tables above, as the spreadsheet holds them.
CELL_CASES = [
    ("loads and one-decimal results", ["--csv", "pump_nozzles.csv"], ",", [
        ("A1", "Node", "s", "General"),
        ("C1", " fx ", "s", "General"),
        ("K1", "LocalFx", "s", "General"),
        ("A2", 10, "n", "0"),
        ("C2", 1000, "n", "0"),
        ("J2", "Pump P-101, suction", "s", "General"),
        ("K2", -634.0, "n", "0.0"),
        ("L2", -3098.1, "n", "0.0"),
        ("C3", 0.25, "n", "0.00"),
        ("K3", 0.3, "n", "0.0"),
        ("B4", 'OCC "wind"', "s", "General"),
        ("E4", -750.25, "n", "0.00"),
        ("J4", "notes over\ntwo lines", "s", "General"),
        ("C5", 1000, "n", "0E+00"),
        ("D5", "  2.5E2 ", "s", "General"),
        ("P6", -0.0, "n", "0.0"),
        ("J7", None, None, None),
    ]),
    ("full digits and resultants", ["--csv", "pump_nozzles.csv", "--digits", "full", "--resultants"], ",", [
        ("Q1", "F", "s", "General"),
        # 16 significant digits: 15 shown, the cell the double.
        ("K2", -633.9745962155627, "n", "0.000000000000"),
        ("M2", -2000, "n", "0"),
        ("L3", 1.5308084989341915e-17, "n", "0.00000000000000E+00"),
        ("M3", -0.25, "n", "0.00"),
    ]),
    ("the check's columns", CHECK, ",", [
        ("Q1", "RatioFx", "s", "General"),
        ("X1", "Status", "s", "General"),
        ("Q2", 0.32, "n", "0.00"),
        ("R2", 1.03, "n", "0.00"),
        ("W2", None, None, None),
        ("X2", "EXCEEDS", "s", "General"),
        ("T4", None, None, None),
        ("W4", 0.15, "n", "0.00"),
        ("X4", "OK", "s", "General"),
    ]),
    ("a decimal comma", ["--csv", "semicolon.csv"], ";", [
        ("B2", 1.5, "n", "0.0"),
        ("J2", -1.5, "n", "0.0"),
        ("B3", 12.5, "n", "0.00"),
    ]),
]

# LibreOffice opens the workbooks and saves them as CSV: what it shows is
# the delimited output, but where a spreadsheet cannot show a text as it
# is: an exponent in its own spelling, and no negative zero.
LIBREOFFICE_CASES = [
    ("the check's columns", CHECK, {}),
    ("loads and one-decimal results", ["--csv", "pump_nozzles.csv"],
     {("C", 5): "1E+03", ("C", 6): "0", ("G", 6): "0", ("P", 6): "0.0"}),
]

# The converter's words for a table a sheet cannot hold.
LONG_NOTE_MESSAGE = ("parvolent-cli: long.xlsx: cell I2: a text of more than 32767 characters, more than a cell "
                     "holds; write the result as CSV (-o long.csv)\n")


class Program:
    def __init__(self, path, emulator, work):
        self.command = ([emulator] if emulator else []) + [os.path.abspath(path)]
        self.work = work

    def run(self, args):
        env = dict(os.environ, LC_ALL="C.UTF-8")
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            done = subprocess.run(self.command + args, stdin=subprocess.DEVNULL, stdout=out, stderr=err,
                                  cwd=self.work, env=env, timeout=300)
            out.seek(0)
            err.seek(0)
            return done.returncode, out.read(), err.read().decode("utf-8", "replace")


def column_letters(number):
    letters = ""
    while number:
        number, rest = divmod(number - 1, 26)
        letters = chr(ord("A") + rest) + letters
    return letters


def stored_values(path):
    """The stored text of each number cell of the first sheet, by cell."""
    with zipfile.ZipFile(path) as package:
        sheet = package.read("xl/worksheets/sheet1.xml").decode("utf-8")
    return dict(re.findall(r'<c r="([A-Z]+[0-9]+)" s="[0-9]+"><v>([^<]*)</v></c>', sheet))


def significant(text):
    digits = re.sub(r"[eE].*", "", text).replace("-", "").replace(".", "").replace(",", "").lstrip("0")
    return len(digits)


def rendered(value, number_format):
    """`value` as a spreadsheet shows it in `number_format` ("0", "0.00",
    "0.0E+00"): rounded half away from zero, as they round."""
    match = re.fullmatch(r"0(?:\.(0+))?(E\+00)?", number_format)
    if not match:
        return None
    decimals = len(match.group(1) or "")
    number = decimal.Decimal(repr(value)) if isinstance(value, float) else decimal.Decimal(value)
    if match.group(2):
        return "%s" % format(number, ".%dE" % decimals)
    quantum = decimal.Decimal(1).scaleb(-decimals)
    return str(number.quantize(quantum, rounding=decimal.ROUND_HALF_UP))


def shown_text(field, delimiter):
    """The field's text as a spreadsheet can show it: its digits, rounded
    to 15 significant ones; a decimal comma as a full stop."""
    text = field.replace(",", ".") if delimiter == ";" else field
    count = significant(text)
    if count <= 15:
        return text
    number = decimal.Decimal(text)
    exponent = number.adjusted() - 14
    return str(number.quantize(decimal.Decimal(1).scaleb(exponent), rounding=decimal.ROUND_HALF_UP))


def compare_sheet(workbook_path, csv_text, delimiter):
    """Every cell of the written sheet against the delimited output."""
    problems = []
    rows = list(csv.reader(io.StringIO(csv_text, newline=""), delimiter=delimiter))
    sheet = openpyxl.load_workbook(workbook_path).worksheets[0]
    stored = stored_values(workbook_path)
    if sheet.max_row > len(rows):
        problems.append("%d rows in the sheet, %d in the text" % (sheet.max_row, len(rows)))
    for r, fields in enumerate(rows, start=1):
        width = max(len(fields), sheet.max_column)
        for c in range(1, width + 1):
            name = column_letters(c) + str(r)
            field = fields[c - 1] if c <= len(fields) else ""
            cell = sheet[name]
            if field == "":
                if cell.value is not None:
                    problems.append("%s: %r where the text has no field" % (name, cell.value))
                continue
            if isinstance(cell.value, str):
                if cell.value != field:
                    problems.append("%s: text %r, the field %r" % (name, cell.value, field))
                continue
            if cell.value is None or isinstance(cell.value, bool):
                problems.append("%s: %r for the field %r" % (name, cell.value, field))
                continue
            # A number: its stored text is the field's, and its format shows
            # the field's digits.
            expected_stored = field.replace(",", ".") if delimiter == ";" else field
            if stored.get(name) != expected_stored:
                problems.append("%s: stored %r, the field %r" % (name, stored.get(name), field))
            shown = rendered(stored.get(name, "0"), cell.number_format)
            want = shown_text(field, delimiter)
            same = shown is not None and (decimal.Decimal(shown) == decimal.Decimal(want) if "E" in cell.number_format
                                          else shown.lstrip("-") == want.lstrip("-") and
                                          (shown.startswith("-") == want.startswith("-") or
                                           decimal.Decimal(want) == 0))
            if not same:
                problems.append("%s: format %r shows %r, the field %r" % (name, cell.number_format, shown, field))
    return problems


def check_cells(program, results):
    for name, args, delimiter, cells in CELL_CASES:
        problems = []
        code, _, err = program.run(args + ["-o", "out.xlsx"])
        code_text, _, _ = program.run(args + ["-o", "out.csv"])
        if code not in (0, 1) or code != code_text:
            results.record(name, ["status %d and %d: %s" % (code, code_text, err)])
            continue
        workbook = os.path.join(program.work, "out.xlsx")
        with open(os.path.join(program.work, "out.csv"), encoding="utf-8", newline="") as text:
            csv_text = text.read()
        sheet = openpyxl.load_workbook(workbook).worksheets[0]
        if sheet.title != "Loads":
            problems.append("the sheet is %r" % sheet.title)
        for reference, value, kind, number_format in cells:
            cell = sheet[reference]
            got_kind = None if cell.value is None else ("s" if isinstance(cell.value, str) else "n")
            if got_kind != kind or cell.value != value:
                problems.append("%s: %r (%s), expected %r (%s)" % (reference, cell.value, got_kind, value, kind))
            if kind is not None and cell.number_format != number_format:
                problems.append("%s: format %r, expected %r" % (reference, cell.number_format, number_format))
        problems += compare_sheet(workbook, csv_text, delimiter)
        # Read back by the converter: the same text, and its own result
        # converted again is the same workbook. (A checked table is not
        # checked again: the check refuses its own columns.)
        if "--allowables" in args or delimiter != ",":
            results.record(name, problems, " ".join(args))
            continue
        code_again, again, err_again = program.run(["--csv", "out.xlsx"] + args[2:] + ["-o", "-"])
        if again.decode("utf-8") != csv_text:
            problems.append("read back: status %d, %s%r" % (code_again, err_again, again[:300]))
        program.run(["--csv", "out.xlsx"] + args[2:] + ["-o", "again.xlsx"])
        with open(workbook, "rb") as first, open(os.path.join(program.work, "again.xlsx"), "rb") as second:
            if first.read() != second.read():
                problems.append("converted again, the workbook differs")
        results.record(name, problems, " ".join(args))


def check_names_and_refusals(program, results):
    problems = []
    program.run(["--csv", "pump_nozzles.csv", "-o", "UPPER.XLSX"])
    with open(os.path.join(program.work, "UPPER.XLSX"), "rb") as upper:
        if upper.read(4) != b"PK\x03\x04":
            problems.append("-o UPPER.XLSX wrote no workbook")
    code, out, _ = program.run(["--csv", "pump_nozzles.csv", "-o", "-"])
    if code != 0 or not out.startswith(b"Node,"):
        problems.append("-o - wrote no delimited text")
    results.record("the output's name decides", problems)

    # A note longer than a cell holds: refused, the old file as it was.
    with open(os.path.join(program.work, "long.csv"), "w", encoding="utf-8") as table:
        table.write("Node,Fx,Fy,Fz,Mx,My,Mz,Angle,Notes\nN1,1,2,3,4,5,6,30," + "x" * 40000 + "\n")
    with open(os.path.join(program.work, "long.xlsx"), "wb") as old:
        old.write(b"the old file")
    code, _, err = program.run(["--csv", "long.csv", "-o", "long.xlsx"])
    problems = []
    if code != 74 or err != LONG_NOTE_MESSAGE:
        problems.append("status %d, %r" % (code, err))
    with open(os.path.join(program.work, "long.xlsx"), "rb") as old:
        if old.read() != b"the old file":
            problems.append("the old long.xlsx was replaced")
    leftovers = [name for name in os.listdir(program.work) if name.endswith(".tmp")]
    if leftovers:
        problems.append("left behind: %s" % leftovers)
    results.record("a text longer than a cell", problems)


def check_libreoffice(program, soffice, results):
    profile = os.path.join(program.work, "libreoffice-profile")
    for name, args, differences in LIBREOFFICE_CASES:
        program.run(args + ["-o", "office.xlsx"])
        program.run(args + ["-o", "office.csv"])
        outdir = os.path.join(program.work, "libreoffice")
        shutil.rmtree(outdir, ignore_errors=True)
        started = time.monotonic()
        # UTF-8, fields as shown in their formats.
        done = subprocess.run([soffice, "-env:UserInstallation=file://" + profile, "--headless", "--convert-to",
                               "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true", "--outdir", outdir,
                               os.path.join(program.work, "office.xlsx")],
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              env=dict(os.environ, HOME=profile), timeout=120)
        print("LibreOffice saved %s as CSV in %.1f s" % (name, time.monotonic() - started))
        problems = []
        try:
            with open(os.path.join(outdir, "office.csv"), encoding="utf-8", newline="") as saved:
                office_rows = list(csv.reader(saved))
        except OSError:
            results.record("LibreOffice: " + name, ["no CSV: %s" % done.stdout.decode("utf-8", "replace")])
            continue
        with open(os.path.join(program.work, "office.csv"), encoding="utf-8", newline="") as ours:
            our_rows = list(csv.reader(ours))
        for (column, row), text in differences.items():
            our_rows[row - 1][ord(column) - ord("A")] = text
        if office_rows != our_rows:
            for r, (office_row, our_row) in enumerate(zip(office_rows, our_rows), start=1):
                if office_row != our_row:
                    problems.append("row %d: LibreOffice %r, ours %r" % (r, office_row, our_row))
            if len(office_rows) != len(our_rows):
                problems.append("%d rows from LibreOffice, %d of ours" % (len(office_rows), len(our_rows)))
        results.record("LibreOffice: " + name, problems)


class Results:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def record(self, name, problems, context=""):
        if not problems:
            self.passed += 1
            return
        self.failed += 1
        print("FAIL: %s%s" % (name, " (%s)" % context if context else ""))
        for problem in problems:
            print("  " + problem)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--emulator", default="")
    parser.add_argument("--work", required=True)
    parser.add_argument("--soffice", default="")
    options = parser.parse_args()
    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.work)
    for name in ("pump_nozzles.csv", "nozzles.csv", "nozzle_allowables.csv"):
        shutil.copy(os.path.join(FIXTURES, name), options.work)
    with open(os.path.join(options.work, "semicolon.csv"), "w", encoding="utf-8") as table:
        table.write(SEMICOLON_TABLE)
    program = Program(options.program, options.emulator, options.work)
    results = Results()
    check_cells(program, results)
    check_names_and_refusals(program, results)
    if options.soffice:
        check_libreoffice(program, options.soffice, results)
    print("%d passed, %d failed" % (results.passed, results.failed))
    return 1 if results.failed else 0


if __name__ == "__main__":
    sys.exit(main())

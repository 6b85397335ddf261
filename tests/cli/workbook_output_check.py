#!/usr/bin/python3
"""End-to-end tests of `-o NAME.xlsx` and `-o NAME.xlsm`: the built
parvolent-cli writes a workbook, and the tests read it back as a user's
spreadsheet would.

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
import openpyxl.utils.cell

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

# Workbooks in, copies out: (name, arguments, the input workbook, the
# first column of the converter's, the delimiter of the same run's text).
# checked.xlsx is the converter's own workbook of nozzles.csv.
COPY_CASES = [
    ("results after the last column", ["--csv", "pump_nozzles.xlsx"], "pump_nozzles.xlsx", 11, ","),
    ("a title, units and a notes sheet", ["--csv", "workbook_report.xlsx", "--resultants"], "workbook_report.xlsx",
     13, ","),
    ("the check's columns", ["--csv", "checked.xlsx", "--angle", "90", "--allowables", "nozzle_allowables.csv"],
     "checked.xlsx", 11, ","),
    ("results rewritten in place", ["--csv", "checked.xlsx", "--digits", "full"], "checked.xlsx", 11, ","),
    # Written to a name of its kind, copy.xlsm, its macros as they were.
    ("a workbook that holds macros", ["--csv", "macros.xlsm"], "macros.xlsm", 11, ","),
]

# With --soffice: a workbook that LibreOffice Calc saved, with shared
# strings, the sheet's dimension and the rows' spans, made from
# nozzles.csv at the start of the run.
OFFICE_COPY_CASE = ("a workbook LibreOffice saved", ["--csv", "office_nozzles.xlsx", "--angle", "90",
                                                       "--allowables", "nozzle_allowables.csv"],
                    "office_nozzles.xlsx", 11, ",")

# LibreOffice opens the workbooks and saves them as CSV: what it shows is
# the delimited output, but where a spreadsheet cannot show a text as it
# is: an exponent in its own spelling, and no negative zero.
LIBREOFFICE_CASES = [
    ("the check's columns", CHECK, {}),
    ("loads and one-decimal results", ["--csv", "pump_nozzles.csv"],
     {("C", 5): "1E+03", ("C", 6): "0", ("G", 6): "0", ("P", 6): "0.0"}),
    ("a copy of a workbook", ["--csv", "workbook_report.xlsx", "--resultants"], {}),
]

SINGLE_SET_MESSAGE = ("parvolent-cli: --output single.xlsx: a workbook holds a table of loads; give the table with "
                      "--csv, or write the load set as text\n")

NO_STYLES_MESSAGE = ("parvolent-cli: no_styles.xlsx: cannot be copied into no_styles.out.xlsx (a workbook without a "
                     "styles part); save it again in a spreadsheet program, or write the result as CSV\n")

# A workbook's name and its kind: (name, input, output, the status, our
# message). macros.xlsm is pump_nozzles.xlsx made a workbook that holds
# macros.
KIND_CASES = [
    ("a workbook that holds macros to .xlsm", "macros.xlsm", "local.xlsm", 0, ""),
    ("a workbook that holds macros to .xlsx", "macros.xlsm", "local.xlsx", 64,
     "parvolent-cli: --output local.xlsx: macros.xlsm holds macros, which a .xlsx workbook cannot; name the output "
     "local.xlsm\n"),
    ("a workbook without macros to .xlsm", "pump_nozzles.xlsx", "local.xlsm", 64,
     "parvolent-cli: --output local.xlsm: pump_nozzles.xlsx holds no macros; name the output local.xlsx\n"),
    ("a table to .xlsm", "pump_nozzles.csv", "LOCAL.XLSM", 64,
     "parvolent-cli: --output LOCAL.XLSM: a new workbook holds no macros; name the output LOCAL.XLSX\n"),
]

WORKBOOK_TYPE = b"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"
MACRO_WORKBOOK_TYPE = b"application/vnd.ms-excel.sheet.macroEnabled.main+xml"

# The converter's words for a table a sheet cannot hold.
LONG_NOTE_MESSAGE = ("parvolent-cli: long.xlsx: cell I2: a text of more than 32767 characters, more than a cell "
                     "holds; write the result as CSV (-o long.csv)\n")


class Program:
    def __init__(self, path, emulator, work):
        self.command = ([emulator] if emulator else []) + [os.path.abspath(path)]
        self.work = work

    def path(self, name):
        return os.path.join(self.work, name)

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
        # Its copy holds the same cells, the results rewritten in place; a
        # copy of the copy is the same bytes.
        program.run(["--csv", "out.xlsx"] + args[2:] + ["-o", "again.xlsx"])
        program.run(["--csv", "again.xlsx"] + args[2:] + ["-o", "again2.xlsx"])
        if cells_of(workbook) != cells_of(os.path.join(program.work, "again.xlsx")):
            problems.append("converted again, the cells differ")
        with open(os.path.join(program.work, "again.xlsx"), "rb") as first, \
                open(os.path.join(program.work, "again2.xlsx"), "rb") as second:
            if first.read() != second.read():
                problems.append("the copy converted again differs")
        results.record(name, problems, " ".join(args))


def cells_of(path):
    """Every sheet's cells: value, type and number format by cell."""
    cells = {}
    for sheet in openpyxl.load_workbook(path).worksheets:
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is not None:
                    cells[(sheet.title, cell.coordinate)] = (cell.value, type(cell.value), cell.number_format)
    return cells


def stored_bytes(path):
    """Each entry's stored bytes (compressed as they are), method and CRC."""
    entries = {}
    with open(path, "rb") as raw, zipfile.ZipFile(path) as package:
        data = raw.read()
        for info in package.infolist():
            at = info.header_offset
            name_length = int.from_bytes(data[at + 26:at + 28], "little")
            extra_length = int.from_bytes(data[at + 28:at + 30], "little")
            start = at + 30 + name_length + extra_length
            entries[info.filename] = (info.compress_type, info.CRC, data[start:start + info.compress_size])
    return entries


def without_edits(sheet_xml):
    """A sheet part without what a copy may change besides its rows' new
    cells: the dimension and the rows' spans."""
    return re.sub(r' spans="[^"]*"', "", re.sub(r"<dimension [^>]*/>", "", sheet_xml))


def check_copies(program, results, cases):
    for name, args, workbook, first_new, delimiter in cases:
        problems = []
        # A name of the input's kind: .xlsx, or .xlsm for one with macros.
        copy_name = "copy" + os.path.splitext(workbook)[1]
        code, _, err = program.run(args + ["-o", copy_name])
        program.run(args + ["-o", "copy.csv"])
        if code not in (0, 1):
            results.record("copy: " + name, ["status %d: %s" % (code, err)])
            continue
        source = os.path.join(program.work, workbook)
        copy = os.path.join(program.work, copy_name)
        # Step 1: every part but the sheet and the styles, stored as it was.
        sheet_part = "xl/worksheets/sheet1.xml"
        original = stored_bytes(source)
        copied = stored_bytes(copy)
        if sorted(original) != sorted(copied):
            problems.append("parts %s, the input's %s" % (sorted(copied), sorted(original)))
        for part, stored in original.items():
            if part not in (sheet_part, "xl/styles.xml") and copied.get(part) != stored:
                problems.append("part %s is not the input's bytes" % part)
        # Step 2: the input's cells unchanged, every sheet's; the converted
        # sheet's other bytes as they were once the new cells are taken out.
        input_cells = cells_of(source)
        copy_cells = cells_of(copy)
        converted = openpyxl.load_workbook(source).worksheets[0].title
        for key, cell in input_cells.items():
            if key[0] != converted or openpyxl.utils.cell.column_index_from_string(
                    re.match(r"[A-Z]+", key[1]).group(0)) < first_new:
                if copy_cells.get(key) != cell:
                    problems.append("%s!%s: %r, the input's %r" % (key[0], key[1], copy_cells.get(key), cell))
        with zipfile.ZipFile(source) as package:
            source_sheet = package.read(sheet_part).decode("utf-8")
        with zipfile.ZipFile(copy) as package:
            copy_sheet = package.read(sheet_part).decode("utf-8")
        ours = r'<c r="(?:%s)[0-9]+"[^>]*>.*?</c>' % "|".join(column_letters(c) for c in range(first_new, first_new + 40))
        # (The results of an earlier run are rewritten in place.)
        if without_edits(re.sub(ours, "", copy_sheet)) != without_edits(re.sub(ours, "", source_sheet)):
            problems.append("the sheet's bytes besides the new cells differ from the input's")
        # Step 3: the styles keep every format, the new ones after them.
        with zipfile.ZipFile(source) as package:
            source_styles = package.read("xl/styles.xml").decode("utf-8")
        with zipfile.ZipFile(copy) as package:
            copy_styles = package.read("xl/styles.xml").decode("utf-8")
        source_xfs = re.search(r"<cellXfs[^>]*>(.*?)</cellXfs>", source_styles, re.S).group(1)
        copy_xfs = re.search(r"<cellXfs[^>]*>(.*?)</cellXfs>", copy_styles, re.S).group(1)
        if not copy_xfs.startswith(source_xfs):
            problems.append("the input's cell formats are not kept in their places")
        for element in ("fonts", "fills", "borders", "cellStyleXfs", "cellStyles"):
            found = [re.search(r"<%s[ >].*?</%s>" % (element, element), text, re.S) for text in (source_styles,
                                                                                                   copy_styles)]
            if (found[0] and found[0].group(0)) != (found[1] and found[1].group(0)):
                problems.append("the styles' %s differ" % element)
        # Step 4: the new cells, against the delimited output of the same run.
        with open(os.path.join(program.work, "copy.csv"), encoding="utf-8", newline="") as text:
            rows = list(csv.reader(text, delimiter=delimiter))
        sheet = openpyxl.load_workbook(copy).worksheets[0]
        stored = stored_values(copy)
        header_row = next(r for r, fields in enumerate(rows, start=1) if len(fields) >= first_new)
        for r in range(header_row, sheet.max_row + 1):
            fields = rows[r - 1] if r <= len(rows) else []
            for c in range(first_new, max(len(fields), sheet.max_column) + 1):
                reference = column_letters(c) + str(r)
                field = fields[c - 1] if c <= len(fields) else ""
                value = sheet[reference].value
                if field == "":
                    if value is not None:
                        problems.append("%s: %r where the text has no field" % (reference, value))
                elif isinstance(value, str):
                    if value != field:
                        problems.append("%s: %r, the field %r" % (reference, value, field))
                elif stored.get(reference) != field:
                    problems.append("%s: stored %r, the field %r" % (reference, stored.get(reference), field))
                elif rendered(field, sheet[reference].number_format) != shown_text(field, delimiter):
                    problems.append("%s: format %r for %r" % (reference, sheet[reference].number_format, field))
        results.record("copy: " + name, problems, " ".join(args))


def check_names_and_refusals(program, results):
    problems = []
    program.run(["--csv", "pump_nozzles.csv", "-o", "UPPER.XLSX"])
    with open(os.path.join(program.work, "UPPER.XLSX"), "rb") as upper:
        if upper.read(4) != b"PK\x03\x04":
            problems.append("-o UPPER.XLSX wrote no workbook")
    code, out, _ = program.run(["--csv", "pump_nozzles.csv", "-o", "-"])
    if code != 0 or not out.startswith(b"Node,"):
        problems.append("-o - wrote no delimited text")
    code, _, err = program.run(["--angle", "30", "1", "2", "3", "4", "5", "6", "-o", "single.xlsx"])
    if code != 64 or not err.startswith(SINGLE_SET_MESSAGE) or os.path.exists(program.path("single.xlsx")):
        problems.append("one load set into a workbook: status %d, %r" % (code, err))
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

    # A workbook written over itself: its copy takes its place.
    shutil.copy(os.path.join(program.work, "pump_nozzles.xlsx"), os.path.join(program.work, "self.xlsx"))
    code, _, err = program.run(["--csv", "self.xlsx", "-o", "self.xlsx"])
    sheet = openpyxl.load_workbook(os.path.join(program.work, "self.xlsx")).worksheets[0]
    problems = [] if code == 0 and sheet["K1"].value == "LocalFx" and sheet["K2"].value == -634.0 else [
        "status %d, %s, K1 %r, K2 %r" % (code, err, sheet["K1"].value, sheet["K2"].value)]
    results.record("a workbook written over itself", problems)

    # A workbook without a styles part, where the formats would go (nor a
    # relationship that names one, which would make it a damaged package).
    with zipfile.ZipFile(os.path.join(program.work, "pump_nozzles.xlsx")) as source, \
            zipfile.ZipFile(os.path.join(program.work, "no_styles.xlsx"), "w", zipfile.ZIP_DEFLATED) as target:
        for info in source.infolist():
            if info.filename == "xl/styles.xml":
                continue
            data = source.read(info.filename)
            if info.filename == "[Content_Types].xml":
                data = re.sub(rb'<Override PartName="/xl/styles.xml"[^>]*/>', b"", data)
            if info.filename == "xl/_rels/workbook.xml.rels":
                data = re.sub(rb'<Relationship [^>]*Target="[^"]*styles.xml"[^>]*/>', b"", data)
            target.writestr(info.filename, data)
    code, _, err = program.run(["--csv", "no_styles.xlsx", "-o", "no_styles.out.xlsx"])
    problems = []
    if code != 65 or err != NO_STYLES_MESSAGE:
        problems.append("status %d, %r" % (code, err))
    if os.path.exists(os.path.join(program.work, "no_styles.out.xlsx")):
        problems.append("no_styles.out.xlsx was written")
    results.record("a workbook without styles", problems)


def macro_workbook(work):
    """macros.xlsm: pump_nozzles.xlsx with the content type of a workbook
    that holds macros and a macros part, as a spreadsheet program saves
    one."""
    with zipfile.ZipFile(os.path.join(work, "pump_nozzles.xlsx")) as source, \
            zipfile.ZipFile(os.path.join(work, "macros.xlsm"), "w", zipfile.ZIP_DEFLATED) as target:
        for info in source.infolist():
            data = source.read(info.filename)
            if info.filename == "[Content_Types].xml":
                assert WORKBOOK_TYPE in data
                data = data.replace(WORKBOOK_TYPE, MACRO_WORKBOOK_TYPE).replace(
                    b"<Default ", b'<Default Extension="bin" ContentType="application/vnd.ms-office.vbaProject"/>'
                    b"<Default ", 1)
            if info.filename == "xl/_rels/workbook.xml.rels":
                data = data.replace(b"</Relationships>", b'<Relationship Id="rIdVba" Type="http://schemas.microsoft.com'
                                    b'/office/2006/relationships/vbaProject" Target="vbaProject.bin"/>'
                                    b"</Relationships>")
            target.writestr(info.filename, data)
        target.writestr("xl/vbaProject.bin", bytes(range(256)) * 4)


def check_kinds(program, results):
    """A copy is written only to a name of its input's kind, a new workbook
    only to a .xlsx name; a refusal leaves the old file as it was."""
    for name, table, output, status, message in KIND_CASES:
        problems = []
        path = program.path(output)
        with open(path, "wb") as old:
            old.write(b"the old file")
        code, _, err = program.run(["--csv", table, "-o", output])
        if code != status or (message and not err.startswith(message)) or (not message and err):
            problems.append("status %d, %r" % (code, err))
        if status != 0:
            with open(path, "rb") as old:
                if old.read() != b"the old file":
                    problems.append("the old %s was replaced" % output)
        else:
            # The package's kind kept, byte for byte, and read back as the
            # input it was made from.
            if stored_bytes(path).get("[Content_Types].xml") != stored_bytes(program.path(table)).get(
                    "[Content_Types].xml"):
                problems.append("[Content_Types].xml is not the input's bytes")
            _, from_copy, err_copy = program.run(["--csv", output, "-o", "-"])
            _, from_input, _ = program.run(["--csv", table, "-o", "-"])
            if not from_input or from_copy != from_input:
                problems.append("read back: %s%r" % (err_copy, from_copy[:300]))
            try:
                openpyxl.load_workbook(path)
            except Exception as error:  # openpyxl's own errors, of its own kinds
                problems.append("openpyxl cannot open it: %s" % error)
        leftovers = [left for left in os.listdir(program.work) if left.endswith(".tmp")]
        if leftovers:
            problems.append("left behind: %s" % leftovers)
        os.remove(path)
        results.record(name, problems)


def run_libreoffice(program, soffice, target, path, outdir):
    """LibreOffice converts `path` to `target` in `outdir`, with a profile
    of its own under the work folder; returns what it printed."""
    profile = os.path.join(program.work, "libreoffice-profile")
    done = subprocess.run([soffice, "-env:UserInstallation=file://" + profile, "--headless", "--convert-to", target,
                           "--outdir", outdir, path],
                          stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                          env=dict(os.environ, HOME=profile), timeout=120)
    return done.stdout.decode("utf-8", "replace")


def office_workbook(program, soffice):
    """office_nozzles.xlsx: nozzles.csv as LibreOffice saves it."""
    outdir = os.path.join(program.work, "libreoffice")
    shutil.copy(os.path.join(program.work, "nozzles.csv"), os.path.join(program.work, "office_nozzles.csv"))
    run_libreoffice(program, soffice, "xlsx", os.path.join(program.work, "office_nozzles.csv"), outdir)
    shutil.copy(os.path.join(outdir, "office_nozzles.xlsx"), program.work)


def trimmed(row):
    while row and row[-1] == "":
        row = row[:-1]
    return row


def check_libreoffice(program, soffice, results):
    for name, args, differences in LIBREOFFICE_CASES:
        program.run(args + ["-o", "office.xlsx"])
        program.run(args + ["-o", "office.csv"])
        outdir = os.path.join(program.work, "libreoffice")
        shutil.rmtree(outdir, ignore_errors=True)
        started = time.monotonic()
        # UTF-8, fields as shown in their formats.
        printed = run_libreoffice(program, soffice, "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true",
                                  os.path.join(program.work, "office.xlsx"), outdir)
        print("LibreOffice saved %s as CSV in %.1f s" % (name, time.monotonic() - started))
        problems = []
        try:
            with open(os.path.join(outdir, "office.csv"), encoding="utf-8", newline="") as saved:
                # LibreOffice fills each row out to the sheet's width.
                office_rows = [trimmed(row) for row in csv.reader(saved)]
        except OSError:
            results.record("LibreOffice: " + name, ["no CSV: %s" % printed])
            continue
        with open(os.path.join(program.work, "office.csv"), encoding="utf-8", newline="") as ours:
            our_rows = [trimmed(row) for row in csv.reader(ours)]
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
    for name in ("pump_nozzles.csv", "nozzles.csv", "nozzle_allowables.csv", "pump_nozzles.xlsx",
                 "workbook_report.xlsx"):
        shutil.copy(os.path.join(FIXTURES, name), options.work)
    with open(os.path.join(options.work, "semicolon.csv"), "w", encoding="utf-8") as table:
        table.write(SEMICOLON_TABLE)
    program = Program(options.program, options.emulator, options.work)
    results = Results()
    check_cells(program, results)
    program.run(["--csv", "nozzles.csv", "-o", "nozzles.xlsx"])
    # Without the angle column, for a copy that adds one.
    with open(os.path.join(options.work, "nozzles.csv"), encoding="utf-8", newline="") as table:
        rows = [row[:8] + row[9:] for row in csv.reader(table)]
    with open(os.path.join(options.work, "no_angle.csv"), "w", encoding="utf-8", newline="") as table:
        csv.writer(table, lineterminator="\n").writerows(rows)
    program.run(["--csv", "no_angle.csv", "--angle", "30", "-o", "checked.xlsx"])
    macro_workbook(options.work)
    check_copies(program, results, COPY_CASES)
    check_names_and_refusals(program, results)
    check_kinds(program, results)
    if options.soffice:
        check_libreoffice(program, options.soffice, results)
        office_workbook(program, options.soffice)
        check_copies(program, results, [OFFICE_COPY_CASE])
    print("%d passed, %d failed" % (results.passed, results.failed))
    return 1 if results.failed else 0


if __name__ == "__main__":
    sys.exit(main())

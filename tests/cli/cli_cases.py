"""The cases of the end-to-end tests of parvolent-cli, one entry each.

Every expected text here and in fixtures/*.expected.* was checked against an
independent computation (the rotation formulas and the digit rule worked out
with Python's decimal module), not copied from the program's output.
"""

from decimal import ROUND_HALF_UP, Decimal

import exact_rotation as exact
import exact_units

TABLE_HINT = "tables go through --csv FILE (or --csv - for standard input)"

USAGE = (
    "Usage: parvolent-cli --angle DEG [OPTIONS] FX FY FZ MX MY MZ\n"
    "       parvolent-cli --csv FILE [--angle DEG] [OPTIONS]\n"
    "Run 'parvolent-cli --help' for the options.\n"
)


def lines(*texts):
    return "".join(text + "\n" for text in texts)


class Contains:
    """An expected output that only has to hold this text."""

    def __init__(self, text):
        self.text = text

    def __repr__(self):
        return "Contains(%r)" % self.text


# The single-set form: arguments, expected standard output; status 0.
SINGLE_SET = [
    (["--angle", "30", "1000", "-2000", "3000", "-400", "500", "-600"],
     lines("Fx = -634.0", "Fy = -3098.1", "Fz = -2000.0", "Mx = -46.4", "My = 719.6", "Mz = 500.0")),
    # Halves away from zero by the 17-digit value: 0.25 up, 0.15 (0.1499...) down.
    (["--angle", "0", "0.25", "-0.25", "0", "0.05", "0", "-0.15"],
     lines("Fx = 0.3", "Fy = 0.0", "Fz = -0.3", "Mx = 0.1", "My = 0.1", "Mz = 0.0")),
    (["-a", "30", "--digits", "full", "--resultants", "1000", "-2000", "3000", "-400", "500", "-600"],
     lines("Fx = -633.9745962155627", "Fy = -3098.0762113533156", "Fz = -2000", "Mx = -46.41016151377522",
           "My = 719.6152422706631", "Mz = 500", "F = 3741.657386773941", "M = 877.4964387392121")),
    (["--inverse", "--angle", "90", "1", "2", "3", "4", "5", "6"],
     lines("Fx = -2.0", "Fy = 3.0", "Fz = -1.0", "Mx = -5.0", "My = 6.0", "Mz = -4.0")),
    # The largest angles taken, -100000 degrees (80 degrees less 278 turns)
    # and 100000 (277 turns and 280 degrees).
    (["--angle", "-100000", "1000", "-2000", "3000", "-400", "500", "-600"],
     lines(*("%s = %s" % pair for pair in zip(("Fx", "Fy", "Fz", "Mx", "My", "Mz"),
                                              exact.results((1000, -2000, 3000, -400, 500, -600), -100000))))),
    (["--angle", "100000", "1000", "-2000", "3000", "-400", "500", "-600"],
     lines(*("%s = %s" % pair for pair in zip(("Fx", "Fy", "Fz", "Mx", "My", "Mz"),
                                              exact.results((1000, -2000, 3000, -400, 500, -600), 100000))))),
    # "--" lets a value start with "-."; the sign of a tiny negative survives.
    (["--angle", "0", "--", "-.5", "0", "0", "0", "0", "0"],
     lines("Fx = -0.5", "Fy = -0.0", "Fz = 0.0", "Mx = 0.0", "My = 0.0", "Mz = 0.0")),
    # A number that starts with a minus or a full stop is a load wherever it
    # stands: before the options, between them, last.
    (["-.5", "0", "0", "0", "0", "0", "--angle", "0"],
     lines("Fx = -0.5", "Fy = -0.0", "Fz = 0.0", "Mx = 0.0", "My = 0.0", "Mz = 0.0")),
    # At angle 0: the terms of -sin 0 (about 6e-17 and -2e-16) move -0.25
    # nowhere when its partner is 0, leave 0.5 - 6e-14 at 0.5, and give
    # 0.5 * 6e-17 = 0.0.
    (["--angle", "0", "1", "-1e3", ".5", "-.25", "-2E-1", "0"],
     lines("Fx = 1.0", "Fy = -0.5", "Fz = -1000.0", "Mx = -0.3", "My = -0.0", "Mz = -0.2")),
    (["-1e3", "2", "--angle", "0", "-.5", ".5", "0", "0"],
     lines("Fx = -1000.0", "Fy = 0.5", "Fz = 2.0", "Mx = 0.5", "My = 0.0", "Mz = 0.0")),
    # Blanks around a number, tab included, are allowed.
    (["--angle= 45 ", " 100 ", "0", "0", "0", "\t0", "0"],
     lines("Fx = 70.7", "Fy = -70.7", "Fz = 0.0", "Mx = 0.0", "My = -0.0", "Mz = 0.0")),
    # A magnitude beyond the doubles is an infinity; inf - inf is not a number.
    (["--angle", "30", "1e400", "0", "1e400", "0", "0", "0"],
     lines("Fx = nan", "Fy = -inf", "Fz = 0.0", "Mx = 0.0", "My = -0.0", "Mz = 0.0")),
    # The resultants of loads whose squares are beyond the doubles (9e400)
    # or below them (1e-400): at angle 0, local Fz and Mz are Fy and My
    # copied, and every other component is 0 times a cosine.
    (["--angle", "0", "--resultants", "--digits", "full", "0", "3e200", "0", "0", "1e-200", "0"],
     lines("Fx = 0", "Fy = 0", "Fz = 3e+200", "Mx = 0", "My = 0", "Mz = 1e-200", "F = 3e+200", "M = 1e-200")),
    # The documents' example of the remainder at a quarter turn: local Fy is
    # -0.25 + 1000 times the cosine of 90 degrees (6.1e-17), which is
    # -0.24999999999993877: -0.2, where -0.25 by hand would give -0.3.
    (["--angle", "0", "1000", "0", "0.25", "0", "0", "0"],
     lines("Fx = 1000.0", "Fy = -0.2", "Fz = 0.0", "Mx = 0.0", "My = 0.0", "Mz = 0.0")),
    (["--version"], "parvolent-cli 1.0.0.1\n"),
    (["--help"], Contains("Usage: parvolent-cli --angle DEG [OPTIONS] FX FY FZ MX MY MZ\n")),
]

# The table form: arguments, the fixture given on standard input (or None),
# the fixture that holds the expected output; status 0.
TABLES = [
    (["--csv", "pump_nozzles.csv"], None, "pump_nozzles.expected.csv"),
    (["--csv", "-"], "pump_nozzles.csv", "pump_nozzles.expected.csv"),
    (["--csv", "pump_nozzles.csv", "--digits", "full", "--resultants"], None, "pump_nozzles.full.expected.csv"),
    (["--csv", "clipboard.tsv", "--angle", "45"], None, "clipboard.expected.tsv"),
    (["--csv", "angle_fallback.csv", "--angle", "90"], None, "angle_fallback.expected.csv"),
    (["--csv", "header_only.csv", "--angle", "0"], None, "header_only.expected.csv"),
    (["--inverse", "--csv", "local_loads.csv"], None, "local_loads.expected.csv"),
    # A stress program's printed report: each page after a form feed
    # repeats the title, a note, the header and the units row.
    (["--csv", "paged_report.csv"], None, "paged_report.expected.csv"),
    # A spreadsheet's rows: short ones padded under the columns not read,
    # long ones with blank extra fields kept after the results.
    (["--csv", "ragged_rows.csv", "--resultants"], None, "ragged_rows.expected.csv"),
    # The pump nozzles' table as a workbook (tests/cli/make_workbook_fixtures.py
    # wrote it): the CSV's output, byte for byte.
    (["--csv", "pump_nozzles.xlsx"], None, "pump_nozzles.expected.csv"),
]


def sheets_read(*tables):
    """The notes on standard error that name the workbook sheets read: each
    table as (role, file, sheet)."""
    return "".join("parvolent-cli: %s read from %s, sheet %s\n" % table for table in tables)


# Workbooks (tests/cli/make_workbook_fixtures.py wrote them) and the same
# tables as CSV: arguments with the workbooks; the CSV fixture that takes
# the place of every workbook, or the arguments with the CSV tables; the
# notes that name the sheets read, where a workbook holds more than one
# (none when left out).
# Both runs give the same status and output, and the workbook's standard
# error is the notes and then the CSV's, whose check summary names the
# sheet's row where the CSV's names its line (`on row 2` for `on line 2`)
# when the loads are a workbook's.
WORKBOOKS = [
    # A title, two empty rows, the header, a units row, booleans and an error
    # value in columns not read, empty cells, cells out of column order.
    (["--csv", "workbook_report.xlsx"], "workbook_report.csv", sheets_read(("loads", "workbook_report.xlsx", "Loads"))),
    (["--csv", "workbook_report.xlsx", "--digits", "full", "--resultants"], "workbook_report.csv",
     sheets_read(("loads", "workbook_report.xlsx", "Loads"))),
    # A formula's cached value.
    (["--csv", "workbook_cached_formula.xlsx"], "workbook_formula.csv"),
    # Recognised by its content, whatever its name.
    (["--csv", "pump_nozzles.workbook.csv"], "pump_nozzles.csv"),
    # Saved by LibreOffice Calc (tests/cli/make_libreoffice_fixtures.sh
    # wrote them): a title merged over the columns, an empty row and units
    # in the header; formulas by the values Calc computed, a text among
    # them; numbers stored as text and an angle with a degree sign; a table
    # from column B with empty rows and empty cells.
    (["--csv", "calc_report.xlsx"], "calc_report.csv"),
    (["--csv", "calc_report.xlsx", "--units", "N,N.m", "--resultants"], "calc_report.csv"),
    (["--csv", "calc_formulas.xlsx"], "calc_formulas.csv"),
    (["--csv", "calc_text_numbers.xlsx"], "calc_text_numbers.csv"),
    (["--csv", "calc_gaps.xlsx", "--empty-as-zero"], "calc_gaps.csv"),
    # Saved by Calc too: a sheet of notes before the loads, passed over; an
    # angles and an allowables workbook beside a CSV load table (--quiet:
    # the summary names each table by its file).
    (["--csv", "calc_notes_first.xlsx", "--angle", "30"], "calc_loads.csv",
     sheets_read(("loads", "calc_notes_first.xlsx", "Loads"))),
    (["--csv", "calc_loads.csv", "--angles", "calc_angles.xlsx", "--allowables", "calc_allowables.xlsx", "--quiet"],
     ["--csv", "calc_loads.csv", "--angles", "calc_angles.csv", "--allowables", "calc_allowables.csv", "--quiet"]),
    # Dates and times in a title as the spreadsheet shows them, from
    # serials in date styles, in the 1900 and the 1904 date systems; a
    # percent and a currency as their stored numbers.
    (["--csv", "workbook_dates.xlsx"], "workbook_dates.csv"),
    (["--csv", "workbook_dates_1904.xlsx"], "workbook_dates.csv"),
    # A sheet of notes before the loads is passed over; --sheet picks the
    # loads by name in any case, or by number.
    (["--csv", "workbook_notes_first.xlsx"], "pump_nozzles.csv",
     sheets_read(("loads", "workbook_notes_first.xlsx", "Loads"))),
    (["--csv", "workbook_notes_first.xlsx", "--sheet", "LOADS"], ["--csv", "pump_nozzles.csv"],
     sheets_read(("loads", "workbook_notes_first.xlsx", "Loads"))),
    (["--csv", "workbook_notes_first.xlsx", "--sheet", "2"], ["--csv", "pump_nozzles.csv"],
     sheets_read(("loads", "workbook_notes_first.xlsx", "Loads"))),
    # Loads and allowables in one workbook: the sheet named for its limits is
    # not the load table, though it stands first and its columns are loads';
    # it is the allowables' sheet. The rows of allowables that end in empty
    # cells are the header's width, as the CSV's are.
    (["--csv", "workbook_set.xlsx", "--angle", "90", "--allowables", "workbook_set.xlsx"],
     ["--csv", "nozzles.csv", "--angle", "90", "--allowables", "nozzle_allowables.csv"],
     sheets_read(("loads", "workbook_set.xlsx", "Loads"), ("allowables", "workbook_set.xlsx", "Limits"))),
    # An allowables workbook of its own, no sheet named for allowables: the
    # first sheet whose header holds a limit, after a cover sheet.
    (["--csv", "nozzles.csv", "--angle", "90", "--allowables", "workbook_allowables.xlsx"],
     ["--csv", "nozzles.csv", "--angle", "90", "--allowables", "nozzle_allowables.csv"],
     sheets_read(("allowables", "workbook_allowables.xlsx", "P-101"))),
    # Loads, angles and allowables in one workbook, no sheet named for
    # allowables: the angles and the allowables never take a sheet that
    # another table reads (the loads' header holds limits and the angles'
    # an angle, both of which an allowables header may hold).
    (["--csv", "workbook_keyed.xlsx", "--angles", "workbook_keyed.xlsx", "--allowables", "workbook_keyed.xlsx"],
     ["--csv", "keyed_loads.csv", "--angles", "nozzle_angles.csv", "--allowables", "keyed_limits.csv"],
     sheets_read(("loads", "workbook_keyed.xlsx", "Loads"), ("angles", "workbook_keyed.xlsx", "Angles"),
                 ("allowables", "workbook_keyed.xlsx", "Vendor"))),
    # Loads under a title and two sheets' rows: the summary names the
    # sheet's row 4.
    (["--csv", "workbook_rows.xlsx", "--allowables", "workbook_rows.xlsx"],
     ["--csv", "workbook_rows.csv", "--allowables", "nozzle_allowables.csv"],
     sheets_read(("loads", "workbook_rows.xlsx", "Loads"), ("allowables", "workbook_rows.xlsx", "Limits"))),
    # --quiet names no sheet.
    (["--csv", "workbook_set.xlsx", "--angle", "90", "--allowables", "workbook_set.xlsx", "--quiet"],
     ["--csv", "nozzles.csv", "--angle", "90", "--allowables", "nozzle_allowables.csv", "--quiet"], ""),
    # Each table's sheet picked by name or number.
    (["--csv", "workbook_keyed.xlsx", "--sheet", "1", "--angles", "workbook_keyed.xlsx", "--angles-sheet", "angles",
      "--allowables", "workbook_keyed.xlsx", "--allowables-sheet", "3"],
     ["--csv", "keyed_loads.csv", "--angles", "nozzle_angles.csv", "--allowables", "keyed_limits.csv"],
     sheets_read(("loads", "workbook_keyed.xlsx", "Loads"), ("angles", "workbook_keyed.xlsx", "Angles"),
                 ("allowables", "workbook_keyed.xlsx", "Vendor"))),
    # Companion sheets given, the loads from CSV.
    (["--csv", "keyed_loads.csv", "--angles", "workbook_keyed.xlsx", "--angles-sheet", "Angles",
      "--allowables", "workbook_keyed.xlsx", "--allowables-sheet", "vendor"],
     ["--csv", "keyed_loads.csv", "--angles", "nozzle_angles.csv", "--allowables", "keyed_limits.csv"],
     sheets_read(("angles", "workbook_keyed.xlsx", "Angles"), ("allowables", "workbook_keyed.xlsx", "Vendor"))),
]

# Workbooks whose sheet cannot be read: name, arguments, standard input (a
# fixture's name, or None), exit status, standard error; nothing on
# standard output.
SHEET_CHOICES_BAD = [
    ("--sheet: no sheet of that name", ["--csv", "workbook_notes_first.xlsx", "--sheet", "Lods"], None,
     65, 'parvolent-cli: workbook_notes_first.xlsx: no sheet "Lods"; its sheets are Notes, Loads: give one of them by '
         "its name, or by its number from 1 to 2, with --sheet\n"),
    ("--sheet: a number beyond the sheets", ["--csv", "workbook_keyed.xlsx", "--sheet", "4"], None,
     65, 'parvolent-cli: workbook_keyed.xlsx: no sheet "4"; its sheets are Loads, Angles, Vendor: give one of them by '
         "its name, or by its number from 1 to 3, with --sheet\n"),
    ("--allowables-sheet: number 0", ["--csv", "workbook_keyed.xlsx", "--allowables", "workbook_keyed.xlsx",
                                      "--allowables-sheet", "0"], None,
     65, 'parvolent-cli: workbook_keyed.xlsx: no sheet "0"; its sheets are Loads, Angles, Vendor: give one of them by '
         "its name, or by its number from 1 to 3, with --allowables-sheet\n"),
    ("--sheet: a sheet of notes given", ["--csv", "workbook_notes_first.xlsx", "--sheet", "notes"], None,
     65, "parvolent-cli: workbook_notes_first.xlsx, sheet Notes, row 1: missing columns Fx, Fy, Fz, Mx, My, Mz; the "
         'header has "P-101 nozzle loads"\n'),
    ("no sheet with a header of loads", ["--csv", "workbook_report.xlsx", "--column", "Fx=Force X"], None,
     65, "parvolent-cli: workbook_report.xlsx: no sheet has a header that names the load columns (sheets looked at: "
         "Loads, Notes); give the sheet of loads with --sheet\n"),
    ("no sheet but one named for limits", ["--csv", "workbook_limits_only.xlsx"], None,
     65, "parvolent-cli: workbook_limits_only.xlsx: no sheet to look at for the loads (sheets Limits: named for "
         "allowables, or read for another table); give the sheet of loads with --sheet\n"),
    ("--sheet for a delimited table", ["--csv", "pump_nozzles.csv", "--sheet", "1"], None,
     64, "parvolent-cli: --sheet picks a sheet of a workbook, and pump_nozzles.csv is read as delimited text; leave "
         "--sheet out\n" + USAGE),
    ("--angles-sheet for a delimited table", ["--csv", "keyed_loads.csv", "--angles", "nozzle_angles.csv",
                                              "--angles-sheet", "Angles"], None,
     64, "parvolent-cli: --angles-sheet picks a sheet of a workbook, and nozzle_angles.csv is read as delimited text; "
         "leave --angles-sheet out\n" + USAGE),
    ("--angles-sheet without --angles", ["--csv", "keyed_loads.csv", "--angles-sheet", "Angles"], None,
     64, "parvolent-cli: --angles-sheet picks a sheet of the workbook of --angles, which is not given\n" + USAGE),
    ("--sheet: an empty name", ["--csv", "workbook_keyed.xlsx", "--sheet", " "], None,
     64, "parvolent-cli: --sheet: the sheet's name is empty\n" + USAGE),
    # A pipe cannot seek, as a workbook's container needs.
    ("a workbook on standard input", ["--csv", "-"], "pump_nozzles.xlsx",
     65, "parvolent-cli: <stdin>: a workbook or another zip package, which is read from a named file only; give it "
         "by its file name\n"),
    ("an allowables workbook on standard input", ["--csv", "keyed_loads.csv", "--allowables", "-"],
     "workbook_allowables.xlsx",
     65, "parvolent-cli: <stdin>: a workbook or another zip package, which is read from a named file only; give it "
         "by its file name\n"),
    ("an OLE file on standard input", ["--csv", "keyed_loads.csv", "--angles", "-"], "workbook_password.xlsx",
     65, "parvolent-cli: <stdin>: an OLE compound file (a password-protected workbook or an old .xls), not text; "
         "save it as .xlsx or CSV and give it by its file name\n"),
    # The output never replaces a workbook that a table is read from whole.
    ("the output over the allowables' workbook", ["--csv", "workbook_set.xlsx", "--angle", "90",
                                                  "--allowables", "workbook_set.xlsx", "-o", "workbook_set.xlsx"],
     None, 73, "parvolent-cli: workbook_set.xlsx: cannot write over the --allowables table, which the run reads; "
               "give another output\n"),
]

# Numbers of 10,000 digits, and what they are worth as doubles: a 1 and
# 9,999 zeros is beyond the doubles (an infinity), 0.000...0001 below the
# smallest (a zero). 2^53 + 1 = 9007199254740993 lies halfway between the
# doubles 2^53 and 2^53 + 2, so only the last of its 10,000 digits decides:
# a 1 there lifts it above the half (up to ...994), all zeros leave it on the
# half (to the even ...992), and ...992.999...9 stays below it (...992).
BIG = "1" + "0" * 9999
TINY = "0." + "0" * 9998 + "1"
ABOVE_HALF = "9007199254740993." + "0" * 9983 + "1"
ON_HALF = "9007199254740993." + "0" * 9984
BELOW_HALF = "9007199254740992." + "9" * 9984

def crlf(text):
    return text.replace("\n", "\r\n")


LOAD_HEADER = "Fx,Fy,Fz,Mx,My,Mz\n"
LOAD_NAMES = ",LocalFx,LocalFy,LocalFz,LocalMx,LocalMy,LocalMz"
# The angle column that a table without one gets, each row's angle written
# as it was given.
ADDED_ANGLE = ",Angle"

# The rotation of (1, 2, 3, 4, 5, 6) at angle 0 by hand: cos 0 = 1, cos 180
# degrees = -1, and the cosines of 90 and 270 degrees that stand for -sin 0
# are 0 up to a few 1e-16; so 1, -3, 2, 4, -6, 5.
ROTATED_AT_0 = ",1.0,-3.0,2.0,4.0,-6.0,5.0"
RECORDED_AT_0 = ",0" + ROTATED_AT_0

# Tables that are odd but right: name, arguments, the content of loads.csv,
# the expected standard output; status 0. Passed-through bytes must come
# out exactly, whatever they are.
TABLE_TEXTS = [
    ("header only, LF", ["--csv", "loads.csv", "--angle", "0"], LOAD_HEADER,
     LOAD_HEADER[:-1] + ADDED_ANGLE + LOAD_NAMES + "\n"),
    ("header only, no line end", ["--csv", "loads.csv", "--angle", "0"], LOAD_HEADER[:-1],
     LOAD_HEADER[:-1] + ADDED_ANGLE + LOAD_NAMES + "\n"),
    ("header only, blank lines after it", ["--csv", "loads.csv", "--angle", "0"], "Fx,Fy,Fz,Mx,My,Mz\r\n\r\n\n",
     "Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + "\r\n"),
    ("byte-order mark, header only, no line end", ["--csv", "loads.csv"], "\ufeffFx,Fy,Fz,Mx,My,Mz,Angle",
     "\ufeffFx,Fy,Fz,Mx,My,Mz,Angle" + LOAD_NAMES + "\n"),
    ("last row without a line end", ["--csv", "loads.csv"], "Fx,Fy,Fz,Mx,My,Mz,Angle\n1,2,3,4,5,6,0",
     "Fx,Fy,Fz,Mx,My,Mz,Angle" + LOAD_NAMES + "\n1,2,3,4,5,6,0" + ROTATED_AT_0 + "\n"),
    # A mark after blank lines (files joined end to end) is a mark too: the
    # output starts with it, and the first column is still Node.
    ("byte-order mark after blank lines", ["--csv", "loads.csv"],
     "\r\n\n\ufeffNode,Fx,Fy,Fz,Mx,My,Mz,Angle\r\nN1,1,2,3,4,5,6,0\r\n",
     "\ufeffNode,Fx,Fy,Fz,Mx,My,Mz,Angle" + LOAD_NAMES + "\r\nN1,1,2,3,4,5,6,0" + ROTATED_AT_0 + "\r\n"),
    # A file of one line that ends in CR reads the same whichever layout
    # wrote it: a header with no rows.
    ("CR-only header alone", ["--csv", "loads.csv", "--angle", "0"], "Fx,Fy,Fz,Mx,My,Mz\r",
     "Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + "\n"),
    # CR CR LF (a CRLF file written again in text mode) and CRs at the end
    # of the file are line ends: no CR may land inside an output line.
    ("CRs before LF and at the end", ["--csv", "loads.csv"],
     'Fx,Fy,Fz,Mx,My,Mz,Angle\r\r\n1,2,3,4,5,6,0\r\r\n"1",2,3,4,5,6,"0"\r\r\n1,2,3,4,5,6,0\r',
     "Fx,Fy,Fz,Mx,My,Mz,Angle" + LOAD_NAMES + "\r\n1,2,3,4,5,6,0" + ROTATED_AT_0 + '\r\n"1",2,3,4,5,6,"0"' +
     ROTATED_AT_0 + "\r\n1,2,3,4,5,6,0" + ROTATED_AT_0 + "\r\n"),
    ("NUL bytes passed through", ["--csv", "loads.csv", "--angle", "0"],
     "Node,Fx,Fy,Fz,Mx,My,Mz,Notes\x00\n\x00,1,2,3,4,5,6,a\x00b\n\"\x00\",1,2,3,4,5,6,\x00\x00\n",
     "Node,Fx,Fy,Fz,Mx,My,Mz,Notes\x00" + ADDED_ANGLE + LOAD_NAMES + "\n\x00,1,2,3,4,5,6,a\x00b" + RECORDED_AT_0 +
     "\n\"\x00\",1,2,3,4,5,6,\x00\x00" + RECORDED_AT_0 + "\n"),
    # A stray byte, a cut sequence, an overlong form, a UTF-16 surrogate, a
    # lone continuation byte, a Latin-1 no-break space.
    ("invalid UTF-8 passed through", ["--csv", "loads.csv", "--angle", "0"],
     b"Node,Fx,Fy,Fz,Mx,My,Mz,Not\xffes\n\xa0,1,2,3,4,5,6,\xff\xfe\xc3(\xc0\xaf\xed\xa0\x80\x80\xe2\x82\n",
     b"Node,Fx,Fy,Fz,Mx,My,Mz,Not\xffes" + (ADDED_ANGLE + LOAD_NAMES).encode() +
     b"\n\xa0,1,2,3,4,5,6,\xff\xfe\xc3(\xc0\xaf\xed\xa0\x80\x80\xe2\x82" + RECORDED_AT_0.encode() + b"\n"),
    # The infinities of the first row by the formulas at angle 0 (cos 0 = 1,
    # -sin 0 taken as the cosines of 90 and 270 degrees, +6e-17 and -2e-16):
    # Fx = inf + 0, Fy = inf * 6e-17 - 0 = inf, Fz = -inf (global Fy),
    # Mx = inf - inf, My = inf * 6e-17 - inf: not numbers; Mz = -0.
    ("10,000 digits, one decimal", ["--csv", "loads.csv", "--angle", "0"],
     LOAD_HEADER + "%s,-%s,0,%s,-%s,%s\n" % (BIG, BIG, BIG, TINY, BIG) + "0,%s,0,0,0,0\n" % TINY +
     "".join("0,%s,0,0,0,0\n" % number for number in (ABOVE_HALF, ON_HALF, BELOW_HALF)),
     LOAD_HEADER[:-1] + ADDED_ANGLE + LOAD_NAMES + "\n" +
     "%s,-%s,0,%s,-%s,%s,0,inf,inf,-inf,nan,nan,-0.0\n" % (BIG, BIG, BIG, TINY, BIG) +
     "0,%s,0,0,0,0,0,0.0,0.0,0.0,0.0,0.0,0.0\n" % TINY +
     "0,%s,0,0,0,0,0,0.0,0.0,9007199254740994.0,0.0,0.0,0.0\n" % ABOVE_HALF +
     "0,%s,0,0,0,0,0,0.0,0.0,9007199254740992.0,0.0,0.0,0.0\n" % ON_HALF +
     "0,%s,0,0,0,0,0,0.0,0.0,9007199254740992.0,0.0,0.0,0.0\n" % BELOW_HALF),
    # Local Fz is global Fy copied, so it shows the double that was read.
    ("10,000 digits, full", ["--csv", "loads.csv", "--angle", "0", "--digits", "full"],
     LOAD_HEADER + "%s,-%s,0,%s,-%s,%s\n" % (BIG, BIG, BIG, TINY, BIG) +
     "".join("0,%s,0,0,0,0\n" % number for number in (ABOVE_HALF, ON_HALF, BELOW_HALF)),
     LOAD_HEADER[:-1] + ADDED_ANGLE + LOAD_NAMES + "\n" +
     "%s,-%s,0,%s,-%s,%s,0,inf,inf,-inf,nan,nan,-0\n" % (BIG, BIG, BIG, TINY, BIG) +
     "0,%s,0,0,0,0,0,0,0,9007199254740994,0,0,0\n" % ABOVE_HALF +
     "0,%s,0,0,0,0,0,0,0,9007199254740992,0,0,0\n" % ON_HALF +
     "0,%s,0,0,0,0,0,0,0,9007199254740992,0,0,0\n" % BELOW_HALF),
    # Empty lines between a title and the header are passed through however
    # many there are, each with the header's line end; the header may come
    # after 1 MiB of text besides the first line, not a byte more.
    ("title, 2 MiB of empty lines, header", ["--csv", "loads.csv", "--angle", "0"],
     "Pump P-101\n" + "\n" * 2**21 + LOAD_HEADER + "1,2,3,4,5,6\n",
     "Pump P-101\n" + "\n" * 2**21 + LOAD_HEADER[:-1] + ADDED_ANGLE + LOAD_NAMES + "\n1,2,3,4,5,6" + RECORDED_AT_0 + "\n"),
    ("title, 1 MiB of mixed empty lines and a note, CRLF header", ["--csv", "loads.csv", "--angle", "0"],
     "Pump P-101\r\n" + "\r\n\n" * 2**19 + "Note\n\r\r\n" + crlf(LOAD_HEADER + "1,2,3,4,5,6\n"),
     crlf("Pump P-101\n" + "\n" * 2**20 + "Note\n\n" + LOAD_HEADER[:-1] + ADDED_ANGLE + LOAD_NAMES + "\n1,2,3,4,5,6" +
          RECORDED_AT_0 + "\n")),
    # A page break keeps its empty lines, each with the header's line end.
    ("page break with 2 MiB of empty lines", ["--csv", "loads.csv", "--angle", "0"],
     "Pump P-101\n" + LOAD_HEADER + "1,2,3,4,5,6\nPump P-101\r\n" + "\r\n" * 2**20 + LOAD_HEADER + "1,2,3,4,5,6\n",
     "Pump P-101\n" + LOAD_HEADER[:-1] + ADDED_ANGLE + LOAD_NAMES + "\n1,2,3,4,5,6" + RECORDED_AT_0 + "\nPump P-101\n" +
     "\n" * 2**20 + LOAD_HEADER[:-1] + ADDED_ANGLE + LOAD_NAMES + "\n1,2,3,4,5,6" + RECORDED_AT_0 + "\n"),
    ("header after 1 MiB of notes", ["--csv", "loads.csv", "--angle", "0"],
     "Pump P-101\n" + ("n" * 2**16 + "\n\n") * 16 + LOAD_HEADER + "1,2,3,4,5,6\n",
     "Pump P-101\n" + ("n" * 2**16 + "\n\n") * 16 + LOAD_HEADER[:-1] + ADDED_ANGLE + LOAD_NAMES + "\n1,2,3,4,5,6" +
     RECORDED_AT_0 + "\n"),
]

LOADS_1 = (1000, -2000, 3000, -400, 500, -600)
LOADS_2 = (1523.5, -12.4, 250, 80.5, -310, 45)
TEXT_1 = "1000,-2000,3000,-400,500,-600"
TEXT_2 = "1523.5,-12.4,250,80.5,-310,45"
MINUS = "\u2212"


def results(loads, angle, sep=",", **options):
    """The result fields of one row, each after `sep`, from the exact reference."""
    return "".join(sep + text for text in exact.results(loads, angle, **options))


def recorded(loads, angle, sep=",", **options):
    """The added angle field, the angle as given, and the result fields of one row."""
    return sep + str(angle) + results(loads, angle, sep, **options)


def comma_decimals(text):
    """`text` with the full stop of each number as a comma and the commas as semicolons."""
    return text.replace(",", ";").replace(".", ",")


NODE_HEADER = "Node,Fx,Fy,Fz,Mx,My,Mz,Angle"

# Notes above a header, each line "note N".
NOTES_99_SPACED = "".join("note %d\n\n" % n for n in range(1, 100))
NOTES_100 = "".join("note %d\n" % n for n in range(1, 101))
# Two notes that a lone form feed's line (one byte) brings to 1 MiB of
# lines held before a page's header, the most a page break holds.
NOTES_TO_1_MIB = "note " + "x" * (2**19 - 5) + "\n" + "note " + "x" * (2**19 - 6) + "\n"
TAB_NODE_HEADER = NODE_HEADER.replace(",", "\t")

# Workbooks whose cells show what no CSV table beside them could hold
# (tests/cli/make_workbook_fixtures.py wrote them): name, arguments, the
# expected standard output; status 0.
WORKBOOK_TEXTS = [
    # Escaped strings: a carriage return (_x000D_) in the title, an escaped
    # underscore (_x005F_) before what stays text, an escape cut short left
    # as written; a rich text's runs joined without its phonetic run.
    ("workbook strings as stored", ["--csv", "workbook_strings.xlsx"],
     '"Pump loads\rRev. B"\nNode,Fx,Fy,Fz,Mx,My,Mz,Angle' + LOAD_NAMES + "\n" +
     "".join(node + ",1,2,3,4,5,6,30" + results((1, 2, 3, 4, 5, 6), 30) + "\n"
             for node in ["Pump P-101", "N_x0032_", "N_x0033"])),
]

# Tables as other programs write them: name, arguments, the files of the
# work folder (loads.csv and the like; text is UTF-8, bytes are written as
# they are), the expected standard output, and the expected standard error
# when it is not empty; status 0. The results come from the exact
# reference, never from the program.
TABLE_FORMS = [
    ("units in the column names", ["--csv", "loads.csv", "--resultants"],
     {"loads.csv": 'Node,FX (N),Fy [N], fz(N) ,MX(N\u00b7m),MY [N\u00b7m],"MZ (N\u00b7m)",Angle [\u00b0]\n'
                   "A1," + TEXT_1 + ",30\n"},
     'Node,FX (N),Fy [N], fz(N) ,MX(N\u00b7m),MY [N\u00b7m],"MZ (N\u00b7m)",Angle [\u00b0],LocalFx (N),LocalFy [N],'
     "LocalFz(N),LocalMx(N\u00b7m),LocalMy [N\u00b7m],LocalMz (N\u00b7m),F (N),M(N\u00b7m)\n"
     "A1," + TEXT_1 + ",30" + results(LOADS_1, 30, resultants=True) + "\n"),
    ("units row", ["--csv", "loads.csv", "--resultants"],
     {"loads.csv": NODE_HEADER + "\n,N,N,N,N.m,N.m,N.m,deg\nA1," + TEXT_2 + ",30\n"},
     NODE_HEADER + ",LocalFx,LocalFy,LocalFz,LocalMx,LocalMy,LocalMz,F,M\n"
     ",N,N,N,N.m,N.m,N.m,deg,N,N,N,N.m,N.m,N.m,N,N.m\n"
     "A1," + TEXT_2 + ",30" + results(LOADS_2, 30, resultants=True) + "\n"),
    ("title and notes above the header", ["--csv", "loads.csv"],
     {"loads.csv": crlf("\nPump P-101 nozzle loads\n\nRun 7, all load cases\n" + NODE_HEADER + "\nA1," + TEXT_1 + ",30\n")},
     crlf("Pump P-101 nozzle loads\n\nRun 7, all load cases\n" + NODE_HEADER + LOAD_NAMES + "\nA1," + TEXT_1 + ",30" +
          results(LOADS_1, 30) + "\n")),
    # The header is looked for among the first 100 non-blank lines: here
    # the 100th, after 99 notes each with a blank line after it.
    ("header on the 100th non-blank line", ["--csv", "loads.csv"],
     {"loads.csv": NOTES_99_SPACED + NODE_HEADER + "\nA1," + TEXT_1 + ",30\n"},
     NOTES_99_SPACED + NODE_HEADER + LOAD_NAMES + "\nA1," + TEXT_1 + ",30" + results(LOADS_1, 30) + "\n"),
    ("semicolons, decimal comma, Unicode minus", ["--csv", "loads.csv"],
     {"loads.csv": comma_decimals(NODE_HEADER + "\nA1," + TEXT_2 + ",30\n").replace("-", MINUS)},
     comma_decimals(NODE_HEADER + LOAD_NAMES + "\nA1," + TEXT_2 + ",30").replace("-", MINUS) +
     comma_decimals(results(LOADS_2, 30)) + "\n"),
    # Groups of three after the other mark, then the table's decimal mark:
    # thousands in every locale.
    ("thousands separators with both marks", ["--csv", "loads.csv"],
     {"loads.csv": 'Node,Fx,Fy,Fz,Mx,My,Mz,Angle\nA1,"1,523.5","-12,345,678.9",250,80.5,-310,45,30\n'},
     'Node,Fx,Fy,Fz,Mx,My,Mz,Angle' + LOAD_NAMES + '\nA1,"1,523.5","-12,345,678.9",250,80.5,-310,45,30' +
     results((Decimal("1523.5"), Decimal("-12345678.9"), 250, 80.5, -310, 45), 30) + "\n"),
    ("thousands separators with a decimal comma", ["--csv", "loads.csv"],
     {"loads.csv": "Node;Fx;Fy;Fz;Mx;My;Mz;Angle\nA1;1.523,5;" + MINUS + "2.000,3;3;4;5;6;1.000,5\n"},
     "Node;Fx;Fy;Fz;Mx;My;Mz;Angle" + LOAD_NAMES.replace(",", ";") + "\nA1;1.523,5;" + MINUS + "2.000,3;3;4;5;6;1.000,5" +
     comma_decimals(results((Decimal("1523.5"), Decimal("-2000.3"), 3, 4, 5, 6), Decimal("1000.5"))) + "\n"),
    ("semicolons with --decimal .", ["--csv", "loads.csv", "--decimal", "."],
     {"loads.csv": (NODE_HEADER + "\nA1," + TEXT_2 + ",30\n").replace(",", ";")},
     (NODE_HEADER + LOAD_NAMES + "\nA1," + TEXT_2 + ",30").replace(",", ";") + results(LOADS_2, 30, sep=";") + "\n"),
    ("tabs with --decimal , and --digits full", ["--csv", "loads.csv", "--decimal", ",", "--digits", "full"],
     {"loads.csv": TAB_NODE_HEADER + "\nA1\t0\t-2,25\t0\t0\t1234,5\t0\t0\n"},
     TAB_NODE_HEADER + LOAD_NAMES.replace(",", "\t") + "\nA1\t0\t-2,25\t0\t0\t1234,5\t0\t0\t0\t0\t-2,25\t0\t0\t1234,5\n"),
    ("--delimiter", ["--csv", "loads.csv", "--delimiter", "|"],
     {"loads.csv": (NODE_HEADER + "\nA1," + TEXT_1 + ",30\n").replace(",", "|")},
     (NODE_HEADER + LOAD_NAMES + "\nA1," + TEXT_1 + ",30").replace(",", "|") + results(LOADS_1, 30, sep="|") + "\n"),
    ("--delimiter \\t", ["--csv", "loads.csv", "--delimiter", "\\t"],
     {"loads.csv": TAB_NODE_HEADER + "\nA1\t" + TEXT_1.replace(",", "\t") + "\t30\n"},
     TAB_NODE_HEADER + LOAD_NAMES.replace(",", "\t") + "\nA1\t" + TEXT_1.replace(",", "\t") + "\t30" +
     results(LOADS_1, 30, sep="\t") + "\n"),
    ("blank rows", ["--csv", "loads.csv"],
     {"loads.csv": NODE_HEADER + "\nA1," + TEXT_1 + ",30\n,,,,,,,\n   \nA2," + TEXT_2 + ",30\n, ,\"\",,,,,\n"},
     NODE_HEADER + LOAD_NAMES + "\nA1," + TEXT_1 + ",30" + results(LOADS_1, 30) + "\n,,,,,,,\n   \nA2," + TEXT_2 +
     ",30" + results(LOADS_2, 30) + '\n, ,"",,,,,\n'),
    ("--empty-as-zero", ["--csv", "loads.csv", "--empty-as-zero"],
     {"loads.csv": NODE_HEADER + "\nA1,1000,,3000,-400, ,-600,30\n"},
     NODE_HEADER + LOAD_NAMES + "\nA1,1000,,3000,-400, ,-600,30" + results((1000, 0, 3000, -400, 0, -600), 30) + "\n"),
    ("Angle (deg) before --angle", ["--csv", "loads.csv", "--angle", "90"],
     {"loads.csv": NODE_HEADER + " (deg)\nA1," + TEXT_1 + ",30\nA2," + TEXT_1 + ",\n"},
     NODE_HEADER + " (deg)" + LOAD_NAMES + "\nA1," + TEXT_1 + ",30" + results(LOADS_1, 30) + "\nA2," + TEXT_1 + "," +
     results(LOADS_1, 90) + "\n"),
    ("--angle-column", ["--csv", "loads.csv", "--angle-column", "orientation"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz,Orientation [deg]\nA1," + TEXT_1 + ",135\n"},
     "Node,Fx,Fy,Fz,Mx,My,Mz,Orientation [deg]" + LOAD_NAMES + "\nA1," + TEXT_1 + ",135" + results(LOADS_1, 135) + "\n"),
    # A name that itself ends in parentheses is the angle's whole name, no
    # unit.
    ("--angle-column ending in parentheses", ["--csv", "loads.csv", "--angle-column", "Rotation (Y)"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz,rotation (y)\nA1," + TEXT_1 + ",135\n"},
     "Node,Fx,Fy,Fz,Mx,My,Mz,rotation (y)" + LOAD_NAMES + "\nA1," + TEXT_1 + ",135" + results(LOADS_1, 135) + "\n"),
    ("--column", ["--csv", "loads.csv", "--column", "Fx=Force X", "--column", "fy=FY-GLOBAL", "--column", "FZ=Force Z",
                  "--column", "Mx=Moment X", "--column", "My=Moment Y", "--column", "Mz=Moment Z", "-a", "30"],
     {"loads.csv": "Node,Force X (N),FY-GLOBAL,Force Z,Moment X,Moment Y,Moment Z,Fx\nA1," + TEXT_1 + ",x\n"},
     "Node,Force X (N),FY-GLOBAL,Force Z,Moment X,Moment Y,Moment Z,Fx,Angle,LocalFx (N),LocalFy,LocalFz,LocalMx,LocalMy,"
     "LocalMz\nA1," + TEXT_1 + ",x" + recorded(LOADS_1, 30) + "\n"),
    ("--angles, first column the key", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv"],
     {"loads.csv": "Node,Case,Fx,Fy,Fz,Mx,My,Mz\nN10,OPE," + TEXT_1 + "\nN20,OPE," + TEXT_2 + "\n N10 ,SUS," + TEXT_2 + "\n"},
     "Node,Case,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + "\nN10,OPE," + TEXT_1 + recorded(LOADS_1, 30) + "\nN20,OPE," + TEXT_2 +
     recorded(LOADS_2, 135) + "\n N10 ,SUS," + TEXT_2 + recorded(LOADS_2, 30) + "\n"),
    ("--angles: the angle before the key", ["--csv", "loads.csv", "--angles", "angles.csv", "--key", "Node"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz\nN10," + TEXT_1 + "\n", "angles.csv": "Angle,Node\n135,N10\n"},
     "Node,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + "\nN10," + TEXT_1 + recorded(LOADS_1, 135) + "\n"),
    # A keyed table's delimiter is the one that gives its names: a semicolon
    # inside a name of a comma table is part of the name.
    ("--angles: a semicolon inside a name", ["--csv", "loads.csv", "--angles", "angles.csv"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz\nN10," + TEXT_1 + "\n", "angles.csv": "Node,Angle,Remarks; by\nN10,30,JD\n"},
     "Node,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + "\nN10," + TEXT_1 + recorded(LOADS_1, 30) + "\n",
     'parvolent-cli: column "Remarks; by" of angles.csv not read\n'),
    ("--angles and --key: a row's own angle first, then its key's, then --angle",
     ["--csv", "loads.csv", "--angles", "nozzle_angles.semicolon.csv", "--key", "node", "--angle", "45"],
     {"loads.csv": NODE_HEADER + "\nN10," + TEXT_1 + ",60\nN10," + TEXT_1 + ",\nN99," + TEXT_1 + ",\n"},
     NODE_HEADER + LOAD_NAMES + "\nN10," + TEXT_1 + ",60" + results(LOADS_1, 60) + "\nN10," + TEXT_1 + "," +
     results(LOADS_1, 30) + "\nN99," + TEXT_1 + "," + results(LOADS_1, 45) + "\n",
     'parvolent-cli: 1 row took --angle 45; key "N99" is not in nozzle_angles.semicolon.csv\n'
     'parvolent-cli: column "Item" of nozzle_angles.semicolon.csv not read\n'),
    # The load table's Tag matched with the keyed tables' Node: N20's angle
    # from the angles table, its limit from the allowables (local Fz is
    # global Fy, 1500 of 2000).
    ("--key LOADS=TABLE", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv", "--key", " Tag = node ",
                           "--allowables", "allowables.csv"],
     {"loads.csv": "Tag,Fx,Fy,Fz,Mx,My,Mz\nN20," + TEXT_1.replace("-2000", "1500") + "\n",
      "allowables.csv": "Node,Fz\nN20,2000\n"},
     "Tag,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + ",RatioFz,Status\nN20," + TEXT_1.replace("-2000", "1500") +
     recorded((1000, 1500, 3000, -400, 500, -600), 135) + ",0.75,OK\n",
     'parvolent-cli: 1 row checked, 0 exceeding; largest ratio 0.75 (RatioFz) on line 2, key "N20"\n'),
    # Without a title the header starts each page; a form feed before it
    # stays, and a lone form feed with blank rows after it ends the table.
    ("page breaks: the header alone and after a form feed", ["--csv", "loads.csv"],
     {"loads.csv": NODE_HEADER + "\nA1," + TEXT_1 + ",30\n" + NODE_HEADER + "\nA2," + TEXT_2 + ",30\n\f\f" +
      NODE_HEADER + "\n\nA3," + TEXT_1 + ",135\n\f\n,,\n\n"},
     NODE_HEADER + LOAD_NAMES + "\nA1," + TEXT_1 + ",30" + results(LOADS_1, 30) + "\n" + NODE_HEADER + LOAD_NAMES +
     "\nA2," + TEXT_2 + ",30" + results(LOADS_2, 30) + "\n\f\f" + NODE_HEADER + LOAD_NAMES + "\nA3," + TEXT_1 +
     ",135" + results(LOADS_1, 135) + "\n\f\n,,\n"),
    # The title again starts a page without a form feed; the lines between
    # it and the header, empty ones too, are passed through as they are,
    # up to 100 lines from the title to the header. The units row after
    # the header repeated is written as the first was, with --units' units.
    ("page break: the title again, 100 lines to the header", ["--csv", "loads.csv"],
     {"loads.csv": crlf("Loads\n" + NODE_HEADER + "\n,N,N,N,N.m,N.m,N.m,deg\nA1," + TEXT_1 + ",30\nLoads\n\n" +
                        "".join('note %d, "quoted"\n' % n for n in range(1, 99)) + NODE_HEADER +
                        "\n,N,N,N,N.m,N.m,N.m,deg\nA2," + TEXT_2 + ",30\n")},
     crlf("Loads\n" + NODE_HEADER + LOAD_NAMES + "\n,N,N,N,N.m,N.m,N.m,deg,N,N,N,N.m,N.m,N.m\nA1," + TEXT_1 + ",30" +
          results(LOADS_1, 30) + "\nLoads\n\n" + "".join('note %d, "quoted"\n' % n for n in range(1, 99)) +
          NODE_HEADER + LOAD_NAMES + "\n,N,N,N,N.m,N.m,N.m,deg,N,N,N,N.m,N.m,N.m\nA2," + TEXT_2 + ",30" +
          results(LOADS_2, 30) + "\n")),
    # A page whose header comes without the units row: its first row is a
    # row of loads.
    ("page break: 1 MiB of lines to the header", ["--csv", "loads.csv"],
     {"loads.csv": NODE_HEADER + "\nA1," + TEXT_1 + ",30\n\f\n" + NOTES_TO_1_MIB + NODE_HEADER + "\nA2," + TEXT_2 +
      ",30\n"},
     NODE_HEADER + LOAD_NAMES + "\nA1," + TEXT_1 + ",30" + results(LOADS_1, 30) + "\n\f\n" + NOTES_TO_1_MIB +
     NODE_HEADER + LOAD_NAMES + "\nA2," + TEXT_2 + ",30" + results(LOADS_2, 30) + "\n"),
    ("page break: the units row not repeated", ["--csv", "loads.csv"],
     {"loads.csv": NODE_HEADER + "\n,N,N,N,N.m,N.m,N.m,deg\nA1," + TEXT_1 + ",30\n\f" + NODE_HEADER + "\nA2," + TEXT_2 +
      ",30\n"},
     NODE_HEADER + LOAD_NAMES + "\n,N,N,N,N.m,N.m,N.m,deg,N,N,N,N.m,N.m,N.m\nA1," + TEXT_1 + ",30" +
     results(LOADS_1, 30) + "\n\f" + NODE_HEADER + LOAD_NAMES + "\nA2," + TEXT_2 + ",30" + results(LOADS_2, 30) + "\n"),
    # A spreadsheet's title row, its empty cells too, starts a page again.
    ("page break: the title again with empty cells", ["--csv", "loads.csv"],
     {"loads.csv": "Loads,,\n" + NODE_HEADER + "\nA1," + TEXT_1 + ",30\nLoads,,\n" + NODE_HEADER + "\nA2," + TEXT_2 +
      ",30\n"},
     "Loads,,\n" + NODE_HEADER + LOAD_NAMES + "\nA1," + TEXT_1 + ",30" + results(LOADS_1, 30) + "\nLoads,,\n" +
     NODE_HEADER + LOAD_NAMES + "\nA2," + TEXT_2 + ",30" + results(LOADS_2, 30) + "\n"),
    # A spreadsheet's empty first row starts no page: its copies among the
    # rows are blank rows. A form feed before blank fields ends the table.
    ("first line a row of empty cells", ["--csv", "loads.csv"],
     {"loads.csv": ",,,,,,,\n" + NODE_HEADER + "\nA1," + TEXT_1 + ",30\n,,,,,,,\nA2," + TEXT_2 + ",30\n\f,,,,,,,\n"},
     ",,,,,,,\n" + NODE_HEADER + LOAD_NAMES + "\nA1," + TEXT_1 + ",30" + results(LOADS_1, 30) + "\n,,,,,,,\nA2," +
     TEXT_2 + ",30" + results(LOADS_2, 30) + "\n\f,,,,,,,\n"),
    # A short row needs only the columns read: here the key is the last.
    ("short row with the key column read", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv"],
     {"loads.csv": "Fx,Fy,Fz,Mx,My,Mz,Node,Notes,Case\n" + TEXT_1 + ",N10\n" + TEXT_2 + ",N20,,, \n"},
     "Fx,Fy,Fz,Mx,My,Mz,Node,Notes,Case" + ADDED_ANGLE + LOAD_NAMES + "\n" + TEXT_1 + ",N10,," + recorded(LOADS_1, 30) + "\n" +
     TEXT_2 + ",N20,," + recorded(LOADS_2, 135) + ", \n"),
    # A spreadsheet's "Unicode text": UTF-16 with its mark, tabs, CRLF, and
    # trailing rows of tabs; a name outside the first plane comes back unit
    # for unit.
    ("UTF-16 little-endian", ["--csv", "loads.csv"],
     {"loads.csv": ("\ufeff" + crlf(TAB_NODE_HEADER + "\tNotes\nD\u00fcse \u03a9\t" + TEXT_1.replace(",", "\t") +
                                    "\t30\t\U0001d11e\n" + "\t" * 8 + "\n")).encode("utf-16-le")},
     ("\ufeff" + crlf(TAB_NODE_HEADER + "\tNotes" + LOAD_NAMES.replace(",", "\t") + "\nD\u00fcse \u03a9\t" +
                      TEXT_1.replace(",", "\t") + "\t30\t\U0001d11e" + results(LOADS_1, 30, sep="\t") + "\n" + "\t" * 8 +
                      "\n")).encode("utf-16-le")),
    ("UTF-16 big-endian", ["--csv", "loads.csv"],
     {"loads.csv": ("\ufeff" + TAB_NODE_HEADER + "\nA1\t" + TEXT_2.replace(",", "\t") + "\t30\n").encode("utf-16-be")},
     ("\ufeff" + TAB_NODE_HEADER + LOAD_NAMES.replace(",", "\t") + "\nA1\t" + TEXT_2.replace(",", "\t") + "\t30" +
      results(LOADS_2, 30, sep="\t") + "\n").encode("utf-16-be")),
    # UTF-16 without a mark, told from the zero bytes of its first line, and
    # written back without one (fixtures/utf16le.txt, utf16be.txt).
    ("UTF-16 little-endian without a mark", ["--csv", "utf16le.txt"], {},
     crlf(TAB_NODE_HEADER + " [\u00b0]\tNotes" + LOAD_NAMES.replace(",", "\t") + "\nD\u00fcse \u03a9\t" +
          TEXT_1.replace(",", "\t") + "\t30\t\U0001d11e" + results(LOADS_1, 30, sep="\t") + "\nN2\t" +
          TEXT_2.replace(",", "\t") + "\t-45\t" + results(LOADS_2, -45, sep="\t") + "\n").encode("utf-16-le")),
    ("UTF-16 big-endian without a mark, after an empty line", ["--csv", "utf16be.txt"], {},
     crlf(TAB_NODE_HEADER.replace("Angle", "ANGLE (DEG.)") + LOAD_NAMES.replace(",", "\t") + "\nN1\t" +
          TEXT_2.replace(",", "\t") + "\t30" + results(LOADS_2, 30, sep="\t") + "\n").encode("utf-16-be")),
    # A no-break space is a blank in Windows-1252 (0xA0) as in UTF-8.
    ("Windows-1252 no-break space before a name", ["--csv", "loads.csv"],
     {"loads.csv": b"Node,Fx,Fy,Fz,Mx,My,Mz,\xa0Angle\nN1,1,2,3,4,5,6,30\n"},
     b"Node,Fx,Fy,Fz,Mx,My,Mz,\xa0Angle" + LOAD_NAMES.encode() + b"\nN1,1,2,3,4,5,6,30" +
     results((1, 2, 3, 4, 5, 6), 30).encode() + b"\n"),
    # With --angle-column the engineer has chosen: other columns that look
    # like an angle pass through, as the message without it asks.
    ("Angle beside --angle-column", ["--csv", "loads.csv", "--angle-column", "Orientation"],
     {"loads.csv": "Fx,Fy,Fz,Mx,My,Mz,Orientation,Angle\n" + TEXT_1 + ",90,0\n"},
     "Fx,Fy,Fz,Mx,My,Mz,Orientation,Angle" + LOAD_NAMES + "\n" + TEXT_1 + ",90,0" + results(LOADS_1, 90) + "\n"),
    ("--angle-column Angle beside Angle_2", ["--csv", "loads.csv", "--angle-column", "Angle"],
     {"loads.csv": "Fx,Fy,Fz,Mx,My,Mz,Angle_2,Angle [deg]\n" + TEXT_1 + ",45,30\n"},
     "Fx,Fy,Fz,Mx,My,Mz,Angle_2,Angle [deg]" + LOAD_NAMES + "\n" + TEXT_1 + ",45,30" + results(LOADS_1, 30) + "\n"),
    # Windows-1252 on both sides: the key column D\u00fcse matches in either.
    ("Windows-1252 angles table", ["--csv", "loads.csv", "--angles", "angles.csv"],
     {"loads.csv": b"D\xfcse,Fx,Fy,Fz,Mx,My,Mz\nN10," + TEXT_1.encode() + b"\n",
      "angles.csv": b"D\xfcse;Angle [\xb0]\nN10;135\n"},
     b"D\xfcse,Fx,Fy,Fz,Mx,My,Mz" + (ADDED_ANGLE + LOAD_NAMES).encode() + b"\nN10," + TEXT_1.encode() +
     recorded(LOADS_1, 135).encode() + b"\n"),
    # The added angle column takes --angle-column's name, quoted as a field.
    ("the angle recorded under --angle-column", ["--csv", "loads.csv", "--angle-column", 'Rot "Z"', "--angle", "30"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz\nN10," + TEXT_1 + "\n"},
     'Node,Fx,Fy,Fz,Mx,My,Mz,"Rot ""Z"""' + LOAD_NAMES + "\nN10," + TEXT_1 + recorded(LOADS_1, 30) + "\n"),
    ("angles table with two angle-like columns", ["--csv", "loads.csv", "--angles", "rot.csv", "--angle-column", "Rot"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz\nN10," + TEXT_1 + "\n", "rot.csv": "Node,Angle,Rot (deg)\nN10,90,135\n"},
     "Node,Fx,Fy,Fz,Mx,My,Mz,Rot" + LOAD_NAMES + "\nN10," + TEXT_1 + recorded(LOADS_1, 135) + "\n",
     'parvolent-cli: column "Angle" of rot.csv not read\n'),
    # An angles table as a report prints it: a title, a note, a units row
    # of degrees, a form feed and the title, header and units row again;
    # the columns beside the key and the angle are named once. The load
    # tables here keep an empty Angle column of their own, passed through.
    ("angles table with a title, a units row and pages", ["--csv", "loads.csv", "--angles", "angles.csv"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz,Angle\nN10," + TEXT_1 + ",\nN20," + TEXT_2 + ",\n",
      "angles.csv": "Pump P-101 nozzle angles\nRev 3, checked\nNode,Angle,Remarks\n,deg,\nN10,30,suction\n"
                    "\fPump P-101 nozzle angles\nRev 3, checked\nNode,Angle,Remarks\n,deg,\nN20,135,\n"},
     "Node,Fx,Fy,Fz,Mx,My,Mz,Angle" + LOAD_NAMES + "\nN10," + TEXT_1 + "," + results(LOADS_1, 30) + "\nN20," +
     TEXT_2 + "," + results(LOADS_2, 135) + "\n",
     'parvolent-cli: column "Remarks" of angles.csv not read\n'),
    ("angles table with a column not read, --quiet", ["--csv", "loads.csv", "--angles", "angles.csv", "-q"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz,Angle\nN10," + TEXT_1 + ",\n", "angles.csv": "Node,Remarks,Angle\nN10,x,30\n"},
     "Node,Fx,Fy,Fz,Mx,My,Mz,Angle" + LOAD_NAMES + "\nN10," + TEXT_1 + "," + results(LOADS_1, 30) + "\n"),
    ("angles table with a units row of degree signs", ["--csv", "loads.csv", "--angles", "angles.csv"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz,Angle\nN10," + TEXT_1 + ",\n",
      "angles.csv": "Node;Angle\n;\u00b0\nN10;22,5\n"},
     "Node,Fx,Fy,Fz,Mx,My,Mz,Angle" + LOAD_NAMES + "\nN10," + TEXT_1 + "," + results(LOADS_1, 22.5) + "\n"),
]

# Degrees as engineers spell them, in any case, in brackets or parentheses.
DEGREE_SPELLINGS = ["Angle (deg.)", "ANGLE [DEGREES]", "Angle [\u00ba]", "angle(Degree)", "Angle [DEG]",
                    "Angle (\u00b0)", "Angle [ deg ]"]
TABLE_FORMS += [
    ("angle unit %r" % name, ["--csv", "loads.csv"],
     {"loads.csv": "Fx,Fy,Fz,Mx,My,Mz," + name + "\n" + TEXT_1 + ",30\n"},
     "Fx,Fy,Fz,Mx,My,Mz," + name + LOAD_NAMES + "\n" + TEXT_1 + ",30" + results(LOADS_1, 30) + "\n")
    for name in DEGREE_SPELLINGS
]

# Workbooks saved by LibreOffice Calc (tests/cli/make_libreoffice_fixtures.sh),
# against the exact reference: each cell's number is the one Calc stored,
# whether the cell holds a number, a text or a formula's value.
TABLE_FORMS += [
    ("workbook with a title and units in the header", ["--csv", "calc_report.xlsx"], {},
     '"Compressor K-201 nozzle loads, operating"\n\n'
     "Nozzle,Case,Fx (kN),Fy (kN),Fz (kN),Mx (kN.m),My (kN.m),Mz (kN.m),Angle (deg),LocalFx (kN),LocalFy (kN),"
     "LocalFz (kN),LocalMx (kN.m),LocalMy (kN.m),LocalMz (kN.m)\n"
     "N1,OPE,12.5,-3.275,0.001,-1.5,2.125,-0.75,30" +
     results((Decimal("12.5"), Decimal("-3.275"), Decimal("0.001"), Decimal("-1.5"), Decimal("2.125"),
              Decimal("-0.75")), 30) +
     "\nN2,OPE,-0.05,0.17,1000.5,0,-2.5,4,135" +
     results((Decimal("-0.05"), Decimal("0.17"), Decimal("1000.5"), 0, Decimal("-2.5"), 4), 135) +
     "\nN3,SUS,0.25,-0.24,7.125,1.05,0,-0.15,-45" +
     results((Decimal("0.25"), Decimal("-0.24"), Decimal("7.125"), Decimal("1.05"), 0, Decimal("-0.15")), -45) +
     "\n"),
    ("workbook formulas by their values", ["--csv", "calc_formulas.xlsx"], {},
     "Node,Fx,Fy,Fz,Mx,My,Mz,Angle,Total" + LOAD_NAMES +
     "\nN1,1000,-2000,3000,-400,0.125,-600,30,1000.125" + results((1000, -2000, 3000, -400, Decimal("0.125"), -600), 30) +
     "\nN2,1024,256,0.5,2.35,120,0,135,1402.85" + results((1024, 256, Decimal("0.5"), Decimal("2.35"), 120, 0), 135) +
     "\n"),
    ("workbook numbers stored as text", ["--csv", "calc_text_numbers.xlsx"], {},
     NODE_HEADER + LOAD_NAMES +
     "\nN1,1000,-2000,3000,-400.5,500,0.25,30" + results((1000, -2000, 3000, Decimal("-400.5"), 500, Decimal("0.25")), 30) +
     "\nN2,1.5e3,0,-0,120,0.125,-600,30\u00b0" + results((1500, 0, Decimal("-0"), 120, Decimal("0.125"), -600), 30) +
     "\n"),
]

# A tab-separated table whose first row of loads writes decimal commas, and
# none with a full stop or a possible thousands separator, is read and
# written with the comma, as --decimal , would.
TABLE_FORMS += [
    ("decimal commas in a tab-separated table", ["--csv", "loads.csv"],
     {"loads.csv": TAB_NODE_HEADER + "\nN1\t1,5\t-2,4\t3\t4\t5\t6\t22,5\u00b0\nN2\t1523,4\t10\t20\t30\t40\t50\t30\n"},
     TAB_NODE_HEADER + LOAD_NAMES.replace(",", "\t") + "\nN1\t1,5\t-2,4\t3\t4\t5\t6\t22,5\u00b0" +
     results((Decimal("1.5"), Decimal("-2.4"), 3, 4, 5, 6), Decimal("22.5"), sep="\t").replace(".", ",") +
     "\nN2\t1523,4\t10\t20\t30\t40\t50\t30" + results((Decimal("1523.4"), 10, 20, 30, 40, 50), 30, sep="\t").replace(".", ",") +
     "\n"),
]

# Load names as programs spell them: a mark between the letter and the
# axis, a unit after a blank without brackets; the results take the unit
# as the header writes it.
LOAD_SPELLINGS = [
    ("F_x,F_y,F_z,M_x,M_y,M_z", LOAD_NAMES),
    ("f-x,F-Y,F-z,M-x,M-y,M-z", LOAD_NAMES),
    ("FX N,FY N,FZ N,MX N.m,MY N.m,MZ N.m", ",LocalFx N,LocalFy N,LocalFz N,LocalMx N.m,LocalMy N.m,LocalMz N.m"),
    ("F_x kN,F-y  kN,Fz kN,Mx lb ft,My lb ft,M_z lb ft",
     ",LocalFx kN,LocalFy  kN,LocalFz kN,LocalMx lb ft,LocalMy lb ft,LocalMz lb ft"),
]
TABLE_FORMS += [
    ("load names %r" % names, ["--csv", "loads.csv"],
     {"loads.csv": "Node," + names + ",Angle\nA1," + TEXT_1 + ",30\n"},
     "Node," + names + ",Angle" + written + "\nA1," + TEXT_1 + ",30" + results(LOADS_1, 30) + "\n")
    for names, written in LOAD_SPELLINGS
]

# Angle cells with the header's degree spellings after the number, in the
# load table's angle column, in an angles table and in Windows-1252.
DEGREE_CELLS = ["30\u00b0", "30 deg", "30DEG.", " 30 degrees ", "30\u00ba", "30 Degree"]
TABLE_FORMS += [
    ("angle cell %r" % cell, ["--csv", "loads.csv"],
     {"loads.csv": "Fx,Fy,Fz,Mx,My,Mz,Angle\n" + TEXT_1 + "," + cell + "\n"},
     "Fx,Fy,Fz,Mx,My,Mz,Angle" + LOAD_NAMES + "\n" + TEXT_1 + "," + cell + results(LOADS_1, 30) + "\n")
    for cell in DEGREE_CELLS
] + [
    ("angles table cell %r" % cell, ["--csv", "loads.csv", "--angles", "angles.csv"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz\nN10," + TEXT_1 + "\n", "angles.csv": "Node,Angle\nN10," + cell + "\n"},
     "Node,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + "\nN10," + TEXT_1 + recorded(LOADS_1, 30) + "\n")
    for cell in DEGREE_CELLS
] + [
    # A spreadsheet that saved the angles table rewrote its numbers.
    ("keys written as other numbers in the angles table", ["--csv", "loads.csv", "--angles", "angles.csv"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz\n10," + TEXT_1 + "\n1e1," + TEXT_1 + "\n",
      "angles.csv": "Node,Angle\n10.0,30\n"},
     "Node,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + "\n10," + TEXT_1 + recorded(LOADS_1, 30) + "\n1e1," + TEXT_1 +
     recorded(LOADS_1, 30) + "\n"),
    ("angle cells in Windows-1252 with a decimal comma", ["--csv", "loads.csv", "--angles", "angles.csv"],
     {"loads.csv": b"D\xfcse;Fx;Fy;Fz;Mx;My;Mz;Angle\nN1;" + TEXT_1.replace(",", ";").encode() + b";22,5\xb0\nN10;" +
                   TEXT_1.replace(",", ";").encode() + b";\n",
      "angles.csv": b"D\xfcse;Angle\nN10;-12,5 \xb0\n"},
     b"D\xfcse;Fx;Fy;Fz;Mx;My;Mz;Angle" + LOAD_NAMES.replace(",", ";").encode() + b"\nN1;" +
     TEXT_1.replace(",", ";").encode() + b";22,5\xb0" + comma_decimals(results(LOADS_1, Decimal("22.5"))).encode() +
     b"\nN10;" + TEXT_1.replace(",", ";").encode() + b";" +
     comma_decimals(results(LOADS_1, Decimal("-12.5"))).encode() + b"\n"),
]

# A table converted in place, then converted again in place: name, the
# options, the table, the expected file after each run. Result columns that
# the input already has are written where they stand, so the second run
# gives the same bytes.
UNITS_TABLE = ("Node,FX (N),FY (N),FZ (N),MX (N.m),MY (N.m),MZ (N.m),Angle\n,N,N,N,N.m,N.m,N.m,deg\n"
               "A1," + TEXT_1 + ",30\n")
UNITS_RESULT = ("Node,FX (N),FY (N),FZ (N),MX (N.m),MY (N.m),MZ (N.m),Angle,LocalFx (N),LocalFy (N),LocalFz (N),"
                "LocalMx (N.m),LocalMy (N.m),LocalMz (N.m),F (N),M (N.m)\n,N,N,N,N.m,N.m,N.m,deg,N,N,N,N.m,N.m,N.m,N,N.m\n"
                "A1," + TEXT_1 + ",30" + results(LOADS_1, 30, resultants=True) + "\n")
LOCAL_1 = [float(text) for text in exact.results(LOADS_1, 30)]
CONVERTED_TWICE = [
    ("units and resultants", ["--resultants"], UNITS_TABLE, UNITS_RESULT),
    # The angle that --angle gave is recorded in a column of its own, as
    # the fewest digits that read back to it, with the table's decimal
    # mark; the second run reads it there.
    ("the angle recorded", ["--angle", "2.250e1"],
     "Node;Fx;Fy;Fz;Mx;My;Mz\n;N;N;N;N.m;N.m;N.m\nA1;" + TEXT_1.replace(",", ";") + "\n",
     "Node;Fx;Fy;Fz;Mx;My;Mz;Angle" + LOAD_NAMES.replace(",", ";") + "\n;N;N;N;N.m;N.m;N.m;deg;N;N;N;N.m;N.m;N.m\nA1;" +
     TEXT_1.replace(",", ";") + ";22,5" + comma_decimals(results(LOADS_1, Decimal("22.5"))) + "\n"),
    # The inverse of the local results: the global names are its results.
    ("inverse of a converted table", ["--inverse"], UNITS_RESULT,
     UNITS_RESULT.replace(",F (N),M (N.m)\n", ",F (N),M (N.m),GlobalFx (N),GlobalFy (N),GlobalFz (N),GlobalMx (N.m),"
                          "GlobalMy (N.m),GlobalMz (N.m)\n").replace(",N,N.m\n", ",N,N.m,N,N,N,N.m,N.m,N.m\n")
     .replace(results(LOADS_1, 30, resultants=True) + "\n", results(LOADS_1, 30, resultants=True) +
              results(LOCAL_1, 30, inverse=True) + "\n")),
    ("results in other places, quoted and padded", [],
     'LocalMz,Node,Fx,Fy,Fz,Mx,My,Mz,"LocalFy", localfx ,LocalFz,LocalMx,LocalMy,Angle\n'
     'old,A1,' + TEXT_1 + ',"old", old ,,,,30\n',
     'LocalMz,Node,Fx,Fy,Fz,Mx,My,Mz,"LocalFy", localfx ,LocalFz,LocalMx,LocalMy,Angle\n' +
     "%s,A1," % exact.results(LOADS_1, 30)[5] + TEXT_1 + ",%s,%s,%s,%s,%s,30\n" % tuple(
         exact.results(LOADS_1, 30)[i] for i in (1, 0, 2, 3, 4))),
    # Each page's header names the results; the second run finds them.
    ("page breaks", ["--resultants"],
     "Loads\nNode,Fx,Fy,Fz,Mx,My,Mz,Angle\nA1," + TEXT_1 + ",30\n\fLoads\nNode,Fx,Fy,Fz,Mx,My,Mz,Angle\nA2," +
     TEXT_2 + ",30\n\f\n",
     "Loads\n" + NODE_HEADER + LOAD_NAMES + ",F,M\nA1," + TEXT_1 + ",30" + results(LOADS_1, 30, resultants=True) +
     "\n\fLoads\n" + NODE_HEADER + LOAD_NAMES + ",F,M\nA2," + TEXT_2 + ",30" + results(LOADS_2, 30, resultants=True) +
     "\n\f\n"),
    # A short row's padded fields hold the results that have columns.
    ("ragged rows, results in their columns", [],
     NODE_HEADER + LOAD_NAMES + ",Notes\nA1," + TEXT_1 + ",30\nA2," + TEXT_2 + ",30,,,,,,,note,,\n",
     NODE_HEADER + LOAD_NAMES + ",Notes\nA1," + TEXT_1 + ",30" + results(LOADS_1, 30) + ",\nA2," + TEXT_2 + ",30" +
     results(LOADS_2, 30) + ",note,,\n"),
]

HEADER = "Node,Fx,Fy,Fz,Mx,My,Mz,Angle\n"
GOOD_ROW = "N1,1,2,3,4,5,6,30\n"
TAB_HEADER = HEADER.replace(",", "\t")
BOM = "\ufeff"


def cr(text):
    return text.replace("\n", "\r")


PAGE_BREAK_PROBLEM = (
    "a page break (a form feed, or the report's first line again) without the header repeated after it; repeat the "
    "header within 100 lines and 1 MiB of each break, or remove the break\n")
LOADS_IN_A_PAGE_BREAK = ("loads inside the page break that starts on line %d, before its header: repeat the header "
                         "before the loads, or remove the break\n")
NEW_UNITS_ROW = ("a units row after the header repeated, where the first header has none: give the first page the "
                 "same units row, or convert the pages one at a time\n")
LOADS_BEFORE_THE_HEADER = "loads before the header on line %d: sort the rows without the header row, or remove them\n"


def short_row(place, fields, width, column):
    """The message for a row that stops before a column the converter reads."""
    return "%s: %d field%s where the header has %d: the row stops before column %s; complete the row up to that " \
           "column, or remove the row\n" % (place, fields, "" if fields == 1 else "s", width, column)


def raw(text):
    """`text` as bytes, for tables that hold bytes that are not UTF-8."""
    return text.encode("utf-8")


# Bad input: name, arguments, the content of loads.csv (or None, or the
# files of the work folder by name), standard input (or None), exit status, standard error. Standard output must hold
# what WRITTEN_BEFORE_THE_ERROR gives for the case, else nothing; every case
# with a table (status 65 or 66) runs again with --output, which must leave
# no file and no trace.
BAD_INPUT = [
    # Workbooks (tests/cli/make_workbook_fixtures.py wrote them): messages
    # name the sheet and the row or cell; packages that are not workbooks
    # say what to do.
    ("workbook formula without a value", ["--csv", "workbook_formula.xlsx"], None, None,
     65, "workbook_formula.xlsx, sheet Loads, cell B3: a formula without a value; open and save the workbook in a "
     "spreadsheet program, or give the value\n"),
    ("workbook error value in a load cell", ["--csv", "workbook_error_value.xlsx"], None, None,
     65, 'workbook_error_value.xlsx, sheet Loads, cell C2: column Fy: "#N/A" is not a number\n'),
    ("workbook unit unknown in a units row cell", ["--csv", "workbook_unknown_unit.xlsx"], None, None,
     65, 'workbook_unknown_unit.xlsx, sheet Loads, cell C2: column Fy: "tons" is not a unit the converter knows; '
     "it knows forces N, daN, kN, MN, lbf, lb, lbs, kip, kips, klbf, kgf, kp, tf; moments a force and m, mm, cm, ft "
     "or in (N\u00b7m, kN.m, ft-lbf); each also in upper case\n"),
    ("workbook column of the check in a header cell", ["--csv", "workbook_check_column.xlsx"], None, None,
     65, "workbook_check_column.xlsx, sheet Loads, cell I1: column Status: a column of the check would stay as it "
     "was beside loads rotated anew; check again with --allowables, or remove or rename the column\n"),
    # A date is no load, whatever its serial number.
    ("workbook date in a load cell", ["--csv", "workbook_date_load.xlsx"], None, None,
     65, 'workbook_date_load.xlsx, sheet Loads, cell C2: column Fy: "2024-01-02" is not a number\n'),
    # A message about the row as a whole names the row.
    ("workbook short row", ["--csv", "workbook_note_row.xlsx"], None, None,
     65, "workbook_note_row.xlsx, sheet Loads, row 3: 1 field where the header has 8: the row stops before column "
     "Fx; complete the row up to that column, or remove the row\n"),
    # A message's text names the sheet's rows as rows, as its place does.
    ("workbook loads before the header", ["--csv", "workbook_loads_first.xlsx"], None, None,
     65, "workbook_loads_first.xlsx, sheet Loads, row 2: loads before the header on row 3: sort the rows without "
     "the header row, or remove them\n"),
    ("workbook loads inside a page break", ["--csv", "workbook_page_break.xlsx"], None, None,
     65, "workbook_page_break.xlsx, sheet Loads, row 5: loads inside the page break that starts on row 4, before "
     "its header: repeat the header before the loads, or remove the break\n"),
    ("workbook page break without the header", ["--csv", "workbook_page_without_header.xlsx"], None, None,
     65, "workbook_page_without_header.xlsx, sheet Loads, row 4: a page break (a form feed, or the report's first "
     "row again) without the header repeated after it; repeat the header within 100 rows and 1 MiB of each break, "
     "or remove the break\n"),
    ("workbook empty sheet", ["--csv", "workbook_empty_sheet.xlsx"], None, None,
     65, "workbook_empty_sheet.xlsx, sheet Loads: no header row\n"),
    ("workbook key twice in an allowables sheet",
     ["--csv", "keyed_loads.csv", "--angle", "30", "--allowables", "workbook_keys_twice.xlsx"], None, None,
     65, 'workbook_keys_twice.xlsx, sheet Limits, cell A5: column Node: key "N10" appears twice (first on row 3)\n'),
    ("workbook key with another angle in an angles sheet",
     ["--csv", "keyed_loads.csv", "--angles", "workbook_keys_twice.xlsx", "--angles-sheet", "Angles"], None, None,
     65, 'workbook_keys_twice.xlsx, sheet Angles, cell A5: key "N10" has another angle on row 3\n'),
    ("workbook cut short", ["--csv", "workbook_truncated.xlsx"], None, None,
     65, "workbook_truncated.xlsx: a damaged or truncated package (no end of the central directory); save the "
     "workbook again in a spreadsheet program, or save it as CSV\n"),
    ("OpenDocument spreadsheet", ["--csv", "workbook_opendocument.ods"], None, None,
     65, "workbook_opendocument.ods: an OpenDocument file (.ods), not an Office Open XML workbook; save it as .xlsx "
     "or CSV\n"),
    ("password-protected workbook", ["--csv", "workbook_password.xlsx"], None, None,
     65, "workbook_password.xlsx: an OLE compound file: a password-protected workbook or an old .xls; save it as "
     ".xlsx or CSV\n"),
    # The same refusals of files that LibreOffice Calc saved
    # (tests/cli/make_libreoffice_fixtures.sh): an .xlsx with a password
    # (an encrypted package in an OLE compound file), an old .xls, an .ods.
    ("password-protected workbook saved by Calc", ["--csv", "calc_password.xlsx"], None, None,
     65, "calc_password.xlsx: an OLE compound file: a password-protected workbook or an old .xls; save it as "
     ".xlsx or CSV\n"),
    ("old .xls saved by Calc", ["--csv", "calc_old.xls"], None, None,
     65, "calc_old.xls: an OLE compound file: a password-protected workbook or an old .xls; save it as .xlsx or CSV\n"),
    ("OpenDocument spreadsheet saved by Calc", ["--csv", "calc_opendocument.ods"], None, None,
     65, "calc_opendocument.ods: an OpenDocument file (.ods), not an Office Open XML workbook; save it as .xlsx "
     "or CSV\n"),
    ("decimal comma", ["--csv", "loads.csv"], HEADER + 'N1,1,2,"1,5",4,5,6,30\n', None,
     65, 'loads.csv:2: column Fz: "1,5" is not a number\n'),
    ("unit after the number", ["--csv", "loads.csv"], HEADER + "N1,12 kN,2,3,4,5,6,30\n", None,
     65, 'loads.csv:2: column Fx: "12 kN" is not a number; write units in the header, Fx (kN), or in a units row\n'),
    ("two decimal points", ["--csv", "loads.csv"], HEADER + "N1,1,1.5.2,3,4,5,6,30\n", None,
     65, 'loads.csv:2: column Fy: "1.5.2" is not a number\n'),
    ("empty field", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,,5,6,30\n", None,
     65, 'loads.csv:2: column Mx: no value; use --empty-as-zero to read it as 0\n'),
    ("hexadecimal", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,0x10,6,30\n", None,
     65, 'loads.csv:2: column My: "0x10" is not a number\n'),
    ("infinity word", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,5,inf,30\n", None,
     65, 'loads.csv:2: column Mz: "inf" is not a number\n'),
    # A table that is not UTF-8 is read as Windows-1252 for its names only:
    # a load is still no number with a no-break space 0xA0 in it, and the
    # message shows the field as Windows-1252 reads it.
    ("Latin-1 no-break space", ["--csv", "loads.csv"], HEADER.encode() + b"N1,1\xa0,2,3,4,5,6,30\n", None,
     65, 'loads.csv:2: column Fx: "1\u00a0" is not a number\n'),
    ("Windows-1252 loads with units", ["--csv", "loads.csv"],
     b"D\xfcse;Fx;Fy;Fz;Mx;My;Mz;Angle [\xb0]\nP\xfcmpe;1,5 kN;2;3;4 kN\xb7m;5;6;30\n", None,
     65, 'loads.csv:2: column Fx: "1,5 kN" is not a number; write units in the header, Fx (kN), or in a units row\n'),
    ("Windows-1252 moment with its unit", ["--csv", "loads.csv"],
     b"D\xfcse;Fx;Fy;Fz;Mx;My;Mz;Angle [\xb0]\nP\xfcmpe;1;2;3;4 kN\xb7m;5;6;30\n", None,
     65, 'loads.csv:2: column Mx: "4 kN\u00b7m" is not a number; write units in the header, Mx (kN\u00b7m), or '
     "in a units row\n"),
    # Every byte from 0x80 to 0x9F in a name, shown as Python's cp1252 codec
    # reads it; the five bytes it leaves undefined are the control
    # characters of their own number.
    ("Windows-1252 name of every byte from 0x80 to 0x9F", ["--csv", "loads.csv", "--angle", "30"],
     b"Node," + bytes(range(0x80, 0xA0)) + b",Fy,Fz,Mx,My,Mz\nN1,1,2,3,4,5,6\n", None,
     65, 'loads.csv:1: missing column Fx; the header has "Node", "' +
     "".join(bytes([b]).decode("cp1252", errors="ignore") or chr(b) for b in range(0x80, 0xA0)) +
     '", "Fy", "Fz", "Mx", "My", "Mz"\n'),
    ("angle with a unit", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,5,6,30rad\n", None,
     65, 'loads.csv:2: column Angle: "30rad" is not a number\n'),
    ("angle with a degree sign and no number", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,5,6,-\u00b0\n", None,
     65, 'loads.csv:2: column Angle: "-\u00b0" is not a number\n'),
    ("bad row after good ones", ["--csv", "loads.csv"], HEADER + GOOD_ROW * 2 + "N3,1,2,3,4,5,6,x\n", None,
     65, 'loads.csv:4: column Angle: "x" is not a number\n'),
    # An angle is finite and at most 100000 degrees either way: beyond, the
    # platform cosine's digits have nothing to do with the rotation.
    ("angle cell beyond the doubles", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,5,6,1e400\n", None,
     65, 'loads.csv:2: column Angle: "1e400" is not a finite number\n'),
    ("angle cell beyond 100000 degrees", ["--csv", "loads.csv", "--decimal", ","],
     HEADER.replace(",", ";") + GOOD_ROW.replace(",", ";") + "N2;1;2;3;4;5;6;-100000,00000000002\n", None,
     65, 'loads.csv:3: column Angle: "-100000,00000000002" is beyond 100000 degrees either way, likely a load, a '
         "key or another unit taken for the angle; give the angle in degrees\n"),
    ("line break inside quotes", ["--csv", "loads.csv"], HEADER + '"N\n1",1,2,3,4,5,6,30\nN2,1,-,3,4,5,6,30\n', None,
     65, 'loads.csv:4: column Fy: "-" is not a number\n'),
    ("field on a later line", ["--csv", "loads.csv"], HEADER + 'N1,1,2,3,4,5,"\n6.0.0",30\n', None,
     65, 'loads.csv:2: column Mz: "\n6.0.0" is not a number\n'),
    ("missing column", ["--csv", "loads.csv"], "Fx,Fy,Fz,Mx,My,Angle\n" + "1,2,3,4,5,30\n", None,
     65, 'loads.csv:1: missing column Mz; the header has "Fx", "Fy", "Fz", "Mx", "My", "Angle"\n'),
    ("missing columns", ["--csv", "loads.csv", "--angle", "0"], "Fx,Fz,Mx,My\n", None,
     65, 'loads.csv:1: missing columns Fy, Mz; the header has "Fx", "Fz", "Mx", "My"\n'),
    ("column twice", ["--csv", "loads.csv"], "Fx,Fy,Fz,Mx,My,Mz, FX ,Angle\n", None,
     65, "loads.csv:1: column Fx appears twice\n"),
    ("no angle", ["--csv", "loads.csv"], "Fx,Fy,Fz,Mx,My,Mz\n1,2,3,4,5,6\n", None,
     65, "loads.csv:1: no Angle column and no --angle\n"),
    ("blank angle without --angle", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,5,6, \n", None,
     65, "loads.csv:2: column Angle: no value and no --angle\n"),
    ("short record", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,5,6\n", None,
     65, short_row("loads.csv:2", 7, 8, "Angle")),
    # An extra field is taken when it is blank only.
    ("long record", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,5,6,30, ,x\n", None,
     65, "loads.csv:2: 10 fields where the header has 8\n"),
    ("long record, one extra field", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,5,6,30,x\n", None,
     65, "loads.csv:2: 9 fields where the header has 8\n"),
    ("quote not closed", ["--csv", "loads.csv"], HEADER + GOOD_ROW + '"N2,1,2,3,4,5,6,30\n', None,
     65, "loads.csv:3: a quoted field has no closing quote\n"),
    ("text after a quote", ["--csv", "loads.csv"], HEADER + '"N1"x,1,2,3,4,5,6,30\n', None,
     65, "loads.csv:2: field 1: text after the closing quote\n"),
    ("empty file", ["--csv", "loads.csv"], "", None, 65, "loads.csv: no header line\n"),
    ("byte-order mark only", ["--csv", "loads.csv"], BOM, None, 65, "loads.csv: no header line\n"),
    ("byte-order mark and blank lines only", ["--csv", "loads.csv"], BOM + "\r\n\n", None,
     65, "loads.csv: no header line\n"),
    # Read as bytes, the mark would start the output and make it UTF-16.
    ("UTF-16 byte-order mark after empty lines", ["--csv", "loads.csv"], b"\r\n\n\xff\xfe" + raw(HEADER + GOOD_ROW),
     None, 65, "loads.csv:3: a UTF-16 byte-order mark after empty lines; remove the lines before it\n"),
    ("big-endian mark after an empty line", ["--csv", "loads.csv"], b"\n\xfe\xff" + raw(HEADER + GOOD_ROW),
     None, 65, "loads.csv:2: a UTF-16 byte-order mark after empty lines; remove the lines before it\n"),

    # Numbers: no words, no hexadecimal, no decimal comma, whatever the length.
    ("nan", ["--csv", "loads.csv"], HEADER + "N1,nan,2,3,4,5,6,30\n", None,
     65, 'loads.csv:2: column Fx: "nan" is not a number\n'),
    ("NaN", ["--csv", "loads.csv"], HEADER + "N1,1,NaN,3,4,5,6,30\n", None,
     65, 'loads.csv:2: column Fy: "NaN" is not a number\n'),
    ("Infinity", ["--csv", "loads.csv"], HEADER + "N1,1,2,Infinity,4,5,6,30\n", None,
     65, 'loads.csv:2: column Fz: "Infinity" is not a number\n'),
    ("negative infinity word", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,-inf,5,6,30\n", None,
     65, 'loads.csv:2: column Mx: "-inf" is not a number\n'),
    ("hexadecimal float", ["--csv", "loads.csv"], HEADER + "N1,0x1p3,2,3,4,5,6,30\n", None,
     65, 'loads.csv:2: column Fx: "0x1p3" is not a number\n'),
    ("decimal comma unquoted", ["--csv", "loads.csv"], HEADER + "N1,1,5,2,3,4,5,6,30\n", None,
     65, "loads.csv:2: 9 fields where the header has 8\n"),
    # A tab-separated table takes a decimal comma from its first row of
    # loads only when no number there has a full stop.
    ("decimal comma beside a full stop, tab-separated", ["--csv", "loads.csv"],
     TAB_HEADER + "N1\t1,5\t2.5\t3\t4\t5\t6\t30\n", None,
     65, 'loads.csv:2: column Fx: "1,5" is not a number; use --decimal , for a decimal comma\n'),
    ("decimal comma after a first row of whole numbers, tab-separated", ["--csv", "loads.csv"],
     TAB_HEADER + "N1\t1\t2\t3\t4\t5\t6\t30\nN2\t1,5\t2\t3\t4\t5\t6\t30\n", None,
     65, 'loads.csv:3: column Fx: "1,5" is not a number; use --decimal , for a decimal comma\n'),
    ("10,000 digits with a decimal comma", ["--csv", "loads.csv"],
     HEADER + 'N1,1,2,3,4,"%s,5",6,30\n' % BIG[:-1], None,
     65, 'loads.csv:2: column My: "1%s\u2026" (10001 bytes) is not a number\n' % ("0" * 59)),
    ("exponent without digits", ["--csv", "loads.csv"], HEADER + "N1,1e,2,3,4,5,6,30\n", None,
     65, 'loads.csv:2: column Fx: "1e" is not a number\n'),

    # Bytes: the message quotes NUL as it is, and a field that is not UTF-8
    # as Windows-1252 reads it, so that the message is UTF-8.
    ("NUL in a number", ["--csv", "loads.csv"], HEADER + "N1,1\x002,2,3,4,5,6,30\n", None,
     65, 'loads.csv:2: column Fx: "1\x002" is not a number\n'),
    ("NUL alone in a number", ["--csv", "loads.csv"], HEADER + "N1,1,\x00,3,4,5,6,30\n", None,
     65, 'loads.csv:2: column Fy: "\x00" is not a number\n'),
    ("NUL in the angle", ["--csv", "loads.csv"], HEADER + GOOD_ROW + "N2,1,2,3,4,5,6,\x0030\n", None,
     65, 'loads.csv:3: column Angle: "\x0030" is not a number\n'),
    ("invalid UTF-8 after a number", ["--csv", "loads.csv"], raw(HEADER) + b"N1,1,2,3\xff,4,5,6,30\n", None,
     65, 'loads.csv:2: column Fz: "3\u00ff" is not a number\n'),
    ("cut UTF-8 before a number", ["--csv", "loads.csv"], raw(HEADER) + b"N1,1,2,3,\xc25,5,6,30\n", None,
     65, 'loads.csv:2: column Mx: "\u00c25" is not a number\n'),
    ("overlong UTF-8 space before a number", ["--csv", "loads.csv"], raw(HEADER) + b"N1,1,2,3,4,\xc0\xa05,6,30\n",
     None, 65, 'loads.csv:2: column My: "\u00c0\u00a05" is not a number\n'),
    ("invalid UTF-8 in a column name", ["--csv", "loads.csv"], b"Node,F\xffx,Fy,Fz,Mx,My,Mz,Angle\n", None,
     65, 'loads.csv:1: missing column Fx; the header has "Node", "F\u00ffx", "Fy", "Fz", "Mx", "My", "Mz", "Angle"; '
         'to read "F\u00ffx" as Fx, use --column Fx=F\u00ffx\n'),

    # A long bad field is cut after 60 characters, never inside a UTF-8
    # sequence, and its length in bytes follows.
    ("field of 60 characters, whole", ["--csv", "loads.csv"], HEADER + "N1,%s,2,3,4,5,6,30\n" % ("x" * 60),
     None, 65, 'loads.csv:2: column Fx: "%s" is not a number\n' % ("x" * 60)),
    ("field of 61 characters", ["--csv", "loads.csv"], HEADER + "N1,%s,2,3,4,5,6,30\n" % ("x" * 61),
     None, 65, 'loads.csv:2: column Fx: "%s\u2026" (61 bytes) is not a number\n' % ("x" * 60)),
    ("field of 5 MB", ["--csv", "loads.csv"], HEADER + 'N1,1,2,3,4,5,%s.5.5,30\n' % ("9" * 5 * 2**20),
     None, 65, 'loads.csv:2: column Mz: "%s\u2026" (5242884 bytes) is not a number\n' % ("9" * 60)),
    # The longest quoted field there may be: 1 MiB between the quotes.
    ("quoted field of 1 MiB", ["--csv", "loads.csv"], HEADER + 'N1,1,2,3,4,5,"%s,5",30\n' % ("9" * (2**20 - 2)),
     None, 65, 'loads.csv:2: column Mz: "%s\u2026" (1048576 bytes) is not a number\n' % ("9" * 60)),
    ("cut after a character of two bytes", ["--csv", "loads.csv"],
     HEADER + "N1,1,%s\u00e9%s,3,4,5,6,30\n" % ("1" * 59, "1" * 9), None,
     65, 'loads.csv:2: column Fy: "%s\u00e9\u2026" (70 bytes) is not a number\n' % ("1" * 59)),
    ("cut after a character of four bytes, in a tab-separated table", ["--csv", "loads.csv"],
     TAB_HEADER + "N1\t1\t2\t3\t%s\U0001d7d9\U0001d7d9\t5\t6\t30\n" % ("1" * 59), None,
     65, 'loads.csv:2: column Mx: "%s\U0001d7d9\u2026" (67 bytes) is not a number\n' % ("1" * 59)),
    ("cut among bytes that are not UTF-8", ["--csv", "loads.csv"],
     raw(HEADER) + b"N1,1,2,3,4,5,6,\xff" + b"\xc3" * 70 + b"\n", None,
     65, 'loads.csv:2: column Angle: "\u00ff' + "\u00c3" * 59 + '\u2026" (71 bytes) is not a number\n'),
    ("a long load on the command line", ["-a", "0", "1", "2", "3", "4", "5", "6" * 100 + "x"], None, None,
     64, 'MZ: "%s\u2026" (101 bytes) is not a number\n' % ("6" * 60) + USAGE),
    # Option values and column names are cut as fields are, and a long
    # header's columns are listed up to the twentieth, the rest counted.
    ("a long delimiter", ["--csv", "loads.csv", "--delimiter", "\u00e9" * 1000], None, None,
     64, '--delimiter: "%s\u2026" (2000 bytes) is not one character other than a quote or a line end\n'
     % ("\u00e9" * 60) + USAGE),
    ("a long --column", ["--csv", "loads.csv", "--column", "Fq=" + "n" * 997], None, None,
     64, '--column: "Fq=%s\u2026" (1000 bytes) is not LOAD=NAME with LOAD one of Fx, Fy, Fz, Mx, My, Mz\n'
     % ("n" * 57) + USAGE),
    ("a long --decimal", ["--csv", "loads.csv", "--decimal", "," * 61], None, None,
     64, '--decimal: "%s\u2026" (61 bytes) is neither . nor ,\n' % ("," * 60) + USAGE),
    ("a long unknown option", ["--" + "q" * 998, "--csv", "loads.csv"], None, None,
     64, "unknown option --%s\u2026 (1000 bytes)\n" % ("q" * 58) + USAGE),
    ("--angle beyond the doubles", ["--angle", "1e400", "1", "2", "3", "4", "5", "6"], None, None,
     64, '--angle: "1e400" is not a finite number\n' + USAGE),
    ("--angle beyond 100000 degrees", ["--csv", "loads.csv", "--angle", "1e17"], None, None,
     64, '--angle: "1e17" is beyond 100000 degrees either way, likely a load, a key or another unit taken for the '
         "angle; give the angle in degrees\n" + USAGE),
    ("a long load column name", ["--csv", "loads.csv", "--column", "Fx=" + "F" * 1000],
     "Node,%s,Fy,Fz,Mx,My,Mz,Angle\nN1,x,2,3,4,5,6,30\n" % ("F" * 1000), None,
     65, 'loads.csv:2: column %s\u2026 (1000 bytes): "x" is not a number\n' % ("F" * 60)),
    # --angle-column naming no column: the Angle column beside it is not
    # taken instead.
    ("a long angle column name", ["--csv", "loads.csv", "--angle-column", "A" * 1000],
     "Fx,Fy,Fz,Mx,My,Mz,Angle\n1,2,3,4,5,6,90\n", None,
     65, "loads.csv:1: no %s\u2026 (1000 bytes) column and no --angle\n" % ("A" * 60)),
    ("1,020 columns, one missing", ["--csv", "loads.csv", "--angle", "0"],
     ",".join(["Fx", "Fy", "Fz", "Mx", "My"] + ["C%d" % i for i in range(1015)]) + "\n", None,
     65, "loads.csv:1: missing column Mz; the header has %s, ... and 1,000 more\n"
     % ", ".join('"%s"' % name for name in ["Fx", "Fy", "Fz", "Mx", "My"] + ["C%d" % i for i in range(15)])),
    ("21 columns, one missing", ["--csv", "loads.csv", "--angle", "0"],
     ",".join(["Fx", "Fy", "Fz", "Mx", "My"] + ["C%d" % i for i in range(16)]) + "\n", None,
     65, "loads.csv:1: missing column Mz; the header has %s, ... and 1 more\n"
     % ", ".join('"%s"' % name for name in ["Fx", "Fy", "Fz", "Mx", "My"] + ["C%d" % i for i in range(15)])),
    ("20 columns, one missing, all listed", ["--csv", "loads.csv", "--angle", "0"],
     ",".join(["Fx", "Fy", "Fz", "Mx", "My"] + ["C%d" % i for i in range(15)]) + "\n", None,
     65, "loads.csv:1: missing column Mz; the header has %s\n"
     % ", ".join('"%s"' % name for name in ["Fx", "Fy", "Fz", "Mx", "My"] + ["C%d" % i for i in range(15)])),

    # Line numbers count the lines of the file: a byte-order mark, CRLF line
    # ends and blank lines do not move them.
    ("byte-order mark, bad third line", ["--csv", "loads.csv"], BOM + HEADER + GOOD_ROW + "N2,1,2,3,4,5,x,30\n",
     None, 65, 'loads.csv:3: column Mz: "x" is not a number\n'),
    ("byte-order mark, bad header after blank lines", ["--csv", "loads.csv"], BOM + "\r\n\nFx,Fy,Fz,Mx,My,Angle\n",
     None, 65, 'loads.csv:3: missing column Mz; the header has "Fx", "Fy", "Fz", "Mx", "My", "Angle"\n'),
    ("byte-order mark on standard input", ["--csv", "-"], None, BOM + HEADER + "N1,1,2\n",
     65, short_row("<stdin>:2", 3, 8, "Fz")),
    ("CRLF, bad fourth line", ["--csv", "loads.csv"], crlf(HEADER + GOOD_ROW * 2 + "N3,1,2,3,4,5,6,x\n"), None,
     65, 'loads.csv:4: column Angle: "x" is not a number\n'),
    ("CRLF inside quotes", ["--csv", "loads.csv"], crlf(HEADER + '"N\n1",1,2,3,4,5,6,30\nN2,1,-,3,4,5,6,30\n'), None,
     65, 'loads.csv:4: column Fy: "-" is not a number\n'),
    ("blank line in the middle", ["--csv", "loads.csv"], HEADER + GOOD_ROW + "\n" + GOOD_ROW + "N3,x,2,3,4,5,6,30\n",
     None, 65, 'loads.csv:5: column Fx: "x" is not a number\n'),
    ("blank CRLF lines in the middle", ["--csv", "loads.csv"],
     crlf(HEADER + GOOD_ROW + "\n\n" + GOOD_ROW + "N3,1,2,x,4,5,6,30\n"), None,
     65, 'loads.csv:6: column Fz: "x" is not a number\n'),
    ("byte-order mark, CRLF and blank lines", ["--csv", "loads.csv"],
     BOM + crlf("\n" + HEADER + "\n" + GOOD_ROW + "\n" + "N3,1,2,3,4,5,6\n"), None,
     65, short_row("loads.csv:6", 7, 8, "Angle")),

    # CR alone (old Mac line ends) would make the whole file one header line.
    ("CR-only line ends", ["--csv", "loads.csv"], cr(HEADER + GOOD_ROW * 2), None,
     65, "loads.csv:1: lines end in CR alone; use LF or CRLF line ends\n"),
    ("CR-only line ends, rows that fit no column", ["--csv", "loads.csv", "--angle", "0"],
     cr("Node,Fx,Fy,Fz,Mx,My,Mz,Notes\nN1,1,2,3,4,5,6,x\n"), None,
     65, "loads.csv:1: lines end in CR alone; use LF or CRLF line ends\n"),
    ("CR-only line ends, quoted field", ["--csv", "loads.csv", "--angle", "0"],
     cr('Node,Fx,Fy,Fz,Mx,My,Mz,Notes\nN1,1,2,3,4,5,6,"Pump, suction"\n'), None,
     65, "loads.csv:1: lines end in CR alone; use LF or CRLF line ends\n"),
    ("CR-only line ends after blank lines", ["--csv", "loads.csv"], BOM + "\n\r\n" + cr(HEADER + GOOD_ROW), None,
     65, "loads.csv:3: lines end in CR alone; use LF or CRLF line ends\n"),

    # Columns.
    ("column Angle twice", ["--csv", "loads.csv"], "Fx,Fy,Fz,Mx,My,Mz,Angle,angle\n", None,
     65, "loads.csv:1: column Angle appears twice\n"),
    ("column twice, once quoted", ["--csv", "loads.csv", "--angle", "0"], 'Fx,Fy,Fz,Mx,My,Mz,"fx"\n1,2,3,4,5,6,7\n',
     None, 65, "loads.csv:1: column Fx appears twice\n"),
    ("no local columns for --inverse", ["--inverse", "--csv", "loads.csv"], HEADER, None,
     65, "loads.csv:1: missing columns LocalFx, LocalFy, LocalFz, LocalMx, LocalMy, LocalMz; "
     'the header has "Node", "Fx", "Fy", "Fz", "Mx", "My", "Mz", "Angle"\n'),
    ("only a header of other names", ["--csv", "loads.csv", "--angle", "0"], "Node,Notes", None,
     65, 'loads.csv:1: missing columns Fx, Fy, Fz, Mx, My, Mz; the header has "Node", "Notes"\n'),

    # Ragged rows.
    ("short record after good ones", ["--csv", "loads.csv"], HEADER + GOOD_ROW * 3 + "N4,1,2,3,4,5\n", None,
     65, short_row("loads.csv:5", 6, 8, "Mz")),
    ("one field", ["--csv", "loads.csv"], HEADER + GOOD_ROW + "end of report\n", None,
     65, short_row("loads.csv:3", 1, 8, "Fx")),
    ("long record, tab-separated", ["--csv", "loads.csv"], TAB_HEADER + "N1\t1\t2\t3\t4\t5\t6\t30\tx\n", None,
     65, "loads.csv:2: 9 fields where the header has 8\n"),
    ("short record without a line end", ["--csv", "loads.csv"], HEADER + GOOD_ROW + "N2,1,2", None,
     65, short_row("loads.csv:3", 3, 8, "Fz")),

    # Quotes: an unclosed one is reported on the line where it opens.
    ("quote not closed in the header", ["--csv", "loads.csv"], '"Node,Fx,Fy,Fz,Mx,My,Mz,Angle\n' + GOOD_ROW, None,
     65, "loads.csv:1: a quoted field has no closing quote\n"),
    ("quote not closed, later lines", ["--csv", "loads.csv"],
     HEADER + GOOD_ROW + '"N2\nstill N2",1,2,3,4,5,6,30\nN3,"1,2,3,4,5,6,30\n' + GOOD_ROW * 3, None,
     65, "loads.csv:5: a quoted field has no closing quote\n"),
    # A stray quote takes at most 1 MiB of the rows after it: after "N2,",
    # (2^20 - 3) // 17 = 61680 rows of 17 bytes end before the byte past the
    # bound, which is on line 3 + 61680.
    ("quote not closed before 1 MiB of rows", ["--csv", "loads.csv"],
     HEADER + GOOD_ROW + '"N2,' + "N,1,2,3,4,5,6,30\n" * 70000, None,
     65, "loads.csv:61683: no closing quote for the field that starts on line 3 within 1 MiB of text\n"),
    ("text after a quoted number", ["--csv", "loads.csv"], HEADER + 'N1,"1"2,2,3,4,5,6,30\n', None,
     65, "loads.csv:2: field 2: text after the closing quote\n"),
    ("blank lines only", ["--csv", "loads.csv"], "\n\r\n", None, 65, "loads.csv: no header line\n"),
    ("standard input", ["--csv", "-"], None, HEADER + "N1,1,2,3,4,5,6,1,5\n",
     65, "<stdin>:2: 9 fields where the header has 8\n"),
    # Page breaks: the header must follow, before any loads.
    ("page break without the header", ["--csv", "loads.csv"], "Loads\n" + HEADER + GOOD_ROW + "\fLoads\n" + GOOD_ROW,
     None, 65, "loads.csv:5: " + LOADS_IN_A_PAGE_BREAK % 4),
    ("page break at the end without the header", ["--csv", "loads.csv"],
     "Loads\n" + HEADER + GOOD_ROW + "Loads\npage 2\n", None, 65, "loads.csv:4: " + PAGE_BREAK_PROBLEM),
    ("form feed before a row of loads", ["--csv", "loads.csv"], HEADER + GOOD_ROW + "\f" + GOOD_ROW + HEADER,
     None, 65, "loads.csv:3: " + LOADS_IN_A_PAGE_BREAK % 3),
    ("header 101 lines after a page break", ["--csv", "loads.csv"],
     HEADER + GOOD_ROW + "\f\n" + "".join("note %d\n" % n for n in range(1, 100)) + HEADER, None,
     65, "loads.csv:3: " + PAGE_BREAK_PROBLEM),
    # A page break's lines are held until its header: 1 MiB of text at most.
    ("header 1 MiB of notes after a page break", ["--csv", "loads.csv"],
     HEADER + GOOD_ROW + "\f\n" + ("note " + "x" * 2**19 + "\n") * 3 + HEADER, None,
     65, "loads.csv:3: " + PAGE_BREAK_PROBLEM),
    ("header 1 MiB and a byte after a page break", ["--csv", "loads.csv"],
     HEADER + GOOD_ROW + "\f\n" + NOTES_TO_1_MIB + "x\n" + HEADER, None, 65, "loads.csv:3: " + PAGE_BREAK_PROBLEM),
    ("page break with a note to the end", ["--csv", "loads.csv"], HEADER + GOOD_ROW + "\f\nnote 1\n", None,
     65, "loads.csv:3: " + PAGE_BREAK_PROBLEM),
    ("form feed before a note at the end", ["--csv", "loads.csv"], HEADER + GOOD_ROW + "\fend of report\n", None,
     65, "loads.csv:3: " + PAGE_BREAK_PROBLEM),
    ("units row repeated where the table had none", ["--csv", "loads.csv"],
     HEADER + GOOD_ROW + "\f" + HEADER + ",N,N,N,N.m,N.m,N.m,deg\n", None,
     65, "loads.csv:4: " + NEW_UNITS_ROW),
    ("short row without the key", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv"],
     "Fx,Fy,Fz,Mx,My,Mz,Node,Notes\n1,2,3,4,5,6\n", None,
     65, short_row("loads.csv:2", 6, 8, "Node")),
    # Tables from other programs: what cannot be read safely is refused.
    ("no line holds the load columns", ["--csv", "loads.csv", "--angle", "0"],
     "\nPump report\nNode,Fx,Fy\nA1,1,2\n", None,
     65, 'loads.csv:2: missing columns Fx, Fy, Fz, Mx, My, Mz; the header has "Pump report"\n'),
    # A header on the 101st non-blank line is not looked for: the first
    # line is the header.
    ("header on the 101st non-blank line", ["--csv", "loads.csv"], NOTES_100 + HEADER + GOOD_ROW, None,
     65, 'loads.csv:1: missing columns Fx, Fy, Fz, Mx, My, Mz; the header has "note 1"\n'),
    ("no line holds the load columns, after 1 MiB of empty lines less 20", ["--csv", "loads.csv", "--angle", "0"],
     "Pump report\n" + "\n" * (2**20 - 20) + "Node,Fx,Fy\nA1,1,2\n", None,
     65, 'loads.csv:1: missing columns Fx, Fy, Fz, Mx, My, Mz; the header has "Pump report"\n'),
    # Past 1 MiB after the first line it is no longer held, so it cannot be
    # the header either.
    ("no line holds the load columns, after 1 MiB of empty lines", ["--csv", "loads.csv", "--angle", "0"],
     "Pump report\n" + "\n" * (2**20 + 1) + "Node,Fx,Fy\nA1,1,2\n", None,
     65, "loads.csv:1: no header among the first 100 lines of text from this one\n"),
    ("header after 1 MiB and a byte of notes", ["--csv", "loads.csv"],
     "\nPump P-101\n" + ("n" * 2**16 + "\n") * 16 + "x\n" + HEADER + GOOD_ROW, None,
     65, "loads.csv:2: no header within 1 MiB of text after this line; the title and notes before a header may "
     "take no more\n"),
    ("angle in radians", ["--csv", "loads.csv"], "Fx,Fy,Fz,Mx,My,Mz,Angle (rad)\n1,2,3,4,5,6,0.5\n", None,
     65, 'loads.csv:1: column "Angle (rad)": the angle must be in degrees\n'),
    ("a column that looks like an angle", ["--csv", "loads.csv", "--angle", "30"],
     "Fx,Fy,Fz,Mx,My,Mz,Angle_2\n1,2,3,4,5,6,90\n", None,
     65, 'loads.csv:1: column "Angle_2": not read as the angle; name the angle column with --angle-column\n'),
    ("angle in grads", ["--csv", "loads.csv"], "Fx,Fy,Fz,Mx,My,Mz,Angle [gon]\n1,2,3,4,5,6,50\n", None,
     65, 'loads.csv:1: column "Angle [gon]": the angle must be in degrees\n'),
    ("angle in radians beside one in degrees", ["--csv", "loads.csv"],
     "Fx,Fy,Fz,Mx,My,Mz,Angle [deg],ANGLE (RAD)\n1,2,3,4,5,6,90,1.5\n", None,
     65, 'loads.csv:1: column "ANGLE (RAD)": the angle must be in degrees\n'),
    ("angle in degrees per second", ["--csv", "loads.csv"], "Fx,Fy,Fz,Mx,My,Mz,Angle (deg/s)\n1,2,3,4,5,6,90\n", None,
     65, 'loads.csv:1: column "Angle (deg/s)": the angle must be in degrees\n'),
    ("--angle-column in radians", ["--csv", "loads.csv", "--angle-column", "Rot"],
     "Fx,Fy,Fz,Mx,My,Mz,Rot [rad],Angle\n1,2,3,4,5,6,1.5,90\n", None,
     65, 'loads.csv:1: column "Rot [rad]": the angle must be in degrees\n'),
    ("full stops in a semicolon table", ["--csv", "loads.csv"], "Node;Fx;Fy;Fz;Mx;My;Mz;Angle\nA1;1;2.5;3;4;5;6;30\n",
     None, 65, 'loads.csv:2: column Fy: "2.5" is not a number; use --decimal . for a decimal point\n'),
    ("thousands separators", ["--csv", "loads.csv"], "Node;Fx;Fy;Fz;Mx;My;Mz;Angle\nA1;1.523.500;2;3;4;5;6;30\n",
     None, 65, 'loads.csv:2: column Fx: "1.523.500" is not a number; write it without thousands separators\n'),
    ("thousands separator with a decimal point", ["--csv", "loads.csv"], HEADER + 'A1,"1,523,500",2,3,4,5,6,30\n',
     None, 65, 'loads.csv:2: column Fx: "1,523,500" is not a number; write it without thousands separators\n'),
    ("a thousands separator or a decimal comma", ["--csv", "loads.csv"], HEADER + 'A1,"1,523",2,3,4,5,6,30\n',
     None, 65, 'loads.csv:2: column Fx: "1,523" is not a number\n'),
    ("thousands separated by a blank", ["--csv", "loads.csv"], HEADER + "A1,1 523,2,3,4,5,6,30\n",
     None, 65, 'loads.csv:2: column Fx: "1 523" is not a number; write it without thousands separators\n'),
    ("a dash in a load cell", ["--csv", "loads.csv"], HEADER + GOOD_ROW + "A2,1,-,3,4,5,6,30\n",
     None, 65, 'loads.csv:3: column Fy: "-" is not a number\n'),
    # A note under the data cannot be told from a nozzle whose loads were
    # never filled in; --empty-as-zero would make it a row of zeros.
    ("a note after the data", ["--csv", "loads.csv", "--angle", "30"],
     "Node,Fx,Fy,Fz,Mx,My,Mz\n" + GOOD_ROW[:-4] + "\nTotal: 3 load cases,,,,,,\n", None,
     65, 'loads.csv:3: "Total: 3 load cases" has no loads; remove the note, or fill in the loads\n'),
    ("a note after the data, --empty-as-zero", ["--csv", "loads.csv", "--empty-as-zero"],
     HEADER + GOOD_ROW + "Total: 3 load cases,,,,,,,30\n", None,
     65, 'loads.csv:3: "Total: 3 load cases" has no loads; remove the note, or fill in the loads\n'),
    ("a note after the data, angles by key", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv"],
     "Node,Fx,Fy,Fz,Mx,My,Mz\nN10,1,2,3,4,5,6\nTotal: 3 load cases,,,,,,\n", None,
     65, 'loads.csv:3: "Total: 3 load cases" has no loads; remove the note, or fill in the loads\n'),
    # A report that writes the key on the first row of each group only.
    ("a key once per group", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv"],
     "Node,Fx,Fy,Fz,Mx,My,Mz\nN10,1,2,3,4,5,6\n,2,2,3,4,5,6\n", None,
     65, "loads.csv:3: column Node: no key; the rows under line 2 look like its load cases: write the key on "
         "every row\n"),
    ("no key on the first row", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv"],
     "Node,Fx,Fy,Fz,Mx,My,Mz\n,2,2,3,4,5,6\n", None,
     65, "loads.csv:2: column Node: no key; write the key on every row\n"),
    ("empty load cell after blank rows", ["--csv", "loads.csv"], HEADER + GOOD_ROW + ",,,,,,,\nA2,1,2,3,4,5,,30\n",
     None, 65, "loads.csv:4: column Mz: no value; use --empty-as-zero to read it as 0\n"),
    ("units row not right after the header", ["--csv", "loads.csv"], HEADER + GOOD_ROW + ",N,N,N,N.m,N.m,N.m,30\n",
     None, 65, 'loads.csv:3: column Fx: "N" is not a number\n'),
    ("units row again among the rows", ["--csv", "loads.csv"],
     HEADER + ",N,N,N,N.m,N.m,N.m,deg\n" + GOOD_ROW + ",N,N,N,N.m,N.m,N.m,deg\n", None,
     65, 'loads.csv:4: column Angle: "deg" is not a number\n'),
    ("units row longer than the header", ["--csv", "loads.csv"], HEADER + ",N,N,N,N.m,N.m,N.m,deg,x\n" + GOOD_ROW,
     None, 65, "loads.csv:2: 9 fields where the header has 8\n"),
    # The result columns of the converter and no load column: local loads.
    ("local loads without --inverse", ["--csv", "loads.csv", "--angle", "30"],
     "Node,LocalFx (N),localfy,LocalFz,LocalMx,LocalMy,LocalMz\nN1,1,2,3,4,5,6\n", None,
     65, 'loads.csv:1: missing columns Fx, Fy, Fz, Mx, My, Mz; the header has "Node", "LocalFx (N)", "localfy", '
     '"LocalFz", "LocalMx", "LocalMy", "LocalMz"; LocalFx ... LocalMz are local loads: use --inverse to turn them '
     'into global ones\n'),
    ("local loads beside a global column", ["--csv", "loads.csv", "--angle", "30"],
     "Node,Fx,LocalFx,LocalFy,LocalFz,LocalMx,LocalMy,LocalMz\nN1,1,1,2,3,4,5,6\n", None,
     65, 'loads.csv:1: missing columns Fy, Fz, Mx, My, Mz; the header has "Node", "Fx", "LocalFx", "LocalFy", '
     '"LocalFz", "LocalMx", "LocalMy", "LocalMz"\n'),
    # A report whose columns are lined up by blanks reads as one column.
    ("columns lined up by blanks", ["--csv", "loads.csv", "--angle", "30"],
     "Node    Fx (N)   Fy   Fz   Mx   My   Mz\nN1       1        2    3    4    5    6\n", None,
     65, 'loads.csv:1: missing columns Fx, Fy, Fz, Mx, My, Mz; the header has "Node    Fx (N)   Fy   Fz   Mx   My   '
     'Mz"; the columns are lined up by blanks: separate them by commas, tabs or semicolons (save the report as CSV '
     'or tab-separated)\n'),
    ("the missing columns lined up by blanks", ["--csv", "loads.csv", "--angle", "30"],
     "Node;Fx;Fy;Fz;Mx  My  Mz\nN1;1;2;3;4  5  6\n", None,
     65, 'loads.csv:1: missing columns Mx, My, Mz; the header has "Node", "Fx", "Fy", "Fz", "Mx  My  Mz"; the '
     'columns are lined up by blanks: separate them by commas, tabs or semicolons (save the report as CSV or '
     'tab-separated)\n'),
    # A title above the lined-up names is taken for the header; the line
    # that holds them is named.
    ("columns lined up by blanks under a title", ["--csv", "loads.csv", "--angle", "30"],
     "PUMP P-101, NOZZLE LOADS\n\nNode    Fx (N)   Fy   Fz   Mx   My   Mz\nN1       1        2    3    4    5    6\n",
     None, 65, 'loads.csv:1: missing columns Fx, Fy, Fz, Mx, My, Mz; the header has "PUMP P-101", " NOZZLE LOADS"; '
     'line 3 holds them lined up by blanks: separate them by commas, tabs or semicolons (save the report as CSV or '
     'tab-separated)\n'),
    ("two missing columns lined up by blanks", ["--csv", "loads.csv", "--angle", "30"],
     "Node,Fx,Fy,Fz,Mx,My  Mz\nN1,1,2,3,4,5  6\n", None,
     65, 'loads.csv:1: missing columns My, Mz; the header has "Node", "Fx", "Fy", "Fz", "Mx", "My  Mz"; the columns are '
     'lined up by blanks: separate them by commas, tabs or semicolons (save the report as CSV or tab-separated)\n'),
    # A field that holds some of the missing columns only is no report.
    ("the first two columns lined up by blanks", ["--csv", "loads.csv", "--angle", "30"],
     "Node,Fx  Fy,Fz,Mx,My,Mz\nN1,1  2,3,4,5,6\n", None,
     65, 'loads.csv:1: missing columns Fx, Fy; the header has "Node", "Fx  Fy", "Fz", "Mx", "My", "Mz"; the columns are '
     'lined up by blanks: separate them by commas, tabs or semicolons (save the report as CSV or tab-separated)\n'),
    ("a missing column not among those lined up", ["--csv", "loads.csv", "--angle", "30"],
     "Node,Fx  Fy,Mx,My,Mz\nN1,1  2,4,5,6\n", None,
     65, 'loads.csv:1: missing columns Fx, Fy, Fz; the header has "Node", "Fx  Fy", "Mx", "My", "Mz"\n'),
    # The lined-up names are looked for in as many lines as the header.
    ("columns lined up by blanks 100 lines under a title", ["--csv", "loads.csv", "--angle", "30"],
     "PUMP P-101\n" + NOTES_100[:-len("note 100\n")] + "Node    Fx (N)   Fy   Fz   Mx   My   Mz\n", None,
     65, 'loads.csv:1: missing columns Fx, Fy, Fz, Mx, My, Mz; the header has "PUMP P-101"; line 101 holds them lined '
     'up by blanks: separate them by commas, tabs or semicolons (save the report as CSV or tab-separated)\n'),
    ("columns lined up by blanks 101 lines under a title", ["--csv", "loads.csv", "--angle", "30"],
     "PUMP P-101\n" + NOTES_100 + "Node    Fx (N)   Fy   Fz   Mx   My   Mz\n", None,
     65, 'loads.csv:1: missing columns Fx, Fy, Fz, Mx, My, Mz; the header has "PUMP P-101"\n'),
    # One load name among other words is no report.
    ("a load name and another word", ["--csv", "loads.csv", "--angle", "30"],
     "Node,Fx,Fy,Fz,Mx,My,Mz total\nN1,1,2,3,4,5,6\n", None,
     65, 'loads.csv:1: missing column Mz; the header has "Node", "Fx", "Fy", "Fz", "Mx", "My", "Mz total"; to read '
         '"Mz total" as Mz, use --column "Mz=Mz total"\n'),
    # Two loads of one name: the field that is that name is no report.
    ("two loads given one name", ["--csv", "loads.csv", "--column", "Fx=Fy"], HEADER + GOOD_ROW, None,
     65, 'loads.csv:1: missing column Fy; the header has "Node", "Fx", "Fy", "Fz", "Mx", "My", "Mz", "Angle"\n'),
    # A load column under another name: the first one that looks like a
    # missing load is named with --column, never read on a guess.
    ("load columns named in words", ["--csv", "loads.csv", "--angle", "30"],
     "Node,Force X,Force Y,Force Z,Moment X,Moment Y,Moment Z\nN1,1,2,3,4,5,6\n", None,
     65, 'loads.csv:1: missing columns Fx, Fy, Fz, Mx, My, Mz; the header has "Node", "Force X", "Force Y", '
         '"Force Z", "Moment X", "Moment Y", "Moment Z"; to read "Force X" as Fx, use --column "Fx=Force X"\n'),
    ("a load column with a word after it", ["--csv", "loads.csv", "--angle", "30"],
     "Node,Fx,FY-GLOBAL (kN),Fz,Mx,My,Mz,LocalFy\nN1,1,2,3,4,5,6\n", None,
     65, 'loads.csv:1: missing column Fy; the header has "Node", "Fx", "FY-GLOBAL (kN)", "Fz", "Mx", "My", "Mz", '
         '"LocalFy"; to read "FY-GLOBAL (kN)" as Fy, use --column Fy=FY-GLOBAL\n'),
    ("a key missing from the angles table", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv"],
     "Node,Fx,Fy,Fz,Mx,My,Mz\nN10,1,2,3,4,5,6\nN30,1,2,3,4,5,6\n", None,
     65, 'loads.csv:3: key "N30" is not in nozzle_angles.csv, the row has no angle and there is no --angle\n'),
    # A key that the angles table writes in another case, or as another
    # text of its number, is named; N20 is on line 3 of nozzle_angles.csv.
    ("a key in another case than the angles table's", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv"],
     "Node,Fx,Fy,Fz,Mx,My,Mz\nn20 ,1,2,3,4,5,6\n", None,
     65, 'loads.csv:2: key "n20" is not in nozzle_angles.csv, the row has no angle and there is no --angle; '
     'nozzle_angles.csv has "N20" on line 3: write the key alike in both tables\n'),
    ("a key with two angles", ["--csv", "loads.csv", "--angles", "nozzle_angles.conflict.csv"],
     "Node,Fx,Fy,Fz,Mx,My,Mz\nN10,1,2,3,4,5,6\n", None,
     65, 'nozzle_angles.conflict.csv:4: key "N10" has another angle on line 2\n'),
    ("no key column in the load table", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv"],
     "Tag,Fx,Fy,Fz,Mx,My,Mz\nN10,1,2,3,4,5,6\n", None,
     65, 'loads.csv:1: missing column Node, the key of the angles table; the header has "Tag", "Fx", "Fy", "Fz", '
     '"Mx", "My", "Mz"\n'),
    ("--key not in the angles table", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv", "--key", "Tag"],
     "Tag,Fx,Fy,Fz,Mx,My,Mz\nN10,1,2,3,4,5,6\n", None,
     65, 'nozzle_angles.csv:1: missing key column Tag; the header has "Node", "Angle"\n'),
    ("angles table without angles", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv", "--angle-column", "Rot"],
     "Node,Fx,Fy,Fz,Mx,My,Mz\nN10,1,2,3,4,5,6\n", None,
     65, 'nozzle_angles.csv:1: missing column Rot; the header has "Node", "Angle"\n'),
    # An angles table read as a load table is: its units row in degrees,
    # no angles before its header or inside a page break.
    ("angles table with a units row in radians", ["--csv", "loads.csv", "--angles", "angles.csv"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz\nN10,1,2,3,4,5,6\n", "angles.csv": "Nozzle angles\nNode,Angle\n,rad\nN10,1\n"},
     None, 65, 'angles.csv:3: column Angle: "rad" in the units row; the angle must be in degrees\n'),
    ("angles before the angles table's header", ["--csv", "loads.csv", "--angles", "angles.csv"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz\nN10,1,2,3,4,5,6\n", "angles.csv": "N20,135\nNode,Angle\nN10,30\n"},
     None, 65, "angles.csv:1: angles before the header on line 2: sort the rows without the header row, or remove "
               "them\n"),
    # A digit is enough in a table of one value column: "135\u00b0" is read as
    # a row, however it is written.
    ("an angle with a unit before the angles table's header", ["--csv", "loads.csv", "--angles", "angles.csv"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz\nN10,1,2,3,4,5,6\n", "angles.csv": "N20,135\u00b0\nNode,Angle\nN10,30\n"},
     None, 65, "angles.csv:1: angles before the header on line 2: sort the rows without the header row, or remove "
               "them\n"),
    ("angles inside a page break of the angles table", ["--csv", "loads.csv", "--angles", "angles.csv"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz\nN10,1,2,3,4,5,6\n",
      "angles.csv": "Angles\nNode,Angle\nN10,30\n\fAngles\nN20,135\nNode,Angle\n"},
     None, 65, "angles.csv:5: angles inside the page break that starts on line 4, before its header: repeat the "
               "header before the angles, or remove the break\n"),
    ("another units row on a page of the angles table", ["--csv", "loads.csv", "--angles", "angles.csv"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz\nN10,1,2,3,4,5,6\n",
      "angles.csv": "Node,Angle\n,deg\nN10,30\n\fNode,Angle\n,degrees\nN20,135\n"},
     None, 65, "angles.csv:5: a units row other than the first one, on line 2: repeat that one after every header\n"),
    ("no such angles table", ["--csv", "loads.csv", "--angles", "missing.csv"], HEADER, None,
     66, "missing.csv: cannot open: no such file or directory\n"),
    # The cut byte stands on line 2, after the header's line end.
    ("UTF-16 cut in a character", ["--csv", "loads.csv"], "\ufeffFx\tFy\n".encode("utf-16-le") + b"1", None,
     65, "loads.csv:2: the UTF-16 text ends in the middle of a character\n"),
    ("--decimal , on a comma table", ["--csv", "loads.csv", "--decimal", ","], HEADER + GOOD_ROW, None,
     64, "--decimal ,: loads.csv is separated by the same character; give its delimiter with --delimiter\n" + USAGE),
    ("--decimal , on a comma angles table", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv", "--decimal", ","],
     "Node;Fx;Fy;Fz;Mx;My;Mz\nN10;1;2;3;4;5;6\n", None,
     64, "--decimal ,: nozzle_angles.csv is separated by the same character; give its delimiter with --delimiter\n" +
     USAGE),
    ("--decimal , with --delimiter ,", ["--csv", "loads.csv", "--decimal", ",", "--delimiter", ","], None, None,
     64, "--decimal , and --delimiter ,: a table cannot use one character for both\n" + USAGE),
    ("--decimal other", ["--csv", "loads.csv", "--decimal", "'"], None, None,
     64, "--decimal: \"'\" is neither . nor ,\n" + USAGE),
    ("--delimiter of two characters", ["--csv", "loads.csv", "--delimiter", ";;"], None, None,
     64, '--delimiter: ";;" is not one character other than a quote or a line end\n' + USAGE),
    ("--column of no load", ["--csv", "loads.csv", "--column", "Fq=Force"], None, None,
     64, '--column: "Fq=Force" is not LOAD=NAME with LOAD one of Fx, Fy, Fz, Mx, My, Mz\n' + USAGE),
    ("--column twice", ["--csv", "loads.csv", "--column", "Fx=A", "--column", "fx=B"], None, None,
     64, "--column: Fx is given twice\n" + USAGE),
    ("--key without --angles or --allowables", ["--csv", "loads.csv", "--key", "Node"], None, None,
     64, "--key names the key column of --angles or --allowables\n" + USAGE),
    ("--key without the load table's name", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv", "--key", " =Node"],
     None, None, 64, '--key: " =Node": the load table\'s column name, before the =, is empty; write LOADS=TABLE, as in '
     "Node=Nozzle\n" + USAGE),
    ("--key without the keyed tables' name", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv", "--key", "Node="],
     None, None, 64, '--key: "Node=": the keyed tables\' column name, after the =, is empty; write LOADS=TABLE, as in '
     "Node=Nozzle\n" + USAGE),
    ("--key with two =", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv", "--key", "a=b=c"], None, None,
     64, '--key: "a=b=c" has more than one =; write LOADS=TABLE, as in Node=Nozzle\n' + USAGE),
    ("--key with two = side by side", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv", "--key", "a==b"], None,
     None, 64, '--key: "a==b" has more than one =; write LOADS=TABLE, as in Node=Nozzle\n' + USAGE),
    ("--key LOADS=TABLE, LOADS not in the load table",
     ["--csv", "loads.csv", "--angles", "nozzle_angles.csv", "--key", "Tag=Node"],
     "Node,Fx,Fy,Fz,Mx,My,Mz\nN10,1,2,3,4,5,6\n", None,
     65, 'loads.csv:1: missing column Tag, the key of the angles table; the header has "Node", "Fx", "Fy", "Fz", '
     '"Mx", "My", "Mz"\n'),
    ("--key LOADS=TABLE, TABLE not in the angles table",
     ["--csv", "loads.csv", "--angles", "nozzle_angles.csv", "--key", "Node=Nozzle"],
     "Node,Fx,Fy,Fz,Mx,My,Mz\nN10,1,2,3,4,5,6\n", None,
     65, 'nozzle_angles.csv:1: missing key column Nozzle; the header has "Node", "Angle"\n'),
    ("no such file", ["--csv", "missing.csv"], None, None,
     66, "missing.csv: cannot open: no such file or directory\n"),
    ("a directory as the table", ["--csv", "folder"], None, None, 66, "folder: cannot open: is a directory\n"),
    ("a file in a missing directory", ["--csv", "nowhere/loads.csv"], None, None,
     66, "nowhere/loads.csv: cannot open: no such file or directory\n"),
    ("no arguments", [], None, None, 64, "no loads given; " + TABLE_HINT + "\n" + USAGE),
    ("five loads", ["--angle", "30", "1", "2", "3", "4", "5"], None, None,
     64, "six loads expected (FX FY FZ MX MY MZ), 5 given\n" + USAGE),
    ("seven loads", ["--angle", "30", "1", "2", "3", "4", "5", "6", "7"], None, None,
     64, "six loads expected (FX FY FZ MX MY MZ), 7 given\n" + USAGE),
    ("loads without angle", ["1", "2", "3", "4", "5", "6"], None, None,
     64, "--angle is required with six loads\n" + USAGE),
    ("load not a number", ["--angle", "30", "1", "1,5", "3", "4", "5", "6"], None, None,
     64, 'FY: "1,5" is not a number\n' + USAGE),
    ("angle not a number", ["--angle", "30\u00b0", "1", "2", "3", "4", "5", "6"], None, None,
     64, '--angle: "30\u00b0" is not a number\n' + USAGE),
    ("unknown option", ["--fast", "--csv", "loads.csv"], None, None,
     64, "unknown option --fast\n" + USAGE),
    ("table and loads", ["--csv", "loads.csv", "1", "2", "3", "4", "5", "6"], None, None,
     64, "--csv takes no loads on the command line\n" + USAGE),
    ("digits", ["--digits", "two", "--angle", "0", "1", "2", "3", "4", "5", "6"], None, None,
     64, '--digits: "two" is neither one nor full\n' + USAGE),

    # The command line in the converter's own words.
    ("misspelt option", ["--angel", "30", "1", "2", "3", "4", "5", "6"], None, None,
     64, "unknown option --angel (did you mean --angle?)\n" + USAGE),
    ("option cut short", ["--csv", "loads.csv", "--out", "result.csv"], None, None,
     64, "unknown option --out (did you mean --output?)\n" + USAGE),
    ("misspelt option with its value", ["--csv", "loads.csv", "--digit=full"], None, None,
     64, "unknown option --digit (did you mean --digits?)\n" + USAGE),
    ("unknown short option", ["-x", "--csv", "loads.csv"], None, None, 64, "unknown option -x\n" + USAGE),
    ("short flag with letters after it", ["-hx"], None, None, 64, "unknown option -hx\n" + USAGE),
    ("option without its value", ["--angle", "0", "--csv"], None, None,
     64, "--csv needs a value: --csv FILE\n" + USAGE),
    ("option where a value belongs", ["-o", "--csv", "loads.csv"], None, None,
     64, "--output needs a value: --output FILE\n" + USAGE),
    ("option twice", ["-a", "1", "--angle", "2", "1", "2", "3", "4", "5", "6"], None, None,
     64, "--angle is given twice\n" + USAGE),
    ("value for a flag", ["--inverse=yes", "-a", "0", "1", "2", "3", "4", "5", "6"], None, None,
     64, "--inverse takes no value\n" + USAGE),
    ("empty table name", ["--csv="], None, None, 64, "--csv: the file name is empty\n" + USAGE),
    ("empty table name as its own argument", ["--csv", "", "-a", "0"], None, None,
     64, "--csv: the file name is empty\n" + USAGE),
    # An unset variable in a script ("-o $OUT") must not send the result to
    # standard output.
    ("empty output name", ["--csv", "pump_nozzles.csv", "-o", ""], None, None,
     64, "--output: the file name is empty\n" + USAGE),
    ("empty output name after =", ["--output=", "-a", "0", "1", "2", "3", "4", "5", "6"], None, None,
     64, "--output: the file name is empty\n" + USAGE),
    ("a table where the loads belong", ["-a", "30", "pump_nozzles.csv"], None, None,
     64, '"pump_nozzles.csv" is not a load; ' + TABLE_HINT + "\n" + USAGE),
    ("a table name among loads", ["-a", "30", "1", "2", "3", "nozzles.CSV", "5", "6"], None, None,
     64, '"nozzles.CSV" is not a load; ' + TABLE_HINT + "\n" + USAGE),
    ("a table piped in without --csv", ["-a", "30"], None, HEADER + GOOD_ROW,
     64, "no loads given; " + TABLE_HINT + "\n" + USAGE),
    ("a bad load with a minus", ["-a", "30", "1", "2", "3", "4", "5", "-1,5"], None, None,
     64, 'MZ: "-1,5" is not a number\n' + USAGE),
]

# What a refused table leaves on standard output, by case name: the header
# with the names of the results, then the rows before the bad one, each
# converted and whole. A case not named here leaves nothing: its header is
# bad, its command line is wrong or its table cannot be opened.
RESULT_HEADER = HEADER[:-1] + LOAD_NAMES + "\n"
GOOD_LOADS = (1, 2, 3, 4, 5, 6)
GOOD_RESULTS = results(GOOD_LOADS, 30)
GOOD_RESULT = GOOD_ROW[:-1] + GOOD_RESULTS + "\n"
W1252_RESULT_HEADER = b"D\xfcse;Fx;Fy;Fz;Mx;My;Mz;Angle [\xb0]" + LOAD_NAMES.replace(",", ";").encode() + b"\n"
WRITTEN_BEFORE_THE_ERROR = {
    "workbook formula without a value":
        "Node,Fx,Fy,Fz,Mx,My,Mz,Angle" + LOAD_NAMES + "\nN1,1,2,3,4,5,6,30" + results((1, 2, 3, 4, 5, 6), 30) + "\n",
    **dict.fromkeys(["workbook error value in a load cell", "workbook unit unknown in a units row cell",
                     "workbook date in a load cell"],
                    "Node,Fx,Fy,Fz,Mx,My,Mz,Angle" + LOAD_NAMES + "\n"),
    "workbook short row":
        "Node,Fx,Fy,Fz,Mx,My,Mz,Angle" + LOAD_NAMES + "\nN1,1,2,3,4,5,6,30" + results((1, 2, 3, 4, 5, 6), 30) + "\n",
    **dict.fromkeys(["workbook loads inside a page break", "workbook page break without the header"],
                    "Pump P-101 loads\nNode,Fx,Fy,Fz,Mx,My,Mz,Angle" + LOAD_NAMES + "\nN1,1,2,3,4,5,6,30" +
                    results((1, 2, 3, 4, 5, 6), 30) + "\n"),
    # A bad first row: the header alone.
    **dict.fromkeys([
        "decimal comma", "unit after the number", "two decimal points", "empty field", "hexadecimal", "infinity word",
        "Latin-1 no-break space", "angle with a unit", "angle with a degree sign and no number",
        "field on a later line", "blank angle without --angle",
        "short record", "long record", "long record, one extra field", "units row longer than the header",
        "text after a quote", "nan", "NaN", "Infinity", "negative infinity word",
        "hexadecimal float", "decimal comma unquoted", "10,000 digits with a decimal comma", "exponent without digits",
        "NUL in a number", "NUL alone in a number", "invalid UTF-8 after a number", "cut UTF-8 before a number",
        "overlong UTF-8 space before a number", "field of 60 characters, whole", "field of 61 characters",
        "field of 5 MB", "quoted field of 1 MiB", "cut after a character of two bytes",
        "cut among bytes that are not UTF-8",
        "text after a quoted number", "standard input", "thousands separator with a decimal point",
        "thousands separated by a blank", "a thousands separator or a decimal comma", "angle cell beyond the doubles",
    ], RESULT_HEADER),
    **dict.fromkeys([
        "decimal comma beside a full stop, tab-separated", "cut after a character of four bytes, in a tab-separated table",
        "long record, tab-separated",
    ], RESULT_HEADER.replace(",", "\t")),
    **dict.fromkeys(["full stops in a semicolon table", "thousands separators"], RESULT_HEADER.replace(",", ";")),
    "angle cell beyond 100000 degrees": (RESULT_HEADER + GOOD_RESULT).replace(",", ";").replace(".", ","),
    "byte-order mark on standard input": BOM + RESULT_HEADER,
    "a long load column name": RESULT_HEADER.replace("Fx,", "F" * 1000 + ",", 1),

    # Good rows first; blank lines are dropped, blank rows passed through.
    **dict.fromkeys([
        "quote not closed", "quote not closed before 1 MiB of rows", "NUL in the angle", "one field",
        "short record without a line end",
        "units row not right after the header", "a dash in a load cell",
    ], RESULT_HEADER + GOOD_RESULT),
    "byte-order mark, bad third line": BOM + RESULT_HEADER + GOOD_RESULT,
    "decimal comma after a first row of whole numbers, tab-separated":
        (RESULT_HEADER + "N1,1,2,3,4,5,6,30" + results((1, 2, 3, 4, 5, 6), 30) + "\n").replace(",", "\t"),
    "a note after the data, --empty-as-zero": RESULT_HEADER + GOOD_RESULT,
    "a note after the data": "Node,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + "\nN1,1,2,3,4,5,6,30" +
                             GOOD_RESULTS + "\n",
    **dict.fromkeys(["a note after the data, angles by key", "a key once per group"],
                    "Node,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + "\nN10,1,2,3,4,5,6,30" + GOOD_RESULTS + "\n"),
    "no key on the first row": "Node,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + "\n",
    "byte-order mark, CRLF and blank lines": BOM + crlf(RESULT_HEADER + GOOD_RESULT),
    **dict.fromkeys(["bad row after good ones", "blank line in the middle"], RESULT_HEADER + GOOD_RESULT * 2),
    **dict.fromkeys(["CRLF, bad fourth line", "blank CRLF lines in the middle"], crlf(RESULT_HEADER + GOOD_RESULT * 2)),
    "short record after good ones": RESULT_HEADER + GOOD_RESULT * 3,
    **dict.fromkeys(["page break without the header", "page break at the end without the header"],
                    "Loads\n" + RESULT_HEADER + GOOD_RESULT),
    **dict.fromkeys(["form feed before a row of loads", "header 101 lines after a page break",
                     "header 1 MiB of notes after a page break", "header 1 MiB and a byte after a page break",
                     "page break with a note to the end",
                     "form feed before a note at the end"],
                    RESULT_HEADER + GOOD_RESULT),
    "units row repeated where the table had none": RESULT_HEADER + GOOD_RESULT + "\f" + RESULT_HEADER,
    "short row without the key": "Fx,Fy,Fz,Mx,My,Mz,Node,Notes" + ADDED_ANGLE + LOAD_NAMES + "\n",
    "line break inside quotes": RESULT_HEADER + '"N\n1",1,2,3,4,5,6,30' + GOOD_RESULTS + "\n",
    "CRLF inside quotes": crlf(RESULT_HEADER + '"N\n1",1,2,3,4,5,6,30' + GOOD_RESULTS + "\n"),
    "empty load cell after blank rows": RESULT_HEADER + GOOD_RESULT + ",,,,,,,\n",
    "units row again among the rows": RESULT_HEADER[:-1] + "\n,N,N,N,N.m,N.m,N.m,deg,N,N,N,N.m,N.m,N.m\n" + GOOD_RESULT,
    "quote not closed, later lines":
        RESULT_HEADER + GOOD_RESULT + '"N2\nstill N2",1,2,3,4,5,6,30' + GOOD_RESULTS + "\n",
    # N10's angle in nozzle_angles.csv is 30.
    "a key in another case than the angles table's": "Node,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + "\n",
    "a key missing from the angles table":
        "Node,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + "\nN10,1,2,3,4,5,6,30" + GOOD_RESULTS + "\n",
    # A Windows-1252 header, its bytes as they are, before the results' names.
    "Windows-1252 loads with units": W1252_RESULT_HEADER,
    "Windows-1252 moment with its unit": W1252_RESULT_HEADER,
}

# A row longer than the memory that the run may have (Linux: the address
# space limited to the first number of MB, the row's one field the second
# number of MB long): the failure in the program's words. Status 70.
OUT_OF_MEMORY = ("a row larger than the memory allowed", 32, 64, "out of memory\n")

# Standard input a terminal, where no table can be waiting: name, arguments,
# exit status, standard error.
ON_TERMINAL = [
    ("no arguments at a terminal", [], 64, "give six loads, or a table with --csv\n" + USAGE),
    ("angle alone at a terminal", ["--angle", "30"], 64, "give six loads, or a table with --csv\n" + USAGE),
]

# --output through symbolic links: name, the links to make (name -> target
# as the link holds it; "{work}" is the work folder), the files that hold an
# old result first, the --output argument, the file that must get the
# result. The links must stay links to the same targets.
OUTPUT_LINKS = [
    ("symbolic link", {"link.csv": "target.csv"}, ["target.csv"], "link.csv", "target.csv"),
    ("link with an absolute target", {"absolute.csv": "{work}/target.csv"}, ["target.csv"], "absolute.csv",
     "target.csv"),
    # Each relative target counts from its own link's folder.
    ("chain of links", {"first.csv": "second.csv", "second.csv": "sub/third.csv", "sub/third.csv": "final.csv"},
     ["sub/final.csv"], "first.csv", "sub/final.csv"),
    ("dangling link", {"dangling.csv": "sub/new.csv"}, [], "dangling.csv", "sub/new.csv"),
    ("link to a link in the folder", {"sub/in_sub.csv": "../link_target.csv"}, ["link_target.csv"],
     "sub/in_sub.csv", "link_target.csv"),
]

LOOP_OF_LINKS = "cannot write: the links lead round in a loop\n"

# --output through links that must be refused before anything is read
# (the table is bad.csv, whose reading ends in status 65): name, the links
# (as in OUTPUT_LINKS), the --output argument, where the case runs ("both",
# or "windows" where the documents promise Windows another outcome than
# Linux), standard error after "parvolent-cli: ". Status 73; the links stay
# as they were, and no file appears.
OUTPUT_REFUSED_LINKS = [
    ("loop of links", {"loopA.csv": "loopB.csv", "loopB.csv": "loopA.csv"}, "loopA.csv", "both",
     "loopA.csv: " + LOOP_OF_LINKS),
    ("link to itself", {"self.csv": "self.csv"}, "self.csv", "both", "self.csv: " + LOOP_OF_LINKS),
    ("link into a loop", {"into.csv": "sub/loopA.csv", "sub/loopA.csv": "loopB.csv", "sub/loopB.csv": "loopA.csv"},
     "into.csv", "both", "into.csv: " + LOOP_OF_LINKS),
    ("dangling link", {"dangling.csv": "sub/new.csv"}, "dangling.csv", "windows",
     "dangling.csv: cannot write: the link leads nowhere\n"),
]

PART_WRITTEN = "; part of the output may have been written to "

# Runs with a standard descriptor closed ("--csv x >&-"): name, arguments,
# the descriptor, exit status, standard error (after "parvolent-cli: "). The
# reason is in words, and the table opened first must not take the closed
# descriptor's number.
CLOSED_DESCRIPTORS = [
    ("standard output closed", ["--csv", "pump_nozzles.csv"], 1, 74,
     "<stdout>: cannot write: the descriptor is closed or opened the other way\n"),
    ("standard output closed, one load set", ["-a", "30", "1", "2", "3", "4", "5", "6"], 1, 74,
     "<stdout>: cannot write: the descriptor is closed or opened the other way\n"),
]

DESCRIPTOR_REFUSED = "cannot open for writing: the descriptor is closed or opened the other way\n"
INTO_THE_INPUT = "cannot write into the input table while reading it; give another output\n"

# --output naming one of the program's own descriptors (Linux), which the
# test opens on the file log.txt: name, arguments, the descriptor, how the
# shell would open it ("append" for >>, "write" for >, "read" for <,
# "read-write" for <>, None for not at all), what log.txt holds first ("log",
# two earlier lines, or "table", pump_nozzles.csv), exit status, standard
# error after "parvolent-cli: ". The result goes to the descriptor itself:
# after the earlier lines when appending, never emptying the file; a
# refused run leaves log.txt as it was.
DESCRIPTOR_OUTPUTS = [
    ("log appended through /dev/stdout", ["--csv", "pump_nozzles.csv", "-o", "/dev/stdout"], 1, "append", "log",
     0, ""),
    ("log appended through /dev/fd/3", ["--csv", "pump_nozzles.csv", "-o", "/dev/fd/3"], 3, "append", "log", 0, ""),
    ("log appended through /proc/self/fd/3", ["--csv", "pump_nozzles.csv", "-o", "/proc/self/fd/3"], 3, "append",
     "log", 0, ""),
    ("log appended through /dev/stderr", ["--csv", "pump_nozzles.csv", "-o", "/dev/stderr"], 2, "append", "log",
     0, ""),
    ("log emptied by the shell, /dev/fd/3", ["--csv", "pump_nozzles.csv", "-o", "/dev/fd/3"], 3, "write", "log",
     0, ""),
    ("/dev/fd/3 not open", ["--csv", "pump_nozzles.csv", "-o", "/dev/fd/3"], 3, None, "log",
     73, "/dev/fd/3: " + DESCRIPTOR_REFUSED),
    ("/dev/stdin open for reading", ["--csv", "pump_nozzles.csv", "-o", "/dev/stdin"], 0, "read", "log",
     73, "/dev/stdin: " + DESCRIPTOR_REFUSED),
    ("the input table through /dev/stdin", ["--csv", "-", "-o", "/dev/stdin"], 0, "read", "table",
     73, "/dev/stdin: " + DESCRIPTOR_REFUSED),
    ("the input table through /dev/stdin, open both ways", ["--csv", "-", "-o", "/dev/stdin"], 0, "read-write",
     "table", 73, "/dev/stdin: " + INTO_THE_INPUT),
    ("the input table appended to through /dev/fd/3", ["--csv", "log.txt", "-o", "/dev/fd/3"], 3, "append",
     "table", 73, "/dev/fd/3: " + INTO_THE_INPUT),
    ("the input table appended to on standard output", ["--csv", "log.txt"], 1, "append", "table",
     73, "<stdout>: " + INTO_THE_INPUT),
]

# --output naming another process's descriptor, /proc/PID/fd/N, that the
# test holds open on log.txt (Linux): reopening would write over the file
# from its start, renaming would miss what the descriptor writes to.
# Standard error after "parvolent-cli: " and the path; status 73, log.txt
# as it was.
OTHER_PROCESS_DESCRIPTOR = ": cannot write: it leads to a file through another program's descriptor; " \
                           "give the file's name\n"

# Who may replace what (Linux). The tests run as root, and drop to the user
# "nobody" for an ordinary user's run: name, the running user ("root" or
# "user"), the old out.csv's owner ("root", "user", or None for no old
# file), its mode, the umask, exit status, standard error after
# "parvolent-cli: ". The table is bad.csv for a refusal, whose reading would
# end in status 65: the refusal comes first. A refused run leaves out.csv
# as it was; a converted one leaves the result with the old owner and mode,
# or with the mode that the shell's ">" gives a new file (0666 less the
# umask) and the running user as owner.
PERMISSION_DENIED = "out.csv: cannot write: permission denied\n"
OUTPUT_OWNERS = [
    ("read-only file, ordinary user", "user", "user", 0o444, 0o022, 73, PERMISSION_DENIED),
    ("another user's file, ordinary user", "user", "root", 0o644, 0o022, 73, PERMISSION_DENIED),
    ("own file, ordinary user", "user", "user", 0o640, 0o022, 0, ""),
    ("new file, ordinary user", "user", None, 0, 0o027, 0, ""),
    ("another user's private file, root", "root", "user", 0o600, 0o022, 0, ""),
    # Changing the owner clears the set-user-ID and set-group-ID bits: the
    # mode is set again after it.
    ("another user's set-ID file, root", "root", "user", 0o6755, 0o022, 0, ""),
    # The shell's ">" lets root write a read-only file too.
    ("read-only file, root", "root", "user", 0o444, 0o077, 0, ""),
    ("new file, root", "root", None, 0, 0o002, 0, ""),
]

# The same on Windows, whose read-only attribute (Wine: no write bit) holds
# for every user: name, mode, exit status, standard error.
OUTPUT_OWNERS_WINDOWS = [
    ("read-only file", 0o444, 73, PERMISSION_DENIED),
]

# Signals that do not end a process by default (signal(7)): they stop it,
# continue it or are ignored, and SIGKILL cannot be caught. Every other
# signal must remove the temporary file and end the run by that signal.
NOT_ENDING_SIGNALS = ["SIGKILL", "SIGSTOP", "SIGTSTP", "SIGTTIN", "SIGTTOU", "SIGCONT", "SIGCHLD", "SIGURG",
                      "SIGWINCH"]

# The final rename fails: while the run waits for its table, out.csv becomes
# a folder holding a file. Standard error natively and under Wine (which
# refuses the move with "access denied"); status 74.
FAILED_RENAME = {
    "native": "out.csv: cannot put the result in its place: is a directory; out.csv is unchanged\n",
    "windows": "out.csv: cannot put the result in its place: permission denied; out.csv is unchanged\n",
}

# Names of the temporary file already taken, as runs killed before their
# clean-up leave them (Linux: taken_names_preload.c takes the first N names
# the program tries): name, N, exit status, standard error. The stale files
# stay as they are.
TAKEN_TEMPORARY_NAMES = [
    ("a stale temporary file holds the first name", 1, 0, ""),
    ("stale temporary files hold every name", 1000000, 73,
     "out.csv: cannot create a file beside it: the name is taken\n"),
]

# The longest name that Linux and Windows allow, 255 bytes: the temporary
# file's name must fit beside it.
LONGEST_NAME = "n" * 251 + ".csv"

# --output into what is not a file: name, the --output argument (made by the
# test: a FIFO with a reader, a device node with the numbers of /dev/null or
# /dev/full in the work folder), the table, exit status, standard error
# (after "parvolent-cli: "), what the place or standard output must hold:
# "result" (the table's result), "first row" (the header and first row of
# bad.csv's result) or None. "stdout" is a link in the work folder to
# /proc/self/fd/1, what /dev/stdout is: a program that replaced links would
# replace /dev/stdout itself, for everyone on the machine. A rename onto
# /dev/fd/1 fails, so that case is safe.
OUTPUT_STRAIGHT = [
    ("FIFO with a reader", "fifo", "pump_nozzles.csv", 0, "", "result"),
    ("FIFO, bad table", "fifo", "bad.csv", 65,
     'bad.csv:3: column Mz: "six" is not a number' + PART_WRITTEN + "fifo\n", "first row"),
    # Nothing was written: no word of a part.
    ("FIFO, no table", "fifo", "missing.csv", 66, "missing.csv: cannot open: no such file or directory\n", None),
    ("device node like /dev/null", "null", "pump_nozzles.csv", 0, "", None),
    ("device node like /dev/full", "full", "pump_nozzles.csv", 74,
     "full: cannot write: no space left on the device" + PART_WRITTEN + "full\n", None),
    ("/dev/stdout", "stdout", "pump_nozzles.csv", 0, "", "result"),
    ("/dev/fd/1", "/dev/fd/1", "pump_nozzles.csv", 0, "", "result"),
    ("/dev/stdout, bad table", "stdout", "bad.csv", 65,
     'bad.csv:3: column Mz: "six" is not a number' + PART_WRITTEN + "stdout\n", "first row"),
    ("a directory", "sub", "pump_nozzles.csv", 73, "sub: cannot write: is a directory\n", None),
]

# The same on Windows, where NUL and CON are devices in every folder.
OUTPUT_STRAIGHT_WINDOWS = [
    ("NUL", "NUL", "pump_nozzles.csv", 0, "", None),
    ("nul in small letters", "nul", "bad.csv", 65,
     'bad.csv:3: column Mz: "six" is not a number' + PART_WRITTEN + "nul\n", None),
    # The tests run without a console, so CON cannot be opened (the reason
    # is the runtime's); no temporary file may be made beside it either.
    ("CON without a console", "CON", "pump_nozzles.csv", 73, Contains("parvolent-cli: CON: cannot open for writing: "),
     None),
    ("a directory", "sub", "pump_nozzles.csv", 73, "sub: cannot write: is a directory\n", None),
]

# Checking against allowables. Every ratio is |local| / allowable worked out
# exactly (fractions and decimal, exact_rotation.verdict), then rounded to
# 17 significant digits and to two decimals, halves away from zero; a row
# EXCEEDS when an exact ratio is above 1. The near-1 cases use local Fz and
# local Mz, which are global Fy and My copied, quarter turns, and
# resultants of 3-4-5 triangles, so their values are known exactly.
NOZZLES_CHECKED_SUMMARY = 'parvolent-cli: 3 rows checked, 1 exceeding; largest ratio 1.03 (RatioFy) on line 2, key "10"\n'
RATIO_BOUNDS_SUMMARY = 'parvolent-cli: 9 rows checked, 4 exceeding; largest ratio 1.08 (RatioFz) on line 6, key "half"\n'

# Fixture tables: arguments, the fixture given on standard input (or None),
# the fixture of the expected output, exit status, standard error.
ALLOWABLES_TABLES = [
    (["--csv", "nozzles.csv", "--angle", "90", "--allowables", "nozzle_allowables.csv"], None,
     "nozzles.checked.csv", 1, NOZZLES_CHECKED_SUMMARY),
    # The same tables on two sheets of a workbook: the summary names the
    # sheet's row.
    (["--csv", "workbook_set.xlsx", "--angle", "90", "--allowables", "workbook_set.xlsx"], None,
     "nozzles.checked.csv", 1,
     sheets_read(("loads", "workbook_set.xlsx", "Loads"), ("allowables", "workbook_set.xlsx", "Limits")) +
     'parvolent-cli: 3 rows checked, 1 exceeding; largest ratio 1.03 (RatioFy) on row 2, key "10"\n'),
    (["--csv", "-", "--angle", "90", "--allowables", "nozzle_allowables.csv", "--quiet"], "nozzles.csv",
     "nozzles.checked.csv", 1, ""),
    # Below, at, just above (the next double after 2000, which exceeds) and
    # above 1 with the text 1.00; a ratio of exactly 1.075 shows 1.08; an empty limit;
    # F and M at and above their limits; the angle from the allowables.
    (["--csv", "ratio_bounds.csv", "--allowables", "ratio_bounds_allowables.csv"], None,
     "ratio_bounds.checked.csv", 1, RATIO_BOUNDS_SUMMARY),
]

AT_LIMIT_LOADS = "Nozzle,Fx,Fy,Fz,Mx,My,Mz,Angle\nN1,0,2000,0,0,0,0,0\n"
AT_LIMIT_NAMES = "Nozzle,Fx,Fy,Fz,Mx,My,Mz,Angle" + LOAD_NAMES
AT_LIMIT_ROW = "N1,0,2000,0,0,0,0,0,0.0,0.0,2000.0,0.0,0.0,0.0"
FZ_2000 = "Nozzle,Fz\nN1,2000\n"
AT_LIMIT_SUMMARY = 'parvolent-cli: 1 row checked, 0 exceeding; largest ratio 1.00 (RatioFz) on line 2, key "N1"\n'

CHECK = ["--csv", "loads.csv", "--allowables", "allowables.csv"]

# --output onto a table that the run reads whole before it writes anything
# (--angles, --allowables): refused before anything is read, by the file
# whatever the path to it. Name, the arguments (the tables are loads.csv,
# allowables.csv, angles.csv and bad_angles.csv, which the reading would
# refuse), the links to make first (name -> (kind,
# target), kind "hard" or "symbolic"), the file the shell opens for
# appending on standard output (or None), where the case runs ("both", or
# "linux" for a descriptor, which Windows has no name for), standard error
# after "parvolent-cli: ". Status 73; every table stays as it was, and no
# file appears beside the links.
ONTO_ALLOWABLES = "cannot write over the --allowables table, which the run reads; give another output\n"
ONTO_ANGLES = "cannot write over the --angles table, which the run reads; give another output\n"
ANGLES_OF_N1 = "Nozzle,Angle\nN1,30\n"
BAD_ANGLES = "Nozzle,Angle\nN1,thirty\n"
OUTPUT_ONTO_READ_TABLES = [
    ("--output onto the --allowables table", CHECK + ["-o", "allowables.csv"], {}, None, "both",
     "allowables.csv: " + ONTO_ALLOWABLES),
    ("--output onto the --angles table", ["--csv", "loads.csv", "--angles", "angles.csv", "--output", "angles.csv"],
     {}, None, "both", "angles.csv: " + ONTO_ANGLES),
    ("--output onto the --angles table beside --allowables",
     CHECK + ["--angles", "angles.csv", "-o", "angles.csv"], {}, None, "both", "angles.csv: " + ONTO_ANGLES),
    # Before any table is read: not the bad angles.
    ("--output onto the --allowables table beside a bad --angles table",
     CHECK + ["--angles", "bad_angles.csv", "-o", "allowables.csv"], {}, None, "both",
     "allowables.csv: " + ONTO_ALLOWABLES),
    ("--output onto another path to the --allowables table", CHECK + ["-o", "./allowables.csv"], {}, None, "both",
     "./allowables.csv: " + ONTO_ALLOWABLES),
    ("--output onto a hard link to the --allowables table", CHECK + ["-o", "limits.csv"],
     {"limits.csv": ("hard", "allowables.csv")}, None, "both", "limits.csv: " + ONTO_ALLOWABLES),
    ("--output onto a symbolic link to the --angles table",
     ["--csv", "loads.csv", "--angles", "angles.csv", "-o", "angle_link.csv"],
     {"angle_link.csv": ("symbolic", "angles.csv")}, None, "both", "angle_link.csv: " + ONTO_ANGLES),
    ("--output onto standard output appending to the --allowables table", CHECK + ["-o", "/dev/stdout"], {},
     "allowables.csv", "linux", "/dev/stdout: " + ONTO_ALLOWABLES),
]

TIE_LOADS = (100, 1500, 200, 10, 150, 20)
TIE_TEXT = "100,1500,200,10,150,20"
INVERSE_LOADS = (1500, 200, 300, 40, 50, 60)
INVERSE_TEXT = "1500,200,300,40,50,60"

# Tables as text: name, arguments, loads.csv, allowables.csv, exit status,
# standard output, standard error.
ALLOWABLES_TEXTS = [
    ("exactly at the limit", ["--csv", "loads.csv", "--allowables", "allowables.csv"], AT_LIMIT_LOADS, FZ_2000,
     0, lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW + ",1.00,OK"), AT_LIMIT_SUMMARY),
    # A key that is a plain number finds the key of the same value.
    ("a key written as another number", CHECK, AT_LIMIT_LOADS.replace("N1,", "20,") + "-0.0,0,0,0,0,0,0,0\n",
     "Nozzle,Fz\nN1,5\n20.000,2000\n+2E+1x,1\n0,1\n",
     0, lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW.replace("N1,", "20,") + ",1.00,OK",
              "-0.0,0,0,0,0,0,0,0,0.0,0.0,0.0,0.0,0.0,0.0,0.00,OK"),
     'parvolent-cli: 2 rows checked, 0 exceeding; largest ratio 1.00 (RatioFz) on line 2, key "20"\n'),
    ("a limit with a thousands separator", CHECK, AT_LIMIT_LOADS, 'Nozzle,Fz\nN1,"2,000.0"\n',
     0, lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW + ",1.00,OK"), AT_LIMIT_SUMMARY),
    # A dash or "n/a" for no limit, as an empty cell, noted once.
    ("no limit as a dash or n/a", CHECK, AT_LIMIT_LOADS, "Nozzle,Fx,Fz,Mz,My\nN1, - ,2000,N/A,\u2014\n",
     0, lines(AT_LIMIT_NAMES + ",RatioFx,RatioFz,RatioMy,RatioMz,Status", AT_LIMIT_ROW + ",,1.00,,,OK"),
     AT_LIMIT_SUMMARY[:-1] + '; 3 cells of allowables.csv with "-" or "n/a" read as no limit\n'),
    ("no limit as one en dash", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz,Mz\nN1,2000,\u2013\n",
     0, lines(AT_LIMIT_NAMES + ",RatioFz,RatioMz,Status", AT_LIMIT_ROW + ",1.00,,OK"),
     AT_LIMIT_SUMMARY[:-1] + '; 1 cell of allowables.csv with "-" or "n/a" read as no limit\n'),
    ("missing key passed", ["--csv", "loads.csv", "--allowables", "allowables.csv", "--allow-missing"],
     AT_LIMIT_LOADS + "N9,0,10,0,0,0,0,0\n", FZ_2000,
     0, lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW + ",1.00,OK",
              "N9,0,10,0,0,0,0,0,0.0,0.0,10.0,0.0,0.0,0.0,,NO LIMITS"),
     'parvolent-cli: 1 row checked, 0 exceeding, 1 without limits; largest ratio 1.00 (RatioFz) on line 2, '
     'key "N1"\n'),
    ("no key has allowables", ["--csv", "loads.csv", "--allowables", "allowables.csv", "--allow-missing"],
     AT_LIMIT_LOADS, "Nozzle,Fz\n",
     0, lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW + ",,NO LIMITS"),
     "parvolent-cli: 0 rows checked, 0 exceeding, 1 without limits\n"),
    # The allowables' delimiter is the one that gives their names: a
    # semicolon inside a name of a comma table is part of the name.
    ("a semicolon inside a name", CHECK, AT_LIMIT_LOADS.replace("Nozzle", "Nozzle; tag"), "Nozzle; tag,Fz\nN1,2000\n",
     0, lines(AT_LIMIT_NAMES.replace("Nozzle", "Nozzle; tag") + ",RatioFz,Status", AT_LIMIT_ROW + ",1.00,OK"),
     AT_LIMIT_SUMMARY),
    # A limit cell of blanks is no limit, as an empty one is.
    ("a limit of blanks", CHECK, AT_LIMIT_LOADS, "Nozzle,Fx,Fz\nN1,   ,2000\n",
     0, lines(AT_LIMIT_NAMES + ",RatioFx,RatioFz,Status", AT_LIMIT_ROW + ",,1.00,OK"), AT_LIMIT_SUMMARY),
    # Fx and Fz beyond the doubles: at angle 0 local Fx is inf + inf times
    # the cosine of 270 degrees (-2e-16), inf - inf, and local Fy inf times
    # 6e-17 - inf, not numbers. The ratio that is not a number ranks above
    # the row before's 0.50.
    ("a ratio not a number ranks first", CHECK,
     "Nozzle,Fx,Fy,Fz,Mx,My,Mz,Angle\nN1,0,1000,0,0,0,0,0\nN1,1e400,0,1e400,0,0,0,0\n", "Nozzle,Fx,Fz\nN1,2000,2000\n",
     1, lines(AT_LIMIT_NAMES + ",RatioFx,RatioFz,Status", "N1,0,1000,0,0,0,0,0,0.0,0.0,1000.0,0.0,0.0,0.0,0.00,0.50,OK",
              "N1,1e400,0,1e400,0,0,0,0,nan,nan,0.0,0.0,0.0,0.0,nan,0.00,EXCEEDS"),
     'parvolent-cli: 2 rows checked, 1 exceeding; largest ratio nan (RatioFx) on line 3, key "N1"\n'),
    # Each page's header names the check's columns; a long row's blank
    # fields follow them, a short row is padded before the results.
    ("page break and ragged rows", CHECK,
     "Nozzle,Fx,Fy,Fz,Mx,My,Mz,Angle,Notes\nN1,0,2000,0,0,0,0,0\n\fNozzle,Fx,Fy,Fz,Mx,My,Mz,Angle,Notes\n"
     "N1,0,2000,0,0,0,0,0,,,\n", FZ_2000,
     0, lines(AT_LIMIT_NAMES.replace("Angle", "Angle,Notes") + ",RatioFz,Status",
              AT_LIMIT_ROW.replace("0,0.0,", "0,,0.0,", 1) + ",1.00,OK",
              "\f" + AT_LIMIT_NAMES.replace("Angle", "Angle,Notes") + ",RatioFz,Status",
              AT_LIMIT_ROW.replace("0,0.0,", "0,,0.0,", 1) + ",1.00,OK,,"),
     'parvolent-cli: 2 rows checked, 0 exceeding; largest ratio 1.00 (RatioFz) on line 2, key "N1"\n'),
    ("quiet, 1.0005 exceeds", ["--csv", "loads.csv", "--allowables", "allowables.csv", "-q"],
     AT_LIMIT_LOADS.replace("2000", "2001"), FZ_2000,
     1, lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW.replace("2000", "2001") + ",1.00,EXCEEDS"), ""),
    # 1500 / 2000, 250 / 200 and the resultant 1500 / 1000.
    ("units that match", ["--csv", "loads.csv", "--allowables", "allowables.csv"],
     "Nozzle,Fx (N),Fy (N),Fz (N),Mx [N.m],My [N.m],Mz [N.m],Angle (deg)\nN1,0,1500,0,0,250,0,0\n",
     "Nozzle,Fz (N),Mz[N.m],F ( N )\nN1,2000,200,1000\n",
     1, lines("Nozzle,Fx (N),Fy (N),Fz (N),Mx [N.m],My [N.m],Mz [N.m],Angle (deg),LocalFx (N),LocalFy (N),"
              "LocalFz (N),LocalMx [N.m],LocalMy [N.m],LocalMz [N.m],RatioFz,RatioMz,RatioF,Status", "N1,0,1500,0,0,250,0,0,0.0,0.0,1500.0,0.0,0.0,250.0,0.75,1.25,1.50,EXCEEDS"),
     'parvolent-cli: 1 row checked, 1 exceeding; largest ratio 1.50 (RatioF) on line 2, key "N1"\n'),
    # kN allowables against loads in N: 1500 N / 2 kN.
    ("allowables in kN against loads in N", CHECK,
     "Nozzle,Fx (N),Fy (N),Fz (N),Mx,My,Mz,Angle\nN1,0,1500,0,0,0,0,0\n", "Nozzle,Fz (kN)\nN1,2\n",
     0, lines("Nozzle,Fx (N),Fy (N),Fz (N),Mx,My,Mz,Angle,LocalFx (N),LocalFy (N),LocalFz (N),LocalMx,LocalMy,LocalMz,"
              "RatioFz,Status", "N1,0,1500,0,0,0,0,0,0.0,0.0,1500.0,0.0,0.0,0.0,0.75,OK"),
     'parvolent-cli: 1 row checked, 0 exceeding; largest ratio 0.75 (RatioFz) on line 2, key "N1"; allowables '
     "converted from kN to N\n"),
    # A units row's units count as the header's: 2 kN / 2000 N.
    ("allowables in N against a units row in kN", CHECK,
     "Nozzle,Fx,Fy,Fz,Mx,My,Mz,Angle\n,kN,kN,kN,kN.m,kN.m,kN.m,\nN1,0,2,0,0,0,0,0\n", "Nozzle,Fz (N)\nN1,2000\n",
     0, lines(AT_LIMIT_NAMES + ",RatioFz,Status", ",kN,kN,kN,kN.m,kN.m,kN.m,,kN,kN,kN,kN.m,kN.m,kN.m,,",
              "N1,0,2,0,0,0,0,0,0.0,0.0,2.0,0.0,0.0,0.0,1.00,OK"),
     'parvolent-cli: 1 row checked, 0 exceeding; largest ratio 1.00 (RatioFz) on line 3, key "N1"; allowables '
     "converted from N to kN\n"),
    # The key column named in either case, not first, its blanks ignored;
    # the angle from the allowables.
    ("key by name", ["--csv", "loads.csv", "--allowables", "allowables.csv", "--key", "TAG"],
     "Case,Tag,Fx,Fy,Fz,Mx,My,Mz\nOPE, P-101 ,0,500,0,0,0,0\n", "Fz,Angle,tag\n1000,0,P-101\n",
     0, lines("Case,Tag,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + ",RatioFz,Status",
              "OPE, P-101 ,0,500,0,0,0,0,0,0.0,0.0,500.0,0.0,0.0,0.0,0.50,OK"),
     'parvolent-cli: 1 row checked, 0 exceeding; largest ratio 0.50 (RatioFz) on line 2, key "P-101"\n'),
    ("quoted key", ["--csv", "loads.csv", "--allowables", "allowables.csv"],
     'Node,Fx,Fy,Fz,Mx,My,Mz\n"P-101, suction",0,500,0,0,0,0\n', 'Node,Angle,Fz\n"P-101, suction",0,400\n',
     1, lines("Node,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + ",RatioFz,Status",
              '"P-101, suction",0,500,0,0,0,0,0,0.0,0.0,500.0,0.0,0.0,0.0,1.25,EXCEEDS'),
     'parvolent-cli: 1 row checked, 1 exceeding; largest ratio 1.25 (RatioFz) on line 2, key "P-101, suction"\n'),
    # A tab-separated allowables table with a byte-order mark and CRLF.
    ("tab-separated allowables", ["--csv", "loads.csv", "--allowables", "allowables.csv", "-a", "0"],
     "Nozzle,Fx,Fy,Fz,Mx,My,Mz\nN1,0,2000,0,0,0,0\n", BOM + "Nozzle\tFz\r\nN1\t2000\r\n",
     0, lines("Nozzle,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + ",RatioFz,Status",
              "N1,0,2000,0,0,0,0,0,0.0,0.0,2000.0,0.0,0.0,0.0,1.00,OK"),
     AT_LIMIT_SUMMARY),
    # A row's own angle comes before its key's, as with --angles: at 0
    # degrees local Fx is Fx, 1000 / 1000; at the key's 90 it would be 0.
    ("row's own angle first", CHECK, "Nozzle,Fx,Fy,Fz,Mx,My,Mz,Angle\nN1,1000,0,0,0,0,0,0\n",
     "Nozzle,Angle,Fx\nN1,90,1000\n",
     0, lines(AT_LIMIT_NAMES + ",RatioFx,Status", "N1,1000,0,0,0,0,0,0,1000.0,0.0,0.0,0.0,0.0,0.0,1.00,OK"),
     'parvolent-cli: 1 row checked, 0 exceeding; largest ratio 1.00 (RatioFx) on line 2, key "N1"\n'),
    # A semicolon table reads and writes a decimal comma: 1500.5 / 2000.
    ("semicolon tables", CHECK, "Nozzle;Fx;Fy;Fz;Mx;My;Mz;Angle\nN1;0;1500,5;0;0;0;0;0\n", "Nozzle;Fz\nN1;2000\n",
     0, lines("Nozzle;Fx;Fy;Fz;Mx;My;Mz;Angle;LocalFx;LocalFy;LocalFz;LocalMx;LocalMy;LocalMz;RatioFz;Status",
              "N1;0;1500,5;0;0;0;0;0;0,0;0,0;1500,5;0,0;0,0;0,0;0,75;OK"),
     'parvolent-cli: 1 row checked, 0 exceeding; largest ratio 0.75 (RatioFz) on line 2, key "N1"\n'),
    # A units row gets the units under the results and empty check cells;
    # every line keeps the header's CRLF.
    ("units row, CRLF", CHECK, crlf("Nozzle,Fx,Fy,Fz,Mx,My,Mz,Angle\n,N,N,N,N.m,N.m,N.m,\nN1,0,2000,0,0,0,0,0\n"),
     FZ_2000, 0, crlf(lines(AT_LIMIT_NAMES + ",RatioFz,Status", ",N,N,N,N.m,N.m,N.m,,N,N,N,N.m,N.m,N.m,,",
                            AT_LIMIT_ROW + ",1.00,OK")),
     AT_LIMIT_SUMMARY.replace("line 2", "line 3")),
    # --digits full writes the local loads exactly, the ratios still with
    # two decimals.
    ("full digits", CHECK + ["--digits", "full"], AT_LIMIT_LOADS, FZ_2000,
     0, lines(AT_LIMIT_NAMES + ",RatioFz,Status", "N1,0,2000,0,0,0,0,0,0,0,2000,0,0,0,1.00,OK"), AT_LIMIT_SUMMARY),
    # Ties: local Fz and Mz are global Fy and My, so both rows hold two
    # ratios of exactly 0.75; the summary names the first row's first.
    ("equal ratios", ["--csv", "loads.csv", "--allowables", "allowables.csv", "--angle", "30"],
     "Nozzle,Fx,Fy,Fz,Mx,My,Mz\nN1," + TIE_TEXT + "\nN2," + TIE_TEXT + "\n", "Nozzle,Fz,Mz\nN1,2000,200\nN2,2000,200\n",
     0, lines("Nozzle,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + ",RatioFz,RatioMz,Status",
              "N1," + TIE_TEXT + recorded(TIE_LOADS, 30) + ",0.75,0.75,OK",
              "N2," + TIE_TEXT + recorded(TIE_LOADS, 30) + ",0.75,0.75,OK"),
     'parvolent-cli: 2 rows checked, 0 exceeding; largest ratio 0.75 (RatioFz) on line 2, key "N1"\n'),
    # Local loads in: the ratio is that of the input, 1500 / 1000. At 90
    # degrees global Fx is -local Fy: a check of the global side would give
    # 200 / 1000, OK.
    ("inverse", ["--inverse", "--csv", "loads.csv", "--allowables", "allowables.csv", "--angle", "90"],
     "Nozzle,LocalFx,LocalFy,LocalFz,LocalMx,LocalMy,LocalMz\nN1," + INVERSE_TEXT + "\n", "Nozzle,Fx\nN1,1000\n",
     1, lines("Nozzle,LocalFx,LocalFy,LocalFz,LocalMx,LocalMy,LocalMz,Angle,GlobalFx,GlobalFy,GlobalFz,GlobalMx,"
              "GlobalMy,GlobalMz,RatioFx,Status",
              "N1," + INVERSE_TEXT + recorded(INVERSE_LOADS, 90, inverse=True) + ",1.50,EXCEEDS"),
     'parvolent-cli: 1 row checked, 1 exceeding; largest ratio 1.50 (RatioFx) on line 2, key "N1"\n'),

    # Resultant ratios whose resultant squared is below or beyond the
    # doubles. At angle 0 local Fx is Fx (cos 0 = 1), local Fy 1e-200 times
    # the cosine of 90 degrees (6e-17), local Fz is Fy: F is 1e-200 against
    # 1e-210, a ratio of 1e10; F is 3e200 against 1e201, 0.3.
    ("resultant ratio below the squares", CHECK, AT_LIMIT_LOADS.replace("N1,0,2000,", "N1,1e-200,0,"),
     "Nozzle,F\nN1,1e-210\n", 1,
     lines(AT_LIMIT_NAMES + ",RatioF,Status", "N1,1e-200,0,0,0,0,0,0,0.0,0.0,0.0,0.0,0.0,0.0,10000000000.00,EXCEEDS"),
     'parvolent-cli: 1 row checked, 1 exceeding; largest ratio 10000000000.00 (RatioF) on line 2, key "N1"\n'),
    ("resultant ratio beyond the squares", CHECK + ["--digits", "full"], AT_LIMIT_LOADS.replace("2000", "3e200"),
     "Nozzle,F\nN1,1e201\n", 0,
     lines(AT_LIMIT_NAMES + ",RatioF,Status", "N1,0,3e200,0,0,0,0,0,0,0,3e+200,0,0,0,0.30,OK"),
     'parvolent-cli: 1 row checked, 0 exceeding; largest ratio 0.30 (RatioF) on line 2, key "N1"\n'),
]


# FR and MR are the limits of F and M, their units converted as F's and
# M's: the resultants of (2, 3, 6) thousands, 7000 N and 7000 N.m, which
# the rotation keeps, against 5.6 kN (1.25) and 14 kN.m (0.50).
FR_MR_LOADS = "Nozzle,Fx (N),Fy (N),Fz (N),Mx (N.m),My (N.m),Mz (N.m),Angle\nN1,2000,3000,6000,2000,3000,6000,30\n"
ALLOWABLES_TEXTS.append(
    ("FR and MR", CHECK, FR_MR_LOADS, "Nozzle,fr (kN), Mr [kN.m] \nN1,5.6,14\n",
     1, lines("Nozzle,Fx (N),Fy (N),Fz (N),Mx (N.m),My (N.m),Mz (N.m),Angle,LocalFx (N),LocalFy (N),LocalFz (N),"
              "LocalMx (N.m),LocalMy (N.m),LocalMz (N.m),RatioF,RatioM,Status",
              "N1,2000,3000,6000,2000,3000,6000,30" + results((2000, 3000, 6000, 2000, 3000, 6000), 30) +
              ",1.25,0.50,EXCEEDS"),
     'parvolent-cli: 1 row checked, 1 exceeding; largest ratio 1.25 (RatioF) on line 2, key "N1"; allowables '
     "converted from kN, kN.m to N, N.m\n"))


# A vendor's allowables table: a title, a note, a units row, and columns
# that the check does not read, named once in the summary. At angle 0
# local Fz is global Fy: 2000 N against 2000 N, the other ratios 0.
VENDOR_LOADS = "Nozzle,Fx (N),Fy (N),Fz (N),Mx (N.m),My (N.m),Mz (N.m),Angle\nN1,0,2000,0,0,0,0,0\nN2,0,500,0,0,0,0,0\n"
VENDOR_NAMES = ("Nozzle,Fx (N),Fy (N),Fz (N),Mx (N.m),My (N.m),Mz (N.m),Angle,LocalFx (N),LocalFy (N),LocalFz (N),"
                "LocalMx (N.m),LocalMy (N.m),LocalMz (N.m)")
ALLOWABLES_TEXTS += [
    ("a vendor's table: title, note, units row, columns not read", CHECK, VENDOR_LOADS,
     "P-101 allowable nozzle loads\nNote: per API 610, table 5\n\n"
     "Nozzle,Size (in),Rating,Fx,Fy,Fz,Mx,My,Mz,Remarks,Nozzle description\n,,,N,N,N,N.m,N.m,N.m,,\n"
     "N1,6,300#,4000,4000,2000,1000,1000,1000,per API 610,suction\nN2,4,300#,3000,3000,1000,800,800,800,,discharge\n",
     0, lines(VENDOR_NAMES + ",RatioFx,RatioFy,RatioFz,RatioMx,RatioMy,RatioMz,Status",
              "N1,0,2000,0,0,0,0,0,0.0,0.0,2000.0,0.0,0.0,0.0,0.00,0.00,1.00,0.00,0.00,0.00,OK",
              "N2,0,500,0,0,0,0,0,0.0,0.0,500.0,0.0,0.0,0.0,0.00,0.00,0.50,0.00,0.00,0.00,OK"),
     'parvolent-cli: 2 rows checked, 0 exceeding; largest ratio 1.00 (RatioFz) on line 2, key "N1"; columns '
     '"Size (in)", "Rating", "Remarks", "Nozzle description" of allowables.csv not read\n'),
    # A word is letters A to Z, a to z and digits 0 to 9: each of these is
    # one word, which is F or M with more after it than R and x, y or z,
    # or starts with neither, so no limit.
    ("words that name no limit", CHECK, AT_LIMIT_LOADS,
     "Nozzle,Fz,FA,Fa,F0,F9,Fzz,FRZZ,Ax,Note: Fzz\nN1,2000,1,1,1,1,1,1,1,1\n",
     0, lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW + ",1.00,OK"),
     AT_LIMIT_SUMMARY[:-1] + '; columns "FA", "Fa", "F0", "F9", "Fzz", "FRZZ", "Ax", "Note: Fzz" of allowables.csv not '
     'read\n'),
    # Pages without a units row: the first row of a page is a row.
    ("allowables in pages without a units row", CHECK, AT_LIMIT_LOADS,
     "Limits\nNozzle,Fz\nN1,2000\n\fLimits\nNozzle,Fz\nN2,1\n",
     0, lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW + ",1.00,OK"), AT_LIMIT_SUMMARY),
    # The units row gives the limits' units: 2 kN is 2000 N, 1 kN 1000 N.
    ("allowables in kN by their units row, pages", CHECK, VENDOR_LOADS,
     "Limits\nNozzle,Fz\n,kN\nN1,2\n\fLimits\nNozzle,Fz\n,kN\nN2,1\n",
     0, lines(VENDOR_NAMES + ",RatioFz,Status", "N1,0,2000,0,0,0,0,0,0.0,0.0,2000.0,0.0,0.0,0.0,1.00,OK",
              "N2,0,500,0,0,0,0,0,0.0,0.0,500.0,0.0,0.0,0.0,0.50,OK"),
     'parvolent-cli: 2 rows checked, 0 exceeding; largest ratio 1.00 (RatioFz) on line 2, key "N1"; allowables '
     "converted from kN to N\n"),
    # A title with a digit in one of two limit columns is no row of limits:
    # that takes both.
    ("a title over two limit columns", CHECK, AT_LIMIT_LOADS, "Pump P-101, rev 3\nNozzle,Fz,Mz\nN1,2000,\n",
     0, lines(AT_LIMIT_NAMES + ",RatioFz,RatioMz,Status", AT_LIMIT_ROW + ",1.00,,OK"), AT_LIMIT_SUMMARY),
    # An angle column with a units row of degrees; a blank unit cell. The
    # load table's empty Angle cell takes the nozzle's angle.
    ("allowables with angles and a units row of degrees", CHECK, AT_LIMIT_LOADS.replace("0,0\n", "0,\n"),
     "Nozzle,Angle,Fz\n,deg,\nN1,0,2000\n",
     0, lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW.replace("0,0,0.0,", "0,,0.0,", 1) + ",1.00,OK"),
     AT_LIMIT_SUMMARY),
]


def quarter_turn_check():
    """The check at whole quarter turns: an ALLOWABLES_TEXTS entry.

    There local Fx is exactly 2000 (or -2000), but the rotation adds the
    other force of its pair, 3000, times a cosine that stands for 0: that of
    270 degrees (-1.8e-16) or of 90 degrees (6e-17). The check's ratio is
    the exact rotation's, 1: OK. Just below is 0.99999999, OK; just above
    1 + k * 1e-8, EXCEEDS, the largest last, which the summary writes with
    the digits that differ from 1. Texts, ratios and statuses come from the
    exact rotation.
    """
    # angle, Fx, Fz with local Fx exactly 2000 or -2000; which of them it is.
    at_limit = [(0, "2000", "-3000", "Fx"), (90, "3000", "-2000", "Fz"), (180, "-2000", "3000", "Fx"),
                (270, "-3000", "2000", "Fz"), (360, "2000", "-3000", "Fx")]
    header = "Nozzle,Fx,Fy,Fz,Mx,My,Mz,Angle"
    loads, output = [header], [header + LOAD_NAMES + ",RatioFx,Status"]
    exceeding = 0
    for k, (angle, fx, fz, scaled) in enumerate(at_limit, 1):
        for factor in ("1", "0.99999999", "1.0000000%d" % k):
            values = {"Fx": Decimal(fx), "Fz": Decimal(fz)}
            values[scaled] *= Decimal(factor)
            row = [values["Fx"], Decimal(10), values["Fz"], Decimal(100), Decimal(20), Decimal(50)]
            ratio, exceeds = exact.verdict(row, angle, 0, 2000)
            status = "EXCEEDS" if exceeds else "OK"
            exceeding += exceeds
            text = "X," + ",".join(format(v.normalize(), "f") for v in row) + ",%d" % angle
            loads.append(text)
            output.append(text + results(row, angle) + ",%s,%s" % (exact.ratio_text(ratio), status))
    summary = "parvolent-cli: %d rows checked, %d exceeding; largest ratio %s (RatioFx) on line %d, key \"X\"\n" % (
        len(loads) - 1, exceeding, exact.summary_ratio_text(ratio), len(loads))
    return ("quarter turns at, below and above the limit", CHECK, lines(*loads), "Nozzle,Fx\nX,2000\n", 1,
            lines(*output), summary)


ALLOWABLES_TEXTS.append(quarter_turn_check())


def exact_rotation_check():
    """Verdicts of the exact rotation: an ALLOWABLES_TEXTS entry.

    A load at its limit is OK at a quarter turn whatever the other load of
    its pair, at any number of turns (99990 degrees is 277 turns and 270
    degrees), and at 30 and 60 degrees, whose sine and cosine are 1/2; a
    resultant at its limit is OK at any angle. An excess of 2e-12 beside a
    load 2e4 times larger EXCEEDS, and so does 1154.7005383792515 cos 30,
    7.1e-14 above 1000, while the double below it, 1.3e-13 below, is OK.
    Ratios and statuses by exact_rotation.verdict, texts by its rotation.
    """
    # key, limit column, limit, quantity; the rows: key, loads, angle.
    limits = {"Fy300": ("Fy", 300, 1), "Fx1000": ("Fx", 1000, 0), "F500": ("F", 500, 6)}
    rows = [("Fy300", (-300, 5, 30000, 10, 20, 30), 90), ("Fx1000", (1000, 5, 30000, 10, 20, 30), 0),
            ("Fx1000", (1000, 5, -30000, 10, 20, 30), 0), ("Fx1000", (1000, 5, 2000, 10, 20, 30), 7200),
            ("Fx1000", (500000, 5, 1000, 10, 20, 30), 99990), ("Fx1000", (2000, 5, 0, 10, 20, 30), 60),
            ("Fx1000", (0, 5, -2000, 10, 20, 30), -330), ("F500", (300, 0, 400, 10, 20, 30), 37),
            ("Fx1000", ("1000.000000002", 5, "2e7", 10, 20, 30), 0),
            ("Fx1000", ("1154.7005383792515", 5, 0, 10, 20, 30), 30),
            ("Fx1000", ("1154.7005383792514", 5, 0, 10, 20, 30), 30)]
    header = "Nozzle,Fx,Fy,Fz,Mx,My,Mz,Angle"
    loads, output = [header], [header + LOAD_NAMES + ",RatioFx,RatioFy,RatioF,Status"]
    exceeding, largest = 0, None
    for line, (key, values, angle) in enumerate(rows, 2):
        column, limit, k = limits[key]
        ratio, exceeds = exact.verdict(values, angle, k, limit)
        exceeding += exceeds
        if largest is None or ratio > largest[0]:
            largest = (ratio, column, line, key)
        text = "%s,%s,%s" % (key, ",".join(str(v) for v in values), angle)
        cells = [exact.ratio_text(ratio) if c == column else "" for c in ("Fx", "Fy", "F")]
        loads.append(text)
        output.append(text + results(values, angle) + "," + ",".join(cells) + (",EXCEEDS" if exceeds else ",OK"))
    summary = "parvolent-cli: %d rows checked, %d exceeding; largest ratio %s (Ratio%s) on line %d, key \"%s\"\n" % (
        len(rows), exceeding, exact.summary_ratio_text(largest[0]), *largest[1:])
    allowables = "Nozzle," + ",".join(c for c, _, _ in limits.values()) + "\n" + "".join(
        key + "," + ",".join(str(l) if c == column else "" for c, l, _ in limits.values()) + "\n"
        for key, (column, _, _) in limits.items())
    return ("verdicts of the exact rotation", CHECK, lines(*loads), allowables, 1, lines(*output), summary)


ALLOWABLES_TEXTS.append(exact_rotation_check())

NO_LOAD_UNIT = "; write the loads' units in the header or in a units row\n"
UNKNOWN_UNIT = (" is not a unit the converter knows; it knows forces N, daN, kN, MN, lbf, lb, lbs, kip, kips, klbf, kgf, "
                "kp, tf; moments a force and m, mm, cm, ft or in (N\u00b7m, kN.m, ft-lbf); each also in upper case\n")

NO_LIMIT_COLUMN = ("no limit column (Fx, Fy, Fz, Mx, My, Mz, F or FR, M or MR): name the limits in the header; "
                   "a table of angles alone goes with --angles\n")

# Refusals: name, arguments, loads.csv (or None), allowables.csv (or None),
# exit status, standard error after "parvolent-cli: ". Standard output must
# hold what ALLOWABLES_WRITTEN_BEFORE_THE_ERROR gives for the case, else
# nothing. Each table case runs again with --output, which must leave no
# file and no trace.
ALLOWABLES_BAD = [
    ("zero", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz\nN1,0\n", 65, 'allowables.csv:2: column Fz: "0" is not a positive number\n'),
    ("a key once per group", CHECK, AT_LIMIT_LOADS + ",0,10,0,0,0,0,0\n", FZ_2000,
     65, "loads.csv:3: column Nozzle: no key; the rows under line 2 look like its load cases: write the key on every "
         "row\n"),
    ("negative", CHECK, AT_LIMIT_LOADS, "Nozzle,Fx,Fz\nN1,-5,2000\n",
     65, 'allowables.csv:2: column Fx: "-5" is not a positive number\n'),
    ("negative zero", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz\nN1,-0\n",
     65, 'allowables.csv:2: column Fz: "-0" is not a positive number\n'),
    ("not a number", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz,M\nN1,2000,5 kNm\n",
     65, 'allowables.csv:2: column M: "5 kNm" is not a number\n'),
    ("infinity word", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz\nN1,inf\n",
     65, 'allowables.csv:2: column Fz: "inf" is not a number\n'),
    ("beyond the doubles", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz\nN1,1e400\n",
     65, 'allowables.csv:2: column Fz: "1e400" is not a finite number\n'),
    ("angle not a number", CHECK, AT_LIMIT_LOADS, "Nozzle,Angle,Fz\nN1,x,2000\n",
     65, 'allowables.csv:2: column Angle: "x" is not a number\n'),
    ("key twice", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz\nN1,2000\nN2,100\n N1 ,2000\n",
     65, 'allowables.csv:4: column Nozzle: key "N1" appears twice (first on line 2)\n'),
    ("empty key", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz\nN1,2000\n,100\n", 65, "allowables.csv:3: column Nozzle: no key\n"),
    # A column that looks like a limit but is named none could leave a
    # component unchecked.
    ("a limit under another name", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz,Fx max\nN1,2000,x\n",
     65, 'allowables.csv:1: column 3 "Fx max" looks like a limit, but is named none of Fx, Fy, Fz, Mx, My, Mz, F or '
         'FR, M or MR: name the limit so, or rename the column\n'),
    ("a column of forces under another name", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz,Axial (kN)\nN1,2000,3\n",
     65, 'allowables.csv:1: column 3 "Axial (kN)" looks like a limit, but is named none of Fx, Fy, Fz, Mx, My, Mz, '
         'F or FR, M or MR: name the limit so, or rename the column\n'),
    ("a limit named by its second word", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz,Allowable Mz\nN1,2000,3\n",
     65, 'allowables.csv:1: column 3 "Allowable Mz" looks like a limit, but is named none of Fx, Fy, Fz, Mx, My, '
         'Mz, F or FR, M or MR: name the limit so, or rename the column\n'),
    ("a limit named by a last word F", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz,Max F\nN1,2000,3\n",
     65, 'allowables.csv:1: column 3 "Max F" looks like a limit, but is named none of Fx, Fy, Fz, Mx, My, Mz, F or '
         'FR, M or MR: name the limit so, or rename the column\n'),
    # The allowables read as a load table is: units row, title, page breaks.
    ("limits before the allowables' header", CHECK, AT_LIMIT_LOADS, "N2,100\nNozzle,Fz\nN1,2000\n",
     65, "allowables.csv:1: limits before the header on line 2: sort the rows without the header row, or remove "
         "them\n"),
    ("limits inside a page break of the allowables", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz\nN1,2000\n\fN2,100\nNozzle,Fz\n",
     65, "allowables.csv:3: limits inside the page break that starts on line 3, before its header: repeat the "
         "header before the limits, or remove the break\n"),
    ("a units row of the allowables with a unit not known", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz\n,tons\nN1,2\n",
     65, 'allowables.csv:2: column Fz: "tons"' + UNKNOWN_UNIT),
    # A units row's words start with a letter A to Z or a to z, "(", "[",
    # or a degree sign, either of the two that keyboards give.
    ("a units row of words from A to z", CHECK, AT_LIMIT_LOADS, "Nozzle,Fx,Fy,Fz,Mx\n,Amp,Zed,amp,zed\nN1,2,2,2,2\n",
     65, 'allowables.csv:2: column Fx: "Amp"' + UNKNOWN_UNIT),
    ("a units row of a unit in brackets", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz\n,[N]\nN1,2\n",
     65, 'allowables.csv:2: column Fz: "[N]"' + UNKNOWN_UNIT),
    ("a units row of the allowables with degrees Celsius", CHECK, AT_LIMIT_LOADS,
     "Nozzle,Angle,Fz\n,\u00b0C,N\nN1,0,2000\n",
     65, 'allowables.csv:2: column Angle: "\u00b0C" in the units row; the angle must be in degrees\n'),
    ("a units row of the allowables with the ordinal sign and C", CHECK, AT_LIMIT_LOADS,
     "Nozzle,Angle,Fz\n,\u00baC,N\nN1,0,2000\n",
     65, 'allowables.csv:2: column Angle: "\u00baC" in the units row; the angle must be in degrees\n'),
    ("a units row of the allowables with a moment for a force", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz\n,N.m\nN1,2\n",
     65, 'allowables.csv:2: column Fz: "N.m" is a unit of moment, and Fz is a force\n'),
    ("a units row of the allowables against the header", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz (N)\n,kN\nN1,2\n",
     65, 'allowables.csv:2: column Fz: the header gives unit "N" and the units row "kN"; give one unit\n'),
    ("a units row of the allowables with the angle in radians", CHECK, AT_LIMIT_LOADS,
     "Nozzle,Angle,Fz\n,rad,N\nN1,0,2000\n",
     65, 'allowables.csv:2: column Angle: "rad" in the units row; the angle must be in degrees\n'),
    # The units row again, but not after a copy of the header: a row.
    ("the units row again among the limits", CHECK, VENDOR_LOADS, "Nozzle,Fz\n,N\nN1,2000\n,N\n",
     65, "allowables.csv:4: column Nozzle: no key\n"),
    # A units row has no key: this is N1's row, its limit no number.
    ("a word for a limit on the first row", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz\nN1,none\n",
     65, 'allowables.csv:2: column Fz: "none" is not a number\n'),
    ("a units row of the allowables against loads without units", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz\n,kN\nN1,2\n",
     65, 'loads.csv:1: column Fx: no unit, but allowables.csv gives Fz in "kN"' + NO_LOAD_UNIT),
    ("limit column twice", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz,fz (N)\nN1,2000,2000\n",
     65, "allowables.csv:1: column Fz appears twice\n"),
    ("FR twice", CHECK, AT_LIMIT_LOADS, "Nozzle,FR,fr\nN1,2000,2000\n",
     65, "allowables.csv:1: column FR appears twice\n"),
    ("F and FR", CHECK, AT_LIMIT_LOADS, "Nozzle,F (N),Fz, fr \nN1,2000,2000,2000\n",
     65, 'allowables.csv:1: columns "F (N)" and "fr" are both the limit of F; keep one\n'),
    ("MR and M", CHECK, AT_LIMIT_LOADS, "Nozzle,MR,M\nN1,2000,2000\n",
     65, 'allowables.csv:1: columns "MR" and "M" are both the limit of M; keep one\n'),
    # Only FR and MR: no other spelling of a limit.
    ("FRx", CHECK, AT_LIMIT_LOADS, "Nozzle,FRx\nN1,2000\n",
     65, 'allowables.csv:1: column 2 "FRx" looks like a limit, but is named none of Fx, Fy, Fz, Mx, My, Mz, F or FR, '
         'M or MR: name the limit so, or rename the column\n'),
    ("FR not a number", CHECK, AT_LIMIT_LOADS, "Nozzle,FR\nN1,x\n",
     65, 'allowables.csv:2: column FR: "x" is not a number\n'),
    ("FR in a moment unit", CHECK, FR_MR_LOADS, "Nozzle,FR (kN.m)\nN1,4\n",
     65, 'allowables.csv:1: column FR: "kN.m" is a unit of moment, and FR is a force\n'),
    ("short row", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz,Mz\nN1,2000\n", 65, "allowables.csv:2: 2 fields where the header has 3\n"),
    ("empty allowables", CHECK, AT_LIMIT_LOADS, "", 65, "allowables.csv: no header line\n"),
    ("key column not in the allowables", CHECK + ["--key", "Tag"], AT_LIMIT_LOADS, FZ_2000,
     65, 'allowables.csv:1: missing key column Tag; the header has "Nozzle", "Fz"\n'),
    ("long key column not in the allowables", CHECK + ["--key", "T" * 1000], AT_LIMIT_LOADS, FZ_2000,
     65, 'allowables.csv:1: missing key column %s\u2026 (1000 bytes); the header has "Nozzle", "Fz"\n' % ("T" * 60)),
    ("key column not in the loads", CHECK, AT_LIMIT_LOADS.replace("Nozzle", "Node"), FZ_2000,
     65, 'loads.csv:1: missing column Nozzle, the key of the allowables table; the header has "Node", "Fx", "Fy", '
         '"Fz", "Mx", "My", "Mz", "Angle"\n'),
    # A load table without units against allowables with them: the loads
    # could be in any unit. Known once the row after the header is no
    # units row.
    ("a unit on the allowables' side only", CHECK, AT_LIMIT_LOADS, "Nozzle,Fz (kN)\nN1,2\n",
     65, 'loads.csv:1: column Fx: no unit, but allowables.csv gives Fz in "kN"' + NO_LOAD_UNIT),
    ("a resultant limit with a unit, a force without", CHECK, "Nozzle,Fx [kN],Fy [kN],Fz,Mx,My,Mz,Angle\nN1,0,2,0,0,0,0,0\n",
     "Nozzle,F [N]\nN1,2\n", 65, 'loads.csv:1: column Fz: no unit, but allowables.csv gives F in "N"' + NO_LOAD_UNIT),
    # Case counts: "MN" is the meganewton, "mN" no unit known.
    ("unit case differs", CHECK, "Nozzle,Fx,Fy,Fz,Mx,My (MN.m),Mz,Angle\nN1,0,2,0,0,0,0,0\n",
     "Nozzle,Mz (mN.m)\nN1,2\n", 65, 'allowables.csv:1: column Mz: "mN.m"' + UNKNOWN_UNIT),
    ("missing key", CHECK, AT_LIMIT_LOADS + "N9,0,10,0,0,0,0,0\n", FZ_2000,
     65, 'loads.csv:3: key "N9" has no allowables in allowables.csv (--allow-missing passes it)\n'),
    # A key written otherwise in the allowables is named, each table's
    # numbers read with its own decimal mark; a key that is not the same
    # number or text is not.
    # Two keys of the same value cannot say which one a third spelling means.
    ("a key written as a number two keys have", CHECK, AT_LIMIT_LOADS.replace("N1,", "20,"),
     "Nozzle,Fz\nN1,5\n20.0,2000\n2e1,2000\n",
     65, 'loads.csv:2: key "20" has no allowables in allowables.csv (--allow-missing passes it); allowables.csv has '
         '"20.0" on line 3: write the key alike in both tables\n'),
    ("a key written with a decimal comma", CHECK, AT_LIMIT_LOADS.replace(",", ";").replace("N1;", "10,0;"),
     "Nozzle,Fz\n10.00,2000\n", 65, 'loads.csv:2: key "10,0" has no allowables in allowables.csv (--allow-missing '
                                     'passes it); allowables.csv has "10.00" on line 2: write the key alike in both '
                                     'tables\n'),
    ("a key in another case", CHECK, AT_LIMIT_LOADS.replace("N1,", "p-101,"), "Nozzle,Fz\n\"P-101 \",2000\n",
     65, 'loads.csv:2: key "p-101" has no allowables in allowables.csv (--allow-missing passes it); allowables.csv '
         'has "P-101" on line 2: write the key alike in both tables\n'),
    # The key is named at its own table's place: a sheet's row, or a line
    # of a CSV table beside a workbook's loads.
    ("a key in another case in an allowables sheet",
     ["--csv", "loads.csv", "--allowables", "workbook_keyed.xlsx", "--allowables-sheet", "Vendor"],
     AT_LIMIT_LOADS.replace("Nozzle,", "Node,").replace("N1,", "n10,"), None,
     65, 'loads.csv:2: key "n10" has no allowables in workbook_keyed.xlsx, sheet Vendor (--allow-missing passes '
         'it); workbook_keyed.xlsx, sheet Vendor has "N10" on row 2: write the key alike in both tables\n'),
    ("a key in another case beside a workbook's loads",
     ["--csv", "workbook_keyed.xlsx", "--angle", "30", "--allowables", "allowables.csv"], None,
     "Node,Fz\nn10,4000\nN20,4000\n",
     65, 'workbook_keyed.xlsx, sheet Loads, cell A2: key "N10" has no allowables in allowables.csv (--allow-missing '
         'passes it); allowables.csv has "n10" on line 2: write the key alike in both tables\n'),
    # Keys that look alike: NFD against NFC, Windows-1252 against UTF-8.
    ("a key in another normalisation", CHECK, AT_LIMIT_LOADS.replace("N1,", "Du\u0308se-1,"),
     "Nozzle,Fz\nD\u00fcse-1,2000\n",
     65, 'loads.csv:2: key "Du\u0308se-1" has no allowables in allowables.csv (--allow-missing passes it); '
         'allowables.csv has "D\u00fcse-1" on line 2: write the key alike in both tables\n'),
    ("a key in another encoding", CHECK, AT_LIMIT_LOADS.replace("N1,", "D\u00fcse-1,").encode("cp1252"),
     "Nozzle,Fz\nD\u00fcse-1,2000\n",
     65, 'loads.csv:2: key "D\u00fcse-1" has no allowables in allowables.csv (--allow-missing passes it); '
         'allowables.csv has "D\u00fcse-1" on line 2: write the key alike in both tables\n'),
    ("a key that is no number, the allowables' a number", CHECK, AT_LIMIT_LOADS.replace("N1,", "N0,"),
     "Nozzle,Fz\n0,2000\n", 65,
     'loads.csv:2: key "N0" has no allowables in allowables.csv (--allow-missing passes it)\n'),
    ("a key near no key", CHECK, AT_LIMIT_LOADS.replace("N1,", "2,"), "Nozzle,Fz\n20,2000\nN2,2000\n",
     65, 'loads.csv:2: key "2" has no allowables in allowables.csv (--allow-missing passes it)\n'),
    ("no angle for the key", CHECK, "Nozzle,Fx,Fy,Fz,Mx,My,Mz\nN1,0,1,0,0,0,0\n", "Nozzle,Angle,Fz\nN1,,2000\n",
     65, "allowables.csv:2: column Angle: no value\n"),
    # A long key is quoted cut short, as fields are.
    ("missing long key", CHECK, AT_LIMIT_LOADS.replace("N1,", "K" * 100 + ","), FZ_2000,
     65, 'loads.csv:2: key "%s\u2026" (100 bytes) has no allowables in allowables.csv (--allow-missing passes it)\n'
     % ("K" * 60)),
    # A check of no limits would end as a check that found nothing.
    ("only the key column", CHECK, AT_LIMIT_LOADS, "Nozzle\nN1\n", 65, "allowables.csv:1: " + NO_LIMIT_COLUMN),
    ("the key and the angle alone", CHECK, AT_LIMIT_LOADS, "Nozzle,Angle\nN1,0\n", 65,
     "allowables.csv:1: " + NO_LIMIT_COLUMN),
    ("an allowables angle beyond the doubles", CHECK, AT_LIMIT_LOADS, "Nozzle,Angle,Fz\nN1,1e400,2000\n",
     65, 'allowables.csv:2: column Angle: "1e400" is not a finite number\n'),
    ("an angles table's angle beyond 100000 degrees", ["--csv", "loads.csv", "--angles", "allowables.csv"],
     "Nozzle,Fx,Fy,Fz,Mx,My,Mz\nN1,0,1,0,0,0,0\n", "Nozzle,Angle\nN1,0\nN2,  -1e17 \n",
     65, 'allowables.csv:3: column Angle: "-1e17" is beyond 100000 degrees either way, likely a load, a key or '
         "another unit taken for the angle; give the angle in degrees\n"),
    ("angle in radians", CHECK, AT_LIMIT_LOADS, "Nozzle,Angle (rad),Fz\nN1,0,2000\n",
     65, 'allowables.csv:1: column "Angle (rad)": the angle must be in degrees\n'),
    ("a checked table checked again", CHECK, AT_LIMIT_NAMES + ",RatioFz,Status\n" + AT_LIMIT_ROW + ",1.00,OK\n",
     FZ_2000, 65, "loads.csv:1: column RatioFz: the check writes a column of this name; rename it, or check the "
                  "table this one came from\n"),
    ("a column named Status", CHECK, "Nozzle,Fx,Fy,Fz,Mx,My,Mz,Angle, status \nN1,0,1,0,0,0,0,0,approved\n", FZ_2000,
     65, "loads.csv:1: column status: the check writes a column of this name; rename it, or check the table "
         "this one came from\n"),
    ("no angle anywhere", CHECK, "Nozzle,Fx,Fy,Fz,Mx,My,Mz\nN1,0,1,0,0,0,0\n", FZ_2000,
     65, "loads.csv:1: no Angle column and no --angle\n"),
    ("no such allowables", ["--csv", "loads.csv", "--allowables", "missing.csv"], AT_LIMIT_LOADS, None,
     66, "missing.csv: cannot open: no such file or directory\n"),
    ("allowables without a table", ["--allowables", "allowables.csv", "-a", "0", "1", "2", "3", "4", "5", "6"],
     None, None, 64, "--allowables checks a table: give it with --csv\n" + USAGE),
    ("--allow-missing without allowables", ["--csv", "loads.csv", "--allow-missing"], None, None,
     64, "--allow-missing goes with --allowables, which is not given\n" + USAGE),
    ("empty --key", CHECK + ["--key", " "], None, None, 64, "--key: the column name is empty\n" + USAGE),
    # One standard input for one table: the order of the options does not
    # matter, and the check comes before any table is opened.
    ("both from standard input", ["--csv", "-", "--allowables", "-"], None, None,
     64, "--allowables and another table cannot both read standard input\n" + USAGE),
    ("allowables and loads from standard input, allowables first", ["--allowables", "-", "--csv", "-"], None, None,
     64, "--allowables and another table cannot both read standard input\n" + USAGE),
    ("angles and loads from standard input", ["--csv", "-", "--angles", "-"], None, None,
     64, "--angles and another table cannot both read standard input\n" + USAGE),
    ("angles and loads from standard input, angles first", ["--angles", "-", "--csv", "-", "--allowables",
                                                             "allowables.csv"], None, FZ_2000,
     64, "--angles and another table cannot both read standard input\n" + USAGE),
    ("angles and allowables from standard input", ["--csv", "loads.csv", "--angles", "-", "--allowables", "-"],
     AT_LIMIT_LOADS, None, 64, "--allowables and another table cannot both read standard input\n" + USAGE),
    ("angles from two tables", ["--csv", "nozzles.csv", "--angles", "ratio_bounds_allowables.csv", "--allowables",
                                "ratio_bounds_allowables.csv"], None, None,
     64, "--angles and the angle column of ratio_bounds_allowables.csv both give angles; keep one\n" + USAGE),
    ("key columns that differ", ["--csv", "nozzles.csv", "--angles", "ratio_bounds_allowables.csv", "--allowables",
                                 "nozzle_allowables.csv"], None, None,
     64, "the key columns of --angles (Nozzle) and --allowables (Node) differ; name one with --key\n" + USAGE),
]

# What a refused load table leaves on standard output, by case name, as
# WRITTEN_BEFORE_THE_ERROR says; a bad allowables table leaves nothing.
ALLOWABLES_WRITTEN_BEFORE_THE_ERROR = {
    "a key once per group": lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW + ",1.00,OK"),
    "a unit on the allowables' side only": lines(AT_LIMIT_NAMES + ",RatioFz,Status"),
    "a units row of the allowables against loads without units": lines(AT_LIMIT_NAMES + ",RatioFz,Status"),
    "a resultant limit with a unit, a force without":
        lines(AT_LIMIT_NAMES.replace("Fx,Fy,", "Fx [kN],Fy [kN],").replace("LocalFx,LocalFy,",
                                                                           "LocalFx [kN],LocalFy [kN],") +
              ",RatioF,Status"),
    "missing key": lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW + ",1.00,OK"),
    "missing long key": lines(AT_LIMIT_NAMES + ",RatioFz,Status"),
    **dict.fromkeys(["a key written as a number two keys have", "a key in another case",
                     "a key in another normalisation", "a key in another encoding", "a key near no key",
                     "a key that is no number, the allowables' a number"],
                    lines(AT_LIMIT_NAMES + ",RatioFz,Status")),
    "a key written with a decimal comma": lines((AT_LIMIT_NAMES + ",RatioFz,Status").replace(",", ";")),
    "a key in another case in an allowables sheet": lines(AT_LIMIT_NAMES.replace("Nozzle,", "Node,") +
                                                          ",RatioFz,Status"),
    "a key in another case beside a workbook's loads":
        lines("Node,Load case,Fx,Fy,Fz,Mx,My,Mz,Angle" + LOAD_NAMES + ",RatioFz,Status"),
}

# Tables dropped on parvolent-cli.exe in Explorer, which gives the program
# the files' names and nothing else; Windows only.


class Fixture:
    """An expected file: the fixture of this name, checked on its own."""

    def __init__(self, name):
        self.name = name

    def __repr__(self):
        return "Fixture(%r)" % self.name


class Sheet:
    """An expected workbook: its sheet `sheet` holds, cell by cell as
    stored, the rows of the delimited table `table` (a Fixture or the
    table's text); empty rows and empty cells at a row's end aside."""

    def __init__(self, sheet, table):
        self.sheet = sheet
        self.table = table

    def __repr__(self):
        return "Sheet(%r, %r)" % (self.sheet, self.table)


class CheckPage:
    """An expected check report: a page that agrees with the result file
    `result` beside it, row by row and in its verdict."""

    def __init__(self, result):
        self.result = result

    def __repr__(self):
        return "CheckPage(%r)" % self.result


class Folder:
    """A folder to make before the drop."""

    def __repr__(self):
        return "Folder()"


def prompt(name):
    """The question for a table without angles. An answer read from a file
    does not show, so the program ends the line itself."""
    return "Angle of the local +X axis for %s, in degrees: \n" % name


def converted(name, rows, result):
    return "%s: %d row%s converted, written to %s\n" % (name, rows, "" if rows == 1 else "s", result)


NOT_AN_ANGLE_ANSWER = "Not an angle: type one number of degrees, as 22.5 or 22,5, or nothing to skip this table.\n"
IMPLAUSIBLE_ANSWER = "Not a plausible angle: type at most 100000 degrees either way, or nothing to skip this table.\n"


def reported(page):
    return "  report written to %s\n" % page


OLD_RESULT = "old result\r\nstays as it was\n"
NO_ANGLE_HEADER = "Node,Fx,Fy,Fz,Mx,My,Mz"
NO_ANGLE_LOADS = lines(NO_ANGLE_HEADER, "N1," + TEXT_1)


def no_angle_result(angle):
    """The result of NO_ANGLE_LOADS with the angle answered, recorded as given."""
    return lines(NO_ANGLE_HEADER + ADDED_ANGLE + LOAD_NAMES, "N1," + TEXT_1 + recorded(LOADS_1, angle))


STRESS_HEADER = "Node,Load case,Fx,Fy,Fz,Mx,My,Mz"
TAKEN_RESULT_NAMES = {"pump loads-local%s.csv" % ("" if n == 1 else " (%d)" % n): OLD_RESULT for n in range(1, 101)}

# Drops: name, the names dropped (in this order), the files made first
# (name -> text, or Folder()), standard input (the answers), exit status,
# standard output (the summary), the files afterwards (name -> expected
# text, a Fixture, or None for a file that must not exist). No other file
# may appear.
DROPS = [
    ("one table", ["pump_nozzles.csv"], {}, "", 0, converted("pump_nozzles.csv", 6, "pump_nozzles-local.csv"),
     {"pump_nozzles-local.csv": Fixture("pump_nozzles.expected.csv")}),
    ("result names taken", ["pump_nozzles.csv"],
     {"pump_nozzles-local.csv": OLD_RESULT, "pump_nozzles-local (2).csv": OLD_RESULT}, "", 0,
     converted("pump_nozzles.csv", 6, "pump_nozzles-local (3).csv"),
     {"pump_nozzles-local.csv": OLD_RESULT, "pump_nozzles-local (2).csv": OLD_RESULT,
      "pump_nozzles-local (3).csv": Fixture("pump_nozzles.expected.csv")}),
    # UTF-8 with a byte-order mark, tabs and CRLF: the result keeps all, and
    # the extension.
    ("a table without angles, the answer on standard input", ["clipboard.tsv"], {}, "45\n", 0,
     prompt("clipboard.tsv") + converted("clipboard.tsv", 3, "clipboard-local.tsv"),
     {"clipboard-local.tsv": Fixture("clipboard.expected.tsv")}),
    # An answer is one number and at most a spelling of degrees.
    ("an answer that is not a number, then one", ["pump loads.csv"], {"pump loads.csv": NO_ANGLE_LOADS},
     "thirty\n 30 deg\r\n", 0,
     prompt("pump loads.csv") + NOT_AN_ANGLE_ANSWER + prompt("pump loads.csv")
     + converted("pump loads.csv", 1, "pump loads-local.csv"),
     {"pump loads-local.csv": no_angle_result(30)}),
    # Only the whole answer counts: a number followed by anything but
    # degrees, two commas, a number cut by a blank, no number at all, an
    # infinity and an angle beyond 100000 degrees ask again.
    ("answers that are not one plausible angle, then one", ["pump loads.csv"], {"pump loads.csv": NO_ANGLE_LOADS},
     "30 kN\n22,5,0\n22 5\ninf\n1e400\n-100001 deg\n\u221245\u00b0\n", 0,
     prompt("pump loads.csv") + NOT_AN_ANGLE_ANSWER + prompt("pump loads.csv") + NOT_AN_ANGLE_ANSWER
     + prompt("pump loads.csv") + NOT_AN_ANGLE_ANSWER + prompt("pump loads.csv") + NOT_AN_ANGLE_ANSWER
     + prompt("pump loads.csv") + IMPLAUSIBLE_ANSWER
     + prompt("pump loads.csv") + IMPLAUSIBLE_ANSWER + prompt("pump loads.csv")
     + converted("pump loads.csv", 1, "pump loads-local.csv"),
     {"pump loads-local.csv": no_angle_result(-45)}),
    # A single comma between digits is a decimal comma, with or without
    # degrees after it.
    ("answers with a decimal comma", ["first.csv", "second.csv"],
     {"first.csv": NO_ANGLE_LOADS, "second.csv": NO_ANGLE_LOADS}, "22,5\n 22,5 DEGREES\n", 0,
     prompt("first.csv") + converted("first.csv", 1, "first-local.csv")
     + prompt("second.csv") + converted("second.csv", 1, "second-local.csv"),
     {"first-local.csv": no_angle_result(22.5), "second-local.csv": no_angle_result(22.5)}),
    # 100000 degrees either way is still an angle.
    ("answers at the bound of a plausible angle", ["first.csv", "second.csv"],
     {"first.csv": NO_ANGLE_LOADS, "second.csv": NO_ANGLE_LOADS}, "100000\n-1e5 deg\n", 0,
     prompt("first.csv") + converted("first.csv", 1, "first-local.csv")
     + prompt("second.csv") + converted("second.csv", 1, "second-local.csv"),
     {"first-local.csv": no_angle_result(100000), "second-local.csv": no_angle_result(-100000)}),
    # The result's name is found before the question: no answer is asked
    # for a table that cannot get a result.
    ("result names all taken, no question", ["pump loads.csv"],
     {"pump loads.csv": NO_ANGLE_LOADS, **TAKEN_RESULT_NAMES}, "30\n", 73,
     "pump loads.csv: not converted\n  pump loads-local.csv and the names up to pump loads-local (100).csv are "
     "taken; move older results away\n", TAKEN_RESULT_NAMES),
    ("an empty answer and the end of the input skip", ["first.csv", "second.csv", "third.csv"],
     {"first.csv": NO_ANGLE_LOADS, "second.csv": NO_ANGLE_LOADS, "third.csv": NO_ANGLE_LOADS}, " \n-60\n", 0,
     prompt("first.csv") + "first.csv: skipped, no angle given\n" + prompt("second.csv")
     + converted("second.csv", 1, "second-local.csv") + prompt("third.csv") + "third.csv: skipped, no angle given\n",
     {"first-local.csv": None, "second-local.csv": no_angle_result(-60), "third-local.csv": None}),
    ("loads with an allowables table", ["ratio_bounds_allowables.csv", "ratio_bounds.csv"], {}, "", 1,
     "ratio_bounds_allowables.csv: the allowables and the angles of the load tables\n"
     + converted("ratio_bounds.csv", 9, "ratio_bounds-local.csv") + "  " + RATIO_BOUNDS_SUMMARY[len("parvolent-cli: "):]
     + reported("ratio_bounds-check.html"),
     {"ratio_bounds-local.csv": Fixture("ratio_bounds.checked.csv"),
      "ratio_bounds-check.html": CheckPage("ratio_bounds-local.csv")}),
    ("an allowables table named by its limits", ["loads.csv", "Pump LIMITS.csv"],
     {"loads.csv": AT_LIMIT_LOADS, "Pump LIMITS.csv": FZ_2000}, "", 0,
     "Pump LIMITS.csv: the allowables of the load tables\n" + converted("loads.csv", 1, "loads-local.csv")
     + "  " + AT_LIMIT_SUMMARY[len("parvolent-cli: "):] + reported("loads-check.html"),
     {"loads-local.csv": lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW + ",1.00,OK"),
      "loads-check.html": CheckPage("loads-local.csv")}),
    # An earlier report stays; the new one takes the next free name.
    ("a check report's name taken", ["loads.csv", "Pump LIMITS.csv"],
     {"loads.csv": AT_LIMIT_LOADS, "Pump LIMITS.csv": FZ_2000, "loads-check.html": OLD_RESULT}, "", 0,
     "Pump LIMITS.csv: the allowables of the load tables\n" + converted("loads.csv", 1, "loads-local.csv")
     + "  " + AT_LIMIT_SUMMARY[len("parvolent-cli: "):] + reported("loads-check (2).html"),
     {"loads-local.csv": lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW + ",1.00,OK"),
      "loads-check.html": OLD_RESULT, "loads-check (2).html": CheckPage("loads-local.csv")}),
    # Every name taken: the result stays, the summary says why no report,
    # and the run fails as a file that cannot be made does.
    ("no name left for a check report", ["loads.csv", "Pump LIMITS.csv"],
     dict({"loads.csv": AT_LIMIT_LOADS, "Pump LIMITS.csv": FZ_2000},
          **{"loads-check%s.html" % ("" if n == 1 else " (%d)" % n): Folder() for n in range(1, 101)}), "", 73,
     "Pump LIMITS.csv: the allowables of the load tables\n" + converted("loads.csv", 1, "loads-local.csv")
     + "  " + AT_LIMIT_SUMMARY[len("parvolent-cli: "):] + "  report not written: loads-check.html and the names "
     "up to loads-check (100).html are taken; move older results away\n",
     {"loads-local.csv": lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW + ",1.00,OK")}),
    # "limit" and "allowable" count as words of the name only: a load table
    # named "tab-delimited" is converted and checked.
    ("a load table with \"limit\" inside a word", ["tab-delimited loads.csv", "PumpLimits.csv"],
     {"tab-delimited loads.csv": AT_LIMIT_LOADS, "PumpLimits.csv": FZ_2000}, "", 0,
     "PumpLimits.csv: the allowables of the load tables\n"
     + converted("tab-delimited loads.csv", 1, "tab-delimited loads-local.csv")
     + "  " + AT_LIMIT_SUMMARY[len("parvolent-cli: "):] + reported("tab-delimited loads-check.html"),
     {"tab-delimited loads-local.csv": lines(AT_LIMIT_NAMES + ",RatioFz,Status", AT_LIMIT_ROW + ",1.00,OK"),
      "tab-delimited loads-check.html": CheckPage("tab-delimited loads-local.csv")}),
    ("an angles table", ["stress.csv", "nozzle_angles.csv"],
     {"stress.csv": lines(STRESS_HEADER, "N10,OPE," + TEXT_1, "N20,SUS," + TEXT_2)}, "", 0,
     "nozzle_angles.csv: the angles of the load tables\n" + converted("stress.csv", 2, "stress-local.csv"),
     {"stress-local.csv": lines(STRESS_HEADER + ADDED_ANGLE + LOAD_NAMES, "N10,OPE," + TEXT_1 + recorded(LOADS_1, 30),
                                "N20,SUS," + TEXT_2 + recorded(LOADS_2, 135))}),
    # Both serving tables, each named in the summary for what it was taken
    # as. The row's local Fz is its Fy at every angle.
    ("an angles table and an allowables table", ["stress.csv", "stress limits.csv", "nozzle_angles.csv"],
     {"stress.csv": lines(STRESS_HEADER, "N10,OPE," + TEXT_1, "N20,SUS," + TEXT_2),
      "stress limits.csv": "Node,Fz\nN10,4000\nN20,4000\n"}, "", 0,
     "nozzle_angles.csv: the angles of the load tables\nstress limits.csv: the allowables of the load tables\n"
     + converted("stress.csv", 2, "stress-local.csv")
     + '  2 rows checked, 0 exceeding; largest ratio 0.50 (RatioFz) on line 2, key "N10"\n'
     + reported("stress-check.html"),
     {"stress-local.csv": lines(STRESS_HEADER + ADDED_ANGLE + LOAD_NAMES + ",RatioFz,Status",
                                "N10,OPE," + TEXT_1 + recorded(LOADS_1, 30) + ",0.50,OK",
                                "N20,SUS," + TEXT_2 + recorded(LOADS_2, 135) + ",0.00,OK"),
      "stress-check.html": CheckPage("stress-local.csv")}),
    # A workbook is a load table, its sheet found by its header; its result
    # is a copy of it with the results on that sheet. So is a workbook named
    # as a CSV table: its result gets a workbook's name.
    ("a workbook", ["workbook_notes_first.xlsx"], {}, "", 0,
     converted("workbook_notes_first.xlsx, sheet Loads", 6, "workbook_notes_first-local.xlsx"),
     {"workbook_notes_first-local.xlsx": Sheet("Loads", Fixture("pump_nozzles.expected.csv")),
      "workbook_notes_first-local.csv": None}),
    ("a workbook named .csv", ["pump_nozzles.workbook.csv"], {}, "", 0,
     converted("pump_nozzles.workbook.csv", 6, "pump_nozzles.workbook-local.xlsx"),
     {"pump_nozzles.workbook-local.xlsx": Sheet("Loads", Fixture("pump_nozzles.expected.csv")),
      "pump_nozzles.workbook-local.csv": None}),
    # A workbook that holds macros keeps its kind, under any name: its copy
    # is NAME-local.xlsm, which a spreadsheet program opens as it opens the
    # table.
    ("a workbook that holds macros", ["workbook_macros.xlsm"], {}, "", 0,
     converted("workbook_macros.xlsm", 6, "workbook_macros-local.xlsm"),
     {"workbook_macros-local.xlsm": Sheet("Loads", Fixture("pump_nozzles.expected.csv"))}),
    ("a workbook that holds macros, named .csv", ["workbook_macros.csv"], {}, "", 0,
     converted("workbook_macros.csv", 6, "workbook_macros-local.xlsm"),
     {"workbook_macros-local.xlsm": Sheet("Loads", Fixture("pump_nozzles.expected.csv")),
      "workbook_macros-local.xlsx": None, "workbook_macros-local.csv": None}),
    # A workbook whose sheets hold loads and, by a sheet's name, allowables
    # is a dropped set: the same run as "an angles table and an allowables
    # table" above.
    ("a workbook of loads and allowables", ["workbook_drop_set.xlsx", "nozzle_angles.csv"], {}, "", 0,
     "nozzle_angles.csv: the angles of the load tables\n"
     "workbook_drop_set.xlsx, sheet Stress limits: the allowables of the load tables\n"
     + converted("workbook_drop_set.xlsx, sheet Loads", 2, "workbook_drop_set-local.xlsx")
     + '  2 rows checked, 0 exceeding; largest ratio 0.50 (RatioFz) on row 2, key "N10"\n'
     + reported("workbook_drop_set-check.html"),
     {"workbook_drop_set-local.xlsx": Sheet("Loads", lines(STRESS_HEADER + ADDED_ANGLE + LOAD_NAMES + ",RatioFz,Status",
                                                           "N10,OPE," + TEXT_1 + recorded(LOADS_1, 30) + ",0.50,OK",
                                                           "N20,SUS," + TEXT_2 + recorded(LOADS_2, 135) + ",0.00,OK")),
      "workbook_drop_set-check.html": CheckPage("workbook_drop_set-local.xlsx")}),
    # A workbook whose sheets are all named for allowables serves the
    # others as an allowables table, whatever its file's name; of one sheet,
    # it is named by its file alone.
    ("a workbook of allowables alone", ["keyed_loads.csv", "nozzle_angles.csv", "workbook_limits_only.xlsx"], {}, "", 0,
     "nozzle_angles.csv: the angles of the load tables\n"
     "workbook_limits_only.xlsx: the allowables of the load tables\n"
     + converted("keyed_loads.csv", 2, "keyed_loads-local.csv")
     + '  2 rows checked, 0 exceeding; largest ratio 0.50 (RatioFz) on line 2, key "N10"\n'
     + reported("keyed_loads-check.html"),
     {"keyed_loads-local.csv": lines(STRESS_HEADER + ADDED_ANGLE + LOAD_NAMES + ",RatioFz,Status",
                                     "N10,OPE," + TEXT_1 + recorded(LOADS_1, 30) + ",0.50,OK",
                                     "N20,SUS," + TEXT_2 + recorded(LOADS_2, 135) + ",0.00,OK"),
      "keyed_loads-check.html": CheckPage("keyed_loads-local.csv")}),
    ("a workbook without a sheet of loads", ["workbook_no_loads.xlsx"], {}, "", 65,
     "workbook_no_loads.xlsx: not converted\n  workbook_no_loads.xlsx: no sheet has a header that names the load "
     "columns (sheets looked at: Notes, Angles); give the sheet of loads a header that names the load columns, or "
     "save it as CSV\n", {"workbook_no_loads-local.xlsx": None}),
    ("a workbook of allowables and another allowables table", ["workbook_drop_set.xlsx", "nozzle_allowables.csv"],
     {}, "", 64,
     "Nothing converted: workbook_drop_set.xlsx, sheet Stress limits and nozzle_allowables.csv are both allowables "
     "tables; drop one of them with the load tables\n", {"workbook_drop_set-local.xlsx": None}),
    ("a file that is not a table", ["notes.txt", "pump_nozzles.csv"],
     {"notes.txt": "Pump P-101 notes\nno loads here\n"}, "", 65,
     'notes.txt: not converted\n  notes.txt:1: missing columns Fx, Fy, Fz, Mx, My, Mz; the header has '
     '"Pump P-101 notes"\n' + converted("pump_nozzles.csv", 6, "pump_nozzles-local.csv"),
     {"notes-local.txt": None, "pump_nozzles-local.csv": Fixture("pump_nozzles.expected.csv")}),
    # The result file, written up to the bad row, goes again.
    ("a bad row", ["bad.csv"], {"bad.csv": HEADER + "N1,1,2,3,4,5,6,0\nN2,1,2,3,4,5,six,0\n"}, "", 65,
     'bad.csv: not converted\n  bad.csv:3: column Mz: "six" is not a number\n', {"bad-local.csv": None}),
    ("a folder", ["tables"], {"tables": Folder()}, "", 66,
     "tables: not converted\n  tables: cannot open: is a directory\n", {}),
    ("two allowables tables", ["loads.csv", "limits.csv", "allowables.csv"],
     {"loads.csv": AT_LIMIT_LOADS, "limits.csv": FZ_2000, "allowables.csv": FZ_2000}, "", 64,
     "Nothing converted: limits.csv and allowables.csv are both allowables tables; drop one of them with the "
     "load tables\n", {"loads-local.csv": None}),
    ("angles from two tables", ["ratio_bounds.csv", "nozzle_angles.csv", "ratio_bounds_allowables.csv"], {}, "", 64,
     "Nothing converted: nozzle_angles.csv and the Angle column of ratio_bounds_allowables.csv both give angles; "
     "drop one of them with the load tables\n", {"ratio_bounds-local.csv": None}),
    ("key columns named differently", ["loads.csv", "nozzle_angles.csv", "Pump LIMITS.csv"],
     {"loads.csv": AT_LIMIT_LOADS, "Pump LIMITS.csv": FZ_2000}, "", 64,
     "Nothing converted: the first columns of nozzle_angles.csv (Node) and Pump LIMITS.csv (Nozzle) differ; name "
     "the key column alike in both\n", {"loads-local.csv": None}),
    ("an allowables table alone", ["nozzle_allowables.csv"], {}, "", 64,
     "Nothing converted: no load table was dropped; drop the load tables together with nozzle_allowables.csv\n", {}),
]

# A file named alone is a drop on Windows only: elsewhere it keeps its hint.
BARE_FILE = [
    ("a table named without --csv", ["pump_nozzles.csv"], 64,
     '"pump_nozzles.csv" is not a load; ' + TABLE_HINT + "\n" + USAGE),
]

# The row right after the header is a units row only when none of its load
# cells holds a digit: loads with decimal commas, units or thousands
# separators there are read as loads, and refused with what to do, never
# passed through unchecked as units; a row of empty loads is read too.
TAB_ROW = "10\t%s\t%s\t%s\t%s\t%s\t%s\t0\n"
BAD_INPUT += [
    # "1,234" may be a thousand or a decimal: the first row decides nothing.
    ("a thousands separator or decimal comma in the first row, tab-separated", ["--csv", "loads.csv"],
     TAB_HEADER + TAB_ROW % ("1,234", "-2,25", "3,5", "1,5", "2,5", "3,5"), None,
     65, 'loads.csv:2: column Fx: "1,234" is not a number; use --decimal , for a decimal comma\n'),
    ("units in every load of the first row", ["--csv", "loads.csv"],
     TAB_HEADER + TAB_ROW % ("1500 N", "20 N", "-30 N", "4 N.m", "5 N.m", "6 N.m"), None,
     65, 'loads.csv:2: column Fx: "1500 N" is not a number; write units in the header, Fx (N), or in a units row\n'),
    ("thousands separators in every load of the first row", ["--csv", "loads.csv"],
     TAB_HEADER + TAB_ROW % (("1.523.500",) * 6), None,
     65, 'loads.csv:2: column Fx: "1.523.500" is not a number; write it without thousands separators\n'),
    ("a row of empty loads right after the header", ["--csv", "loads.csv"], HEADER + "N1,,,,,,,30\n", None,
     65, 'loads.csv:2: "N1" has no loads; remove the note, or fill in the loads\n'),
    ("a unit after a number with a decimal comma, named by --column", ["--csv", "loads.csv", "--column", "Mz=Moment Z"],
     "Node;Fx;Fy;Fz;Mx;My;Moment Z;Angle\nN1;1;2;3;4;5;6,5 kN\u00b7m;30\n", None,
     65, 'loads.csv:2: column Moment Z: "6,5 kN\u00b7m" is not a number; write units in the header, Moment Z (kN\u00b7m), '
         "or in a units row\n"),
]
# One rule of what a record is: a record with a number, or a digit, in four
# or more load columns (or numbers and blanks only in all six) is a load row
# wherever it stands. Before the header, or inside a page break, it would
# pass unconverted: the run stops there. Right after the header a row is a
# units row only when each load cell is a word; spreadsheet error values,
# dashes and digits of any script make it a row of loads, refused where it
# cannot be read.
SORTED_WITH_THE_HEADER = "A-101,1,2,3,4,5,6\nB-201,99999,2,3,4,5,6\nNode,Fx,Fy,Fz,Mx,My,Mz\nP-101,1,2,3,4,5,6\n"
BAD_INPUT += [
    ("rows sorted above the header", ["--csv", "loads.csv", "--angle", "0"], SORTED_WITH_THE_HEADER, None,
     65, "loads.csv:1: " + LOADS_BEFORE_THE_HEADER % 3),
    ("a row of decimal commas after a title and empty lines, semicolons", ["--csv", "loads.csv"],
     "Pump P-101\n\n\nN1;1,5;2;3;4;5;6;30\n" + comma_decimals(NODE_HEADER) + "\nN2;1;2;3;4;5;6;30\n", None,
     65, "loads.csv:4: " + LOADS_BEFORE_THE_HEADER % 5),
    ("a row of loads with units below a note", ["--csv", "loads.csv"],
     "Run 7, 2 cases, 3 bar\nN1,1500 N,2 N,3 N,4 N.m,5,6,30\n" + HEADER + GOOD_ROW, None,
     65, "loads.csv:2: " + LOADS_BEFORE_THE_HEADER % 3),
    ("a row with a unit inside a page break", ["--csv", "loads.csv"],
     "Loads\n" + HEADER + GOOD_ROW + "\fLoads\n20,1500 N,2,3,4,5,6,30\n" + HEADER + GOOD_ROW, None,
     65, "loads.csv:5: " + LOADS_IN_A_PAGE_BREAK % 4),
    # A number and blanks only: a row that --empty-as-zero reads.
    ("a sparse row inside a page break", ["--csv", "loads.csv", "--empty-as-zero"],
     HEADER + GOOD_ROW + "\f\nN20,99999,,,,,,30\n" + HEADER + GOOD_ROW, None,
     65, "loads.csv:4: " + LOADS_IN_A_PAGE_BREAK % 3),
    ("spreadsheet errors right after the header", ["--csv", "loads.csv"],
     HEADER + "N10,#N/A,#N/A,#N/A,#N/A,#N/A,#N/A,30\n" + GOOD_ROW, None,
     65, 'loads.csv:2: column Fx: "#N/A" is not a number\n'),
    ("#VALUE! and #DIV/0! right after the header", ["--csv", "loads.csv"],
     HEADER + "N10,#VALUE!,#DIV/0!,#DIV/0!,#VALUE!,#VALUE!,#VALUE!,30\n", None,
     65, 'loads.csv:2: column Fx: "#VALUE!" is not a number\n'),
    ("dashes right after the header", ["--csv", "loads.csv"], HEADER + "N10,-,-,-,-,-,-,30\n" + GOOD_ROW, None,
     65, 'loads.csv:2: column Fx: "-" is not a number\n'),
    ("full-width digits right after the header", ["--csv", "loads.csv"],
     HEADER + "N10,\uff15,\uff15,\uff15,\uff15,\uff15,\uff15,30\n" + GOOD_ROW, None,
     65, 'loads.csv:2: column Fx: "\uff15" is not a number\n'),
]
WRITTEN_BEFORE_THE_ERROR.update({
    "a row with a unit inside a page break": "Loads\n" + RESULT_HEADER + GOOD_RESULT,
    "a sparse row inside a page break": RESULT_HEADER + GOOD_RESULT,
    **dict.fromkeys(["spreadsheet errors right after the header", "#VALUE! and #DIV/0! right after the header",
                     "dashes right after the header", "full-width digits right after the header"], RESULT_HEADER),
})
TABLE_FORMS += [
    # Digits in three load columns of a title make no row of loads.
    ("a title with digits in three load columns", ["--csv", "loads.csv"],
     {"loads.csv": "Pump P-101, load case 2, 2024-01-02, rev 3\n" + NODE_HEADER + "\nA1," + TEXT_1 + ",30\n"},
     "Pump P-101, load case 2, 2024-01-02, rev 3\n" + NODE_HEADER + LOAD_NAMES + "\nA1," + TEXT_1 + ",30" +
     results(LOADS_1, 30) + "\n"),
]
ALLOWABLES_BAD += [
    # The rows above the header would be left out of the check.
    ("rows sorted above the header, checked", CHECK,
     SORTED_WITH_THE_HEADER.replace("Node,", "Nozzle,").replace("6\n", "6,0\n").replace("Mz\n", "Mz,Angle\n"),
     "Nozzle,Fx\nA-101,100\nB-201,100\nP-101,100\n", 65, "loads.csv:1: " + LOADS_BEFORE_THE_HEADER % 3),
    ("a row with an empty load inside a page break, checked", CHECK + ["--empty-as-zero"],
     AT_LIMIT_LOADS + "\f\n20,99999,,3,4,5,6,0\n" + AT_LIMIT_LOADS, "Nozzle,Fx\nN1,100\n20,100\n",
     65, "loads.csv:4: " + LOADS_IN_A_PAGE_BREAK % 3),
    ("spreadsheet errors right after the header, checked", CHECK,
     AT_LIMIT_LOADS.replace("\n", "\nN1,#N/A,#N/A,#N/A,#N/A,#N/A,#N/A,0\n", 1), FZ_2000,
     65, 'loads.csv:2: column Fx: "#N/A" is not a number\n'),
]
ALLOWABLES_WRITTEN_BEFORE_THE_ERROR.update({
    "a row with an empty load inside a page break, checked": lines(AT_LIMIT_NAMES + ",RatioFx,Status",
                                                                   "N1,0,2000,0,0,0,0,0" + results((0, 2000, 0, 0, 0, 0), 0) + ",0.00,OK"),
    "spreadsheet errors right after the header, checked": lines(AT_LIMIT_NAMES + ",RatioFz,Status"),
})
WRITTEN_BEFORE_THE_ERROR.update({
    **dict.fromkeys([
        "a thousands separator or decimal comma in the first row, tab-separated", "units in every load of the first row",
        "thousands separators in every load of the first row",
    ], RESULT_HEADER.replace(",", "\t")),
    "a row of empty loads right after the header": RESULT_HEADER,
    "a unit after a number with a decimal comma, named by --column":
        RESULT_HEADER.replace(",Mz,", ",Moment Z,", 1).replace(",", ";"),
})
ALLOWABLES_BAD += [
    # Read as a units row, the loads would pass unchecked.
    ("units in every load of the only row", CHECK,
     "Nozzle\tFx\tFy\tFz\tMx\tMy\tMz\tAngle\nN1\t2500 N\t0 N\t0 N\t0 N.m\t0 N.m\t0 N.m\t0\n", FZ_2000.replace("Fz", "Fx"),
     65, 'loads.csv:2: column Fx: "2500 N" is not a number; write units in the header, Fx (N), or in a units row\n'),
]

# Force columns, or moment columns, in different units are refused, in the
# header and in the units row: the rotation adds Fx to Fz, and F adds all
# three. The odd unit stands in each place of the three in turn, so that
# comparing any two columns only would let one of the cases through.
BAD_INPUT += [
    ("forces in different units in the header", ["--csv", "loads.csv", "--resultants"],
     "Node,Fx (N),Fy (N),Fz (kN),Mx,My,Mz,Angle\n" + GOOD_ROW, None,
     65, 'loads.csv:1: columns Fx and Fz: units "N" and "kN" differ; give the forces in one unit, or convert them '
         "with --units\n"),
    ("forces in different units in the units row, tab-separated", ["--csv", "loads.csv", "--resultants"],
     TAB_NODE_HEADER + "\n\tN\tkN\tN\tN.m\tN.m\tN.m\t\nA1\t" + TEXT_2.replace(",", "\t") + "\t30\n", None,
     65, 'loads.csv:2: columns Fx and Fy: units "N" and "kN" differ; give the forces in one unit, or convert them '
         "with --units\n"),
    ("moments in different units, one without a unit", ["--csv", "loads.csv"],
     "Node,Fx,Fy,Fz,Mx,My [kN.m],Mz [N.m],Angle\n" + GOOD_ROW, None,
     65, 'loads.csv:1: columns My and Mz: units "kN.m" and "N.m" differ; give the moments in one unit, or convert '
         "them with --units\n"),
]
WRITTEN_BEFORE_THE_ERROR["forces in different units in the units row, tab-separated"] = (
    RESULT_HEADER[:-1] + ",F,M\n").replace(",", "\t")
TABLE_FORMS += [
    # A resultant takes a unit only when all three of its components give
    # the same one: Fz and Mx give none, so F and M get none; then Fy and My.
    ("a resultant's unit only from all three components", ["--csv", "loads.csv", "--resultants"],
     {"loads.csv": "Node,Fx (N),Fy (N),Fz,Mx,My (N.m),Mz (N.m),Angle\nA1," + TEXT_1 + ",30\n"},
     "Node,Fx (N),Fy (N),Fz,Mx,My (N.m),Mz (N.m),Angle,LocalFx (N),LocalFy (N),LocalFz,LocalMx,LocalMy (N.m),"
     "LocalMz (N.m),F,M\nA1," + TEXT_1 + ",30" + results(LOADS_1, 30, resultants=True) + "\n"),
    ("a resultant's unit only from all three components, the second without", ["--csv", "loads.csv", "--resultants"],
     {"loads.csv": "Node,Fx (N),Fy,Fz (N),Mx (N.m),My,Mz (N.m),Angle\nA1," + TEXT_1 + ",30\n"},
     "Node,Fx (N),Fy,Fz (N),Mx (N.m),My,Mz (N.m),Angle,LocalFx (N),LocalFy,LocalFz (N),LocalMx (N.m),LocalMy,"
     "LocalMz (N.m),F,M\nA1," + TEXT_1 + ",30" + results(LOADS_1, 30, resultants=True) + "\n"),
]

# Columns an earlier run wrote and this one would not: F and M are written
# anew without --resultants too (F was 5.0 for Fx 3, Fy 4; Fx is now 30), and
# M is not added where the input has none; the check's columns are refused
# without --allowables, as they would stay beside new loads.
STALE_LOADS = (30, 40, 0, 3, 4, 0)
STALE_TABLE = (NODE_HEADER + LOAD_NAMES + ",Notes,F,M\nA1,30,40,0,3,4,0,30,2.6,-1.5,4.0,0.3,-0.2,0.4,earlier,5.0,0.5\n")
CONVERTED_TWICE += [
    ("resultants of an earlier run, without --resultants", [], STALE_TABLE,
     NODE_HEADER + LOAD_NAMES + ",Notes,F,M\nA1,30,40,0,3,4,0,30%s,earlier%s\n" % (
         results(STALE_LOADS, 30), "".join("," + text for text in exact.results(STALE_LOADS, 30, resultants=True)[6:]))),
]
TABLE_FORMS += [
    ("F of an earlier run, without --resultants", ["--csv", "loads.csv"],
     {"loads.csv": NODE_HEADER + ",F\nA1,30,40,0,3,4,0,30,5.0\n"},
     NODE_HEADER + ",F" + LOAD_NAMES + "\nA1,30,40,0,3,4,0,30,%s%s\n" % (
         exact.results(STALE_LOADS, 30, resultants=True)[6], results(STALE_LOADS, 30))),
    # The texts an earlier run writes for the values without a number.
    ("F and M of an earlier run that hold no number", ["--csv", "loads.csv"],
     {"loads.csv": NODE_HEADER + ",F,M\nA1,30,40,0,3,4,0,30,inf, nan \n"},
     NODE_HEADER + ",F,M" + LOAD_NAMES + "\nA1,30,40,0,3,4,0,30,%s,%s%s\n" % (
         tuple(exact.results(STALE_LOADS, 30, resultants=True)[6:]) + (results(STALE_LOADS, 30),))),
]
OWN_RESULTANT = "; rename the column to keep it\n"
STALE_CHECK = ": a column of the check would stay as it was beside loads rotated anew; check again with --allowables, " \
              "or remove or rename the column\n"
BAD_INPUT += [
    ("ratios of an earlier check without --allowables", ["--csv", "loads.csv"],
     AT_LIMIT_NAMES + ",RatioFz,Status\n" + AT_LIMIT_ROW + ",1.00,OK\n", None, 65, "loads.csv:1: column RatioFz" + STALE_CHECK),
    ("a Status column without --allowables", ["--csv", "loads.csv", "--angle", "0"],
     "Nozzle,Fx,Fy,Fz,Mx,My,Mz, status \nN1,0,1,0,0,0,0,approved\n", None, 65, "loads.csv:1: column status" + STALE_CHECK),
    # F and M of the table's own: in another unit than the loads' with no
    # result column of an earlier run beside them, or holding text.
    ("an F column of the table's own in another unit", ["--csv", "loads.csv", "--resultants"],
     "Node,Fx (N),Fy (N),Fz (N),Mx (N.m),My (N.m),Mz (N.m),Angle,F (lbf)\nN1,1,2,3,4,5,6,30,800\n", None,
     65, 'loads.csv:1: column F (lbf): the converter writes its force resultant in this column, in "N"' + OWN_RESULTANT),
    ("an M column of the table's own over a units row", ["--csv", "loads.csv"],
     HEADER[:-1] + ",M [kN.m]\n,N,N,N,N.m,N.m,N.m,deg,\nN1,1,2,3,4,5,6,30,12\n", None,
     65, "loads.csv:1: column M [kN.m]: the converter writes its moment resultant in this column" + OWN_RESULTANT),
    # The names in Windows-1252 (kN\u00b7m with the byte 0xB7), the message in UTF-8.
    ("an M column of the table's own, Windows-1252", ["--csv", "loads.csv"],
     "Node;Fx [kN];Fy [kN];Fz [kN];Mx [kN\u00b7m];My [kN\u00b7m];Mz [kN\u00b7m];Angle;M [N\u00b7m]\nN1;1;2;3;4;5;6;30;1\n"
     .encode("cp1252"), None,
     65, 'loads.csv:1: column M [N\u00b7m]: the converter writes its moment resultant in this column, in "kN\u00b7m"' +
     OWN_RESULTANT),
    ("a text column named F", ["--csv", "loads.csv"], HEADER[:-1] + ",F\n" + GOOD_ROW[:-1] + ",\n" +
     'N2,1,2,3,4,5,6,30," Flange B"\n', None,
     65, 'loads.csv:3: column F: "Flange B" is not a number, and the converter writes its force resultant in this '
     "column" + OWN_RESULTANT),
]
WRITTEN_BEFORE_THE_ERROR["a text column named F"] = lines(
    HEADER[:-1] + ",F" + LOAD_NAMES, GOOD_ROW[:-1] + "," + exact.results(GOOD_LOADS, 30, resultants=True)[6] +
    GOOD_RESULTS)
ALLOWABLES_BAD += [
    # A check of nothing is no success.
    ("no load rows to check", CHECK, AT_LIMIT_NAMES.split(",Local")[0] + "\n", FZ_2000,
     65, "loads.csv: no load rows to check\n"),
    ("a units row and blank rows only", CHECK, crlf(AT_LIMIT_LOADS.split("\n")[0] + "\n,N,N,N,N.m,N.m,N.m,deg\n,,,,,,,\n"),
     FZ_2000, 65, "loads.csv: no load rows to check\n"),
]
ALLOWABLES_WRITTEN_BEFORE_THE_ERROR.update({
    "units in every load of the only row": lines(AT_LIMIT_NAMES + ",RatioFx,Status").replace(",", "\t"),
    "no load rows to check": lines(AT_LIMIT_NAMES + ",RatioFz,Status"),
    "a units row and blank rows only": crlf(lines(AT_LIMIT_NAMES + ",RatioFz,Status",
                                                  ",N,N,N,N.m,N.m,N.m,deg,N,N,N,N.m,N.m,N.m,,", ",,,,,,,")),
})
ALLOWABLES_TEXTS += [
    # The angles from --angles, the limits from a table without an angle
    # column: N10 at 30 degrees, local Fx = 1000 cos 30 = 866.0 against 1000.
    ("--angles beside allowables without angles", CHECK + ["--angles", "nozzle_angles.csv"],
     "Node,Fx,Fy,Fz,Mx,My,Mz\nN10,1000,0,0,100,0,0\n", "Node,Fx\nN10,1000\n", 0,
     lines("Node,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + ",RatioFx,Status",
           "N10,1000,0,0,100,0,0" + recorded((1000, 0, 0, 100, 0, 0), 30) + ",0.87,OK"),
     'parvolent-cli: 1 row checked, 0 exceeding; largest ratio 0.87 (RatioFx) on line 2, key "N10"\n'),
]

# Rows that take --angle because their key is not in the angles table are
# counted on standard error, with the first three keys in the order met;
# a blank row is no such row, and --quiet drops the note.
FALLBACK_TABLE = "Node,Fx,Fy,Fz,Mx,My,Mz\n" + "".join(
    key + "," + TEXT_1 + "\n" for key in ("2", "N10", "7", "2", "9")) + ",,,,,,\n" + "11," + TEXT_1 + "\n"
FALLBACK_RESULT = "Node,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + "\n" + "".join(
    key + "," + TEXT_1 + recorded(LOADS_1, 30 if key == "N10" else 10) + "\n" for key in ("2", "N10", "7", "2", "9")) + \
    ",,,,,,\n" + "11," + TEXT_1 + recorded(LOADS_1, 10) + "\n"
TABLE_FORMS += [
    ("rows that took --angle", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv", "--angle", "10"],
     {"loads.csv": FALLBACK_TABLE}, FALLBACK_RESULT,
     'parvolent-cli: 5 rows took --angle 10; keys "2", "7", "9", ... are not in nozzle_angles.csv\n'),
    ("two rows of one key that took --angle", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv", "--angle", "10"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx,My,Mz\n2," + TEXT_1 + "\n 2 ," + TEXT_1 + "\n"},
     "Node,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + "\n2," + TEXT_1 + recorded(LOADS_1, 10) + "\n 2 ," + TEXT_1 +
     recorded(LOADS_1, 10) + "\n",
     'parvolent-cli: 2 rows took --angle 10; key "2" is not in nozzle_angles.csv\n'),
    ("rows that took --angle, --quiet", ["--csv", "loads.csv", "--angles", "nozzle_angles.csv", "--angle", "10", "-q"],
     {"loads.csv": FALLBACK_TABLE}, FALLBACK_RESULT),
    ("one row that took --angle from the allowables' angles",
     ["--csv", "loads.csv", "--allowables", "ratio_bounds_allowables.csv", "--allow-missing", "--angle", "0.5"],
     {"loads.csv": "Nozzle,Fx,Fy,Fz,Mx,My,Mz\nN1,0,2000,0,0,0,0\n"},
     "Nozzle,Fx,Fy,Fz,Mx,My,Mz" + ADDED_ANGLE + LOAD_NAMES + ",RatioFz,RatioMz,RatioF,RatioM,Status\n"
     "N1,0,2000,0,0,0,0,0.5,0.0,-0.0,2000.0,0.0,-0.0,0.0,,,,,NO LIMITS\n",
     'parvolent-cli: 1 row took --angle 0.5; key "N1" is not in ratio_bounds_allowables.csv\n'
     "parvolent-cli: 0 rows checked, 0 exceeding, 1 without limits\n"),
]


# Units converted by their definitions (exact_units.py): with --units every
# load, and without it the allowables into the loads' units. Expected values
# are the exact rotation of each load converted as the rule says (the double
# read times the factor, the factor the exact ratio rounded once), and exact
# ratios of the local loads to the converted limits.
def in_units(texts, units, into):
    """The loads written `texts` in `units` (one per load), in `into` (force,
    moment), each as the exact value of its double."""
    return [Decimal(exact_units.convert(text, unit, into[k // 3])) for k, (text, unit) in enumerate(zip(texts, units))]


def converted_results(texts, units, into, angle, sep=",", **options):
    return "".join(sep + text for text in exact.results(in_units(texts, units, into), angle, **options))


def ratio_fields(local, limits, load_units):
    """The ratio fields and status of a row, whether it exceeds, and the
    exact ratios by index: local loads (exact decimals, F and M after the
    six), limits {index in Fx ... M: (text, unit)} converted into
    `load_units` (force, moment)."""
    fields, exceeds, ratios = "", False, {}
    for k, (text, unit) in sorted(limits.items()):
        limit = Decimal(exact_units.convert(text, unit, load_units[0 if k < 3 or k == 6 else 1]))
        ratio = ratios[k] = abs(local[k]) / limit
        hundredths = ratio * 100
        if abs(abs(hundredths - hundredths.to_integral_value(rounding="ROUND_FLOOR")) - Decimal("0.5")) < Decimal("1e-6"):
            raise ValueError("ratio %s is too near a half for an exact reference" % ratio)
        if abs(ratio - 1) < Decimal("1e-9"):
            raise ValueError("ratio %s is too near 1 for an exact reference" % ratio)
        fields += "," + str(ratio.quantize(Decimal("0.01"), rounding=ROUND_HALF_UP))
        exceeds = exceeds or ratio > 1
    return fields + (",EXCEEDS" if exceeds else ",OK"), exceeds, ratios


def local_with_resultants(values, angle):
    local = exact.rotate(values, angle)
    return local + [exact.resultant(*local[:3]), exact.resultant(*local[3:])]


MIDDLE_DOT = "\u00b7"
KGF = ["kgf"] * 3 + ["kgf" + MIDDLE_DOT + "m"] * 3
US = ["lbf"] * 3 + ["ft-lbf"] * 3
KGF_HEADER = "Node,Fx (kgf),Fy (kgf),Fz (kgf),Mx [kgf\u00b7m],My [kgf\u00b7m],Mz [kgf\u00b7m],Angle"
US_HEADER = "Node,Fx (lbf),Fy (lbf),Fz (lbf),Mx (ft-lbf),My (ft-lbf),Mz (ft-lbf),Angle"
SI = ["N"] * 3 + ["N" + MIDDLE_DOT + "m"] * 3
SI_HEADER = "Nozzle,Fx (N),Fy (N),Fz (N),Mx (N\u00b7m),My (N\u00b7m),Mz (N\u00b7m),Angle"
SI_NAMES = ",LocalFx (N),LocalFy (N),LocalFz (N),LocalMx (N\u00b7m),LocalMy (N\u00b7m),LocalMz (N\u00b7m)"
MN_HEADER = SI_HEADER.replace("(N", "(MN")
MN_NAMES = SI_NAMES.replace("(N", "(MN")
MIXED = ["N", "kN", "lbf", "N.mm", "kN" + MIDDLE_DOT + "m", "ft-lbf"]
KN = ("kN", "kN.m")
N_UNITS = ["N"] * 3 + ["N.m"] * 3
N_HEADER = "Node,Fx (N),Fy (N),Fz (N),Mx (N.m),My (N.m),Mz (N.m),Angle"
LOCAL_KN_NAMES = ",LocalFx (kN),LocalFy (kN),LocalFz (kN),LocalMx (kN.m),LocalMy (kN.m),LocalMz (kN.m)"
TEXTS_1 = TEXT_1.split(",")
TENFOLD_1 = [text + "0" for text in TEXTS_1]
# 123 N and 123 N·m in lbf and ft-lbf: 123 times the exact factor rounded
# once gives other doubles than 123 / 4.4482216152605 for the force and
# 123 / 4.4482216152605 / 0.3048 for the moment, each rounded twice.
ONE_ROUNDING = ["0", "123", "0", "0", "123", "0"]

TABLE_FORMS += [
    # Each result takes the unit converted into in its source's brackets.
    ("--units: a kgf table in kN", ["--csv", "loads.csv", "--units", "kN,kN.m", "--resultants"],
     {"loads.csv": KGF_HEADER + "\nA1," + TEXT_1 + ",30\n"},
     KGF_HEADER + ",LocalFx (kN),LocalFy (kN),LocalFz (kN),LocalMx [kN.m],LocalMy [kN.m],LocalMz [kN.m],F (kN),"
     "M [kN.m]\nA1," + TEXT_1 + ",30" + converted_results(TEXTS_1, KGF, KN, 30, resultants=True) + "\n"),
    # At angle 0 local Fz and Mz are global Fy and My copied: the converted
    # doubles themselves.
    ("--units and --digits full: one rounding", ["--csv", "loads.csv", "--units", " lbf , ft-lbf ", "--digits", "full"],
     {"loads.csv": SI_HEADER + "\nA1," + ",".join(ONE_ROUNDING) + ",0\n"},
     SI_HEADER + SI_NAMES.replace("(N)", "(lbf)").replace("(N\u00b7m)", "(ft-lbf)") + "\nA1," + ",".join(ONE_ROUNDING) +
     ",0,0,0,%r,0,0,%r\n" % (exact_units.convert("123", "N", "lbf"), exact_units.convert("123", "N.m", "ft-lbf"))),
    # Every column in a unit of its own, N·mm among them.
    ("--units: load columns in mixed units", ["--csv", "loads.csv", "--units", "kN,kN.m", "--resultants"],
     {"loads.csv": "Node,Fx (N),Fy (kN),Fz (lbf),Mx (N.mm),My (kN\u00b7m),Mz (ft-lbf),Angle\nA1," + TEXT_1 + ",30\n"},
     "Node,Fx (N),Fy (kN),Fz (lbf),Mx (N.mm),My (kN\u00b7m),Mz (ft-lbf),Angle" + LOCAL_KN_NAMES + ",F (kN),M (kN.m)\n"
     "A1," + TEXT_1 + ",30" + converted_results(TEXTS_1, MIXED, KN, 30, resultants=True) + "\n"),
    # The units row gets the units converted into under the results.
    ("--units: a units row in kip", ["--csv", "loads.csv", "--units", "kN,kN.m", "--resultants"],
     {"loads.csv": NODE_HEADER + "\n,kip,kip,kips,kip-ft,kip-ft,kip ft,deg\nA1," + TEXT_2 + ",30\n"},
     NODE_HEADER + ",LocalFx,LocalFy,LocalFz,LocalMx,LocalMy,LocalMz,F,M\n"
     ",kip,kip,kips,kip-ft,kip-ft,kip ft,deg,kN,kN,kN,kN.m,kN.m,kN.m,kN,kN.m\n"
     "A1," + TEXT_2 + ",30" + converted_results(TEXT_2.split(","), ["kip"] * 3 + ["kip-ft"] * 3, KN, 30,
                                                resultants=True) + "\n"),
    # F takes a unit only where all three forces name one in the header:
    # Fz's is in the units row alone, so F gets none, M gets N.m.
    # A UTF-8 table gets the middle dot in UTF-8.
    ("--units: the middle dot in a UTF-8 table", ["--csv", "loads.csv", "--units", "N,N" + MIDDLE_DOT + "m"],
     {"loads.csv": "Node,Fx (kN),Fy (kN),Fz (kN),Mx (kN.m),My (kN.m),Mz (kN.m),Angle\nA1," + TEXT_1 + ",30\n"},
     "Node,Fx (kN),Fy (kN),Fz (kN),Mx (kN.m),My (kN.m),Mz (kN.m),Angle" + SI_NAMES + "\nA1," + TEXT_1 + ",30" +
     converted_results(TEXTS_1, ["kN"] * 3 + ["kN.m"] * 3, ("N", "N" + MIDDLE_DOT + "m"), 30) + "\n"),
    ("--units: a resultant's unit only from three names with units",
     ["--csv", "loads.csv", "--units", "N,N.m", "--resultants"],
     {"loads.csv": "Node,Fx (kN),Fy (kN),Fz,Mx (kN.m),My (kN.m),Mz (kN.m),Angle\n,kN,kN,kN,kN.m,kN.m,kN.m,deg\nA1," +
      TEXT_1 + ",30\n"},
     "Node,Fx (kN),Fy (kN),Fz,Mx (kN.m),My (kN.m),Mz (kN.m),Angle,LocalFx (N),LocalFy (N),LocalFz,LocalMx (N.m),"
     "LocalMy (N.m),LocalMz (N.m),F,M (N.m)\n,kN,kN,kN,kN.m,kN.m,kN.m,deg,N,N,N,N.m,N.m,N.m,N,N.m\nA1," + TEXT_1 +
     ",30" + converted_results(TEXTS_1, ["kN"] * 3 + ["kN.m"] * 3, ("N", "N.m"), 30, resultants=True) + "\n"),
    # Each page's units row is written as the first: with --units' units.
    ("--units: a units row on each page", ["--csv", "loads.csv", "--units", "kN,kN.m"],
     {"loads.csv": "Loads\n" + NODE_HEADER + "\n,kip,kip,kip,kip-ft,kip-ft,kip-ft,deg\nA1," + TEXT_2 + ",30\n\fLoads\n" +
      NODE_HEADER + "\n,kip,kip,kip,kip-ft,kip-ft,kip-ft,deg\nA2," + TEXT_1 + ",30\n"},
     "Loads\n" + NODE_HEADER + LOAD_NAMES + "\n,kip,kip,kip,kip-ft,kip-ft,kip-ft,deg,kN,kN,kN,kN.m,kN.m,kN.m\nA1," +
     TEXT_2 + ",30" + converted_results(TEXT_2.split(","), ["kip"] * 3 + ["kip-ft"] * 3, KN, 30) + "\n\fLoads\n" +
     NODE_HEADER + LOAD_NAMES + "\n,kip,kip,kip,kip-ft,kip-ft,kip-ft,deg,kN,kN,kN,kN.m,kN.m,kN.m\nA2," + TEXT_1 +
     ",30" + converted_results(TEXTS_1, ["kip"] * 3 + ["kip-ft"] * 3, KN, 30) + "\n"),
]

# A spreadsheet's CSV from a German Windows (fixtures/windows1252.csv): its
# names are read as Windows-1252 ("Angle [\u00b0]" with the byte 0xB0, "kN\u00b7m"
# with 0xB7, "\u00b5" 0xB5 in a column passed through), its bytes pass
# through, and the results' names keep the input's unit suffixes.
W1252_TITLE = "Pumpe P-101, Stutzenlasten\n"
W1252_HEADER = ("D\u00fcse;Lastfall;Fx [kN];Fy [kN];Fz [kN];Mx [kN\u00b7m];My [kN\u00b7m];Mz [kN\u00b7m];Angle [\u00b0];"
                "Spiel [\u00b5m]")
W1252_ROWS = [("D1;Betrieb;1,5;-20;30;-4,5;5;-6;30;12,5", ["1.5", "-20", "30", "-4.5", "5", "-6"], 30),
              ("D2;Stillstand \u20ac;15,25;-0,125;2,5;0,75;-3,5;0,45;-45;\u00b5",
               ["15.25", "-0.125", "2.5", "0.75", "-3.5", "0.45"], -45)]
KN_M = "kN" + MIDDLE_DOT + "m"
TABLE_FORMS += [
    ("Windows-1252", ["--csv", "windows1252.csv"], {},
     crlf(W1252_TITLE + W1252_HEADER + ";LocalFx [kN];LocalFy [kN];LocalFz [kN];LocalMx [kN\u00b7m];"
          "LocalMy [kN\u00b7m];LocalMz [kN\u00b7m]\n" +
          "".join(row + results(loads, angle, sep=";", mark=",") + "\n" for row, loads, angle in W1252_ROWS))
     .encode("cp1252")),
    # The unit converted into is written in Windows-1252 too: N\u00b7m with 0xB7.
    ("Windows-1252 with --units", ["--csv", "windows1252.csv", "--units", "N,N" + MIDDLE_DOT + "m", "--resultants"],
     {},
     crlf(W1252_TITLE + W1252_HEADER + ";LocalFx [N];LocalFy [N];LocalFz [N];LocalMx [N\u00b7m];LocalMy [N\u00b7m];"
          "LocalMz [N\u00b7m];F [N];M [N\u00b7m]\n" +
          "".join(row + converted_results(loads, ["kN"] * 3 + [KN_M] * 3, ("N", "N" + MIDDLE_DOT + "m"), angle,
                                          sep=";", resultants=True, mark=",") + "\n"
                  for row, loads, angle in W1252_ROWS)).encode("cp1252")),
    # A units row in Windows-1252, and --units written under the results in it.
    ("Windows-1252 units row with --units", ["--csv", "loads.csv", "--units", "N,N" + MIDDLE_DOT + "m"],
     {"loads.csv": ("Node;Case;Fx;Fy;Fz;Mx;My;Mz;Angle\n;;kN;kN;kN;kN\u00b7m;kN\u00b7m;kN\u00b7m;\u00b0\n" +
                    W1252_ROWS[0][0][:-5] + "\n").encode("cp1252")},
     ("Node;Case;Fx;Fy;Fz;Mx;My;Mz;Angle" + LOAD_NAMES.replace(",", ";") +
      "\n;;kN;kN;kN;kN\u00b7m;kN\u00b7m;kN\u00b7m;\u00b0;N;N;N;N\u00b7m;N\u00b7m;N\u00b7m\n" + W1252_ROWS[0][0][:-5] +
      converted_results(W1252_ROWS[0][1], ["kN"] * 3 + [KN_M] * 3, ("N", "N" + MIDDLE_DOT + "m"), 30, sep=";",
                        mark=",") + "\n").encode("cp1252")),
    # A Windows-1252 header makes the table Windows-1252, its ASCII units
    # row too: N\u00b7m under the results with 0xB7.
    ("Windows-1252 header, ASCII units row, --units", ["--csv", "loads.csv", "--units", "N,N" + MIDDLE_DOT + "m"],
     {"loads.csv": ("D\u00fcse;Case;Fx;Fy;Fz;Mx;My;Mz;Angle\n;;kN;kN;kN;kN.m;kN.m;kN.m;deg\n" + W1252_ROWS[0][0][:-5] +
                    "\n").encode("cp1252")},
     ("D\u00fcse;Case;Fx;Fy;Fz;Mx;My;Mz;Angle" + LOAD_NAMES.replace(",", ";") +
      "\n;;kN;kN;kN;kN.m;kN.m;kN.m;deg;N;N;N;N\u00b7m;N\u00b7m;N\u00b7m\n" + W1252_ROWS[0][0][:-5] +
      converted_results(W1252_ROWS[0][1], ["kN"] * 3 + ["kN.m"] * 3, ("N", "N" + MIDDLE_DOT + "m"), 30, sep=";",
                        mark=",") + "\n").encode("cp1252")),
]
CONVERTED_TWICE += [
    # The second run finds the results in kN and writes them in place.
    ("--units", ["--units", "kN,kN.m"], US_HEADER + "\nA1," + TEXT_1 + ",30\n",
     US_HEADER + LOCAL_KN_NAMES + "\nA1," + TEXT_1 + ",30" + converted_results(TEXTS_1, US, KN, 30) + "\n"),
    # The output of a run with --units kN,kN.m, converted without it: the
    # results are in the loads' N and N.m again, and so are their names.
    ("results in kN of an earlier run, without --units", [],
     N_HEADER + LOCAL_KN_NAMES + ",F (kN),M (kN.m)\nA1," + ",".join(TENFOLD_1) + ",30" +
     converted_results(TENFOLD_1, N_UNITS, KN, 30, resultants=True) + "\n",
     N_HEADER + LOCAL_KN_NAMES.replace("kN", "N") + ",F (N),M (N.m)\nA1," + ",".join(TENFOLD_1) + ",30" +
     results([10 * load for load in LOADS_1], 30, resultants=True) + "\n"),
    ("a units row in kN of an earlier run, without --units", [],
     NODE_HEADER + LOAD_NAMES + ",F,M\n,N,N,N,N.m,N.m,N.m,deg,kN,kN,kN,kN.m,kN.m,kN.m,kN,kN.m\nA1," +
     ",".join(TENFOLD_1) + ",30" + converted_results(TENFOLD_1, N_UNITS, KN, 30, resultants=True) + "\n",
     NODE_HEADER + LOAD_NAMES + ",F,M\n,N,N,N,N.m,N.m,N.m,deg,N,N,N,N.m,N.m,N.m,N,N.m\nA1," + ",".join(TENFOLD_1) +
     ",30" + results([10 * load for load in LOADS_1], 30, resultants=True) + "\n"),
]

# The typed loads in --from, converted into --units.
SINGLE_SET += [
    (["--angle", "30", "--units", "kN,kN.m", "--from", "lbf,ft-lbf", "--resultants", "--"] + TEXTS_1,
     lines(*("%s = %s" % pair for pair in zip(["Fx", "Fy", "Fz", "Mx", "My", "Mz", "F", "M"], exact.results(
         in_units(TEXTS_1, US, KN), 30, resultants=True))))),
    (["--angle", "0", "--digits", "full", "--from", "N,Nm", "--units", "lbs,lb-ft"] + ONE_ROUNDING,
     lines("Fx = 0", "Fy = 0", "Fz = %r" % exact_units.convert("123", "N", "lbf"), "Mx = 0", "My = 0",
           "Mz = %r" % exact_units.convert("123", "N.m", "ft-lbf"))),
]



LIMIT_NAMES = ["Fx", "Fy", "Fz", "Mx", "My", "Mz", "F", "M"]


def converted_check(name, extra_args, header, result_names, row, load_units, into, limits, note):
    """An ALLOWABLES_TEXTS entry: loads.csv of `header` and the row N1 of
    the loads `row` at 30 degrees in `load_units`, converted into `into`
    (force, moment) as --units or the loads' own units say, with the result
    columns `result_names`; allowables.csv of N1's `limits`, {index in Fx
    ... M: (text, unit)}. The summary ends in `note` when it is not empty."""
    values = in_units(row, load_units, into)
    local = local_with_resultants(values, 30)
    fields, exceeds, ratios = ratio_fields(local, limits, into)
    largest = max(sorted(ratios), key=lambda k: ratios[k])
    allowables = lines("Nozzle," + ",".join("%s (%s)" % (LIMIT_NAMES[k], unit) for k, (_, unit) in sorted(limits.items())),
                       "N1," + ",".join(text for _, (text, _) in sorted(limits.items())))
    loads = lines(header, "N1," + ",".join(row) + ",30")
    stdout = lines(header + result_names + "".join(",Ratio" + LIMIT_NAMES[k] for k in sorted(limits)) + ",Status",
                   "N1," + ",".join(row) + ",30" + "".join("," + t for t in exact.results(values, 30)) + fields)
    stderr = 'parvolent-cli: 1 row checked, %d exceeding; largest ratio %s (Ratio%s) on line 2, key "N1"%s\n' % (
        exceeds, ratios[largest].quantize(Decimal("0.01"), rounding=ROUND_HALF_UP), LIMIT_NAMES[largest],
        "; " + note if note else "")
    return (name, CHECK + extra_args, loads, allowables, 1 if exceeds else 0, stdout, stderr)


def in_windows1252(case):
    """The ALLOWABLES_TEXTS entry `case` with its allowables saved in Windows-1252."""
    name, args, loads, allowables, status, stdout, stderr = case
    return (name, args, loads, allowables.encode("cp1252"), status, stdout, stderr)


NODE_US_HEADER = US_HEADER.replace("Node", "Nozzle")
ALLOWABLES_TEXTS += [
    converted_check("US allowables against SI loads", [], SI_HEADER, SI_NAMES, TEXTS_1, SI, ("N", "N\u00b7m"),
                    {2: ("500", "lbf"), 5: ("800", "ft\u00b7lbf"), 6: ("1000", "lbf")},
                    "allowables converted from lbf, ft\u00b7lbf to N, N\u00b7m"),
    converted_check("SI allowables against US loads", [], NODE_US_HEADER,
                    ",LocalFx (lbf),LocalFy (lbf),LocalFz (lbf),LocalMx (ft-lbf),LocalMy (ft-lbf),LocalMz (ft-lbf)",
                    TEXTS_1, US, ("lbf", "ft-lbf"), {2: ("8", "kN"), 4: ("1.2", "kN.m"), 7: ("1.5", "kN.m")},
                    "allowables converted from kN, kN.m to lbf, ft-lbf"),
    # The loads converted first; the allowables are in --units already.
    converted_check("a kgf table against kN allowables with --units", ["--units", "kN,kN.m"],
                    KGF_HEADER.replace("Node", "Nozzle"), LOCAL_KN_NAMES.replace("(kN.m)", "[kN.m]"), TEXTS_1, KGF, KN,
                    {0: ("10", "kN"), 5: ("6", "kN.m")}, ""),
    converted_check("N\u00b7mm moments against N\u00b7m allowables", [],
                    "Nozzle,Fx (N),Fy (N),Fz (N),Mx (N.mm),My (N.mm),Mz (N.mm),Angle",
                    ",LocalFx (N),LocalFy (N),LocalFz (N),LocalMx (N.mm),LocalMy (N.mm),LocalMz (N.mm)",
                    ["1000", "-2000", "3000", "-400000", "500000", "-600000"], ["N"] * 3 + ["N.mm"] * 3, ("N", "N.mm"),
                    {3: ("300", "N.m"), 5: ("600", "N.m")}, "allowables converted from N.m to N.mm"),
    # The allowables follow the loads into --units.
    converted_check("allowables in the loads' units, the loads in --units", ["--units", "kN,kN.m"],
                    SI_HEADER, LOCAL_KN_NAMES, [text + "0" for text in TEXTS_1], SI, KN,
                    {2: ("25000", "N"), 5: ("6000", "N\u00b7m")},
                    "allowables converted from N, N\u00b7m to kN, kN.m"),
    # Allowables saved in Windows-1252: "kN\u00b7m" with the byte 0xB7 is kN\u00b7m.
    in_windows1252(converted_check("Windows-1252 allowables", [], SI_HEADER, SI_NAMES, TEXTS_1, SI, ("N", "N\u00b7m"),
                                   {3: ("2", "kN\u00b7m"), 6: ("5", "kN")},
                                   "allowables converted from kN\u00b7m, kN to N\u00b7m, N")),
]

ALLOWABLES_BAD += [
    ("a force limit in a moment unit", CHECK, SI_HEADER + "\nN1," + TEXT_1 + ",30\n", "Nozzle,Fz (N.m)\nN1,2000\n",
     65, 'allowables.csv:1: column Fz: "N.m" is a unit of moment, and Fz is a force\n'),
    ("a load unit not known against a limit's", CHECK,
     "Nozzle,Fx (tons),Fy (tons),Fz (tons),Mx,My,Mz,Angle\nN1," + TEXT_1 + ",30\n", "Nozzle,Fz (kN)\nN1,2\n",
     65, 'loads.csv:1: column Fx: "tons"' + UNKNOWN_UNIT),
    # Written alike on both sides, a unit not known is still no unit.
    ("a unit not known, alike on both sides", CHECK,
     "Nozzle,Fx (tons),Fy (tons),Fz (tons),Mx,My,Mz,Angle\nN1,0,1500,0,0,0,0,0\n", "Nozzle,Fz (tons)\nN1,2000\n",
     65, 'loads.csv:1: column Fx: "tons"' + UNKNOWN_UNIT),
    ("--units and allowables without units", CHECK + ["--units", "kN,kN.m"], SI_HEADER + "\nN1," + TEXT_1 + ",30\n",
     FZ_2000, 65, 'allowables.csv:1: column Fz: no unit, but --units converts the loads into "kN"; write the '
                  "allowables' units in their header or in a units row\n"),
    # 1e305 kip is 4.4e308 N, beyond the doubles.
    ("a limit beyond the doubles once converted", CHECK, SI_HEADER + "\nN1," + TEXT_1 + ",30\n",
     "Nozzle,Fz (kip)\nN1,1e305\n", 65,
     'allowables.csv: key "N1", column Fz: the limit in "kip" is 0 or beyond the doubles in "N"\n'),
    # 1e-320 N is 1e-326 MN, below half the smallest double (4.9e-324): 0.
    ("a limit 0 once converted", CHECK, MN_HEADER + "\nN1," + TEXT_1 + ",30\n", "Nozzle,Fz (N)\nN1,1e-320\n", 65,
     'allowables.csv: key "N1", column Fz: the limit in "N" is 0 or beyond the doubles in "MN"\n'),
    # A resultant's limit too, named as the allowables spell it.
    ("a resultant's limit 0 once converted", CHECK, MN_HEADER + "\nN1," + TEXT_1 + ",30\n",
     "Nozzle,FR (N)\nN1,1e-320\n", 65,
     'allowables.csv: key "N1", column FR: the limit in "N" is 0 or beyond the doubles in "MN"\n'),
]
ALLOWABLES_WRITTEN_BEFORE_THE_ERROR["a limit beyond the doubles once converted"] = lines(
    SI_HEADER + SI_NAMES + ",RatioFz,Status")
ALLOWABLES_WRITTEN_BEFORE_THE_ERROR["a limit 0 once converted"] = lines(MN_HEADER + MN_NAMES + ",RatioFz,Status")
ALLOWABLES_WRITTEN_BEFORE_THE_ERROR["a resultant's limit 0 once converted"] = lines(
    MN_HEADER + MN_NAMES + ",RatioF,Status")

BAD_INPUT += [
    ("--units: a unit not known", ["--csv", "loads.csv", "--units", "kN,kN.m"],
     "Node,Fx (N),Fy (N),Fz (N),Mx (N.m),My (tons.m),Mz (N.m),Angle\n" + GOOD_ROW, None,
     65, 'loads.csv:1: column My: "tons.m"' + UNKNOWN_UNIT),
    ("--units: a force column in a moment unit", ["--csv", "loads.csv", "--units", "kN,kN.m"],
     "Node,Fx (N.m),Fy (N),Fz (N),Mx,My,Mz,Angle\n,,,,,,,\n", None,
     65, 'loads.csv:1: column Fx: "N.m" is a unit of moment, and Fx is a force\n'),
    ("--units: a table without units", ["--csv", "loads.csv", "--units", "kN,kN.m"], HEADER + GOOD_ROW, None,
     65, "loads.csv:1: column Fx: no unit to convert from; write the loads' units in the header or in a units row\n"),
    ("--units: the header and the units row disagree", ["--csv", "loads.csv", "--units", "kN,kN.m"],
     "Node,Fx (N),Fy,Fz,Mx,My,Mz,Angle\n,kN,N,N,N.m,N.m,N.m,deg\n" + GOOD_ROW, None,
     65, 'loads.csv:2: column Fx: the header gives unit "N" and the units row "kN"; give one unit\n'),
    ("--units not a pair", ["--csv", "loads.csv", "--units", "kN"], None, None,
     64, '--units: "kN" is not FORCE,MOMENT, such as kN,kN.m\n' + USAGE),
    ("--units with a unit not known", ["--csv", "loads.csv", "--units", "kN,tons.m"], None, None,
     64, '--units: "tons.m"' + UNKNOWN_UNIT + USAGE),
    ("--units in the wrong order", ["--csv", "loads.csv", "--units", "kN.m,kN"], None, None,
     64, '--units: "kN.m" is a unit of moment, where the force unit is asked\n' + USAGE),
    ("--units with six loads but no --from", ["-a", "0", "--units", "kN,kN.m", "1", "2", "3", "4", "5", "6"], None, None,
     64, "--units with six loads needs --from FORCE,MOMENT, the units of the loads typed\n" + USAGE),
    ("--from without --units", ["-a", "0", "--from", "N,N.m", "1", "2", "3", "4", "5", "6"], None, None,
     64, "--from goes with --units, which is not given\n" + USAGE),
    ("--from with a table", ["--csv", "loads.csv", "--from", "N,N.m", "--units", "kN,kN.m"], None, None,
     64, "--from gives the units of six loads typed; a table gives its units in its header or a units row\n" + USAGE),
]
WRITTEN_BEFORE_THE_ERROR.update({
    "--units: a table without units": RESULT_HEADER,
    "--units: the header and the units row disagree":
        "Node,Fx (N),Fy,Fz,Mx,My,Mz,Angle,LocalFx (kN),LocalFy,LocalFz,LocalMx,LocalMy,LocalMz\n",
})

# A load column's unit, in the header or the units row, is a unit the
# converter knows, of the column's kind: a word it does not know there
# ("local", "global", "rad") is refused with the spellings known. Spellings
# of one unit are that unit, in upper case too; the header and the units row
# give one unit, whether --units converts or not. The angle's unit in a
# units row is one of degrees, as in the header.
LOCAL_HINT = "; for local loads, name the columns LocalFx ... LocalMz and use --inverse\n"
BAD_INPUT += [
    ("local loads named by their unit", ["--csv", "loads.csv"],
     "Node,Fx (local),Fy (local),Fz (local),Mx (local),My (local),Mz (local),Angle\n" + GOOD_ROW, None,
     65, 'loads.csv:1: column Fx: "local"' + UNKNOWN_UNIT[:-1] + LOCAL_HINT),
    ("global as the unit of one column", ["--csv", "loads.csv"],
     "Node,Fx,Fy,Fz [Global],Mx,My,Mz,Angle\n" + GOOD_ROW, None, 65, 'loads.csv:1: column Fz: "Global"' + UNKNOWN_UNIT),
    ("radians as a moment's unit", ["--csv", "loads.csv", "--units", "kN,kN.m"],
     "Node,Fx (N),Fy (N),Fz (N),Mx (N.m),My (N.m),Mz (rad),Angle\n" + GOOD_ROW, None,
     65, 'loads.csv:1: column Mz: "rad"' + UNKNOWN_UNIT),
    ("local in the units row", ["--csv", "loads.csv"],
     NODE_HEADER + "\n,LOCAL,LOCAL,LOCAL,LOCAL,LOCAL,LOCAL,deg\n" + GOOD_ROW, None,
     65, 'loads.csv:2: column Fx: "LOCAL"' + UNKNOWN_UNIT[:-1] + LOCAL_HINT),
    ("a force unit under a moment in the units row", ["--csv", "loads.csv"],
     NODE_HEADER + "\n,N,N,N,N.m,N,N.m,deg\n" + GOOD_ROW, None,
     65, 'loads.csv:2: column My: "N" is a unit of force, and My is a moment\n'),
    ("an angle in radians in the units row", ["--csv", "loads.csv"],
     NODE_HEADER + "\n,N,N,N,N.m,N.m,N.m,rad\nA1," + TEXT_1 + ",0.5236\n", None,
     65, 'loads.csv:2: column Angle: "rad" in the units row; the angle must be in degrees\n'),
    ("an angle in radians in the units row, tab-separated", ["--csv", "loads.csv"],
     TAB_NODE_HEADER + "\n\tkN\tkN\tkN\tkN.m\tkN.m\tkN.m\t RAD \n", None,
     65, 'loads.csv:2: column Angle: "RAD" in the units row; the angle must be in degrees\n'),
    ("the header and the units row disagree, without --units", ["--csv", "loads.csv"],
     "Node,Fx (N),Fy,Fz,Mx,My,Mz,Angle\n,kN,N,N,N.m,N.m,N.m,deg\n" + GOOD_ROW, None,
     65, 'loads.csv:2: column Fx: the header gives unit "N" and the units row "kN"; give one unit\n'),
    ("the header and the units row disagree on a moment", ["--csv", "loads.csv", "--resultants"],
     "Node,Fx,Fy,Fz,Mx,My,Mz (kN.m),Angle\n,N,N,N,N.m,N.m,N.m,deg\n" + GOOD_ROW, None,
     65, 'loads.csv:2: column Mz: the header gives unit "kN.m" and the units row "N.m"; give one unit\n'),
]
WRITTEN_BEFORE_THE_ERROR.update({
    **dict.fromkeys(["local in the units row", "a force unit under a moment in the units row",
                     "an angle in radians in the units row"], RESULT_HEADER),
    "an angle in radians in the units row, tab-separated": RESULT_HEADER.replace(",", "\t"),
    "the header and the units row disagree, without --units":
        "Node,Fx (N),Fy,Fz,Mx,My,Mz,Angle,LocalFx (N),LocalFy,LocalFz,LocalMx,LocalMy,LocalMz\n",
    "the header and the units row disagree on a moment":
        "Node,Fx,Fy,Fz,Mx,My,Mz (kN.m),Angle" + LOAD_NAMES.replace("LocalMz", "LocalMz (kN.m)") + ",F,M\n",
})
UPPER_CASE_UNITS = ["KN", "KN", "KN", "KN-M", "KN-M", "KN-M"]
TABLE_FORMS += [
    ("moments in two spellings of a unit", ["--csv", "loads.csv"],
     {"loads.csv": "Node,Fx,Fy,Fz,Mx (N.m),My (N\u00b7m),Mz (Nm),Angle\n" + GOOD_ROW},
     "Node,Fx,Fy,Fz,Mx (N.m),My (N\u00b7m),Mz (Nm),Angle,LocalFx,LocalFy,LocalFz,LocalMx (N.m),LocalMy (N\u00b7m),"
     "LocalMz (Nm)\n" + GOOD_ROW[:-1] + results(GOOD_LOADS, 30) + "\n"),
    # Upper case in the header, other spellings of the same units in the
    # units row.
    ("units in upper case, the units row spelt otherwise", ["--csv", "loads.csv"],
     {"loads.csv": "Node,FX (KN),FY (KN),FZ (KN),MX (KN-M),MY (KN-M),MZ (KN-M),ANGLE (DEG)\n"
                   ",kN,KN,kN,kN.m,KNM,kN\u00b7m,deg\nA1," + TEXT_2 + ",30\n"},
     "Node,FX (KN),FY (KN),FZ (KN),MX (KN-M),MY (KN-M),MZ (KN-M),ANGLE (DEG),LocalFx (KN),LocalFy (KN),LocalFz (KN),"
     "LocalMx (KN-M),LocalMy (KN-M),LocalMz (KN-M)\n,kN,KN,kN,kN.m,KNM,kN\u00b7m,deg,kN,KN,kN,kN.m,KNM,kN\u00b7m\nA1," +
     TEXT_2 + ",30" + results(LOADS_2, 30) + "\n"),
    ("--units from upper case, daN and N-m", ["--csv", "loads.csv", "--units", "kN,kN.m"],
     {"loads.csv": NODE_HEADER + "\n,LBF,KIP,daN,FT-LB,N-m,DAN.M,deg\nA1," + TEXT_1 + ",30\n"},
     NODE_HEADER + LOAD_NAMES + "\n,LBF,KIP,daN,FT-LB,N-m,DAN.M,deg,kN,kN,kN,kN.m,kN.m,kN.m\nA1," + TEXT_1 + ",30" +
     converted_results(TEXTS_1, ["LBF", "KIP", "daN", "FT-LB", "N-m", "DAN.M"], KN, 30) + "\n"),
]

# A units row may leave a load cell blank where the header gives the unit;
# its filled cells are words, and a word in brackets is no spelling of a
# unit. After the header repeated, a units row is the first page's again.
SPLIT_UNITS = "Node,Fx (N),Fy (N),Fz (N),Mx,My,Mz,Angle\n,,,,N.m,N.m,N.m,deg\n"
SPLIT_TEXTS = ["1000", "-2000", "3000", "-4000", "5000", "-6000"]
TABLE_FORMS += [
    ("units in the header for the forces, in the units row for the moments", ["--csv", "loads.csv"],
     {"loads.csv": SPLIT_UNITS + GOOD_ROW},
     "Node,Fx (N),Fy (N),Fz (N),Mx,My,Mz,Angle,LocalFx (N),LocalFy (N),LocalFz (N),LocalMx,LocalMy,LocalMz\n"
     ",,,,N.m,N.m,N.m,deg,,,,N.m,N.m,N.m\n" + GOOD_RESULT),
    ("--units from units in the header and in the units row", ["--csv", "loads.csv", "--units", "kN,kN.m"],
     {"loads.csv": SPLIT_UNITS + "A1," + ",".join(SPLIT_TEXTS) + ",30\n"},
     "Node,Fx (N),Fy (N),Fz (N),Mx,My,Mz,Angle,LocalFx (kN),LocalFy (kN),LocalFz (kN),LocalMx,LocalMy,LocalMz\n"
     ",,,,N.m,N.m,N.m,deg,kN,kN,kN,kN.m,kN.m,kN.m\nA1," + ",".join(SPLIT_TEXTS) + ",30" +
     converted_results(SPLIT_TEXTS, ["N"] * 3 + ["N.m"] * 3, KN, 30) + "\n"),
]
OTHER_UNITS_ROW = ("a units row other than the first one, on line 2: repeat that one after every header, or convert "
                   "the pages one at a time\n")
BAD_INPUT += [
    ("units in parentheses in the units row", ["--csv", "loads.csv"],
     HEADER + ",(N),(N),(N),(N.m),(N.m),(N.m),deg\n" + GOOD_ROW, None,
     65, 'loads.csv:2: column Fx: "(N)"' + UNKNOWN_UNIT),
    ("another units row after the header repeated", ["--csv", "loads.csv"],
     HEADER + ",N,N,N,N.m,N.m,N.m,deg\n" + GOOD_ROW + "\f" + HEADER + ",kN,kN,kN,kN.m,kN.m,kN.m,deg\n" + GOOD_ROW,
     None, 65, "loads.csv:5: " + OTHER_UNITS_ROW),
]
WRITTEN_BEFORE_THE_ERROR.update({
    "units in parentheses in the units row": RESULT_HEADER,
    "another units row after the header repeated":
        RESULT_HEADER + ",N,N,N,N.m,N.m,N.m,deg,N,N,N,N.m,N.m,N.m\n" + GOOD_RESULT + "\f" + RESULT_HEADER,
})

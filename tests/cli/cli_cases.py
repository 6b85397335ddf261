"""The cases of the end-to-end tests of parvolent-cli, one entry each.

Every expected text here and in fixtures/*.expected.* was checked against an
independent computation (the rotation formulas and the digit rule worked out
with Python's decimal module), not copied from the program's output.
"""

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
    # "--" lets a value start with "-."; the sign of a tiny negative survives.
    (["--angle", "0", "--", "-.5", "0", "0", "0", "0", "0"],
     lines("Fx = -0.5", "Fy = -0.0", "Fz = 0.0", "Mx = 0.0", "My = 0.0", "Mz = 0.0")),
    # Blanks around a number, tab included, are allowed.
    (["--angle= 45 ", " 100 ", "0", "0", "0", "\t0", "0"],
     lines("Fx = 70.7", "Fy = -70.7", "Fz = 0.0", "Mx = 0.0", "My = -0.0", "Mz = 0.0")),
    # A magnitude beyond the doubles is an infinity; inf - inf is not a number.
    (["--angle", "30", "1e400", "0", "1e400", "0", "0", "0"],
     lines("Fx = nan", "Fy = -inf", "Fz = 0.0", "Mx = 0.0", "My = -0.0", "Mz = 0.0")),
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
]

HEADER = "Node,Fx,Fy,Fz,Mx,My,Mz,Angle\n"
GOOD_ROW = "N1,1,2,3,4,5,6,30\n"

# Bad input: name, arguments, the content of loads.csv (or None), standard
# input (or None), exit status, standard error. Standard output must stay
# empty for a usage error.
BAD_INPUT = [
    ("decimal comma", ["--csv", "loads.csv"], HEADER + 'N1,1,2,"1,5",4,5,6,30\n', None,
     65, 'loads.csv:2: column Fz: "1,5" is not a number\n'),
    ("unit after the number", ["--csv", "loads.csv"], HEADER + "N1,12 kN,2,3,4,5,6,30\n", None,
     65, 'loads.csv:2: column Fx: "12 kN" is not a number\n'),
    ("two decimal points", ["--csv", "loads.csv"], HEADER + "N1,1,1.5.2,3,4,5,6,30\n", None,
     65, 'loads.csv:2: column Fy: "1.5.2" is not a number\n'),
    ("empty field", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,,5,6,30\n", None,
     65, 'loads.csv:2: column Mx: "" is not a number\n'),
    ("hexadecimal", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,0x10,6,30\n", None,
     65, 'loads.csv:2: column My: "0x10" is not a number\n'),
    ("infinity word", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,5,inf,30\n", None,
     65, 'loads.csv:2: column Mz: "inf" is not a number\n'),
    ("Latin-1 no-break space", ["--csv", "loads.csv"], HEADER.encode() + b"N1,1\xa0,2,3,4,5,6,30\n", None,
     65, b'loads.csv:2: column Fx: "1\xa0" is not a number\n'),
    ("angle with a unit", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,5,6,30deg\n", None,
     65, 'loads.csv:2: column Angle: "30deg" is not a number\n'),
    ("bad row after good ones", ["--csv", "loads.csv"], HEADER + GOOD_ROW * 2 + "N3,1,2,3,4,5,6,x\n", None,
     65, 'loads.csv:4: column Angle: "x" is not a number\n'),
    ("line break inside quotes", ["--csv", "loads.csv"], HEADER + '"N\n1",1,2,3,4,5,6,30\nN2,1,-,3,4,5,6,30\n', None,
     65, 'loads.csv:4: column Fy: "-" is not a number\n'),
    ("field on a later line", ["--csv", "loads.csv"], HEADER + 'N1,1,2,3,4,5,"\n6.0.0",30\n', None,
     65, 'loads.csv:2: column Mz: "\n6.0.0" is not a number\n'),
    ("missing column", ["--csv", "loads.csv"], "Fx,Fy,Fz,Mx,My,Angle\n" + "1,2,3,4,5,30\n", None,
     65, "loads.csv:1: missing column Mz\n"),
    ("missing columns", ["--csv", "loads.csv", "--angle", "0"], "Fx,Fz,Mx,My\n", None,
     65, "loads.csv:1: missing columns Fy, Mz\n"),
    ("column twice", ["--csv", "loads.csv"], "Fx,Fy,Fz,Mx,My,Mz, FX ,Angle\n", None,
     65, "loads.csv:1: column Fx appears twice\n"),
    ("no angle", ["--csv", "loads.csv"], "Fx,Fy,Fz,Mx,My,Mz\n1,2,3,4,5,6\n", None,
     65, "loads.csv:1: no Angle column and no --angle\n"),
    ("blank angle without --angle", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,5,6, \n", None,
     65, "loads.csv:2: column Angle: no value and no --angle\n"),
    ("short record", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,5,6\n", None,
     65, "loads.csv:2: 7 fields where the header has 8\n"),
    ("long record", ["--csv", "loads.csv"], HEADER + "N1,1,2,3,4,5,6,30,\n", None,
     65, "loads.csv:2: 9 fields where the header has 8\n"),
    ("quote not closed", ["--csv", "loads.csv"], HEADER + GOOD_ROW + '"N2,1,2,3,4,5,6,30\n', None,
     65, "loads.csv:3: a quoted field has no closing quote\n"),
    ("text after a quote", ["--csv", "loads.csv"], HEADER + '"N1"x,1,2,3,4,5,6,30\n', None,
     65, "loads.csv:2: field 1: text after the closing quote\n"),
    ("empty file", ["--csv", "loads.csv"], "", None, 65, "loads.csv: no header line\n"),
    ("blank lines only", ["--csv", "loads.csv"], "\n\r\n", None, 65, "loads.csv: no header line\n"),
    ("standard input", ["--csv", "-"], None, HEADER + "N1,1,2,3,4,5,6,1,5\n",
     65, "<stdin>:2: 9 fields where the header has 8\n"),
    ("no such file", ["--csv", "missing.csv"], None, None,
     66, "missing.csv: cannot open: No such file or directory\n"),
    ("no arguments", [], None, None, 64, "give six loads, or a table with --csv\n" + USAGE),
    ("five loads", ["--angle", "30", "1", "2", "3", "4", "5"], None, None,
     64, "six loads expected (FX FY FZ MX MY MZ), 5 given\n" + USAGE),
    ("seven loads", ["--angle", "30", "1", "2", "3", "4", "5", "6", "7"], None, None,
     64, "loads: At Most 6 required but received 7\n" + USAGE),
    ("loads without angle", ["1", "2", "3", "4", "5", "6"], None, None,
     64, "--angle is required with six loads\n" + USAGE),
    ("load not a number", ["--angle", "30", "1", "1,5", "3", "4", "5", "6"], None, None,
     64, 'FY: "1,5" is not a number\n' + USAGE),
    ("angle not a number", ["--angle", "30\u00b0", "1", "2", "3", "4", "5", "6"], None, None,
     64, '--angle: "30\u00b0" is not a number\n' + USAGE),
    ("unknown option", ["--fast", "--csv", "loads.csv"], None, None,
     64, "The following argument was not expected: --fast\n" + USAGE),
    ("table and loads", ["--csv", "loads.csv", "1", "2", "3", "4", "5", "6"], None, None,
     64, "--csv takes no loads on the command line\n" + USAGE),
    ("digits", ["--digits", "two", "--angle", "0", "1", "2", "3", "4", "5", "6"], None, None,
     64, '--digits: "two" is neither one nor full\n' + USAGE),
    ("value starting with -.", ["--angle", "0", "-.5", "2", "3", "4", "5", "6"], None, None,
     64, "The following argument was not expected: -.5\n" + USAGE),
]

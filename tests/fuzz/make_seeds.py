#!/usr/bin/python3
"""Writes the seed inputs of the fuzz targets into seeds/<target>/.

The seeds are the cases the tests already know to be hard: halves and
17-digit ties for the texts, quarter turns and non-finite values for the
rotation, quoting, line ends, byte-order marks and encodings for the
tables. Run it
after changing a list here; the files it writes are committed.
"""

import os
import shutil
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "cli", "fixtures")

INF = float("inf")
NAN = float("nan")

NUMBER_TEXTS = [
    "1.5", " -2e3", "+.5", "1.", ".", "-", "1e", "1e+", "1e+5x", "1.5.2", "0x10", "inf", "nan",
    "\t\n 12 kN", "00012.50E-3", "1" + "0" * 400, "0." + "0" * 340 + "1", "9007199254740993",
    "2.4703282292062327e-324", "1.7976931348623159e308", "-0", "1,5",
]
# UTF-16 texts: the Unicode spaces the dialog allows before a number.
WIDE_TEXTS = ["\u00a01.25", "\u3000-7e-1", "\u2009\u202f3.", "\u200b1", "\uff11"]

VALUES = [
    0.0, -0.0, 0.04, -0.04, 0.05, 0.15, 0.25, -0.25, 0.35, 0.45, 0.95, 0.96, 1.45, 2.25, 9.96, 99.95,
    1000.05, 99999.95, 123456.78, 1234567.8, 1e15, 1000000000000000.25, 1e17, 2.0 ** 60, 1e23, 1e308,
    1.7976931348623157e308, 1e-300, 5e-324, -5e-324, 2.2250738585072014e-308, 0.1, 1e-4, 9.99999999999999e14,
    INF, -INF, NAN,
]

# Six loads and an angle.
LOAD_SETS = [
    (100, 200, 300, 10, 20, 30, angle) for angle in (0, 30, 45, 90, 180, 270, -45, 360, 720, 1e6, 1e300)
] + [
    (0, 0, 1, 0, 0, 0, 0), (-1, 0, 0, 0, 0, 0, 180), (1.5e308, 0, -1.5e308, 0, 0, 0, -45),
    (INF, 1, -INF, NAN, -0.0, 1, 30), (1, 2, 3, 4, 5, 6, INF), (1, 2, 3, 4, 5, 6, NAN), (0, -0.0, 0, 0, -0.0, 0, 0),
    # Found by fuzzing: a large angle whose argument's roundings all add up.
    (100, -5.486124068793689e+305, NAN, NAN, NAN, NAN, 131071.99999904634),
]

# Tables after two options bytes. The first: bit 0 inverse, 1 full digits,
# 2 resultants, 3 --angle given, bits 4-7 the small block size less one.
# The second: bits 0-1 --delimiter (none, ";", tab, ","), bits 2-3 --decimal
# (none, ".", ","), bit 4 --empty-as-zero, bit 5 --angle-column Orientation.
TABLES = {
    "header_only": (8, b"Fx,Fy,Fz,Mx,My,Mz\n"),
    "quoted": (0x30, b'Node,Fx,Fy,Fz,Mx,My,Mz,Angle\n"N ""1""\n, a",1,2,"3",4,5,6,30\r\n'),
    "crlf_bom": (0x7C, b"\xef\xbb\xbfFx,Fy,Fz,Mx,My,Mz\r\n1,2,3,4,5,6\r\n\r\n-1e3,.5,0,0,0,0\r\n"),
    "blank_angle": (0xF8, b"Fx,Fy,Fz,Mx,My,Mz,Angle\n1,2,3,4,5,6,\n1,2,3,4,5,6, 45 \n"),
    "inverse": (0x01, b"LocalFx,LocalFy,LocalFz,LocalMx,LocalMy,LocalMz,Angle\n1,2,3,4,5,6,90\n"),
    "bad_number": (8, b"Fx,Fy,Fz,Mx,My,Mz\n1,2,3,4,5,1,5\n"),
    "unclosed": (8, b'Fx,Fy,Fz,Mx,My,Mz\n"1,2,3,4,5,6\n'),
    "after_quote": (8, b'Fx,Fy,Fz,Mx,My,Mz\n"1"x,2,3,4,5,6\n'),
    "missing": (8, b"Fx,Fz,Mx,My\n"),
    "twice": (8, b"Fx,Fy,Fz,Mx,My,Mz, fx \n"),
    "nul_bytes": (8, b"Note,Fx,Fy,Fz,Mx,My,Mz\na\x00b,1,2,3,4,5,6\n"),
    # Found by fuzzing: CRs before the header's LF stayed inside the output
    # line, and the output was no longer a table.
    "cr_cr_lf_header": (8, b"Fx,Fy,Fz,Mx,My,Mz,\xef\xbb\xbf0\x7f\r\r\r\r\n01e308,20,31083e0,40,550,60,308"),
    # Found by fuzzing: a byte-order mark after a blank line moved to the
    # start of the output, where it was a mark and the header read otherwise.
    "mark_after_blank_line": (10, b'\n\xef\xbb\xbf"""\x08, Fx , FY ,Fz,Mx,My,Mz,'),
    # Found by fuzzing: a UTF-16 mark after an empty line, read as bytes,
    # started the output and made it UTF-16 when read again.
    "utf16_mark_after_empty_line": (10, b"\n\xff\xfeTitle\nFx;Fy;Fz;Mx;My;Mz;Angle\n1;2;3;4;5;6;7\n"),
}
# Tables as other programs write them, with the second options byte.
TABLE_FORMS = {
    "units": (0x3C, 0, b"Node,FX (N),Fy [kN],FZ(N),MX (N.m),MY [N\xc2\xb7m],MZ,Angle [\xc2\xb0]\n"
                       b",N,kN,N,N.m,N.m,N.m,deg\nA1,1,2,3,4,5,6,30\n"),
    "title_above_header": (0x08, 0, b"Pump report\r\n\r\nnote, with a comma\r\nFx\tFy\tFz\tMx\tMy\tMz\r\n1\t2\t3\t4\t5\t6\r\n"),
    "semicolon_decimal_comma": (0x48, 0, b"Fx;Fy;Fz;Mx;My;Mz;Angle\n1,5;\xe2\x88\x922,25;3;4;5;6;30,5\n1.523,5;2;3;4;5;6;\n"),
    "decimal_point_forced": (0x08, 0x05, b"Fx;Fy;Fz;Mx;My;Mz\n1.5;2;3;4;5;6\n"),
    "comma_table_decimal_comma": (0x08, 0x08, b"Fx,Fy,Fz,Mx,My,Mz\n1,2,3,4,5,6\n"),
    "utf16": (0x08, 0, "\ufeffFx\tFy\tFz\tMx\tMy\tMz\tNote\r\n1\t2\t3\t4\t5\t6\t\U0001d11e\r\n\t\t\t\t\t\t\r\n"
              .encode("utf-16-le")),
    "utf16_big_endian_cut": (0x08, 0, "\ufeffFx\tFy\tFz\tMx\tMy\tMz\n".encode("utf-16-be") + b"\xd8"),
    "blank_rows_empty_cells": (0x08, 0x10, b"Fx,Fy,Fz,Mx,My,Mz\n,,,,,\n1,,3,4,,6\n   \n\t\n"),
    "angle_column": (0x08, 0x20, b"Fx,Fy,Fz,Mx,My,Mz,Orientation (deg),Angle\n1,2,3,4,5,6,7,8\n"),
    "own_output": (0x04, 0, b"Fx,Fy,Fz,Mx,My,Mz,LocalFx,Angle,F,LocalMz\n1,2,3,4,5,6,x,30,,\n"),
    "forced_delimiter": (0x08, 0x01, b"Fx;Fy;Fz;Mx;My;Mz,Notes\n1;2;3;4;5;6,a\n"),
    # Paged reports: the title, header and units row again after a form
    # feed or alone, the header after a form feed, a lone one at the end.
    "page_breaks": (0x08, 0, b"Report\r\npage 1\r\nFx,Fy,Fz,Mx,My,Mz\r\nN,N,N,N.m,N.m,N.m\r\n1,2,3,4,5,6\r\n"
                    b"\x0cReport\r\npage 2\r\n\r\nFx,Fy,Fz,Mx,My,Mz\r\nN,N,N,N.m,N.m,N.m\r\n7,8,9,1,2,3\r\n"
                    b"Report\r\nFx,Fy,Fz,Mx,My,Mz\r\n\x0c\r\n,,\r\n"),
    "header_repeated": (0x04, 0, b"Fx,Fy,Fz,Mx,My,Mz,Angle\n1,2,3,4,5,6,30\nFx,Fy,Fz,Mx,My,Mz,Angle\n"
                        b"\x0c\x0cFx,Fy,Fz,Mx,My,Mz,Angle\n1,2,3,4,5,6,45\n\x0c\n"),
    "page_break_without_header": (0x08, 0, b"Title\nFx,Fy,Fz,Mx,My,Mz\n1,2,3,4,5,6\n\x0cTitle\n1,2,3,4,5,6\n"),
    # Ragged rows: short ones that end after the last column read, long
    # ones whose extra fields are blank; result columns among the missing.
    "ragged_rows": (0x0C, 0, b"Fx,Fy,Fz,Mx,My,Mz,Notes,LocalFy,Angle2\n1,2,3,4,5,6\n1,2,3,4,5,6,a,,,, ,\"\"\n"
                    b"1,2,3,4,5\n1,2,3,4,5,6,a,b,c,d\n"),
    # Windows-1252 names: the degree sign 0xB0, the middle dot 0xB7, the
    # micro sign 0xB5 and a no-break space 0xA0, in a units row too.
    "windows1252_names": (0x0C, 0, b"D\xfcse;Fx [kN];Fy [kN];Fz [kN];Mx [kN\xb7m];My [kN\xb7m];Mz [kN\xb7m];"
                                   b"\xa0Angle [\xb0];Spiel [\xb5m]\n;kN;kN;kN;kN\xb7m;kN\xb7m;kN\xb7m;\xb0;\n"
                                   b"P\xfcmpe;1,5;2;3;4;5;6;30;\x80\x81\xff\n"),
    "utf16_without_mark": (0x08, 0, "Fx\tFy\tFz\tMx\tMy\tMz\tAngle [\u00b0]\r\n1\t2\t3\t4\t5\t6\t30\r\n\u03a9\r\n"
                           .encode("utf-16-le")),
    "utf16_big_endian_without_mark": (0x08, 0, "\r\n\nTitle\nFx,Fy,Fz,Mx,My,Mz\n1,2,3,4,5,6\n".encode("utf-16-be")),
    "utf16_without_mark_cut": (0x08, 0, "Fx\tFy\tFz\tMx\tMy\tMz\n".encode("utf-16-le") + b"1"),
    # Degrees as engineers spell them; with --angle-column Orientation the
    # columns that look like an angle pass through.
    "degree_spellings": (0x00, 0x20, b"Fx,Fy,Fz,Mx,My,Mz,Orientation [\xc2\xba],ANGLE (DEG.),Angle_2,Angle (rad)\n"
                                     b"1,2,3,4,5,6,7,8,9,10\n"),
}

# Generated tables (the second options byte's bit 6): the bytes after the
# two options bytes choose the pieces of a table with load rows before the
# header, in page breaks and right after the header.
GENERATED = {
    "generated_comma": (0x08, 0x40, bytes(range(64))),
    "generated_semicolon_empty_as_zero": (0x00, 0x51, bytes((7 * i) % 256 for i in range(96))),
    "generated_tab_inverse": (0x0D, 0x62, bytes((13 * i + 5) % 256 for i in range(96))),
    "generated_rows_only": (0x08, 0x40, bytes([1, 0, 0, 1, 0]) + bytes([0, 1] * 40)),
    # Untitled, a units row; rows right after the header, among the rows,
    # after a form feed and the header repeated with its units row, after a
    # blank row: a table that converts, checked too.
    "generated_pages_that_convert": (0x08, 0x40, bytes([1, 0, 0, 0, 1, 0, 1, 2, 0, 1, 2, 1, 0, 1, 2, 1, 0, 2, 1, 0, 1,
                                                        3, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 0, 0, 0, 0, 0, 0,
                                                        1])),
    "generated_pages_that_exceed": (0x08, 0xC0, bytes([1, 0, 0, 0, 1, 0, 1, 2, 0, 1, 2, 1, 3, 0, 1, 0, 1, 1, 1, 1, 1,
                                                       1, 1, 1])),
}


def write(target, name, data):
    folder = os.path.join(HERE, "seeds", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)

# Tables that the workbook target writes as a workbook and as CSV: its
# flags (bit 0: cells last column first, bit 1: numbers as strings), then
# rows of cells: escapes' shapes, control characters, quotes, XML's marks,
# blank cells and rows, numbers as a spreadsheet stores them.
WORKBOOK_TABLES = {
    "twin_loads": (0, b"Node,Fx,Fy,Fz,Mx,My,Mz,Angle\nN1,1.5,-2,3,4,5,6,30\n"),
    "twin_escapes": (1, b"_x0041_,a_x005F_b,\x01\x1f,\"q\"\n\n ,, x,\n_xD83D__xDE00_,_x00e9_,_x12\n"),
    "twin_numbers_as_strings": (2, b"1,2.5,-0,1.\n...,-,\t1,007\n"),
    # An escape's shape that the next character's escape would end: "_x0041"
    # before U+0001 must not be stored as "_x0041_x0001_", which reads as A.
    "twin_shape_ended_by_escape": (0, b"_x0041\x01,_x004\x02_,_x\x03\n"),
    "twin_markup": (3, b"<a>&amp;,]]>,\"a,b\",' '\n,,,,,,,,,,,,,,,,,,,,,,,,,,,,z\n"),
}


def main():
    shutil.rmtree(os.path.join(HERE, "seeds"), ignore_errors=True)
    for i, text in enumerate(NUMBER_TEXTS):
        write("fuzz_number_reader", "bytes_%02d" % i, b"\x00" + text.encode("latin-1"))
    for i, text in enumerate(WIDE_TEXTS):
        write("fuzz_number_reader", "utf16_%02d" % i, b"\x01" + text.encode("utf-16-le"))
    for i, value in enumerate(VALUES):
        write("fuzz_value_text", "value_%02d" % i, struct.pack("<d", value))
    for i, loads in enumerate(LOAD_SETS):
        write("fuzz_transform_loads", "loads_%02d" % i, struct.pack("<7d", *loads))
    for name, (choice, table) in TABLES.items():
        write("fuzz_table_reader", name, bytes([choice, 0]) + table)
    for name, (choice, table_choice, table) in TABLE_FORMS.items():
        write("fuzz_table_reader", name, bytes([choice, table_choice]) + table)
    for name, (choice, table_choice, choices) in GENERATED.items():
        write("fuzz_table_reader", name, bytes([choice, table_choice]) + choices)
    for name in sorted(os.listdir(FIXTURES)):
        if not name.endswith(".expected.csv") and not name.endswith(".expected.tsv"):
            with open(os.path.join(FIXTURES, name), "rb") as f:
                write("fuzz_table_reader", "fixture_" + name, b"\x08\x00" + f.read())
    # The workbooks, and every file that is a zip package among the fixtures.
    for name in sorted(os.listdir(FIXTURES)):
        with open(os.path.join(FIXTURES, name), "rb") as f:
            data = f.read()
        if data[:2] == b"PK":
            write("fuzz_workbook_reader", "fixture_" + name, data)
    for name, (flags, table) in WORKBOOK_TABLES.items():
        write("fuzz_workbook_reader", name, bytes([flags]) + table)


if __name__ == "__main__":
    main()

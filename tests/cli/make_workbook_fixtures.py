#!/usr/bin/python3
"""Writes the workbook fixtures under fixtures/ with openpyxl (Debian's
python3-openpyxl), so that the tests need neither openpyxl nor this script:

    /usr/bin/python3 tests/cli/make_workbook_fixtures.py

Each workbook holds the same table as the CSV fixture named beside it, its
cells stored as a spreadsheet stores what it is typed: a number as a number
when its stored text is the CSV's text, any other field as a string, so
that the workbook's output must be the CSV's byte for byte. openpyxl writes
formulas without a cached value and cells in column order; the workbooks
that need a cached value or cells out of order have their sheet part
edited after openpyxl wrote it, as noted at each."""

import csv
import datetime
import io
import os
import re
import zipfile

import openpyxl
from openpyxl.utils.datetime import CALENDAR_MAC_1904

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "fixtures")
# A fixed time for every part, so that a new run writes the same bytes.
FIXED_TIME = (2026, 1, 1, 0, 0, 0)


def cell_value(text):
    if text in ("TRUE", "FALSE"):
        return text == "TRUE"
    if re.fullmatch(r"-?[1-9][0-9]{0,14}|0", text):
        return int(text)
    try:
        if repr(float(text)) == text:
            return float(text)
    except ValueError:
        pass
    return text


def rows_of(csv_name):
    with open(os.path.join(FIXTURES, csv_name), newline="", encoding="utf-8") as f:
        return list(csv.reader(f))


def save(workbook, name, edit=None, part_edits=None):
    """Saves `workbook` as fixtures/`name`, with every part's time fixed,
    `edit` applied to the first sheet's XML and each of `part_edits` (a
    part's name: its edit) to its part."""
    part_edits = dict(part_edits or {})
    if edit:
        part_edits["xl/worksheets/sheet1.xml"] = edit
    # openpyxl stamps the document's properties with the time it runs.
    workbook.properties.created = workbook.properties.modified = datetime.datetime(*FIXED_TIME)
    buffer = io.BytesIO()
    workbook.save(buffer)
    with zipfile.ZipFile(buffer) as source, \
            zipfile.ZipFile(os.path.join(FIXTURES, name), "w", zipfile.ZIP_DEFLATED) as target:
        for info in source.infolist():
            data = source.read(info.filename)
            if info.filename in part_edits:
                data = part_edits[info.filename](data.decode()).encode()
            target.writestr(zipfile.ZipInfo(info.filename, FIXED_TIME), data, zipfile.ZIP_DEFLATED)


def fill_sheet(sheet, rows, first_row=1):
    for r, row in enumerate(rows, start=first_row):
        for c, text in enumerate(row, start=1):
            if text != "":
                sheet.cell(row=r, column=c, value=cell_value(text))


def rows_workbook(rows, sheet="Loads", first_row=1):
    workbook = openpyxl.Workbook()
    sheet_ = workbook.active
    sheet_.title = sheet
    fill_sheet(sheet_, rows, first_row)
    return workbook


def sheets_workbook(sheets):
    """A workbook of the sheets (name, CSV fixture or None for a sheet of
    notes, or the rows of cell texts) in this order."""
    workbook = openpyxl.Workbook()
    workbook.remove(workbook.active)
    for name, table in sheets:
        sheet = workbook.create_sheet(name)
        if table is None:
            sheet["A1"] = "P-101 nozzle loads"
            sheet["A3"] = "Issued for design; see the next sheets"
        else:
            fill_sheet(sheet, rows_of(table) if isinstance(table, str) else table)
    return workbook


def table_workbook(csv_name, sheet="Loads", first_row=1):
    return rows_workbook(rows_of(csv_name), sheet, first_row)


LOAD_HEADER = ["Node", "Fx", "Fy", "Fz", "Mx", "My", "Mz", "Angle"]


def main():
    # The pump nozzles' table, against its CSV's expected output.
    save(table_workbook("pump_nozzles.csv"), "pump_nozzles.xlsx")
    # The same workbook named as a CSV table.
    with open(os.path.join(FIXTURES, "pump_nozzles.xlsx"), "rb") as f:
        whole = f.read()
    with open(os.path.join(FIXTURES, "pump_nozzles.workbook.csv"), "wb") as f:
        f.write(whole)

    # The same workbook made one that holds macros, as a spreadsheet
    # program saves one: the workbook part's macro-enabled content type and
    # a macros part (bytes that stand for one; never run); and that
    # workbook named as a CSV table.
    def macro_enabled(xml):
        return xml.replace("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml",
                           "application/vnd.ms-excel.sheet.macroEnabled.main+xml").replace(
            "<Default ", '<Default Extension="bin" ContentType="application/vnd.ms-office.vbaProject"/><Default ', 1)

    def macros_related(xml):
        return xml.replace("</Relationships>", '<Relationship Id="rIdVba" Type="http://schemas.microsoft.com/office/'
                           '2006/relationships/vbaProject" Target="vbaProject.bin"/></Relationships>')

    with zipfile.ZipFile(os.path.join(FIXTURES, "pump_nozzles.xlsx")) as source, \
            zipfile.ZipFile(os.path.join(FIXTURES, "workbook_macros.xlsm"), "w", zipfile.ZIP_DEFLATED) as target:
        edits = {"[Content_Types].xml": macro_enabled, "xl/_rels/workbook.xml.rels": macros_related}
        for info in source.infolist():
            data = source.read(info.filename)
            if info.filename in edits:
                edited = edits[info.filename](data.decode())
                assert edited != data.decode()
                data = edited.encode()
            target.writestr(zipfile.ZipInfo(info.filename, FIXED_TIME), data, zipfile.ZIP_DEFLATED)
        target.writestr(zipfile.ZipInfo("xl/vbaProject.bin", FIXED_TIME), bytes(range(256)), zipfile.ZIP_DEFLATED)
    with open(os.path.join(FIXTURES, "workbook_macros.xlsm"), "rb") as f:
        macros = f.read()
    with open(os.path.join(FIXTURES, "workbook_macros.csv"), "wb") as f:
        f.write(macros)

    # A report: a title row, two empty rows before the header, a units
    # row, booleans and an error value (openpyxl stores "#N/A" as one) in
    # columns not read, empty cells, a notes sheet after the loads, and
    # row 6's cells in the sheet part last column first.
    workbook = table_workbook("workbook_report.csv")
    workbook.create_sheet("Notes")["A1"] = "Fx,Fy,Fz,Mx,My,Mz"

    def reverse_row_6(xml):
        match = re.search(r'(<row r="6"[^>]*>)(.*?)(</row>)', xml)
        cells = re.findall(r"<c [^>]*?(?:/>|>.*?</c>)", match.group(2))
        return xml[:match.start()] + match.group(1) + "".join(reversed(cells)) + match.group(3) + xml[match.end():]

    save(workbook, "workbook_report.xlsx", reverse_row_6)

    # A formula without a cached value in cell B3, as openpyxl writes every
    # formula.
    workbook = table_workbook("workbook_formula.csv")
    workbook["Loads"]["B3"] = "=1+1"
    save(workbook, "workbook_formula.xlsx")

    # The same formula with its cached value 2, as a spreadsheet program
    # saves it: that table's CSV holds the 2.
    save(workbook, "workbook_cached_formula.xlsx",
         lambda xml: xml.replace("<f>1+1</f><v></v>", "<f>1+1</f><v>2</v>").replace("<f>1+1</f><v/>", "<f>1+1</f><v>2</v>")
         .replace("<f>1+1</f></c>", "<f>1+1</f><v>2</v></c>"))

    # An error value in a load cell.
    workbook = table_workbook("workbook_formula.csv")
    workbook["Loads"]["C2"] = "#N/A"
    assert workbook["Loads"]["C2"].data_type == "e"
    save(workbook, "workbook_error_value.xlsx")

    # Messages that name a cell: a units row's unit in cell C2, a column of
    # the check in header cell I1; and one that names a row, a note without
    # loads in row 3.
    save(rows_workbook([LOAD_HEADER, ["", "N", "tons", "N", "N.m", "N.m", "N.m", "deg"],
                        ["N1", "1", "2", "3", "4", "5", "6", "30"]]), "workbook_unknown_unit.xlsx")
    save(rows_workbook([LOAD_HEADER + ["Status"], ["N1", "1", "2", "3", "4", "5", "6", "30", "ok"]]),
         "workbook_check_column.xlsx")
    save(rows_workbook([LOAD_HEADER, ["N1", "1", "2", "3", "4", "5", "6", "30"], ["spare nozzle"]]),
         "workbook_note_row.xlsx")

    # Dates and times in a title, stored as serial numbers in a date style,
    # as openpyxl stores a date, a date and time and a time of day, with a
    # percent and a currency in a column not read; the CSV beside them holds
    # the texts a spreadsheet shows, and the numbers as stored. The same
    # in the 1904 date system, whose serials are 1,462 days fewer.
    for name, epoch in (("workbook_dates.xlsx", None), ("workbook_dates_1904.xlsx", CALENDAR_MAC_1904)):
        workbook = rows_workbook([[], [], LOAD_HEADER + ["Share", "Cost"],
                                  ["N1", "1", "2", "3", "4", "5", "6", "30", "0.25", "1234.5"]])
        if epoch:
            workbook.epoch = epoch
        sheet = workbook["Loads"]
        sheet["A1"] = "Loads of"
        sheet["B1"] = datetime.date(2024, 1, 2)
        sheet["C1"] = datetime.datetime(2024, 1, 2, 8, 30)
        sheet["A2"] = "Checked"
        sheet["B2"] = datetime.time(8, 30)
        sheet["C2"] = datetime.datetime(1999, 12, 31, 23, 59, 59)
        sheet["C2"].number_format = "[$-409]d\\-mmm\\-yyyy\\ h:mm:ss \"o'clock\""
        sheet["I4"].number_format = "0%"
        sheet["J4"].number_format = '"$"#,##0.00'
        assert sheet["B1"].is_date and sheet["B2"].is_date and not sheet["I4"].is_date
        save(workbook, name)

    # A date in a load cell, which is no load.
    workbook = rows_workbook([LOAD_HEADER, ["N1", "1", "", "3", "4", "5", "6", "30"]])
    workbook["Loads"]["C2"] = datetime.date(2024, 1, 2)
    save(workbook, "workbook_date_load.xlsx")

    # Strings as a spreadsheet stores them (tests/cli/cli_cases.py holds the
    # texts it shows): a carriage return escaped in the title (_x000D_,
    # which XML would read as a line feed), an underscore escaped before
    # what would be an escape (_x005F_), one that is no escape, left as
    # written, and a rich text of two runs with a phonetic run, which
    # openpyxl cannot write: its inline string is edited.
    stored = [["Pump loads_x000D_Rev. B"], LOAD_HEADER,
              ["Pump P-101", "1", "2", "3", "4", "5", "6", "30"],
              ["N_x005F_x0032_", "1", "2", "3", "4", "5", "6", "30"],
              ["N_x0033", "1", "2", "3", "4", "5", "6", "30"]]
    rich = ('<is><r><rPr><b/></rPr><t xml:space="preserve">Pump </t></r><r><t>P-101</t></r>'
            '<rPh sb="0" eb="4"><t>\u30dd\u30f3\u30d7</t></rPh></is>')

    def rich_text(xml):
        assert "<is><t>Pump P-101</t></is>" in xml
        return xml.replace("<is><t>Pump P-101</t></is>", rich)

    save(rows_workbook(stored), "workbook_strings.xlsx", rich_text)

    # Workbooks of several sheets, each the table of the CSV fixture named:
    # a sheet of notes before the loads; a set of loads with an allowables
    # sheet named for its limits before them; loads, angles and allowables
    # under a name that is not one of allowables, in one workbook; an
    # allowables workbook of its own, its limits on a sheet after a cover;
    # a workbook of one sheet named for limits; one without loads; one to
    # drop as a set.
    save(sheets_workbook([("Notes", None), ("Loads", "pump_nozzles.csv")]), "workbook_notes_first.xlsx")
    save(sheets_workbook([("Notes", None), ("Limits", "nozzle_allowables.csv"), ("Loads", "nozzles.csv")]),
         "workbook_set.xlsx")
    save(sheets_workbook([("Loads", "keyed_loads.csv"), ("Angles", "nozzle_angles.csv"),
                          ("Vendor", "keyed_limits.csv")]), "workbook_keyed.xlsx")
    save(sheets_workbook([("Cover", None), ("P-101", "nozzle_allowables.csv")]), "workbook_allowables.xlsx")
    save(sheets_workbook([("Limits", "keyed_limits.csv")]), "workbook_limits_only.xlsx")
    # A workbook without a sheet of loads.
    save(sheets_workbook([("Notes", None), ("Angles", "nozzle_angles.csv")]), "workbook_no_loads.xlsx")
    # A workbook to drop as a set: loads, and allowables on a sheet named
    # for them.
    save(sheets_workbook([("Loads", "keyed_loads.csv"), ("Stress limits", "keyed_limits.csv")]),
         "workbook_drop_set.xlsx")

    # Messages and a summary that name a sheet's row, under a title: loads
    # and their allowables, without a load case column, so that the
    # report's bars are the rows; a key twice in an allowables and in an
    # angles sheet; loads before the header; loads inside a page break, and
    # a page break whose header does not follow within the rows searched;
    # an empty sheet.
    save(sheets_workbook([("Loads", "workbook_rows.csv"), ("Limits", "nozzle_allowables.csv")]),
         "workbook_rows.xlsx")
    save(sheets_workbook([("Loads", "keyed_loads.csv"),
                          ("Angles", [["Vendor angles"], ["Node", "Angle"], ["N10", "30"], ["N20", "135"],
                                      ["N10", "45"]]),
                          ("Limits", [["Vendor allowables"], ["Node", "Fz"], ["N10", "4000"], ["N20", "4000"],
                                      ["N10", "4000"]])]),
         "workbook_keys_twice.xlsx")
    loads_row = ["N1", "1", "2", "3", "4", "5", "6", "30"]
    save(rows_workbook([["Pump P-101 loads"], loads_row, LOAD_HEADER, loads_row]), "workbook_loads_first.xlsx")
    save(rows_workbook([["Pump P-101 loads"], LOAD_HEADER, loads_row, ["Pump P-101 loads"], loads_row]),
         "workbook_page_break.xlsx")
    save(rows_workbook([["Pump P-101 loads"], LOAD_HEADER, loads_row, ["Pump P-101 loads"]] +
                       [["note %d" % n] for n in range(1, 101)]),
         "workbook_page_without_header.xlsx")
    save(rows_workbook([]), "workbook_empty_sheet.xlsx")

    # The pump nozzles' workbook cut in half: no central directory.
    with open(os.path.join(FIXTURES, "workbook_truncated.xlsx"), "wb") as f:
        f.write(whole[:len(whole) // 2])

    # An OpenDocument spreadsheet's package: its mimetype part first.
    with zipfile.ZipFile(os.path.join(FIXTURES, "workbook_opendocument.ods"), "w") as ods:
        ods.writestr(zipfile.ZipInfo("mimetype", FIXED_TIME), "application/vnd.oasis.opendocument.spreadsheet")
        ods.writestr(zipfile.ZipInfo("content.xml", FIXED_TIME), "<office:document-content/>")

    # The start of an OLE compound file (an old .xls, or a .xlsx saved with
    # a password), named .xlsx.
    with open(os.path.join(FIXTURES, "workbook_password.xlsx"), "wb") as f:
        f.write(bytes([0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1]) + bytes(504))


if __name__ == "__main__":
    main()

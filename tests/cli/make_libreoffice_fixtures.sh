#!/usr/bin/env bash
# Writes the workbooks of fixtures/ that LibreOffice Calc makes, so that the
# tests need neither LibreOffice nor this script (Debian's
# libreoffice-calc-nogui, which scripts/bootstrap installs):
#
#   tests/cli/make_libreoffice_fixtures.sh
#
# Each workbook is typed below as a flat OpenDocument spreadsheet (.fods),
# one `row` a sheet row, its cells as they are typed into Calc: a number,
# a text ('1000 is the text 1000, as Calc takes a leading apostrophe), a
# formula (=...) that Calc computes on loading and saves with its value,
# or an empty cell (''). Calc then saves it as .xlsx, as a user's "Save
# as" would: `soffice --headless --convert-to xlsx`. A CSV fixture beside
# a workbook holds the same table as the sheet shows it, typed by hand.
# Calc stamps the time of saving into each workbook, so a new run writes
# other bytes with the same cells.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
fixtures=$here/fixtures
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A profile of its own: none of the user's settings, and no clash with a
# Calc already running.
profile=file://$work/profile

calc() {
    soffice -env:UserInstallation="$profile" --headless "$@" >"$work/calc.log" 2>&1 ||
        { cat "$work/calc.log" >&2; exit 1; }
}

xml() { printf '%s' "$1" | sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'; }

document() {
    cat <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:of="urn:oasis:names:tc:opendocument:xmlns:of:1.2"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet>
EOF
}

end_document() { printf '</office:spreadsheet></office:body></office:document>\n'; }

sheet() { printf '<table:table table:name="%s">\n' "$(xml "$1")"; }

end_sheet() { printf '</table:table>\n'; }

# One sheet row, a cell for each argument.
row() {
    printf '<table:table-row>'
    local cell
    for cell in "$@"; do
        if [[ -z $cell ]]; then
            printf '<table:table-cell/>'
        elif [[ $cell == \'* ]]; then
            printf '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' \
                "$(xml "${cell#\'}")"
        elif [[ $cell == =* ]]; then
            printf '<table:table-cell table:formula="of:%s"/>' "$(xml "$cell")"
        elif [[ $cell =~ ^-?[0-9]+(\.[0-9]+)?([eE]-?[0-9]+)?$ ]]; then
            printf '<table:table-cell office:value-type="float" office:value="%s"><text:p>%s</text:p></table:table-cell>' \
                "$cell" "$cell"
        else
            printf '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' "$(xml "$cell")"
        fi
    done
    printf '</table:table-row>\n'
}

# A title merged across `columns` cells, as a report's first row is.
title() {
    printf '<table:table-row><table:table-cell table:number-columns-spanned="%d" office:value-type="string">' "$2"
    printf '<text:p>%s</text:p></table:table-cell>' "$(xml "$1")"
    printf '<table:covered-table-cell table:number-columns-repeated="%d"/></table:table-row>\n' $(($2 - 1))
}

# `count` rows with nothing in them.
empty_rows() { printf '<table:table-row table:number-rows-repeated="%d"><table:table-cell/></table:table-row>\n' "$1"; }

# Saves $work/NAME.fods as fixtures/NAME.xlsx (or in the folder given).
# --convert-to says a document it could not load on standard output and
# exits with 0: the file written is the proof.
save_as_xlsx() {
    rm -f "${2:-$fixtures}/$1.xlsx"
    calc --convert-to xlsx --outdir "${2:-$fixtures}" "$work/$1.fods"
    test -f "${2:-$fixtures}/$1.xlsx" || { cat "$work/calc.log" >&2; exit 1; }
}

# A report as a stress program's export opened in Calc leaves it: a title
# merged over the table, an empty row, units in the header.
{
    document
    sheet Loads
    title "Compressor K-201 nozzle loads, operating" 9
    empty_rows 1
    row Nozzle Case "Fx (kN)" "Fy (kN)" "Fz (kN)" "Mx (kN.m)" "My (kN.m)" "Mz (kN.m)" "Angle (deg)"
    row N1 OPE 12.5 -3.275 0.001 -1.5 2.125 -0.75 30
    row N2 OPE -0.05 0.17 1000.5 0 -2.5 4 135
    row N3 SUS 0.25 -0.24 7.125 1.05 0 -0.15 -45
    end_sheet
    end_document
} >"$work/calc_report.fods"
save_as_xlsx calc_report

# Formulas, saved with the values Calc computed: numbers from arithmetic,
# sums across the row, a text joined by a formula, the angle from half a
# turn.
{
    document
    sheet Loads
    row Node Fx Fy Fz Mx My Mz Angle Total
    row '=CONCATENATE("N";"1")' 1000 '=[.B2]*-2' '=[.B2]+[.C2]+4000' -400 '=1/8' '=-600' '=180/6' '=SUM([.B2:.G2])'
    row N2 '=2^10' '=[.B3]/4' 0.5 '=ROUND(2.345;2)' '=ABS(-120)' 0 '=90*1.5' '=SUM([.B3:.G3])'
    end_sheet
    end_document
} >"$work/calc_formulas.fods"
save_as_xlsx calc_formulas

# Numbers stored as text ('1000, a column formatted as text), beside
# numbers, and angles written with a degree sign.
{
    document
    sheet Loads
    row Node Fx Fy Fz Mx My Mz Angle
    row N1 "'1000" "'-2000" 3000 "'-400.5" 500 "'0.25" "'30"
    row N2 "'1.5e3" 0 "'-0" 120 "'0.125" -600 "30°"
    end_sheet
    end_document
} >"$work/calc_text_numbers.fods"
save_as_xlsx calc_text_numbers

# Gaps: the table starts in column B, empty rows between its rows, empty
# cells in a column not read and in the loads (read as 0 with
# --empty-as-zero).
{
    document
    sheet Loads
    empty_rows 2
    row '' Node Fx Fy Fz Mx My Mz Angle Notes
    row '' N1 1 2 3 4 5 6 30 first
    empty_rows 3
    row '' N2 10 '' 30 '' 50 60 90
    row '' N3 -1 -2 -3 -4 -5 -6 0 'after a gap'
    empty_rows 1
    row '' N4 0.5 '' '' '' '' 0.5 45 last
    end_sheet
    end_document
} >"$work/calc_gaps.fods"
save_as_xlsx calc_gaps

# A sheet of notes before the loads' sheet (calc_loads.csv), whose angles
# come from the angles' workbook.
{
    document
    sheet Notes
    row "Nozzle loads of pump P-101"
    row "Loads in N and N.m, global axes, +Y up"
    end_sheet
    sheet Loads
    row Node "Fx (N)" "Fy (N)" "Fz (N)" "Mx (N.m)" "My (N.m)" "Mz (N.m)"
    row N1 1000 -2000 3000 -400 500 -600
    row N2 1500 0 -750 0 120 0
    end_sheet
    end_document
} >"$work/calc_notes_first.fods"
save_as_xlsx calc_notes_first

# Angles and allowables in workbooks, for the nozzles of calc_notes_first:
# the limits in kN and kN.m, a limit left empty and one written "-".
{
    document
    sheet Angles
    row Node Angle
    row N1 30
    row N2 "90°"
    end_sheet
    end_document
} >"$work/calc_angles.fods"
save_as_xlsx calc_angles
{
    document
    sheet Allowables
    row Node "Fx (kN)" "Fy (kN)" "Fz (kN)" "Mx (kN.m)" "My (kN.m)" "Mz (kN.m)"
    row N1 2 3.5 2.5 1 1 1
    row N2 2 2 1.5 - 0.5 ''
    end_sheet
    end_document
} >"$work/calc_allowables.fods"
save_as_xlsx calc_allowables

# The quick start's workbooks (docs/command-line.md): its loads with an
# angle column, and its limits.
mkdir -p "$fixtures/quick_start"
{
    document
    sheet Loads
    row Node "Load case" Fx Fy Fz Mx My Mz Angle
    row 10 OPE 1000 -2000 3000 -400 500 -600 30
    row 20 OPE 1500 0 -750 0 120 0 90
    end_sheet
    end_document
} >"$work/loads.fods"
save_as_xlsx loads "$fixtures/quick_start"
{
    document
    sheet Allowables
    row Node Fx Fy Fz Mx My Mz
    row 10 2000 3000 2500 1000 1000 1000
    row 20 2000 2000 1500 - 500 500
    end_sheet
    end_document
} >"$work/limits.fods"
save_as_xlsx limits "$fixtures/quick_start"

# The formats that are refused with what to do, as Calc writes them: an
# OpenDocument spreadsheet and an old binary .xls of the formulas' table.
calc --convert-to ods --outdir "$work/ods" "$work/calc_formulas.fods"
mv "$work/ods/calc_formulas.ods" "$fixtures/calc_opendocument.ods"
calc --convert-to xls --outdir "$work/xls" "$work/calc_formulas.fods"
mv "$work/xls/calc_formulas.xls" "$fixtures/calc_old.xls"

# A workbook saved with a password (the one with a notes sheet), which
# Calc writes as an OLE compound file holding the encrypted package.
# --convert-to takes no password (a "Password" filter option is ignored),
# so a macro of the private profile stores the document with the
# encryption data that Calc's "Save with password" of an .xlsx gives (its
# password and the standard encryption).
basic=$work/profile/user/basic/Standard
test -f "$basic/script.xlb"  # the conversions above made the profile
cat >"$basic/Module1.xba" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE script:module PUBLIC "-//OpenOffice.org//DTD OfficeDocument 1.0//EN" "module.dtd">
<script:module xmlns:script="http://openoffice.org/2000/script" script:name="Module1" script:language="StarBasic">
Sub SaveWithPassword(source As String, target As String, password As String)
    Dim load(0) As New com.sun.star.beans.PropertyValue
    load(0).Name = &quot;Hidden&quot;
    load(0).Value = True
    document = StarDesktop.loadComponentFromURL(ConvertToURL(source), &quot;_blank&quot;, 0, load())
    Dim encryption(1) As New com.sun.star.beans.NamedValue
    encryption(0).Name = &quot;OOXPassword&quot;
    encryption(0).Value = password
    encryption(1).Name = &quot;CryptoType&quot;
    encryption(1).Value = &quot;Standard&quot;
    Dim store(1) As New com.sun.star.beans.PropertyValue
    store(0).Name = &quot;FilterName&quot;
    store(0).Value = &quot;Calc MS Excel 2007 XML&quot;
    store(1).Name = &quot;EncryptionData&quot;
    store(1).Value = encryption()
    document.storeToURL(ConvertToURL(target), store())
    document.close(True)
End Sub
</script:module>
EOF
rm -f "$fixtures/calc_password.xlsx"
# A failing macro waits for a dialog that headless Calc never shows.
timeout 60 soffice -env:UserInstallation="$profile" --headless \
    "macro:///Standard.Module1.SaveWithPassword(\"$work/calc_notes_first.fods\",\"$fixtures/calc_password.xlsx\",\"secret\")" \
    >"$work/calc.log" 2>&1 || { cat "$work/calc.log" >&2; exit 1; }
# The start of an OLE compound file, or the macro saved no password.
[[ $(head -c 8 "$fixtures/calc_password.xlsx" | od -An -tx1 | tr -d ' \n') == d0cf11e0a1b11ae1 ]]

#!/usr/bin/env bash
# The time and peak memory of parvolent-cli reading a 1,000,000-row
# workbook, beside `unzip -p` of its sheet part to /dev/null and the same
# table as CSV, in one run. The workbook is written here by Python's
# zipfile (deflate level 6), its sheet streamed in as a spreadsheet stores
# it: the key as an inline string, seven numbers per row. Prints the
# figures; not part of ctest.
#
#   bench/workbook.sh [PROGRAM]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/native/cli/parvolent-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$root/tests/cli/fixtures/workbook_formula.xlsx" "$work/big.xlsx" <<'PY'
import sys
import zipfile

source, target = sys.argv[1], sys.argv[2]
columns = [b"B", b"C", b"D", b"E", b"F", b"G", b"H"]
names = [b"Fx", b"Fy", b"Fz", b"Mx", b"My", b"Mz", b"Angle"]
with zipfile.ZipFile(source) as parts, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as out:
    for info in parts.infolist():
        if info.filename != "xl/worksheets/sheet1.xml":
            out.writestr(info.filename, parts.read(info.filename))
    sheet = zipfile.ZipInfo("xl/worksheets/sheet1.xml")
    sheet.compress_type = zipfile.ZIP_DEFLATED
    with out.open(sheet, "w", force_zip64=True) as f:
        f.write(b'<worksheet><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Node</t></is></c>' +
                b"".join(b'<c r="%s1" t="inlineStr"><is><t>%s</t></is></c>' % cn for cn in zip(columns, names)) +
                b"</row>")
        rows = []
        for r in range(2, 1000002):
            values = [r % 997 + 0.5, -r % 131, 3000.25, -400, 500.125, -600, r % 360]
            rows.append(b'<row r="%d"><c r="A%d" t="inlineStr"><is><t>N%d</t></is></c>' % (r, r, r) +
                        b"".join(b'<c r="%s%d"><v>%s</v></c>' % (c, r, repr(v).encode())
                                 for c, v in zip(columns, values)) + b"</row>")
            if len(rows) == 10000:
                f.write(b"".join(rows))
                rows = []
        f.write(b"".join(rows) + b"</sheetData></worksheet>")
PY

measure() {
    local label=$1
    shift
    /usr/bin/time -f "$label: %e s elapsed, %U s user, %M KB peak" "$@"
}
measure "unzip -p of the sheet part" unzip -p "$work/big.xlsx" xl/worksheets/sheet1.xml >/dev/null
measure "parvolent-cli --csv big.xlsx" "$program" --csv "$work/big.xlsx" >"$work/from-workbook.csv"
# The same table as CSV: the output without its six result columns.
sed 's/\(,[^,]*\)\{6\}$//' "$work/from-workbook.csv" >"$work/big.csv"
measure "parvolent-cli --csv big.csv" "$program" --csv "$work/big.csv" >"$work/from-csv.csv"
cmp -s "$work/from-workbook.csv" "$work/from-csv.csv" && echo "the two outputs are the same bytes" ||
    { echo "the outputs differ" >&2; exit 1; }

#!/usr/bin/env bash
# The time and peak memory of parvolent-cli reading a 1,000,000-row
# workbook, beside `unzip -p` of its sheet part to /dev/null, openpyxl's
# read-only mode reading the same cells, and the same table as CSV, in one
# run; then the same for the workbook's first 100,000 rows, to show that
# the memory does not grow with the rows; then the writing of a workbook
# (-o NAME.xlsx): a new one from the CSV table and a copy of the workbook
# with the results, beside the same conversion written as CSV. The workbooks are written here
# by Python's zipfile (deflate level 6), their sheet streamed in as a
# spreadsheet stores it: the key as an inline string, seven numbers per
# row. Prints the figures and the ratios; not part of ctest.
#
#   bench/workbook.sh [PROGRAM]
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/native/cli/parvolent-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# workbook ROWS FILE: a workbook of ROWS rows after the header.
workbook() {
    /usr/bin/python3 - "$root/tests/cli/fixtures/workbook_formula.xlsx" "$2" "$1" <<'PY'
import sys
import zipfile

source, target, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
columns = [b"B", b"C", b"D", b"E", b"F", b"G", b"H"]
names = [b"Fx", b"Fy", b"Fz", b"Mx", b"My", b"Mz", b"Angle"]
with zipfile.ZipFile(source) as parts, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as out:
    for info in parts.infolist():
        if info.filename != "xl/worksheets/sheet1.xml":
            out.writestr(info.filename, parts.read(info.filename))
    sheet = zipfile.ZipInfo("xl/worksheets/sheet1.xml")
    sheet.compress_type = zipfile.ZIP_DEFLATED
    with out.open(sheet, "w", force_zip64=True) as f:
        f.write(b'<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Node</t></is></c>' +
                b"".join(b'<c r="%s1" t="inlineStr"><is><t>%s</t></is></c>' % cn for cn in zip(columns, names)) +
                b"</row>")
        rows = []
        for r in range(2, count + 2):
            values = [r % 997 + 0.5, -r % 131, 3000.25, -400, 500.125, -600, r % 360]
            rows.append(b'<row r="%d"><c r="A%d" t="inlineStr"><is><t>N%d</t></is></c>' % (r, r, r) +
                        b"".join(b'<c r="%s%d"><v>%s</v></c>' % (c, r, repr(v).encode())
                                 for c, v in zip(columns, values)) + b"</row>")
            if len(rows) == 10000:
                f.write(b"".join(rows))
                rows = []
        f.write(b"".join(rows) + b"</sheetData></worksheet>")
PY
}

# openpyxl's read-only mode (Debian's python3-openpyxl) reading every
# cell's value of the first sheet, as a script that takes the loads from a
# workbook would; prints how many cells held a value.
cat >"$work/openpyxl_read.py" <<'PY'
import sys

import openpyxl

workbook = openpyxl.load_workbook(sys.argv[1], read_only=True)
cells = 0
for row in workbook.worksheets[0].iter_rows(values_only=True):
    cells += sum(value is not None for value in row)
workbook.close()
print("openpyxl read %d cells" % cells, file=sys.stderr)
PY

# measure LABEL OUTPUT COMMAND...: the command's elapsed and user time and
# peak resident memory, its standard output into OUTPUT; printed and kept
# in $work/LABEL.time.
measure() {
    local label=$1 output=$2
    shift 2
    /usr/bin/time -o "$work/$label.time" -f "%e %U %M" "$@" >"$output"
    read -r elapsed user peak <"$work/$label.time"
    printf '%-44s %7.2f s elapsed, %7.2f s user, %8d KB peak\n' "$label:" "$elapsed" "$user" "$peak"
}

elapsed() { cut -d' ' -f1 "$work/$1.time"; }
peak() { cut -d' ' -f3 "$work/$1.time"; }

echo "$(date -u '+%Y-%m-%d %H:%M UTC'), $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
python_version=$(/usr/bin/python3 -c 'import openpyxl, platform; print(platform.python_version(), openpyxl.__version__)')
echo "Python and openpyxl: $python_version"
workbook 1000000 "$work/big.xlsx"
workbook 100000 "$work/tenth.xlsx"
ls -l "$work/big.xlsx" "$work/tenth.xlsx" | awk '{ print $9 ": " $5 " bytes" }'
unzip -lv "$work/big.xlsx" xl/worksheets/sheet1.xml | awk '/sheet1/ { print "sheet part: " $1 " bytes inflated, " $3 " deflated" }'

measure "unzip -p of the sheet part" /dev/null unzip -p "$work/big.xlsx" xl/worksheets/sheet1.xml
measure "parvolent-cli --csv big.xlsx" "$work/from-workbook.csv" "$program" --csv "$work/big.xlsx"
measure "openpyxl read-only, big.xlsx" /dev/null /usr/bin/python3 "$work/openpyxl_read.py" "$work/big.xlsx"
# The same table as CSV: the output without its six result columns.
sed 's/\(,[^,]*\)\{6\}$//' "$work/from-workbook.csv" >"$work/big.csv"
measure "parvolent-cli --csv big.csv" "$work/from-csv.csv" "$program" --csv "$work/big.csv"
measure "parvolent-cli --csv tenth.xlsx" /dev/null "$program" --csv "$work/tenth.xlsx"
measure "openpyxl read-only, tenth.xlsx" /dev/null /usr/bin/python3 "$work/openpyxl_read.py" "$work/tenth.xlsx"

measure "parvolent-cli --csv big.csv -o new.xlsx" /dev/null "$program" --csv "$work/big.csv" -o "$work/new.xlsx"
measure "parvolent-cli --csv big.xlsx -o copy.xlsx" /dev/null "$program" --csv "$work/big.xlsx" -o "$work/copy.xlsx"
measure "parvolent-cli --csv tenth.xlsx -o copy.xlsx" /dev/null "$program" --csv "$work/tenth.xlsx" -o "$work/tenth-copy.xlsx"
# Each written workbook reads back as the delimited output.
"$program" --csv "$work/new.xlsx" | cmp -s - "$work/from-csv.csv" && "$program" --csv "$work/copy.xlsx" | cmp -s - "$work/from-csv.csv" &&
    echo "the written workbooks read back as the CSV output" || { echo "a written workbook reads back otherwise" >&2; exit 1; }
cmp -s "$work/from-workbook.csv" "$work/from-csv.csv" && echo "the two outputs are the same bytes" ||
    { echo "the outputs differ" >&2; exit 1; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", a / b }'; }
ours=$(elapsed "parvolent-cli --csv big.xlsx")
echo "parvolent-cli against unzip -p: $(ratio "$ours" "$(elapsed "unzip -p of the sheet part")")x the time (goal: at most 3x)"
echo "openpyxl against parvolent-cli: $(ratio "$(elapsed "openpyxl read-only, big.xlsx")" "$ours")x the time (goal: at least 20x)"
echo "peak memory, 1,000,000 rows against 100,000: parvolent-cli" \
    "$(ratio "$(peak "parvolent-cli --csv big.xlsx")" "$(peak "parvolent-cli --csv tenth.xlsx")")x," \
    "openpyxl $(ratio "$(peak "openpyxl read-only, big.xlsx")" "$(peak "openpyxl read-only, tenth.xlsx")")x"
echo "writing a workbook against the CSV output: new $(ratio "$(elapsed "parvolent-cli --csv big.csv -o new.xlsx")" "$(elapsed "parvolent-cli --csv big.csv")")x," \
    "copy $(ratio "$(elapsed "parvolent-cli --csv big.xlsx -o copy.xlsx")" "$ours")x the reading alone;" \
    "copy's peak memory 1,000,000 rows against 100,000: $(ratio "$(peak "parvolent-cli --csv big.xlsx -o copy.xlsx")" "$(peak "parvolent-cli --csv tenth.xlsx -o copy.xlsx")")x"

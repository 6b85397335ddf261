#!/usr/bin/env bash
# Peak memory and time of parvolent-cli on the shapes of input that once
# took memory out of proportion to their longest line, or time out of
# proportion to their length, and writes the figures into the section
# "Memory and long lines" of bench/README.md (other sections stay as they are).
#
#   bench/memory_shapes.sh [PROGRAM [EARLIER]]
#
# PROGRAM defaults to build/native/cli/parvolent-cli (cmake --preset native &&
# cmake --build --preset native). EARLIER, when given, is another build of
# parvolent-cli measured beside it on the same files, for a before and after.
# Each shape runs once for its peak memory; the UTF-16 and UTF-8 long fields
# run RUNS times each, alternately, pinned to one core. Not part of ctest: a
# measurement is no pass or fail.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/native/cli/parvolent-cli}
earlier=${2:-}
readme=$root/bench/README.md
# shellcheck source=bench/readme_section.sh
source "$root/bench/readme_section.sh"
runs=5
field_mib=16
utf16_goal=3

[[ -x "$program" ]] || { echo "no program at $program: build the native preset first" >&2; exit 1; }
[[ -z "$earlier" || -x "$earlier" ]] || { echo "no program at $earlier" >&2; exit 1; }
load_before=$(cut -d ' ' -f 1 /proc/loadavg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
pin=()
command -v taskset > /dev/null && pin=(taskset -c 0)

# Step 1: the shapes.
# A title, 100 MB of empty lines, then the header and a row.
{
    echo "Pump P-101 nozzle loads"
    head -c $((100 * 1024 * 1024)) /dev/zero | tr '\0' '\n'
    echo "Node,Fx,Fy,Fz,Mx,My,Mz,Angle"
    echo "N1,1000,-2000,3000,-400,500,-600,30"
} > "$work/empty_lines.csv"
# Header lines of 50 MB: the load columns, then names of 14 bytes, or of
# one letter.
python3 - "$work" << 'PY'
import sys
work = sys.argv[1]
for file_name, width in (("wide_header.csv", 14), ("one_letter_header.csv", 1)):
    names = ["Node", "Fx", "Fy", "Fz", "Mx", "My", "Mz", "Angle"]
    size = sum(len(n) + 1 for n in names)
    i = 0
    while size < 50 * 2**20:
        names.append(("Column%07d" % i)[-width:])
        size += width + 1
        i += 1
    with open(work + "/" + file_name, "w", newline="") as f:
        f.write(",".join(names) + "\n")
        f.write("N1,1000,-2000,3000,-400,500,-600,30" + "," * (len(names) - 8) + "\n")
PY
# Allowables of 1,000,000 keys with all eight limits, and a load table of
# 1,000 rows checked against them.
awk 'BEGIN {
    srand(1)
    print "Node,Fx,Fy,Fz,Mx,My,Mz,F,M"
    for (i = 1; i <= 1000000; i++) {
        printf "N%d", i
        for (k = 0; k < 8; k++) printf ",%d", 1000 + int(rand() * 9000)
        printf "\n"
    }
}' > "$work/allowables.csv"
awk 'BEGIN {
    print "Node,Fx,Fy,Fz,Mx,My,Mz,Angle"
    for (i = 1; i <= 1000; i++) printf "N%d,100,-200,300,-40,50,-60,30\n", i * 1000
}' > "$work/checked.csv"
# One field of 16 MiB in a passed-through column, in UTF-8 and in UTF-16.
python3 - "$work" "$field_mib" << 'PY'
import sys
work, mib = sys.argv[1], int(sys.argv[2])
text = "Node,Fx,Fy,Fz,Mx,My,Mz,Angle,Notes\r\nN1,1000,-2000,3000,-400,500,-600,30," + "x" * (mib * 2**20) + "\r\n"
with open(work + "/long_field_utf8.csv", "w", newline="") as f:
    f.write(text)
with open(work + "/long_field_utf16.csv", "wb") as f:
    f.write(b"\xff\xfe" + text.encode("utf-16-le"))
PY

# 200 MB of rows, the 11th with a stray quote before its key.
python3 - "$work" << 'PY'
import sys
row = b"N1,1000.5,-2000.25,3000,-400,500,-600,30\n"
with open(sys.argv[1] + "/stray_quote.csv", "wb") as f:
    f.write(b"Node,Fx,Fy,Fz,Mx,My,Mz,Angle\n" + row * 10 + b'"' + row * (200 * 1000 * 1000 // len(row)))
PY

# Prints a count with thousands separators.
thousands() { echo "$1" | sed -e ':a' -e 's/\B[0-9]\{3\}\>/,&/' -e 'ta'; }

# Prints "seconds peak_kB exit_status" of one run of PROGRAM with the given
# arguments, its output to out.csv.
measure() {
    local prog=$1 status=0
    shift
    /usr/bin/time -o "$work/time" -f '%e %M' "$prog" "$@" --output "$work/out.csv" 2> /dev/null || status=$?
    echo "$(cat "$work/time" | tail -n 1) $status"
}

# Prints a table row for one shape: "| shape | time | peak |" for PROGRAM
# and, when given, EARLIER.
shape_row() {
    local name=$1 seconds kb status row
    shift
    read -r seconds kb status <<< "$(measure "$program" "$@")"
    row="| $name | $seconds s | $(thousands "$kb") kB | $status |"
    if [[ -n "$earlier" ]]; then
        read -r seconds kb status <<< "$(measure "$earlier" "$@")"
        row="$row $seconds s | $(thousands "$kb") kB | $status |"
    fi
    echo "$row"
}

# Step 2: peak memory of each shape.
rows=$(
    shape_row "title, 100 MB of empty lines, header" --csv "$work/empty_lines.csv"
    for header in wide_header one_letter_header; do
        columns=$(($(head -n 1 "$work/$header.csv" | tr -cd , | wc -c) + 1))
        shape_row "header line of 50 MB, $(thousands "$columns") columns" --csv "$work/$header.csv"
    done
    shape_row "--allowables of 1,000,000 keys, 1,000 rows checked" --csv "$work/checked.csv" \
        --allowables "$work/allowables.csv" --quiet
    shape_row "one field of $field_mib MiB, UTF-8" --csv "$work/long_field_utf8.csv"
    shape_row "one field of $field_mib MiB, UTF-16" --csv "$work/long_field_utf16.csv"
    shape_row "200 MB of rows, a stray quote on line 12" --csv "$work/stray_quote.csv"
)

# The empty lines come out as they went in.
"$program" --csv "$work/empty_lines.csv" --output "$work/out.csv"
lines_before=$(($(wc -l < "$work/empty_lines.csv") - 2))
if cmp -s <(head -n "$lines_before" "$work/empty_lines.csv") <(head -n "$lines_before" "$work/out.csv"); then
    passed_through="come out byte for byte"
else
    passed_through="DO NOT come out as they went in"
fi

# Step 3: UTF-16 against UTF-8, alternately, on one core.
utf8_times=()
utf16_times=()
for ((i = 0; i < runs; i++)); do
    utf8_times+=("$(measure "${pin[@]}" "$program" --csv "$work/long_field_utf8.csv" | cut -d ' ' -f 1)")
    utf16_times+=("$(measure "${pin[@]}" "$program" --csv "$work/long_field_utf16.csv" | cut -d ' ' -f 1)")
done
median() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f\n", t[int((NR + 1) / 2)] }'; }
utf8_median=$(median "${utf8_times[@]}")
utf16_median=$(median "${utf16_times[@]}")
ratio=$(awk -v a="$utf16_median" -v b="$utf8_median" 'BEGIN { printf "%.1f", a / b }')
verdict=$(awk -v r="$ratio" -v g=$utf16_goal 'BEGIN { print (r <= g ? "within" : "over") }')

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
header="| shape | time | peak resident memory | status |"
rule="| --- | --- | --- | --- |"
if [[ -n "$earlier" ]]; then
    header="| shape | time | peak resident memory | status | earlier: time | peak | status |"
    rule="| --- | --- | --- | --- | --- | --- | --- |"
fi

earlier_note=""
[[ -n "$earlier" ]] && earlier_note="The earlier columns are $earlier on the same files."

section=$(cat << EOF
## Memory and long lines

\`bench/memory_shapes.sh\` runs parvolent-cli once on each of these generated
tables, with \`--output\`, and reads its wall time and peak resident memory
from \`/usr/bin/time\`. A title followed by 100 MB of empty lines before the
header; a header line of 50 MB, of names of 14 bytes or of one letter
(Column0000001, ... or 1, 2, ...); a check against allowables of 1,000,000
keys with all eight limits; one passed-through field of $field_mib MiB in UTF-8
and in UTF-16 (read as UTF-16, written back as UTF-16); 200 MB of rows with a
quote before the key of the 11th, which never closes (status 65).
$earlier_note

$header
$rule
$rows

The empty lines before the header $passed_through. UTF-16 against UTF-8,
the field of $field_mib MiB, $runs runs each, alternately, pinned to one core: median
$utf16_median s against $utf8_median s, ${ratio}x; the goal of at most ${utf16_goal}x: $verdict it.

Measured on $(date -u +%Y-%m-%d): $(nproc) cores (\`nproc\`), $cpu; load average
$load_before before the runs, $(cut -d ' ' -f 1 /proc/loadavg) after.
Run again with \`bench/memory_shapes.sh [PROGRAM [EARLIER]]\`; it rewrites this section.
EOF
)

# Step 4: replace this section in bench/README.md, or add it at the end.
replace_readme_section "$readme" "Memory and long lines" "$section"

echo "$rows"
echo "UTF-16 $utf16_median s, UTF-8 $utf8_median s: ${ratio}x ($verdict the goal of ${utf16_goal}x)"

#!/usr/bin/env bash
# Times parvolent-cli against the awk one-liner that does the same arithmetic
# with printf "%.1f", side by side in one run, on a generated table of
# 1,000,000 rows, and writes the figures and the machine into the section
# "Command-line converter" of bench/README.md (other sections stay as they are).
#
#   bench/cli_vs_awk.sh [PROGRAM]
#
# PROGRAM defaults to build/native/cli/parvolent-cli (cmake --preset native &&
# cmake --build --preset native). Each converter runs RUNS times, alternately,
# pinned to one core; the table is read once before, so that both find it in
# the page cache. Not part of ctest: a timing is no pass or fail.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-$root/build/native/cli/parvolent-cli}
readme=$root/bench/README.md
# shellcheck source=bench/readme_section.sh
source "$root/bench/readme_section.sh"
rows=1000000
runs=9
goal_seconds=0.35
goal_ratio=6

[[ -x "$program" ]] || { echo "no program at $program: build the native preset first" >&2; exit 1; }
# Other work on the machine slows both converters; the figures say how busy it was.
load_before=$(cut -d ' ' -f 1 /proc/loadavg)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Step 1: the table. Six loads with three decimals (one in a hundred ends in
# "50", a half at the first decimal), an angle with one decimal.
awk -v rows=$rows 'BEGIN {
    srand(1)
    print "Node,Case,Fx,Fy,Fz,Mx,My,Mz,Angle"
    for (i = 1; i <= rows; i++)
        printf "N%d,OPE,%.3f,%.3f,%.3f,%.3f,%.3f,%.3f,%.1f\n", i,
               (rand() - 0.5) * 20000, (rand() - 0.5) * 20000, (rand() - 0.5) * 20000,
               (rand() - 0.5) * 50000, (rand() - 0.5) * 50000, (rand() - 0.5) * 50000, rand() * 360
}' > "$work/loads.csv"
cat "$work/loads.csv" > /dev/null

# The same rotation and columns, each value printed with "%.1f".
awk_program='NR == 1 { print $0, "LocalFx", "LocalFy", "LocalFz", "LocalMx", "LocalMy", "LocalMz"; next }
{ a = $9 / 180 * 3.141592653589793; c = cos(a); s = sin(a)
  printf "%s,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f\n", $0, $3*c - $5*s, -$3*s - $5*c, $4, $6*c - $8*s, -$6*s - $8*c, $7 }'

# Prints a count with thousands separators.
thousands() { echo "$1" | sed -e ':a' -e 's/\B[0-9]\{3\}\>/,&/' -e 'ta'; }

pin=()
command -v taskset > /dev/null && pin=(taskset -c 0)

# Prints the wall time of the command in seconds, and the processor time
# (user and system) it took. On a shared or virtual machine the wall time
# also holds the waits for the host; the processor time is the work.
seconds() {
    local start end TIMEFORMAT='%U %S'
    start=$(date +%s%N)
    { time "$@" 2>&3; } 3>&2 2> "$work/cpu"
    end=$(date +%s%N)
    awk -v ns=$((end - start)) '{ printf "%.3f %.2f\n", ns / 1e9, $1 + $2 }' "$work/cpu"
}
run_cli() { "${pin[@]}" "$program" --csv "$work/loads.csv" --output "$work/cli.csv"; }
run_awk() { "${pin[@]}" awk -F, -v OFS=, "$awk_program" "$work/loads.csv" > "$work/awk.csv"; }

# Prints the peak resident memory of a conversion of the given table, in kB.
peak_kb() {
    /usr/bin/time -f %M "$program" --csv "$1" --output "$work/peak.csv" 2>&1 >/dev/null | tail -n 1
}

# Step 2: alternate runs, so that a busy moment of the machine hits both.
cli_times=()
awk_times=()
cli_cpu=()
awk_cpu=()
for ((i = 0; i < runs; i++)); do
    read -r wall cpu <<< "$(seconds run_cli)"
    cli_times+=("$wall")
    cli_cpu+=("$cpu")
    read -r wall cpu <<< "$(seconds run_awk)"
    awk_times+=("$wall")
    awk_cpu+=("$cpu")
done

# Prints "best median" of the given times.
summary() { printf '%s\n' "$@" | sort -n | awk '{ t[NR] = $1 } END { printf "%.2f %.2f\n", t[1], t[int((NR + 1) / 2)] }'; }
read -r cli_best cli_median <<< "$(summary "${cli_times[@]}")"
read -r awk_best awk_median <<< "$(summary "${awk_times[@]}")"
read -r _ cli_cpu_median <<< "$(summary "${cli_cpu[@]}")"
read -r _ awk_cpu_median <<< "$(summary "${awk_cpu[@]}")"

# Step 3: how many of the 6,000,000 values the two texts disagree on.
differing=$(paste -d '\n' "$work/cli.csv" "$work/awk.csv" | awk -F, '
    NR % 2 == 1 { split($0, ours, ","); next }
    NR > 2 { for (k = 10; k <= 15; k++) if ($k != ours[k]) n++ }
    END { print n + 0 }')
copies_differing=$(paste -d '\n' "$work/cli.csv" "$work/awk.csv" | awk -F, '
    NR % 2 == 1 { fz = $12; mz = $15; next }
    NR > 2 { n += ($12 != fz) + ($15 != mz) }
    END { print n + 0 }')

verdict=$(awk -v t="$cli_median" -v g=$goal_seconds 'BEGIN { print (t <= g ? "within" : "over") }')
ratio=$(awk -v c="$cli_median" -v a="$awk_median" 'BEGIN { printf "%.1f", a / c }')
ratio_verdict=$(awk -v r="$ratio" -v g=$goal_ratio 'BEGIN { print (r >= g ? "reached" : "not reached") }')

# Step 4: memory must not grow with the table: the peak for the whole table
# against the peak for its first tenth.
head -n $((rows / 10 + 1)) "$work/loads.csv" > "$work/tenth.csv"
peak_full=$(peak_kb "$work/loads.csv")
peak_tenth=$(peak_kb "$work/tenth.csv")
awk_name=$(basename "$(readlink -f "$(command -v awk)")")
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)

section=$(cat << EOF
## Command-line converter

\`bench/cli_vs_awk.sh\` converts a generated table of $(thousands $rows) rows (node, load
case, six loads with three decimals, an angle with one decimal) with
parvolent-cli and with the awk one-liner below, which does the same rotation
and prints each value with \`printf "%.1f"\`. Both run $runs times, alternately,
pinned to one core, on a table already in the page cache; times are wall
clock, from start to the last byte written, and the median processor time
(user and system) beside them.

| converter | best | median | processor time, median |
| --- | --- | --- | --- |
| parvolent-cli --csv loads.csv --output out.csv | $cli_best s | $cli_median s | $cli_cpu_median s |
| $awk_name -F, -v OFS=, '...' loads.csv > out.csv | $awk_best s | $awk_median s | $awk_cpu_median s |

The goal of at most $goal_seconds s for a million rows on one core: $verdict it.
parvolent-cli is ${ratio}x as fast as awk (median against median); the goal
of at least ${goal_ratio}x: $ratio_verdict. Peak resident memory of parvolent-cli:
$(thousands $peak_full) kB for the whole table, $(thousands $peak_tenth) kB for its first tenth.

The awk output differs from parvolent-cli's in $(thousands $differing) of the $(thousands $((rows * 6))) result
values. $(thousands $copies_differing) of them are LocalFz and LocalMz, plain copies of Fy and My, where
\`printf "%.1f"\` rounds 1000.050 (stored as 1000.04999999999995...) down to
1000.0 and an exact half such as 5678.250 to even, 5678.2; the dialog's rule,
which parvolent-cli follows, gives 1000.1 and 5678.3. The others are rotated
values next to a half, where the rounding rules or the last bits of the
cosines (awk takes sin and cos of one argument, the core four cosines)
decide differently.

\`\`\`sh
$awk_name -F, -v OFS=, '$awk_program' loads.csv
\`\`\`

Measured on $(date -u +%Y-%m-%d): $(nproc) cores (\`nproc\`), $cpu; load average
$load_before before the runs, $(cut -d ' ' -f 1 /proc/loadavg) after.
Run again with \`bench/cli_vs_awk.sh [PROGRAM]\`; it rewrites this section.
EOF
)

# Step 5: replace this section in bench/README.md, or add it at the end.
replace_readme_section "$readme" "Command-line converter" "$section"

echo "parvolent-cli: best $cli_best s, median $cli_median s ($verdict the goal of $goal_seconds s), processor time $cli_cpu_median s, ${ratio}x awk"
echo "peak memory: $peak_full kB (whole table), $peak_tenth kB (a tenth)"
echo "awk ($awk_name): best $awk_best s, median $awk_median s, processor time $awk_cpu_median s"
echo "values that differ: $differing ($copies_differing of them LocalFz or LocalMz)"

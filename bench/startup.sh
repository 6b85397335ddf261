#!/usr/bin/env bash
# Times Parvolent.exe from process start to its visible main window against
# the bare dialog program (bench/startup), both under the same Wine on a
# private X server, alternately, and prints the figures.
#
#   bench/startup.sh [RUNS]
#
# Needs the windows-x64 preset built (cmake --preset windows-x64 &&
# cmake --build --preset windows-x64). RUNS defaults to 10. One start of
# each program comes first and is not counted: it fills the prefix's and
# the system's caches. Not part of ctest: a timing is no pass or fail.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/windows-x64
runs=${1:-10}
timer=$build/bench/startup/startup_timer.exe
bare=$build/bench/startup/bare_dialog.exe
app=$build/app/Parvolent.exe
for program in "$timer" "$bare" "$app"; do
    [[ -f "$program" ]] || { echo "no $program: build the windows-x64 preset first" >&2; exit 1; }
done

# Wine takes Unix paths as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }

load_before=$(cut -d ' ' -f 1 /proc/loadavg)
xvfb-run -a "$root/scripts/wine-exec" "$timer" 1 "$(windows_path "$app")" "$(windows_path "$bare")" > /dev/null
xvfb-run -a "$root/scripts/wine-exec" "$timer" "$runs" "$(windows_path "$app")" "$(windows_path "$bare")"
echo "load average $load_before before the runs, $(cut -d ' ' -f 1 /proc/loadavg) after; $(date -u +%Y-%m-%d)"

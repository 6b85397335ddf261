#!/usr/bin/env bash
# Times Parvolent.exe from process start to its visible main window against
# the bare dialog programs of bench/startup, all under the same Wine on a
# private X server, alternately, and prints the figures. The ratios are to
# bare_dialog_styled, the bare dialog with Parvolent.exe's manifest;
# bare_dialog_template, Parvolent.exe's main window without its code, tells
# the template's share from the program's.
#
#   bench/startup.sh [RUNS]
#
# Times the programs as they ship: from the package-win64 build, whose
# programs are linked stripped like the release zip's (cmake --preset
# package-win64 && cmake --build --preset package-win64). RUNS defaults to
# 10. One start of each program comes first and is not counted: it fills
# the prefix's and the system's caches. Not part of ctest: a timing is no
# pass or fail.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/package-win64
runs=${1:-10}
timer=$build/bench/startup/startup_timer.exe
app=$build/app/Parvolent.exe
template=$build/bench/startup/bare_dialog_template.exe
bare=$build/bench/startup/bare_dialog.exe
styled=$build/bench/startup/bare_dialog_styled.exe
for program in "$timer" "$app" "$template" "$bare" "$styled"; do
    [[ -f "$program" ]] || { echo "no $program: build the package-win64 preset first" >&2; exit 1; }
done

# Wine takes Unix paths as drive Z:.
windows_path() { printf 'Z:%s' "${1//\//\\}"; }
programs=()
for program in "$app" "$template" "$bare" "$styled"; do programs+=("$(windows_path "$program")"); done

load_before=$(cut -d ' ' -f 1 /proc/loadavg)
xvfb-run -a "$root/scripts/wine-exec" "$timer" 1 "${programs[@]}" > /dev/null
xvfb-run -a "$root/scripts/wine-exec" "$timer" "$runs" "${programs[@]}"
echo "load average $load_before before the runs, $(cut -d ' ' -f 1 /proc/loadavg) after; $(date -u +%Y-%m-%d)"

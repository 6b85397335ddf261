#!/bin/sh
# Renders the example check report of docs/check-report.png: the two tables
# in tools/check_report_example/ checked by the native build's converter,
# dated by SOURCE_DATE_EPOCH so that a rerun writes the same page, and drawn
# by headless Chromium at the width the manual shows.
#
#   tools/check_report_example.sh [CONVERTER]   # default build/native/cli/parvolent-cli
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
converter=${1:-$root/build/native/cli/parvolent-cli}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root/tools/check_report_example/pump loads.csv" "$root/tools/check_report_example/nozzle limits.csv" "$work/"
cd "$work"
status=0
SOURCE_DATE_EPOCH=1798790400 "$converter" --csv 'pump loads.csv' --allowables 'nozzle limits.csv' \
    -o 'pump loads-checked.csv' --report check.html || status=$?
# Some rows of the example exceed: status 1 is the expected outcome.
[ "$status" -le 1 ] || exit "$status"
chromium --headless --disable-gpu --no-first-run --disable-background-networking --disable-component-update \
    --disable-sync --hide-scrollbars --no-sandbox --disable-dev-shm-usage --user-data-dir="$work/profile" \
    --window-size=820,1900 --screenshot="$root/docs/check-report.png" "file://$work/check.html" >/dev/null 2>&1

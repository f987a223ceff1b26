#!/usr/bin/env bash
# A deliberate fault is reported, each frame of ours in the report naming its file and line:
#   ReportTest.sh PROGRAM REPORT SOURCE
# fails unless PROGRAM fails with REPORT in its output and a frame at SOURCE:LINE.
set -uo pipefail
program=$1 report=$2 source=$3
output=$("$program" 2>&1)
code=$?
status=0
[ "$code" != 0 ] || { echo "FAIL: $program ended well, the fault unreported" >&2; status=1; }
grep -qF -e "$report" <<<"$output" || { echo "FAIL: no \"$report\" in the output" >&2; status=1; }
grep -qE -e "[ /]$source:[0-9]+" <<<"$output" || { echo "FAIL: no frame at $source:LINE in the report" >&2; status=1; }
if [ "$status" != 0 ]; then
    printf '%s\n' "$output" >&2
else
    echo "reported, with the lines:"
    grep -E -e "$report|$source:[0-9]+" <<<"$output"
fi
exit $status

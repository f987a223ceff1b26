#!/usr/bin/env bash
# The folder check on small trees of its own: folders that lean one way pass; a circle of folders, one through
# tests/'s include root or a file's own folder, and a folder of 21 .cpp files each fail with what to look at.
#   FolderGraphTest.sh PYTHON FOLDER_GRAPH_SCRIPT
set -euo pipefail
python=$1
check=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# expect CASE PASS|FAIL TEXT: runs the check on $work/tree and looks for TEXT in what it says.
expect() {
    local output result=PASS
    output=$("$python" "$check" "$work/tree") || result=FAIL
    if [ "$result" != "$2" ] || ! grep -qF -- "$3" <<<"$output"; then
        echo "$1: expected $2 with \"$3\", got $result:"
        echo "$output"
        status=1
    fi
}
file() {
    mkdir -p "$work/tree/$(dirname "$1")"
    printf '%s\n' "${@:2}" >"$work/tree/$1"
}

file low/Low.h '#pragma once'
file low/Low.cpp '#include "low/Low.h"' '#include <QString>'
file high/High.cpp '#include "low/Low.h"' '#include "Local.h"'
file high/Local.h '#pragma once'
file tests/support/Help.h '#include "low/Low.h"'
file tests/high/HighTest.cpp '#include "support/Help.h"' '#include "high/Local.h"'
file build/generated/Loop.cpp '#include "high/Local.h"'
expect "one way" PASS "lean one way"

file low/Back.cpp '#include "high/Local.h"'
expect "circle" FAIL "Folders that include each other: high -> low -> high"
expect "circle names the include" FAIL 'low/Back.cpp includes "high/Local.h"'
rm "$work/tree/low/Back.cpp"

file tests/support/Back.cpp '#include "high/HighTest.h"'
file tests/high/HighTest.h '#pragma once'
expect "circle through tests/" FAIL "tests/high -> tests/support -> tests/high"
rm "$work/tree/tests/support/Back.cpp"

for n in $(seq 1 21); do file many/Part$n.cpp '#include "low/Low.h"'; done
expect "too many sources" FAIL "many/ holds 21 .cpp files of its own"

[ "$status" != 0 ] || echo "folder check: one way passes, circles and crowded folders fail"
exit "$status"

#!/usr/bin/env bash
# Sets up the machine, builds, and starts the program.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
"$top/scripts/setup.sh"
program="$top/build/app/Velmarquint"
if [ -x "$program" ]; then
    cd "$top/build/app"
    exec "$program"
fi
echo "Built everything; the program itself is not part of this build yet."

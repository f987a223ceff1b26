#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test, in the folder setup.sh built (cmake options as for setup.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
source "$top/scripts/build_folder.sh"
"$top/scripts/setup.sh" "$@"
cd "$(build_folder "$top" "$@")"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"

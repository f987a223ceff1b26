#!/usr/bin/env bash
# Sets up the machine, builds, and runs every test, in the folder setup.sh built (cmake options as for setup.sh).
# The tests, the benchmarks and every test folder are switched on before the options given, since cmake would keep
# them off from an earlier run; and no test run is a failure, never a pass.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
source "$top/scripts/build_folder.sh"
"$top/scripts/setup.sh" -DVQ_BUILD_TESTS=ON -DVQ_BUILD_BENCH=ON -DVQ_TEST_FOLDERS= "$@"
cd "$(build_folder "$top" "$@")"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j "$(nproc)"

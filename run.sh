#!/usr/bin/env bash
# Sets up the machine, builds the programs, and starts the one it built (cmake options as for setup.sh). Only what the
# program runs is built: the tests and benchmarks are test.sh's.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
source "$top/scripts/build_folder.sh"
"$top/scripts/setup.sh" --target vq_programs "$@"
folder=$(build_folder "$top" "$@")/app
# The program works in its own folder, as it does where it is installed.
cd "$folder"
exec "$folder/Velmarquint"

#!/usr/bin/env bash
# Sets up the machine, builds, and starts the program it built (cmake options as for setup.sh).
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
source "$top/scripts/build_folder.sh"
"$top/scripts/setup.sh" "$@"
folder=$(build_folder "$top" "$@")/app
# The program works in its own folder, as it does where it is installed.
cd "$folder"
exec "$folder/Velmarquint"

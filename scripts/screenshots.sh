#!/usr/bin/env bash
# Renders screenshot scenes under a virtual X server into build/screenshots/ (all scenes, or the ones named).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build="${VQ_BUILD_DIR:-$top/build}"
cmake --build "$build" --target vq_screenshots >/dev/null
xvfb-run -a -s "-screen 0 1600x1000x24" "$build/tests/screenshots/vq_screenshots" "$build/screenshots" "$@"

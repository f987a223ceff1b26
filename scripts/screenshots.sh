#!/usr/bin/env bash
# Renders screenshot scenes under a virtual X server into build/screenshots/ (all scenes, or the ones named):
#   scripts/screenshots.sh [--point-size N] [SCENE...]
# or checks that every text of every scene fits its widget, with the application font at 9, 11 and 13 pt (QT_FONT_DPI
# as set), and, on 1366x768 screens at 96 and 144 dpi and a 1920x1080 one at 144 dpi, at 9 pt (framed by openbox),
# that every window, dialog and popup lies on the screen, title bar included, with its confirming buttons in sight; it
# fails when one does not, or when xvfb-run or openbox is missing; the known misfits of
# tests/screenshots/fit_exceptions.txt are shown, not failed:
#   scripts/screenshots.sh --check-fit [SCENE...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/build_folder.sh"
build=$(build_folder "$top")
program="$build/tests/screenshots/vq_screenshots"
needed=(xvfb-run)
[ "${1:-}" != --check-fit ] || needed+=(openbox)
for command in "${needed[@]}"; do
    if ! command -v "$command" >/dev/null; then
        echo "$command is not installed; scripts/setup.sh installs it." >&2
        exit 1
    fi
done
[ -n "${VQ_SKIP_BUILD:-}" ] || cmake --build "$build" --target vq_screenshots >/dev/null
screen=(-s "-screen 0 1600x1000x24")
export QT_QPA_PLATFORM=xcb

if [ "${1:-}" = "--check-fit" ]; then
    shift
    # One virtual X server for every size; one program run per size renders all scenes.
    status=0
    xvfb-run -a "${screen[@]}" bash -c '
        program=$1 exceptions=$2
        shift 2
        status=0
        for size in 9 11 13; do
            "$program" --check-fit --point-size "$size" --exceptions "$exceptions" "$@" || status=1
        done
        exit $status' check-fit "$program" "$top/tests/screenshots/fit_exceptions.txt" "$@" || status=1
    # The small screen: windows, dialogs and popups only (a bare tab lies in the main window there).
    windows=("$@")
    [ ${#windows[@]} -gt 0 ] || mapfile -t windows < <(QT_QPA_PLATFORM=offscreen "$program" --list |
        grep -E 'main_window|range_editor|dialog|graph_two|updater|release_notes|blocking|splash|hover|picker')
    # Openbox frames the windows there, some time after they show, as a player's desktop does; without it no title
    # bar would be checked. Small screens at 96 and 144 dpi, and a large one at 144 dpi, where a tall window most
    # easily loses its title bar above the screen.
    for screen in 1366x768:96 1366x768:144 1920x1080:144; do
        xvfb-run -a -s "-screen 0 ${screen%:*}x24 -dpi ${screen#*:}" bash -c '
            openbox >/dev/null 2>&1 &
            sleep 1
            if ! kill -0 $! 2>/dev/null; then
                echo "openbox did not start" >&2
                exit 1
            fi
            exec "$@"' on-screen env QT_FONT_DPI="${screen#*:}" "$program" --check-fit --on-screen --point-size 9 \
            --exceptions "$top/tests/screenshots/fit_exceptions.txt" "${windows[@]}" || status=1
    done
    exit $status
fi
options=()
if [ "${1:-}" = "--point-size" ]; then
    options=(--point-size "$2")
    shift 2
fi
exec xvfb-run -a "${screen[@]}" "$program" "${options[@]}" "$build/screenshots" "$@"

#!/usr/bin/env bash
# Renders screenshot scenes under a virtual X server into build/screenshots/ (all scenes, or the ones named), with the
# application font's size, the desktop's style (kvantum-dark or breeze) and the desktop's palette (light, dark or
# unreadable) as given:
#   scripts/screenshots.sh [--point-size N] [--desktop-style NAME] [--palette NAME] [SCENE...]
# or checks that every text of every scene fits its widget, with the application font at 9, 11 and 13 pt (QT_FONT_DPI
# as set), and, on 1366x768 screens at 96 and 144 dpi and a 1920x1080 one at 144 dpi, at 9 pt (framed by openbox),
# that every window, dialog and popup lies on the screen, title bar included, with its confirming buttons in sight; and
# the same for the windows and the tabs at 120 dpi on 1600x900 and 1536x864 screens; it fails when one does not, or
# when xvfb-run or openbox is missing; the known misfits of tests/screenshots/fit_exceptions.txt are shown, not failed:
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
    # Screens of their own, each framed by openbox (some time after the windows show, as a player's desktop frames
    # them; without it no title bar would be checked). Small screens at 96 and 144 dpi, and a large one at 144 dpi,
    # where a tall window most easily loses its title bar above the screen: windows, dialogs and popups at 9 pt. At 125 %, two screens
    # common at that scale: the windows and the tabs (each at the size the main window gives its tabs there), with the
    # main window at the size the program opens it with nothing stored, at 9 and 11 pt under one X server; and with the
    # main window maximised, as a stored session leaves it, at 11 pt (the small font finds nothing more there).
    windows=("$@") tabs=()
    if [ $# -eq 0 ]; then
        mapfile -t windows < <(QT_QPA_PLATFORM=offscreen "$program" --list |
            grep -E 'main_window|range_editor|dialog|graph_two|updater|release_notes|blocking|splash|hover|picker')
        mapfile -t tabs < <(QT_QPA_PLATFORM=offscreen "$program" --list |
            grep -E 'board_hits_tab|win_evaluation_tab|equity_(evolution|graph|table)_|evfe_(action_rows|calc)|training_')
    fi
    for screen in 1366x768:96:9 1366x768:144:9 1920x1080:144:9 1600x900:120:9,11 1536x864:120:11:--maximized; do
        IFS=: read -r size dpi points maximized <<<"$screen"
        scenes=("${windows[@]}")
        [ "$dpi" != 120 ] || [ $# -gt 0 ] || scenes+=("${tabs[@]}")
        xvfb-run -a -s "-screen 0 ${size}x24 -dpi $dpi" bash -c '
            openbox >/dev/null 2>&1 &
            sleep 1
            if ! kill -0 $! 2>/dev/null; then
                echo "openbox did not start" >&2
                exit 1
            fi
            points=$1 command=()
            shift
            while [ "$1" != -- ]; do
                command+=("$1")
                shift
            done
            shift
            status=0
            for size in ${points//,/ }; do
                "${command[@]}" --point-size "$size" "$@" || status=1
            done
            exit $status' on-screen "$points" env QT_FONT_DPI="$dpi" "$program" --check-fit --on-screen \
            ${maximized:+"$maximized"} -- --exceptions "$top/tests/screenshots/fit_exceptions.txt" "${scenes[@]}" ||
            status=1
    done
    exit $status
fi
style=()
palette=()
options=()
while [ $# -gt 1 ]; do
    case "$1" in
        --point-size) options=(--point-size "$2") ;;
        --desktop-style) style=(--desktop-style "$2") ;;
        --palette) palette=(--palette "$2") ;;
        *) break ;;
    esac
    shift 2
done
exec xvfb-run -a "${screen[@]}" "$program" "${style[@]}" "${palette[@]}" "${options[@]}" "$build/screenshots" "$@"

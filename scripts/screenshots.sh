#!/usr/bin/env bash
# Renders screenshot scenes under a virtual X server into build/screenshots/ (all scenes, or the ones named), with the
# application font's size, the desktop's style (kvantum-dark or breeze) and the desktop's palette (light, dark or
# unreadable) as given:
#   scripts/screenshots.sh [--point-size N] [--desktop-style NAME] [--palette NAME] [SCENE...]
# or checks that every text of every scene fits its widget, in the parts tests/screenshots/fit_parts.txt lists (all,
# or the one named): with the application font at 9, 11 and 13 pt, and on screens from 1366x768 to 3840x2160 at 96 to
# 192 dpi (framed by openbox) that every window, dialog and popup lies on the screen, title bar included, with its
# confirming buttons in sight, and that the tabs' texts fit at the size the main window gives them there; it fails
# when one does not, or when xvfb-run or openbox is missing; the known misfits of tests/screenshots/fit_exceptions.txt
# are shown, not failed:
#   scripts/screenshots.sh --check-fit [--part NAME] [SCENE...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/build_folder.sh"
build=$(build_folder "$top")
program="$build/tests/screenshots/vq_screenshots"
needed=(xvfb-run)
[ "${1:-}" != --check-fit ] || needed+=(Xvfb openbox xprop)
for command in "${needed[@]}"; do
    if ! command -v "$command" >/dev/null; then
        echo "$command is not installed; scripts/setup.sh installs it." >&2
        exit 1
    fi
done
[ -n "${VQ_SKIP_BUILD:-}" ] || cmake --build "$build" --target vq_screenshots >/dev/null
screen=(-s "-screen 0 1600x1000x24")
export QT_QPA_PLATFORM=xcb

# Runs a command on a virtual X server of its own: screen "WxH", dpi ("-" for the server's default), then the command.
# The server picks a free display itself, so parts of the check started side by side never race for one (as
# xvfb-run -a can).
# A server that ends at once (one ending just before may still hold the display it picks) is started again.
on_own_x_server() {
    local screen=$1 dpi=$2 folder display= server status=0
    shift 2
    local resolution=()
    [ "$dpi" = - ] || resolution=(-dpi "$dpi")
    for _ in 1 2 3; do
        folder=$(mktemp -d)
        Xvfb -displayfd 3 -screen 0 "${screen}x24" "${resolution[@]}" -nolisten tcp 3>"$folder/display" \
            >/dev/null 2>&1 &
        server=$!
        for _ in $(seq 300); do
            display=$(head -n 1 "$folder/display")
            [ -z "$display" ] && kill -0 "$server" 2>/dev/null || break
            sleep 0.1
        done
        rm -rf "$folder"
        [ -z "$display" ] || break
        kill "$server" 2>/dev/null || true
        wait "$server" 2>/dev/null || true
        sleep 1
    done
    if [ -z "$display" ]; then
        echo "Xvfb did not start" >&2
        kill "$server" 2>/dev/null || true
        return 1
    fi
    DISPLAY=":$display" "$@" || status=$?
    kill "$server" 2>/dev/null || true
    wait "$server" 2>/dev/null || true
    return $status
}

if [ "${1:-}" = "--check-fit" ]; then
    shift
    part=
    if [ "${1:-}" = --part ]; then
        part=${2:?--part needs a name}
        shift 2
    fi
    parts="$top/tests/screenshots/fit_parts.txt"
    exceptions="$top/tests/screenshots/fit_exceptions.txt"
    windows=("$@") tabs=() every=("$@")
    if [ $# -eq 0 ]; then
        mapfile -t windows < <(QT_QPA_PLATFORM=offscreen "$program" --list |
            grep -E 'main_window|range_editor|dialog|graph_two|updater|release_notes|blocking|splash|hover|picker')
        mapfile -t tabs < <(QT_QPA_PLATFORM=offscreen "$program" --list |
            grep -E 'board_hits_tab|win_evaluation_tab|equity_(evolution|graph|table)_|evfe_(action_rows|calc)|training_')
    fi
    status=0 found=
    while read -r name size dpi points kind maximized; do
        [ -n "$name" ] && [ "${name:0:1}" != "#" ] || continue
        [ -z "$part" ] || [ "$name" = "$part" ] || continue
        found=1
        echo "== $name: ${size}, ${dpi} dpi, ${points} pt, $kind${maximized:+, $maximized}"
        fonts=()
        if [[ "$dpi" =~ ^([0-9]+)x([0-9.]+)$ ]]; then
            # As a desktop's scale setting gives it: Qt's scaling by the screen's dpi off, its own scale factor set.
            dpi=${BASH_REMATCH[1]}
            fonts=(QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR="${BASH_REMATCH[2]}")
        fi
        [ "$dpi" = - ] || fonts+=(QT_FONT_DPI="$dpi")
        if [ "$kind" = all ]; then
            # Texts only: every scene, no window manager.
            on_own_x_server "$size" "$dpi" env "${fonts[@]}" "$program" --check-fit --point-size "$points" \
                --exceptions "$exceptions" "${every[@]}" </dev/null || status=1
            continue
        fi
        scenes=("${windows[@]}")
        [ "$kind" != windows+tabs ] || scenes+=("${tabs[@]}")
        # A screen of its own, framed by openbox some time after the windows show, as a player's desktop frames them
        # (without it no title bar would be checked).
        on_own_x_server "$size" "$dpi" bash -c '
            # The program starts once openbox manages the screen (it then names itself on the root window): a window
            # shown before would be taken over late, framed where it stands, which no desktop does. An openbox that
            # ends at once (seen when many checks start together) is started again.
            for _ in 1 2 3; do
                openbox >/dev/null 2>&1 &
                wm=$!
                for _ in $(seq 600); do
                    ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" || break
                    kill -0 $wm 2>/dev/null || break
                    sleep 0.1
                done
                ! kill -0 $wm 2>/dev/null || break
                sleep 1
            done
            if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
                echo "openbox did not start" >&2
                exit 1
            fi
            exec "$@"' on-screen env "${fonts[@]}" "$program" --check-fit --on-screen ${maximized:+--maximized} \
            --point-size "$points" --exceptions "$exceptions" "${scenes[@]}" </dev/null || status=1
    done <"$parts"
    if [ -z "$found" ]; then
        echo "no part $part in $parts" >&2
        exit 2
    fi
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

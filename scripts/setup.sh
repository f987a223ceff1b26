#!/usr/bin/env bash
# Installs the Debian packages the project needs (when missing) and builds it, or only the targets named:
#   scripts/setup.sh [--target TARGET]... [CMAKE_OPTION...]
# into build/, or a sanitizer build into its own folder (scripts/build_folder.sh). The project's options an earlier
# run set, which cmake keeps, are named before the build. A normal user installs through
# sudo, which must not ask for a password (CI never waits for one); without it the script names the command to run
# as root and stops.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
source "$top/scripts/build_folder.sh"
source "$top/scripts/kept_options.sh"
targets=()
while [ "${1:-}" = --target ] && [ $# -ge 2 ]; do
    targets+=(--target "$2")
    shift 2
done

packages=(
    build-essential cmake ninja-build pkg-config libgif-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    qtbase5-dev libqt5webkit5-dev libqcustomplot-dev librapidxml-dev
    libminizip-dev zlib1g-dev libboost-dev libboost-regex-dev
    libxcb1-dev xdg-utils
    # The check that the source folders lean one way (tests/scripts/FolderGraph.py).
    python3
    # The fit check: a virtual X server, the window manager that frames its windows (xprop sees it manage the screen), the fonts it measures (the
    # application font, Sans Serif, is DejaVu Sans; Arial, of the release notes, is Nimbus Sans).
    xvfb xauth openbox x11-utils fonts-dejavu-core fonts-urw-base35
    # The contrast check under desktop styles: Kvantum with its dark themes, and Breeze.
    qt5-style-kvantum qt5-style-kvantum-themes breeze
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        command="apt-get update && apt-get install -y ${missing[*]}"
        if ! command -v sudo >/dev/null; then
            echo "Missing Debian packages: ${missing[*]}. There is no sudo here: install them as root," >&2
            echo "    su -c '$command'" >&2
            echo "then run this again." >&2
            exit 1
        fi
        if ! sudo -n true 2>/dev/null; then
            echo "Missing Debian packages: ${missing[*]}. sudo wants a password, which this script does not wait" >&2
            echo "for: install them yourself," >&2
            echo "    sudo sh -c '$command'" >&2
            echo "then run this again." >&2
            exit 1
        fi
        as_root=(sudo -n)
    fi
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

build=$(build_folder "$top" "$@")
options=(-DCMAKE_BUILD_TYPE=Release)
# The plain build stays plain, even where an earlier sanitizer build had taken it over.
[ -n "${VQ_BUILD_DIR:-}" ] || [ -n "$(sanitizers_asked "$@")" ] || options+=(-DVQ_SANITIZE=)
kept=$(kept_options "$top" "$build" "${options[@]}" "$@")
if [ -n "$kept" ]; then
    echo "Kept from an earlier run in $build (give them again with other values to change them):"
    while IFS= read -r option; do echo "    $option"; done <<<"$kept"
fi
cmake -S "$top" -B "$build" -G Ninja "${options[@]}" "$@" >/dev/null
cmake --build "$build" "${targets[@]}" -j "$(nproc)"

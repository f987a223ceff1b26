#!/usr/bin/env bash
# Installs the Debian packages the project needs (when missing) and builds it into build/.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config libgif-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    qtbase5-dev libqt5webkit5-dev libqcustomplot-dev librapidxml-dev
    libminizip-dev zlib1g-dev libboost-dev libboost-regex-dev
    libxcb1-dev xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
fi

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="${VQ_BUILD_DIR:-$top/build}"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"

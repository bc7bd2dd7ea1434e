#!/usr/bin/env bash
# Installs the Debian packages that building, playing or testing needs, by name.
# Usage: scripts/install-deps.sh play|test|web
# Quick when everything is present: only dpkg is asked; apt runs only for what is missing.
set -euo pipefail

kind=${1:-test}

build=(cmake ninja-build g++ make pkg-config clang-format
    libgtest-dev libgmock-dev libbenchmark-dev
    libsqlite3-dev nlohmann-json3-dev libglm-dev libstb-dev fonts-dejavu-core)
desktop=(libglfw3-dev libgles-dev libegl-dev libx11-dev libopenal-dev libgl1-mesa-dri libegl-mesa0)
testing=(xvfb xauth clang libclang-rt-14-dev emscripten fonttools nodejs npm chromium)
web=(emscripten fonttools nodejs)

case "$kind" in
play) wanted=("${build[@]}" "${desktop[@]}") ;;
test) wanted=("${build[@]}" "${desktop[@]}" "${testing[@]}") ;;
web) wanted=("${build[@]}" "${web[@]}") ;;
*)
    echo "usage: $0 play|test|web" >&2
    exit 2
    ;;
esac

missing=()
for pkg in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$pkg")
    fi
done

# Node and npm may come from elsewhere than Debian on a developer's machine; either is fine.
if command -v node >/dev/null 2>&1 && command -v npm >/dev/null 2>&1; then
    keep=()
    for pkg in "${missing[@]}"; do
        [[ $pkg == nodejs || $pkg == npm ]] || keep+=("$pkg")
    done
    missing=("${keep[@]+"${keep[@]}"}")
fi

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
        echo "These packages are missing and sudo is not available: ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq </dev/null
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null

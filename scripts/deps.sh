#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# Usage: scripts/deps.sh            (build and run)
#        scripts/deps.sh --test     (also what the test suite needs)
#        scripts/deps.sh --web      (also the browser build and its tests: Emscripten, the
#                                    source tools, Chromium, the font subsetter)
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libcurl4-openssl-dev libsqlite3-dev nlohmann-json3-dev libpng-dev libvorbis-dev
  libwebkit2gtk-4.1-dev bubblewrap xdg-dbus-proxy xdg-utils libcpp-httplib-dev
  librsvg2-bin vorbis-tools python3 fonts-noto-cjk
)
for arg in "$@"; do
  if [[ "$arg" == "--web" ]]; then
    packages+=(emscripten node-acorn dpkg-dev chromium python3-fonttools)
    # A machine may carry a Node.js of its own, with its own npm.
    command -v npm >/dev/null || packages+=(nodejs npm)
  fi
done
if [[ " $* " == *" --test "* ]]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
    clang libclang-rt-14-dev clang-format clang-tidy xvfb xdotool x11-utils libxtst-dev imagemagick sox
    gnuplot-nox
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -q
"${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"

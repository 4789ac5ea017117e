#!/usr/bin/env bash
# Installs the Debian packages Tavimo needs to build, run and test. Safe to run again:
# it only calls apt-get when a package is missing.
set -euo pipefail

packages=(
    g++ make cmake pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-qpa-plugins
    libicu-dev
    shared-mime-info
    fonts-dejavu-core fontconfig
    ffmpeg
    tesseract-ocr tesseract-ocr-eng tesseract-ocr-fra
    libheif-dev libheif-examples libavif-bin
    desktop-file-utils appstream
    dpkg-dev file
    lintian man-db
    clang-14 libclang-rt-14-dev
    clang-format-14 clang-tidy-14
    xvfb xauth x11-apps
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
        || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"

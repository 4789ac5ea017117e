#!/usr/bin/env bash
# Makes docs/window-1366x768.png, docs/window-1920x1080.png and docs/window-2560x1440-scale2.png:
# the window's first start (nothing remembered) under Xvfb with the Openbox window manager,
# so the title bar and the placement are a real window manager's, with a test clip chosen and
# its preview rendered. Openbox is needed only for these pictures (apt-get install openbox).
# Run from the source folder after a build:
#   bash scripts/window-screenshots.sh [build/tavimo]
set -euo pipefail

if [ "${1:-}" = "--inside-xvfb" ]; then
    program=$2 clip=$3 output=$4 home=$5 size=$6
    mkdir -p "$home"
    openbox --sm-disable &
    manager=$!
    sleep 2
    # A home of its own: no remembered settings, the defaults of a first start.
    HOME="$home" XDG_CONFIG_HOME="$home/.config" "$program" "$clip" &
    window=$!
    # Time for the window to open, learn the clip's length and render the preview.
    sleep 8
    ffmpeg -v error -y -f x11grab -draw_mouse 0 -video_size "$size" -i "$DISPLAY" \
        -frames:v 1 "$home/grab.png"
    kill "$window" "$manager"
    # In fewer colours, at full size: small in the repository, every pixel still there.
    ffmpeg -v error -y -i "$home/grab.png" \
        -vf "split[a][b];[a]palettegen=max_colors=192[p];[b][p]paletteuse=dither=none" \
        -compression_level 9 "$output"
    exit 0
fi

program=$(realpath "${1:-build/tavimo}")
docs=$(realpath docs)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ffmpeg -v error -y -f lavfi -i testsrc2=s=1280x720:r=30:d=20 -c:v libx264 -pix_fmt yuv420p \
    "$work/Holiday clip.mp4"
shoot() {
    local size=$1 name=$2 scale=$3
    QT_SCALE_FACTOR=$scale xvfb-run --auto-servernum \
        --server-args="-screen 0 ${size}x24 -nocursor" \
        bash "$0" --inside-xvfb "$program" "$work/Holiday clip.mp4" "$docs/$name" \
        "$work/home-$name" "$size"
    echo "$docs/$name"
}
shoot 1366x768 window-1366x768.png 1
shoot 1920x1080 window-1920x1080.png 1
shoot 2560x1440 window-2560x1440-scale2.png 2

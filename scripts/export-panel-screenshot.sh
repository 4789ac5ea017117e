#!/usr/bin/env bash
# Makes docs/export-panel.png: the window under Xvfb with a test clip chosen, its preview
# rendered, grabbed by FFmpeg's X11 capture. Run from the source folder after a build:
#   bash scripts/export-panel-screenshot.sh [build/tavimo]
set -euo pipefail

if [ "${1:-}" = "--inside-xvfb" ]; then
    program=$2 clip=$3 output=$4 home=$5
    mkdir -p "$home"
    # A home of its own: no remembered settings, the defaults of a first start.
    HOME="$home" "$program" "$clip" &
    window=$!
    # Time for the window to open, learn the clip's length and render the preview.
    sleep 6
    ffmpeg -v error -y -f x11grab -draw_mouse 0 -video_size 1220x760 -i "$DISPLAY" \
        -frames:v 1 "$home/grab.png"
    kill "$window"
    # Smaller, in fewer colours: the file stays small in the repository.
    ffmpeg -v error -y -i "$home/grab.png" \
        -vf "scale=976:-2,split[a][b];[a]palettegen=max_colors=160[p];[b][p]paletteuse" \
        -compression_level 9 "$output"
    exit 0
fi

program=$(realpath "${1:-build/tavimo}")
output=$(realpath docs)/export-panel.png
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A clip that shows what the preset does to it: a 16:9 test pattern with moving parts.
ffmpeg -v error -y -f lavfi -i testsrc2=s=1280x720:r=30:d=20 -c:v libx264 -pix_fmt yuv420p \
    "$work/Holiday clip.mp4"
# The first window fills the screen less the room it leaves for a window manager's frame
# (none runs here), so this screen gives a 1220×760 window in its top-left corner.
xvfb-run --auto-servernum --server-args="-screen 0 1236x808x24 -nocursor" \
    bash "$0" --inside-xvfb "$program" "$work/Holiday clip.mp4" "$output" "$work/home"
echo "$output"

#!/bin/bash
# The CPU time (user + sys seconds) of one 4 s segment of a slowly zooming picture, as the
# program encodes it (one thread, x264 medium, CRF 20), with the zoom sampled cubically (as
# before), bilinearly (now), without any zoom, and with zoompan (whole pixels, for scale);
# the rounds alternate, each figure is the median. Then the PSNR of the bilinear zoom against
# the cubic one, before any encode.
# Usage: bench/zoom_segment_cost.sh [ffmpeg] [rounds] [folder]
set -eu
FFMPEG=${1:-ffmpeg}
ROUNDS=${2:-5}
DIR=${3:-$(mktemp -d)}
mkdir -p "$DIR"
cd "$DIR"
"$FFMPEG" -v error -y -f lavfi \
    -i "mandelbrot=s=1440x1080:maxiter=100:start_scale=2.98,pad=1920:1080:240:0,format=rgb24" \
    -frames:v 1 -compression_level 1 picture.png
CUT='(1-1/(1+0.080*(0+on)/119))/2'
ZOOM="perspective=x0=W*$CUT:y0=H*$CUT:x1=W*(1-$CUT):y1=H*$CUT:x2=W*$CUT:y2=H*(1-$CUT)"
ZOOM="$ZOOM:x3=W*(1-$CUT):y3=H*(1-$CUT):eval=frame:interpolation"
declare -A LOOK=(
    [cubic]="$ZOOM=cubic"
    [linear]="$ZOOM=linear"
    [none]=""
    [zoompan]="zoompan=z='1+0.08*on/119':x='iw/2-iw/zoom/2':y='ih/2-ih/zoom/2':d=1:s=1920x1080"
)
PREPARED="[0:v]zscale=m=bt709:r=limited,format=yuv420p,tpad=stop_mode=clone:stop=119"
segment() {
    local graph="$PREPARED${1:+,$1}[v]"
    /usr/bin/time -f '%U %S' "$FFMPEG" -v error -y -filter_complex_threads 1 -threads 1 \
        -framerate 30 -f image2pipe -i picture.png -filter_complex "$graph" -map '[v]' \
        -frames:v 120 -an -pix_fmt yuv420p -colorspace bt709 -color_primaries bt709 \
        -color_trc bt709 -color_range tv -c:v libx264 -preset medium -crf 20 -threads 1 \
        -f mp4 segment.mp4 2>&1 | tail -1 | awk '{print $1 + $2}'
}
declare -A TIMES
for round in $(seq "$ROUNDS"); do
    for look in cubic linear none zoompan; do
        TIMES[$look]="${TIMES[$look]:-} $(segment "${LOOK[$look]}")"
    done
done
echo "cores: $(nproc), load: $(cut -d' ' -f1-3 /proc/loadavg), rounds: $ROUNDS"
for look in cubic linear none zoompan; do
    median=$(echo ${TIMES[$look]} | tr ' ' '\n' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
    echo "$look: median $median s (runs:${TIMES[$look]})"
done
"$FFMPEG" -hide_banner -filter_complex_threads 1 -framerate 30 -f image2pipe -i picture.png \
    -filter_complex "[0:v]zscale=m=bt709:r=limited,format=yuv420p,split[a][b];[a]tpad=stop_mode=clone:stop=119,${LOOK[cubic]}[x];[b]tpad=stop_mode=clone:stop=119,${LOOK[linear]}[y];[y][x]psnr" \
    -frames:v 120 -f null - 2>&1 | grep -o 'PSNR y.*'

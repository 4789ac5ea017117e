#!/bin/sh
# The program against what a person writes by hand with FFmpeg and the shell, on the machine's
# cores and on two (taskset): the slideshow with crossfades and the slow zoom against segments
# with zoompan; the plain slideshow against one encode of PNG and of JPEG intermediates; a
# trimmed 10 s export and a preview against their bare commands; the peak memory of a
# crossfade build and the command line's start-up. Each pair alternates which side runs first;
# medians and spread (lowest–highest) of the rounds, the load average beside every figure.
# Not a test: nothing here passes or fails.
#
#   bench/against_by_hand.sh [tavimo] [pictures] [rounds] [folder] [core sets] [parts]
#
# tavimo: the command-line program (build/tavimo); pictures: 100; rounds: 3; folder: a
# temporary one removed at the end (give one to keep the 4000×3000 pictures between runs);
# core sets: "all 2" (which of the two to measure); parts: "zoom plain clip memory" (the
# crossfade and zoom, the plain slideshow, the export, preview and start-up, the memory;
# "plain-png" or "plain-jpeg" for one of the plain pairs, "plain-stages" for the JPEG
# pipeline's preparation and its encode timed apart, "before" for the plain slideshow
# and "before-zoom" for the crossfade and zoom against another build of the program, named by
# the environment's BEFORE).
set -eu

TAVIMO=$(realpath "${1:-build/tavimo}")
PICTURES=${2:-100}
ROUNDS=${3:-3}
FOLDER=${4:-}
CORE_SETS=${5:-all 2}
PARTS=${6:-zoom plain clip memory}
FFMPEG=$(command -v ffmpeg)

if [ -z "$FOLDER" ]; then
    FOLDER=$(mktemp -d)
    trap 'rm -rf "$FOLDER"' EXIT
fi
mkdir -p "$FOLDER/pictures"
FOLDER=$(realpath "$FOLDER")
CORES_ALL=$(nproc)
FILL="scale=1920:1080:force_original_aspect_ratio=decrease,pad=1920:1080:(ow-iw)/2:(oh-ih)/2:black,setsar=1"
X264="-pix_fmt yuv420p -color_primaries bt709 -color_trc bt709 -colorspace bt709 -c:v libx264 -preset medium -crf 20"

load() { cut -d' ' -f1-3 /proc/loadavg; }

# Varied content, so no picture compresses like another.
make_pictures() {
    sources="testsrc2 mandelbrot cellauto=rule=110 gradients=n=5 rgbtestsrc"
    i=0
    while [ "$i" -lt "$PICTURES" ]; do
        name=$(printf '%s/pictures/p%03d.jpg' "$FOLDER" "$i")
        if [ ! -s "$name" ]; then
            set -- $sources
            shift $((i % 5))
            case $1 in *=*) source="$1:s=4000x3000" ;; *) source="$1=s=4000x3000" ;; esac
            "$FFMPEG" -v error -y -f lavfi -i "$source" \
                -vf "noise=alls=$((5 + i % 20)):allf=t,hue=h=$((i * 37 % 360))" \
                -frames:v 1 -q:v 2 "$name"
        fi
        i=$((i + 1))
    done
}

make_clip() {
    [ -s "$FOLDER/clip.mp4" ] && return
    "$FFMPEG" -v error -y -f lavfi -i "testsrc2=s=1920x1080:r=30:d=60" \
        -f lavfi -i "sine=f=440:d=60:sample_rate=48000" -c:v libx264 -g 60 -crf 20 \
        -c:a aac -shortest "$FOLDER/clip.mp4"
}

# Seconds the command takes.
timed() {
    start=$(date +%s.%N)
    "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; exit 1; }
    end=$(date +%s.%N)
    awk "BEGIN { printf \"%.3f\", $end - $start }"
}

fresh() { rm -rf "$FOLDER/work" && mkdir -p "$FOLDER/work/out" "$FOLDER/work/prep" "$FOLDER/work/seg"; }

program_slideshow() {
    fresh
    "$TAVIMO" slideshow "$FOLDER"/pictures/*.jpg --seconds-per-picture 1 --order as-given \
        --output "$FOLDER/work/out" "$@"
}

before_slideshow() { TAVIMO=$BEFORE program_slideshow "$@"; }

# The pictures fitted to 1920×1080 as a person writes it, a picture a core.
hand_prepare() {
    ls "$FOLDER/pictures" | sed 's/\.jpg$//' | xargs -P "$CORES" -I{} \
        "$FFMPEG" -v error -y -threads 1 -i "$FOLDER/pictures/{}.jpg" -vf "$FILL" \
        -frames:v 1 "$FOLDER/work/prep/{}.$1"
}

hand_single_encode() {
    fresh
    hand_prepare "$1"
    hand_concat_encode "$1"
}

# The prepared pictures, a second each, in one encode.
hand_concat_encode() {
    for p in "$FOLDER"/work/prep/*."$1"; do printf "file '%s'\nduration 1\n" "$p"; done \
        >"$FOLDER/work/list.txt"
    printf "file '%s'\n" "$p" >>"$FOLDER/work/list.txt"
    "$FFMPEG" -v error -y -f concat -safe 0 -i "$FOLDER/work/list.txt" \
        -vf "format=yuv420p,fps=30" $X264 -movflags +faststart "$FOLDER/work/out/hand.mp4"
}

# Each picture's second a segment of its own: zoompan in and out by turns, the next picture
# crossfading in over its last half second; then the join by stream copy.
hand_zoom_segments() {
    fresh
    hand_prepare png
    : >"$FOLDER/work/segments.txt"
    i=0
    while [ "$i" -lt "$PICTURES" ]; do
        this=$(printf '%s/work/prep/p%03d.png' "$FOLDER" "$i")
        next=$(printf '%s/work/prep/p%03d.png' "$FOLDER" $((i + 1)))
        out=$(printf '%s/work/seg/s%03d.mp4' "$FOLDER" "$i")
        if [ $((i % 2)) -eq 0 ]; then z0="1+0.08*on/29"; z1="1+0.08*(1-on/44)"; else
            z0="1.08-0.08*on/29"; z1="1+0.08*on/44"; fi
        centre="x='iw/2-iw/zoom/2':y='ih/2-ih/zoom/2':d=1:s=1920x1080:fps=30"
        if [ $((i + 1)) -lt "$PICTURES" ]; then
            printf '%s\0' -v error -y -threads 1 -filter_threads 1 \
                -loop 1 -framerate 30 -t 1 -i "$this" -loop 1 -framerate 30 -t 0.5 -i "$next" \
                -filter_complex "[0]zoompan=z='$z0':$centre[a];[1]zoompan=z='$z1':$centre[b];[a][b]xfade=duration=0.5:offset=0.5,format=yuv420p" \
                $X264 -threads 1 -frames:v 30 "$out"
        else
            printf '%s\0' -v error -y -threads 1 -filter_threads 1 \
                -loop 1 -framerate 30 -t 1 -i "$this" \
                -vf "zoompan=z='$z0':$centre,format=yuv420p" $X264 -threads 1 -frames:v 30 "$out"
        fi
        printf '\n'
        printf "file '%s'\n" "$out" >>"$FOLDER/work/segments.txt"
        i=$((i + 1))
    done >"$FOLDER/work/commands"
    # One command a line, its arguments NUL-separated.
    python3 - "$FOLDER/work/commands" "$CORES" "$FFMPEG" <<'EOF'
import subprocess, sys
from concurrent.futures import ThreadPoolExecutor
lines = open(sys.argv[1], 'rb').read().split(b'\n')
commands = [[a.decode() for a in l.split(b'\0') if a] for l in lines if l]
def run(arguments):
    subprocess.run([sys.argv[3]] + arguments, check=True)
with ThreadPoolExecutor(int(sys.argv[2])) as pool:
    list(pool.map(run, commands))
EOF
    "$FFMPEG" -v error -y -f concat -safe 0 -i "$FOLDER/work/segments.txt" -c copy \
        -movflags +faststart "$FOLDER/work/out/hand.mp4"
}

# The medians and spreads of the figures of a pair, then the median ratio.
report() {
    python3 - "$@" <<'EOF'
import statistics, sys
label, a_name, b_name = sys.argv[1:4]
a = [float(x) for x in sys.argv[4].split()]
b = [float(x) for x in sys.argv[5].split()]
ma, mb = statistics.median(a), statistics.median(b)
print(f"  {label}: {a_name} {ma:.2f} s ({min(a):.2f}-{max(a):.2f}), "
      f"{b_name} {mb:.2f} s ({min(b):.2f}-{max(b):.2f}), ratio {ma / mb:.2f}")
EOF
}

# Rounds of the program against a command by hand, alternated; prints the figures.
pair() {
    label=$1 program=$2 hand=$3
    a="" b=""
    r=0
    while [ "$r" -lt "$ROUNDS" ]; do
        if [ $((r % 2)) -eq 0 ]; then
            a="$a $(eval "timed $program")"; b="$b $(eval "timed $hand")"
        else
            b="$b $(eval "timed $hand")"; a="$a $(eval "timed $program")"
        fi
        r=$((r + 1))
    done
    report "$label" program "by hand" "$a" "$b"
    echo "    load after: $(load)"
}

# The program's own run of a one-clip command, then its last FFmpeg run saved bare.
capture_bare() {
    wrapper="$FOLDER/wrapper"
    mkdir -p "$wrapper"
    cat >"$wrapper/ffmpeg" <<EOF
#!/bin/sh
for a in "\$@"; do printf '%s\0' "\$a"; done >"$FOLDER/last_run"
exec "$FFMPEG" "\$@"
EOF
    chmod +x "$wrapper/ffmpeg"
    PATH="$wrapper:$PATH" "$TAVIMO" "$@" >/dev/null 2>&1
    cp "$FOLDER/last_run" "$FOLDER/bare_$1"
}

part() { case " $PARTS " in *" $1 "*) return 0 ;; *) return 1 ;; esac; }

bare() { xargs -0 -a "$FOLDER/bare_$1" "$FFMPEG"; }

case " $PARTS " in *" clip "*) make_clip ;; esac
[ "$PARTS" = clip ] || make_pictures
echo "pictures: $PICTURES of 4000x3000; rounds: $ROUNDS; machine: $CORES_ALL cores"
for set in $CORE_SETS; do
    if [ "$set" = all ]; then CORES=$CORES_ALL; else CORES=$set; fi
    # The shell's own cores, which every run it starts inherits.
    taskset -pc "0-$((CORES - 1))" $$ >/dev/null
    echo "on $CORES cores (load before: $(load))"
    if part zoom; then pair "crossfade + zoom against segments with zoompan" \
        "program_slideshow --transition crossfade --transition-seconds 0.5 --motion zoom" \
        hand_zoom_segments; fi
    if part plain || part plain-png; then
        pair "plain against one encode of PNG intermediates" program_slideshow "hand_single_encode png"
    fi
    if part plain || part plain-jpeg; then
        pair "plain against one encode of JPEG intermediates" program_slideshow "hand_single_encode jpg"
    fi
    if part plain-stages; then
        prepared="" encoded=""
        r=0
        while [ "$r" -lt "$ROUNDS" ]; do
            fresh
            prepared="$prepared $(timed hand_prepare jpg)"
            encoded="$encoded $(timed hand_concat_encode jpg)"
            r=$((r + 1))
        done
        report "the JPEG pipeline's two stages" preparation "one encode" "$prepared" "$encoded"
        echo "    load after: $(load)"
    fi
    if part before; then
        pair "plain, this program against the one in \$BEFORE" program_slideshow before_slideshow
    fi
    if part before-zoom; then
        zoom="--transition crossfade --transition-seconds 0.5 --motion zoom"
        pair "crossfade + zoom, this program against the one in \$BEFORE" \
            "program_slideshow $zoom" "before_slideshow $zoom"
    fi
    part clip || continue
    rm -rf "$FOLDER/work/out"/* && mkdir -p "$FOLDER/work/out"
    capture_bare export 16x9 "$FOLDER/clip.mp4" --start 20.4 --end 30.4 --output "$FOLDER/work/out"
    pair "trimmed 10 s export against its bare command" \
        "\"$TAVIMO\" export 16x9 \"$FOLDER/clip.mp4\" --start 20.4 --end 30.4 --output \"$FOLDER/work/out\"" \
        "bare export"
    capture_bare preview 16x9 "$FOLDER/clip.mp4" --at 33.3 --output "$FOLDER/work/look.png"
    pair "preview against its bare command" \
        "\"$TAVIMO\" preview 16x9 \"$FOLDER/clip.mp4\" --at 33.3 --output \"$FOLDER/work/look.png\"" \
        "bare preview"
    pair "start-up (--version) against ffmpeg -version" "\"$TAVIMO\" --version" "\"$FFMPEG\" -version"
done

taskset -pc "0-$((CORES_ALL - 1))" $$ >/dev/null
part memory || exit 0
# The largest memory of the whole build at once: every process of its session, sampled.
fresh
setsid /usr/bin/time -f %M -o "$FOLDER/largest" "$TAVIMO" slideshow "$FOLDER"/pictures/*.jpg --seconds-per-picture 1 --order as-given \
    --transition crossfade --transition-seconds 0.5 --motion zoom \
    --output "$FOLDER/work/out" >/dev/null 2>&1 &
leader=$!
peak=0
while kill -0 "$leader" 2>/dev/null; do
    now=$(ps -o rss= -s "$leader" 2>/dev/null | awk '{ s += $1 } END { print s + 0 }')
    [ "$now" -gt "$peak" ] && peak=$now
    sleep 0.2
done
echo "crossfade build of $PICTURES pictures on $CORES_ALL cores: peak of all its processes $((peak / 1024)) MiB (sampled every 0.2 s), largest one $(($(cat "$FOLDER/largest") / 1024)) MiB; load $(load)"

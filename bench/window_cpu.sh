#!/usr/bin/env bash
# What a paced window costs: the game in a 1280x720 window on one scene, the whole process's
# CPU (every thread, the driver's rasterisers too) and the frames it showed, over six seconds
# once the scene has settled.
#   bench/window_cpu.sh SCENE [LP_NUM_THREADS] [clicks...]
# Clicks are x,y window pixels, two seconds apart from the start (a level's START is at
# 276,573; from LevelSelection, "132,338 276,573" starts a hunt). WILDSCOPE_GAME picks the
# binary (default build/app/wildscope); without LP_NUM_THREADS the game picks the count
# ("default"). Prints one line: scene, threads, cores, frames a second and CPU milliseconds a
# frame. Needs a display; without one it runs under xvfb-run.
set -euo pipefail
root="$(dirname "$(readlink -f "$0")")/.."
if [[ -z ${DISPLAY:-} ]]; then
    exec xvfb-run -a -s '-screen 0 1280x720x24' "$0" "$@"
fi
scene=$1
threads=${2:-}
shift $(($# < 2 ? $# : 2))
game=${WILDSCOPE_GAME:-$root/build/app/wildscope}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seconds_since() { echo "$(date +%s.%N) - $1" | bc; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }  # user + system, all threads

# Frames are counted from the --record file after exit: its dt lines add up to game time,
# which runs with the wall clock once the scene has settled.
env ${threads:+LP_NUM_THREADS=$threads} "$game" --windowed --size 1280x720 --mute --scene "$scene" \
    --data-dir "$work/data" --record "$work/session.hunt" >/dev/null 2>&1 &
pid=$!
start=$(date +%s.%N)
for click in "$@"; do
    sleep 2
    xdotool mousemove "${click%,*}" "${click#*,}" click 1
done
sleep 1.5
from=$(seconds_since "$start")
ticks_from=$(cpu_ticks $pid)
sleep 6
to=$(seconds_since "$start")
ticks_to=$(cpu_ticks $pid)
# Game time starts when the window opens, a moment after the process: the game runs on past
# the span so that its frames in the span's game time are all recorded.
sleep 1
kill -TERM $pid
wait $pid 2>/dev/null || true

frames=$(awk -v a="$from" -v b="$to" '/^dt /{t += $2} /^frames /{if (t >= a && t < b) n += $2} END{print n + 0}' \
    "$work/session.hunt")
awk -v scene="$scene" -v lp="${threads:-default}" -v ticks=$((ticks_to - ticks_from)) -v hz="$(getconf CLK_TCK)" \
    -v frames="$frames" -v span="$(echo "$to - $from" | bc)" \
    'BEGIN{printf "%-16s threads=%-3s cores=%.2f fps=%.1f cpu_ms_a_frame=%.1f\n", scene, lp, ticks / hz / span,
           frames / span, frames ? ticks * 1000 / hz / frames : 0}'

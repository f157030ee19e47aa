#!/usr/bin/env bash
# The player's road to the first frame: the game started as ./play starts it (the splash in
# a 1280x720 window), from the exec of its process to its first presented frame, cold (an
# empty Mesa shader cache) and then warm (the cache the cold run filled), runs alternated
# between the builds named so that a change in the machine's load hits each alike.
#   bench/window_startup.sh [runs] [game...]     (default: 5 runs of build/app/wildscope)
# Prints one line a run: build, cold or warm, milliseconds. Needs a display; without one it
# runs itself under xvfb-run.
set -euo pipefail
root="$(dirname "$(readlink -f "$0")")/.."
if [[ -z ${DISPLAY:-} ]]; then
    exec xvfb-run -a -s '-screen 0 1280x720x24' "$0" "$@"
fi
runs=${1:-5}
shift || true
(($# > 0)) || set -- "$root/build/app/wildscope"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Milliseconds from the exec to the first frame: the game logs the steady clock (Linux's
# CLOCK_MONOTONIC) when its first frame is shown; python notes the same clock just before
# it becomes the game's process.
first_frame() {  # game cache
    local log=$work/log
    MESA_SHADER_CACHE_DIR=$2 timeout -s INT 3 python3 -c '
import os, sys, time
print("exec", time.monotonic(), file=sys.stderr, flush=True)
os.execv(sys.argv[1], sys.argv[1:])' "$1" --verbose --mute --data-dir "$work/data" 2>"$log" >/dev/null || true
    awk '/^exec /{start = $2} /first frame shown/{for (i = 1; i < NF; ++i) if ($i == "clock") printf "%.0f\n", ($(i + 1) - start) * 1000}' "$log"
}

echo "# build run cache ms   ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
for ((run = 0; run < runs; ++run)); do
    for game in "$@"; do
        cache=$(mktemp -d -p "$work")
        echo "$game $run cold $(first_frame "$game" "$cache")"
        echo "$game $run warm $(first_frame "$game" "$cache")"
    done
done

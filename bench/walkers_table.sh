#!/usr/bin/env bash
# The walker table: our BenchWalkers scene beside the peer engine's same workload
# (../shared/peers/godot-walkers, Debian's godot3-server), whole processes, 600 frames,
# runs alternated ours/peer so that a change in the machine's load hits both alike.
#   bench/walkers_table.sh [runs] [counts...]     (default: 3 runs at 100 1000 10000)
# Prints one line a run: who, walkers, wall seconds, peak RSS in KB.
set -euo pipefail
root="$(dirname "$(readlink -f "$0")")/.."
game="${WILDSCOPE_GAME:-$root/build/app/wildscope}"  # another build to measure
# The peer's project sits in ../shared beside the main checkout, two levels up from a worktree.
peer="${WILDSCOPE_PEER:-$root/../shared/peers/godot-walkers}"
[[ -d $peer ]] || peer="$root/../../shared/peers/godot-walkers"
runs=${1:-3}
shift || true
(($# > 0)) || set -- 100 1000 10000
counts=("$@")
frames=600
scripts=$(mktemp -d)
trap 'rm -rf "$scripts"' EXIT

timed() {  # who walkers command...
    local who=$1 n=$2
    shift 2
    /usr/bin/time -f "$who $n %e %M" -o "$scripts/time" "$@" >/dev/null 2>&1
    cat "$scripts/time"
}

echo "# who walkers wall_s peak_rss_kb   ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
for n in "${counts[@]}"; do
    for frame_count in 0 $frames; do
        printf 'set BenchWalkers %s\nload BenchWalkers\nframes %s\n' "$n" "$frame_count" >"$scripts/w$n-$frame_count.hunt"
    done
    timed ours-startup "$n" "$game" --headless --script "$scripts/w$n-0.hunt"
    for ((run = 0; run < runs; ++run)); do
        timed ours "$n" "$game" --headless --script "$scripts/w$n-$frames.hunt"
        timed peer "$n" godot3-server --path "$peer" --fixed-fps 60 --disable-render-loop -- "n=$n" "frames=$frames"
    done
done

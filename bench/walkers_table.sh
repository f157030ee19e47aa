#!/usr/bin/env bash
# The walker table: our BenchWalkers scene beside the peer engine's same workload
# (../shared/peers/godot-walkers, Debian's godot3-server), whole processes, 600 frames,
# runs alternated ours/peer so that a change in the machine's load hits both alike.
#   bench/walkers_table.sh [runs] [counts...]     (default: 3 runs at 100 1000 10000)
# Prints one line a run: who, walkers, wall seconds, peak RSS in KB; then the medians.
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

timed() {  # who walkers command...: wall time to the millisecond, which GNU time does not give
    local who=$1 n=$2 begin end
    shift 2
    begin=$(date +%s%N)
    /usr/bin/time -f "%M" -o "$scripts/rss" "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    printf '%s %s %.3f %s\n' "$who" "$n" "$((end - begin))e-9" "$(cat "$scripts/rss")"
}

# The medians of each count's runs: microseconds a walker a frame, (run - start-up) / frames / N,
# and how many times longer the peer took.
summary() {
    awk -v frames=$frames '
        function median(list,   k, v, n, i, j, t) {
            n = split(list, v, " ")
            for (i = 2; i <= n; ++i) for (j = i; j > 1 && v[j - 1] > v[j]; --j) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
            return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
        }
        !/^#/ { wall[$1, $2] = wall[$1, $2] " " $3; if (!seen[$2]++) order[++count] = $2 }
        END {
            print "# walkers  us_a_walker_a_frame  peer/ours  (medians)"
            for (i = 1; i <= count; ++i) {
                n = order[i]; ours = median(wall["ours", n])
                printf "# %-8d %.3f                %.1fx\n", n, (ours - median(wall["ours-startup", n])) / frames / n * 1e6,
                       median(wall["peer", n]) / ours
            }
        }'
}

echo "# who walkers wall_s peak_rss_kb   ($(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg))"
for n in "${counts[@]}"; do
    for frame_count in 0 $frames; do
        printf 'set BenchWalkers %s\nload BenchWalkers\nframes %s\n' "$n" "$frame_count" >"$scripts/w$n-$frame_count.hunt"
    done
    for ((run = 0; run < runs; ++run)); do
        timed ours-startup "$n" "$game" --headless --script "$scripts/w$n-0.hunt"
        timed ours "$n" "$game" --headless --script "$scripts/w$n-$frames.hunt"
        timed peer "$n" godot3-server --path "$peer" --fixed-fps 60 --disable-render-loop -- "n=$n" "frames=$frames"
    done
done | tee "$scripts/table"
summary <"$scripts/table"

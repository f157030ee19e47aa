#!/usr/bin/env bash
# ThreadSanitizer over the advertising service, the one part of the game with a thread of its
# own: builds a tree of its own (build-tsan/, or $WILDSCOPE_TSAN_DIR), then runs the ad tests
# and the advertising scenarios there. Any report fails the run.
#   scripts/tsan.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
tree="${WILDSCOPE_TSAN_DIR:-$WILDSCOPE_ROOT/build-tsan}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

cmake -S "$WILDSCOPE_ROOT" -B "$tree" -DWILDSCOPE_BENCH=OFF "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" >/dev/null
cmake --build "$tree" -j "$JOBS" --target engine_tests wildscope

export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1"
"$tree/tests/engine_tests" --gtest_filter='Ad*:Networks/AdBackendContract*:HouseAdBackend*'
for script in "$WILDSCOPE_ROOT"/tests/scenarios/ads_*.hunt; do
    # The scenarios that pass their own arguments check stderr, which is the runner's job.
    grep -q '^# *args:' "$script" && continue
    echo "tsan: $(basename "$script")"
    "$tree/app/wildscope" --headless --script "$script" >/dev/null
done
echo "tsan: clean"

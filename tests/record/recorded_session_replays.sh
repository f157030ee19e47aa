#!/bin/sh
# Plays a short game in a real window on a virtual X display (the main menu's
# settings panel, its music switch off and on, the back key twice, NO in the exit
# dialogue), recorded with --record; then replays the recording headless and
# checks the replay ends in the state the windowed game ended in.
# Usage: recorded_session_replays.sh WILDSCOPE WORK_FOLDER
set -eu
wildscope=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
recording=$work/session.hunt

if [ -z "${IN_XVFB:-}" ]; then
    IN_XVFB=1 exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

# In a sanitizer build, the X11 and GL driver stack (libdbus, Mesa's drivers unloaded at exit)
# leaves allocations LeakSanitizer cannot even name; our own code is leak-checked by the
# headless replay below and by every other test.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    "$wildscope" --record "$recording" --data-dir "$work/data" --size 1024x768 --mute 2>"$work/stderr.txt" &
game=$!
tries=0
until window=$(xdotool search --name '^Wildscope$' 2>/dev/null | head -1) && [ -n "$window" ]; do
    tries=$((tries + 1))
    [ $tries -lt 150 ] || { echo "the game window never appeared"; kill $game; exit 1; }
    sleep 0.1
done
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep 0.5; }
# The main menu writes its sound switches when it is made: the settings file appears then,
# however slow the machine (a sanitizer build, a loaded CI runner).
tries=0
until [ -f "$work/data/settings.txt" ]; do
    tries=$((tries + 1))
    [ $tries -lt 300 ] || { echo "the main menu never opened"; kill $game; exit 1; }
    sleep 0.1
done
sleep 1
click 121 390            # the settings button
click 650 174            # music off
click 650 174            # music on
xdotool key --window "$window" Escape; sleep 0.5   # closes the panel
xdotool key --window "$window" Escape; sleep 0.8   # the exit dialogue
click 632 569            # NO: the game quits
tries=0
while kill -0 $game 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -lt 300 ] || { echo "the game did not quit on NO"; kill $game; exit 1; }
    sleep 0.1
done
wait $game

grep -q '^touch down' "$recording" || { echo "the recording holds no touches"; exit 1; }
grep -q '^key Escape' "$recording" || { echo "the recording holds no keys"; exit 1; }
expected=$(cat "$recording.end")
replayed=$("$wildscope" --headless --script "$recording")
if [ "$expected" != "$replayed" ]; then
    echo "the replay ended elsewhere than the windowed game"
    echo "recorded: $expected" | cut -c1-400
    echo "replayed: $replayed" | cut -c1-400
    exit 1
fi
echo "the replay of $recording ended in the recorded state"

#!/usr/bin/env bash
# `airport play` in a virtual display, driven by synthetic mouse and key events: a click on a
# button, a drag after the window was made smaller (so the letterbox's scaling counts), a click
# that changes the scene, then Esc, which must end the game cleanly.
# Usage: play_window.sh AIRPORT PACK. Exits 77 (skipped) where Xvfb or xdotool is not installed.
set -euo pipefail
airport=$1
pack=$2
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done

work=$(mktemp -d)
xvfb="" game=""
# Ends a process: asked first, forced after two seconds. The game goes before its display does,
# since a game that loses its display while it quits can hang.
stop() {
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 20); do kill -0 "$1" 2>/dev/null || return 0; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
}
cleanup() {
  [ -z "$game" ] || stop "$game"
  [ -z "$xvfb" ] || stop "$xvfb"
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  echo "--- game output"; cat "$work/out" "$work/err" 2>/dev/null || true
  exit 1
}

# Xvfb picks a free display and writes its number once it takes connections.
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=":$(head -1 "$work/display")"

"$airport" play --pack "$pack" --data-dir "$work/data" >"$work/out" 2>"$work/err" &
game=$!
win=$(timeout 20 xdotool search --sync --name '^Airport - Desk$' | head -1) || fail "no window came up"

# Waits until the game has printed a line containing TEXT.
await() {
  for _ in $(seq 100); do grep -qF -- "$1" "$work/out" && return 0; sleep 0.1; done
  fail "expected a line with \"$1\""
}

# At 1280 x 768 a window pixel is a scene pixel: the button "ping" spans x 40-240, y 68-168.
xdotool mousemove --window "$win" 140 118 click 1
await "ping desk"

# At 640 x 480 the scene is drawn at half size with 48-pixel bars above and below it.
xdotool windowsize --sync "$win" 640 480
sleep 0.5
# The box at world (-3, -1) sits at window (220, 273); world (3, 1.5) is at window (420, 190).
xdotool mousemove --window "$win" 220 273 mousedown 1
for i in $(seq 1 10); do
  xdotool mousemove --window "$win" $((220 + i * 20)) $((273 - i * 83 / 10))
  sleep 0.03
done
xdotool mousemove --window "$win" 420 190 mouseup 1
await "drag end box at (3.00, 1.50)"

# A press in the bar above the scene is no press, though the button "go" touches the scene's top
# edge just below it; a press on the button loads the yard.
xdotool mousemove --window "$win" 580 20 click 1
sleep 0.5
grep -qF 'scene "Yard"' "$work/out" && fail "a press in the bar pressed the button below it"
xdotool mousemove --window "$win" 580 90 click 1
await 'scene "Yard"'
timeout 10 xdotool search --sync --name '^Airport - Yard$' >/dev/null || fail "the title does not name the new scene"

xdotool windowfocus --sync "$win" key Escape
for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game" 2>/dev/null && fail "Esc did not end the game"
code=0
wait "$game" || code=$?
game=""
[ "$code" -eq 0 ] || fail "the game ended with exit status $code"
[ ! -s "$work/err" ] || fail "the game printed problems"
echo "play in a window: ok"

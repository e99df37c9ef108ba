#!/usr/bin/env bash
# Builds the game and opens the shipped scene pack in a window: the mouse (or a finger) drags and
# presses, Esc or closing the window quits. Run options (--scene NAME, --data-dir DIR) pass through.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/build.sh"
exec "$root/build/airport" play --pack "$root/scenes" "$@"

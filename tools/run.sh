#!/usr/bin/env bash
# Builds the game and plays a short play-through of the shipped scene pack (tests/e2e/hub/play_through.touch).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/build.sh"
"$root/build/airport" run --pack "$root/scenes" --script "$root/tests/e2e/hub/play_through.touch" "$@"

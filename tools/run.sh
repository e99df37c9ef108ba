#!/usr/bin/env bash
# Builds the game and plays the road of one figure on the shipped scene pack.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/build.sh"
"$root/build/airport" run --pack "$root/scenes" --script "$root/tests/e2e/figures1/road_of_c3.touch" "$@"

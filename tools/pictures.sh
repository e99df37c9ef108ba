#!/usr/bin/env bash
# Draws scenes of the shipped pack with `airport shot` into docs/, one picture per scene named on
# the command line, after PICTURE_SECONDS (default 5, past the hub's loading screen) seconds of play:
#   bash tools/pictures.sh "Selection" "Ground Floor"   ->  docs/scene-selection.png, docs/scene-ground-floor.png
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -eq 0 ]; then
  echo "usage: bash tools/pictures.sh SCENE..." >&2
  exit 2
fi
bash "$root/tools/build.sh"
for scene in "$@"; do
  slug=$(printf '%s' "$scene" | tr 'A-Z ' 'a-z-' | tr -cd 'a-z0-9-')
  out="$root/docs/scene-$slug.png"
  "$root/build/airport" shot --pack "$root/scenes" --scene "$scene" --seconds "${PICTURE_SECONDS:-5}" --out "$out" >/dev/null
  echo "$out"
done

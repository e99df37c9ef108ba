#!/usr/bin/env bash
# Draws scenes of the shipped pack with `airport shot` into docs/, one picture per scene, after
# PICTURE_SECONDS (default 5, past the hub's loading screen) seconds of play. Without arguments it
# redraws the pictures that the README shows; with scene names, those scenes:
#   bash tools/pictures.sh                            ->  every picture of the README
#   bash tools/pictures.sh "Selection" "Ground Floor" ->  docs/scene-selection.png, docs/scene-ground-floor.png
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ $# -eq 0 ]; then
  set -- "Selection" "Ground Floor" "Room2" "Cafe" "Room1" "Outdoor"
fi
bash "$root/tools/build.sh"
data="$(mktemp -d)"  # a store of its own, so no unlock of the user's shows in the pictures
trap 'rm -rf "$data"' EXIT
for scene in "$@"; do
  slug=$(printf '%s' "$scene" | tr 'A-Z ' 'a-z-' | tr -cd 'a-z0-9-')
  out="$root/docs/scene-$slug.png"
  "$root/build/airport" shot --pack "$root/scenes" --scene "$scene" --seconds "${PICTURE_SECONDS:-5}" \
    --data-dir "$data" --out "$out" >/dev/null
  echo "$out"
done

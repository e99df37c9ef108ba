#!/usr/bin/env bash
# Installs what the build needs, then configures and builds into build/ (or $BUILD_DIR).
# The compiler's output is kept in the build folder's build.log and shown only when it fails.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/tools/install-deps.sh"
build="${BUILD_DIR:-$root/build}"
mkdir -p "$build"
echo "building into $build"
if ! { cmake -S "$root" -B "$build" "$@" && cmake --build "$build" -j"$(nproc)"; } >"$build/build.log" 2>&1; then
  cat "$build/build.log"
  echo "build failed (log: $build/build.log)" >&2
  exit 1
fi

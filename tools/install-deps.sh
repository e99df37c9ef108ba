#!/usr/bin/env bash
# Installs the build and test dependencies from Debian packages, and any further packages named on
# the command line. Safe to run again.
# Prints one line per step; the package manager's own output is shown only when a step fails.
set -euo pipefail
pkgs=(cmake g++ make python3 libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev fonts-dejavu-core "$@")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -gt 0 ] || exit 0

log="$(mktemp)"
trap 'rm -f "$log"' EXIT
step() {
  local what="$1"
  shift
  echo "$what"
  if ! "$@" >"$log" 2>&1; then
    cat "$log"
    echo "failed: $what" >&2
    exit 1
  fi
}
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
step "updating the package lists" $sudo apt-get update
step "installing: ${missing[*]}" $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"

#!/usr/bin/env bash
# Installs the build and test dependencies from Debian packages. Safe to run again.
set -euo pipefail
pkgs=(cmake g++ make python3 libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev googletest libbenchmark-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi

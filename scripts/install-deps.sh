#!/usr/bin/env bash
# Installs the Debian packages Waveshooter needs, if any are missing.
# Needs root for apt-get; without it, prints the one command to run and fails.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config python3 time
  libsqlite3-dev libbullet-dev libsdl2-dev libgl-dev libgl1-mesa-dri
  libgtest-dev libgmock-dev libbenchmark-dev
  libpugixml-dev libfribidi-dev libcurl4-openssl-dev nlohmann-json3-dev
  libglm-dev libcli11-dev libstb-dev libimgui-dev
  librecast-dev
  fonts-dejavu-core espeak-ng xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run this, then try again:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q --no-install-recommends "${missing[@]}"

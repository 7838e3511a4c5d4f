#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build and the tests need and
# the machine does not have yet. A second run installs nothing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libpng-dev zlib1g-dev libfreetype-dev fonts-dejavu-core fonts-nanum
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri mesa-utils
  libopenal-dev libespeak-ng-dev
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev
  xvfb xauth xdotool x11-utils python3-pil imagemagick
  clang-14 libclang-rt-14-dev
  python3-numpy python3-scipy libeigen3-dev python3-geographiclib geographiclib-tools
  ffmpeg sox espeak-ng units python3-pymetar libgeo-metar-perl
  xfoil weather-util-data gmt-gshhg-low gmt libnetcdf-dev python3-shapely
  casacore-data-igrf
  xplanet xplanet-images python3-ephem libjpeg-dev
  tesseract-ocr
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

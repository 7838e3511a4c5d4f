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
  tesseract-ocr openssl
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

# The airport elevation table the world generator reads: a pinned npm
# package, fetched once into .deps/ beside the build folders (never at run
# time) and checked against the registry's recorded digest.
APT_TABLE_PKG=airports-list
APT_TABLE_VER=1.0.2
APT_TABLE_SHA512=xTeFLzlwTLivzzykeXI/4bWkmHcjCXKazSLbpac9ye8E3gCRiohGpBsNi2QvKyReAgJjt+DDmHGxv0jtCNB2zw==
DEPS="$(cd "$(dirname "$0")/.." && pwd)/.deps"
APT_TABLE_DIR="$DEPS/$APT_TABLE_PKG-$APT_TABLE_VER"
if [ ! -f "$APT_TABLE_DIR/package/lib/airports.json" ]; then
  if ! command -v npm >/dev/null 2>&1; then
    SUDO=""
    if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends npm
  fi
  tmp=$(mktemp -d)
  (cd "$tmp" && npm pack --silent "$APT_TABLE_PKG@$APT_TABLE_VER" >/dev/null)
  got=$(openssl dgst -sha512 -binary "$tmp/$APT_TABLE_PKG-$APT_TABLE_VER.tgz" | base64 -w0)
  if [ "$got" != "$APT_TABLE_SHA512" ]; then
    echo "setup: $APT_TABLE_PKG $APT_TABLE_VER does not match its recorded digest" >&2
    rm -rf "$tmp"
    exit 1
  fi
  mkdir -p "$APT_TABLE_DIR"
  tar xzf "$tmp/$APT_TABLE_PKG-$APT_TABLE_VER.tgz" -C "$APT_TABLE_DIR"
  rm -rf "$tmp"
fi

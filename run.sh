#!/usr/bin/env bash
# Sets up what is missing, builds, and starts Aviora on the bundled data.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAVIORA_TESTS=OFF -DAVIORA_BENCH=OFF
cmake --build build
cd build/app
exec ./Aviora

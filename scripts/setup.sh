#!/usr/bin/env bash
# Installs every Debian package the build and the tests use, and nothing else. Fast when
# they are all there.
set -euo pipefail

packages=(
  build-essential clang cmake ninja-build pkg-config           # both compilers, the build
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libopenal-dev   # the engine layer
  nlohmann-json3-dev fonts-dejavu-core                          # the engine layer, content
  libcairo2-dev                                                 # the art generator
  libgtest-dev libgmock-dev libbenchmark-dev                    # tests and benchmarks
  desktop-file-utils appstream                                  # the install test's validators
  xvfb xauth xdotool                                            # window tests on a virtual X display
  libegl-mesa0 libgl1-mesa-dri                                  # the accelerated render path
  libclang-rt-14-dev                                            # libFuzzer, for scripts/fuzz.sh
  libcpp-httplib-dev libpqxx-dev libhiredis-dev libsqlite3-dev libssl-dev  # the leaderboard server
  postgresql redis-server                                       # its stores, for its tests
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
$sudo apt-get install -y --no-install-recommends "${missing[@]}"

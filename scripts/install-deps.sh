#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing; more packages may be named
# as arguments (the benchmark script's tools).
set -euo pipefail
packages=(
  cmake ninja-build clang-14 libclang-rt-14-dev pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libfmt-dev libspdlog-dev nlohmann-json3-dev
  libbullet-dev
  libopenal-dev libasound2-dev
  libhowardhinnant-date-dev tzdata
  libstb-dev fonts-dejavu-core
  libsdl2-dev libgl1-mesa-dev libgl1-mesa-dri xvfb xauth
  libcpp-httplib-dev libssl-dev ca-certificates zlib1g-dev
  libxml2-dev
  "$@"
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

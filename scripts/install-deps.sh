#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and printing need, and any further packages
# named as arguments (a developer tool's own). Quick when nothing is missing.
set -euo pipefail
PACKAGES=(g++ cmake ninja-build make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth poppler-utils fonts-urw-base35 fonts-dejavu-core "$@")
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages: ${missing[*]}" >&2
  echo "Run: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"

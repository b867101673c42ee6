#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and printing need; with `clang`, also what the
# clang builds need (the sanitizer tests and the fuzz targets: the compiler, its sanitizer and
# libFuzzer runtimes, and llvm-symbolizer for readable reports); with `shots`, what
# scripts/window-shot.sh needs. Quick when nothing is missing.
set -euo pipefail
PACKAGES=(g++ cmake ninja-build make qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev
          xvfb xauth poppler-utils fonts-urw-base35 fonts-dejavu-core)
for set in "$@"; do
  case "$set" in
    clang) PACKAGES+=(clang libclang-rt-14-dev llvm) ;;
    shots) PACKAGES+=(openbox metacity x11-utils) ;;
    *) echo "Unknown package set: $set (known: clang, shots)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${PACKAGES[@]}"; do
  # Installed, not merely known: a removed package keeps a status entry while its settings stay.
  [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" == *" ok installed" ]] || missing+=("$p")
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

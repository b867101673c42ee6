#!/usr/bin/env bash
# Screenshots of the program's windows as an operator sees them: each window on a virtual X
# display under a real window manager (openbox), saved as a PNG with the window manager's frame.
#   scripts/window-shot.sh frmAbout /tmp/shots/frmAbout.png
#   scripts/window-shot.sh all /tmp/shots          (every window the tool knows, NAME.png each)
# The windows it knows are listed by the tool (tests/tools/window_catalogue.cpp makes them).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: $0 WINDOW|all OUT.png|OUTDIR" >&2; exit 2; }
window=$1
out=$2
BUILD=${BUILD:-build}

PACKAGES=(openbox xvfb xauth x11-utils)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages: ${missing[*]}" >&2
    echo "Run: sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

make configure BUILD="$BUILD" >/dev/null
cmake --build "$BUILD" --target window_shot -j "${JOBS:-3}" >/dev/null
tool=$PWD/$BUILD/tests/tools/window_shot

# Inside the display: the window manager first, then one run of the tool per window.
session='
  openbox >/dev/null 2>&1 &
  wm=$!
  sleep 1
  rc=0
  if [ "$1" = all ]; then
    mkdir -p "$2"
    for w in $("$0" --list); do "$0" "$w" "$2/$w.png" || rc=1; done
  else
    "$0" "$1" "$2" || rc=1
  fi
  kill $wm
  exit $rc
'
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "$session" "$tool" "$window" "$out"

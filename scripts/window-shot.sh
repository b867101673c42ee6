#!/usr/bin/env bash
# Screenshots of the program's windows as an operator sees them: each window on a virtual X
# display under a real window manager (openbox, or WM=metacity), saved as a PNG with its frame.
#   scripts/window-shot.sh frmAbout /tmp/shots/frmAbout.png
#   scripts/window-shot.sh all /tmp/shots          (every window the tool knows, NAME.png each)
# The windows it knows are listed by the tool (tests/tools/window_catalogue.cpp makes them).
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 WINDOW|all OUT.png|OUTDIR" >&2; exit 2; }
window=$1
out=$(realpath -m "$2")
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}

# The window manager and xprop come on top of what the build needs.
bash scripts/install-deps.sh shots

make configure BUILD="$BUILD" >/dev/null
cmake --build "$BUILD" --target window_shot -j "${JOBS:-3}" >/dev/null
tool=$PWD/$BUILD/tests/tools/window_shot

# Inside the display: the window manager first, then one run of the tool per window.
session='
  ${WM:-openbox} >/dev/null 2>&1 &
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

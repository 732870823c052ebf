#!/usr/bin/env bash
# Runs a Windows program under Wine in the project's private prefix, creating
# the prefix the first time. Usage: tools/wine-run.sh program.exe [args...]
# MAVRO_WINEPREFIX chooses the prefix (default ~/.mavro/wineprefix).
set -euo pipefail
export WINEPREFIX=${MAVRO_WINEPREFIX:-$HOME/.mavro/wineprefix}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32
mkdir -p "$(dirname "$WINEPREFIX")"
(
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
  fi
) 9>"$WINEPREFIX.lock"
# The prefix's server stays a minute after its last program ends: left to
# itself it goes after 3 s, and a program started just as it goes fails with
# "Connection reset by peer". Its own standard files, so no caller's pipe
# stays open behind it. Fails harmlessly when one is running already.
wineserver -p60 </dev/null >/dev/null 2>&1 || true
exec wine "$@"

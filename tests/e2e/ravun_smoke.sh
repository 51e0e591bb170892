#!/usr/bin/env bash
# Starts the real game once on an empty data folder, ends it from outside, and checks that it
# stored its record on the way out and exited with 0.
# Usage: ravun_smoke.sh [--end HOW] RAVUN RAVU_TOOL            (the game as built)
#        ravun_smoke.sh [--end HOW] --install BUILD RAVU_TOOL  (installs BUILD into a temporary
#                                                               prefix and starts that game)
# HOW: sigterm (the default: a desktop session ending, under the dummy drivers), windowclose
# (its X window destroyed by another client) or xserver-gone (the X connection lost); the
# last two run on an X server of their own and are skipped (77) without Xvfb and xdotool.
set -euo pipefail
work=$(mktemp -d)
xserver=
cleanup() {
  [[ -n "$xserver" ]] && kill "$xserver" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

end=sigterm
if [[ "$1" == "--end" ]]; then
  end=$2
  shift 2
fi

if [[ "$1" == "--install" ]]; then
  cmake --install "$2" --prefix "$work/prefix" >/dev/null
  ravun="$work/prefix/bin/ravun"
  for f in share/applications/ravun.desktop share/icons/hicolor/16x16/apps/ravun.png \
           share/icons/hicolor/512x512/apps/ravun.png share/ravun/assets/layouts/HomeScene.json; do
    [[ -f "$work/prefix/$f" ]] || { echo "not installed: $f"; exit 1; }
  done
  # The installed game finds its assets from where it lies, not from the build.
  unset RAVU_ASSET_DIR
  tool=$3
else
  ravun=$1
  tool=$2
fi

if [[ "$end" == sigterm ]]; then
  export SDL_VIDEODRIVER=dummy
else
  command -v Xvfb >/dev/null && command -v xdotool >/dev/null || { echo "no Xvfb or xdotool"; exit 77; }
  Xvfb -displayfd 3 -screen 0 800x1000x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
  xserver=$!
  deadline=$((SECONDS + 30))
  until [[ -s "$work/display" ]]; do
    ((SECONDS < deadline)) || { echo "Xvfb gave no display within 30 s"; exit 1; }
    sleep 0.1
  done
  export DISPLAY=":$(head -1 "$work/display")" SDL_VIDEODRIVER=x11 NO_AT_BRIDGE=1
fi
export XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_DATA_HOME"
"$ravun" >"$work/out.txt" 2>&1 &
pid=$!
# Up once its title screen has started: the frame loop runs and its rate has settled. A first
# start stores then that it tried the push registration (pushFlg 1); the record's first copies,
# written while the game still loads, come well before its first frame.
title_started() {
  [[ -s "$XDG_DATA_HOME/ravu/ravu_prim" ]] || return 1
  "$tool" --dir "$XDG_DATA_HOME/ravu" save dump 2>/dev/null | python3 -c '
import json, sys
sys.exit(0 if json.load(sys.stdin)["record"].get("pushFlg") == 1 else 1)' 2>/dev/null
}
deadline=$((SECONDS + 60))
until title_started; do
  if ! kill -0 "$pid" 2>/dev/null; then
    echo "the game ended by itself:"; cat "$work/out.txt"; exit 1
  fi
  if ((SECONDS >= deadline)); then
    kill -KILL "$pid"; echo "no title screen within 60 s:"; cat "$work/out.txt"; exit 1
  fi
  sleep 0.1
done
# Some seconds of play at the settled rate: 25 frames make the second of play time that the
# record holds only once stored at the end.
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the game ended by itself:"; cat "$work/out.txt"; exit 1
fi
case "$end" in
  sigterm) kill -TERM "$pid" ;;
  windowclose) xdotool search --sync --pid "$pid" --name '^Ravun$' windowclose ;;
  xserver-gone) kill "$xserver"; wait "$xserver" || true; xserver= ;;
esac
# No window left, it must not linger.
deadline=$((SECONDS + 30))
while kill -0 "$pid" 2>/dev/null; do
  if ((SECONDS >= deadline)); then
    kill -KILL "$pid"
    echo "still running 30 s after the end ($end):"; cat "$work/out.txt"; exit 1
  fi
  sleep 0.1
done
status=0
wait "$pid" || status=$?
if [[ $status -ne 0 ]]; then
  echo "the game exited with $status:"; cat "$work/out.txt"; exit 1
fi
"$tool" --dir "$XDG_DATA_HOME/ravu" save dump >"$work/dump.json"
python3 - "$work/dump.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
r = d["record"]
problems = []
if d["status"] != "READ_SUCCESS": problems.append("status " + d["status"])
if d["repairsLeftUndone"]: problems.append("a copy needs repair")
# A first start: level 1, the first month, four uses, sound on.
for key, want in {"growLv": 1, "oddMonth": 1, "oddWeek": 4, "soundNg": 0}.items():
    if r.get(key) != want: problems.append(f"{key} is {r.get(key)!r}, not {want}")
if not isinstance(r.get("play_jikan"), (int, float)) or r["play_jikan"] < 1:
    problems.append("the time played was not stored on the way out")
if problems:
    print(json.dumps(d, indent=1)); print("; ".join(problems)); sys.exit(1)
PY
echo "came up, ended ($end), stored its record and left a sound first-start record"

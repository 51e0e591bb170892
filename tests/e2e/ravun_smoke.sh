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
  for _ in $(seq 100); do [[ -s "$work/display" ]] && break; sleep 0.1; done
  export DISPLAY=":$(head -1 "$work/display")" SDL_VIDEODRIVER=x11 NO_AT_BRIDGE=1
fi
export XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_DATA_HOME"
"$ravun" >"$work/out.txt" 2>&1 &
pid=$!
# Up once the first start has stored its record.
for _ in $(seq 200); do
  [[ -s "$XDG_DATA_HOME/ravu/ravu_prim" ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
# Long enough for a whole second of play, which the record holds only once stored at the end.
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
for _ in $(seq 100); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  echo "still running 10 s after the end ($end):"; cat "$work/out.txt"; exit 1
fi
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

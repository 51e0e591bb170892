#!/usr/bin/env bash
# Starts the real game once on an empty data folder under the dummy drivers, ends it the way
# a desktop session does (SIGTERM), and checks the record it stored.
# Usage: ravun_smoke.sh RAVUN RAVU_TOOL            (the game as built)
#        ravun_smoke.sh --install BUILD RAVU_TOOL  (installs BUILD into a temporary prefix
#                                                   and starts the installed game)
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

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

export XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_DATA_HOME"
"$ravun" >"$work/out.txt" 2>&1 &
pid=$!
# Up once the first start has stored its record.
for _ in $(seq 200); do
  [[ -s "$XDG_DATA_HOME/ravu/ravu_prim" ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
sleep 0.5
if ! kill -TERM "$pid" 2>/dev/null; then
  echo "the game ended by itself:"; cat "$work/out.txt"; exit 1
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
if not isinstance(r.get("play_jikan"), (int, float)): problems.append("no play time")
if problems:
    print(json.dumps(d, indent=1)); print("; ".join(problems)); sys.exit(1)
PY
echo "came up, ended on SIGTERM and stored a sound first-start record"

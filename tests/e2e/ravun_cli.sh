#!/usr/bin/env bash
# The real game's command line: --help and --version answer and exit 0 without starting the
# game, an unknown option is refused with exit status 2, and the data and asset folders given
# on the command line are the ones used.
# Usage: ravun_cli.sh RAVUN
set -euo pipefail
ravun=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/home" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fail() { echo "$*"; exit 1; }

for opt in --help -h; do
  status=0
  timeout 20 "$ravun" "$opt" >"$work/out" 2>"$work/err" || status=$?
  [[ $status -eq 0 ]] || fail "$opt: exit status $status"
  grep -q '^Usage: ravun \[OPTION\]' "$work/out" || fail "$opt: no usage on stdout"
  for o in --fullscreen --data-dir --asset-dir --version; do
    grep -q -- "$o" "$work/out" || fail "$opt: $o is not listed"
  done
  [[ ! -s "$work/err" ]] || fail "$opt wrote to stderr: $(cat "$work/err")"
done
[[ ! -e "$XDG_DATA_HOME" ]] || fail "--help started the game (it made the data folder)"

status=0
timeout 20 "$ravun" --version >"$work/out" 2>&1 || status=$?
[[ $status -eq 0 ]] || fail "--version: exit status $status"
grep -qE '^ravun [0-9]+\.[0-9]+\.[0-9]+$' "$work/out" || fail "--version printed: $(cat "$work/out")"

status=0
timeout 20 "$ravun" --frobnicate >"$work/out" 2>"$work/err" || status=$?
[[ $status -eq 2 ]] || fail "an unknown option: exit status $status"
[[ "$(head -1 "$work/err")" == "ravun: unknown option --frobnicate" ]] ||
  fail "an unknown option: $(head -1 "$work/err")"
grep -q '^Usage: ravun' "$work/err" || fail "an unknown option: no usage on stderr"
[[ ! -s "$work/out" ]] || fail "an unknown option wrote to stdout"

# An asset folder given on the command line is the one read: an empty one stops the start.
mkdir "$work/no_assets"
status=0
timeout 60 "$ravun" --asset-dir="$work/no_assets" --data-dir "$work/saves" >"$work/out" 2>&1 ||
  status=$?
[[ $status -eq 1 ]] || fail "an empty asset folder: exit status $status: $(cat "$work/out")"

# The data folder given is where the record goes; the game ended as a desktop session does.
rm -rf "$work/saves"
status=0
"$ravun" --data-dir "$work/saves" >"$work/out" 2>&1 &
pid=$!
for _ in $(seq 200); do
  [[ -s "$work/saves/ravu_prim" ]] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill -TERM "$pid" 2>/dev/null || fail "the game ended by itself: $(cat "$work/out")"
wait "$pid" || status=$?
[[ $status -eq 0 ]] || fail "the game exited with $status: $(cat "$work/out")"
[[ -s "$work/saves/ravu_prim" ]] || fail "no record in the given data folder"
[[ ! -e "$XDG_DATA_HOME" ]] || fail "the record went to the data home"
echo "help, version, an unknown option and both folders behave"

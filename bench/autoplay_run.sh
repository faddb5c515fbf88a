#!/usr/bin/env bash
# bench/autoplay_run.sh [BUILD]: the frame-cost figures of a 12-level autoplay, headless at the
# default 1/60 s step, once on every core this shell may use and once on two (taskset -c 0,1),
# each on a fresh data folder; prints both figure sets against the targets (at least 200x
# real time, at most 100 MB peak memory) and exits non-zero when a run fails or misses one.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd -P)"
build="${1:-$root/build}"
exe="$build/src/comboforge"
if [[ ! -x "$exe" ]]; then
  echo "autoplay_run: $exe is not built" >&2
  exit 2
fi
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

status=0
run() {  # run NAME [CPU-LIST]
  local name="$1" cpus="${2:-}" out="$scratch/${1// /-}.txt"
  local data="$scratch/${name// /-}-data"
  local cmd=("$exe" --headless --autoplay --levels 12 --seed 7 --profile --assets "$root/assets" --data-dir "$data")
  [[ -n "$cpus" ]] && cmd=(taskset -c "$cpus" "${cmd[@]}")
  echo "=== autoplay, 12 levels, $name${cpus:+ (taskset -c $cpus)}"
  if ! SDL_AUDIODRIVER=dummy "${cmd[@]}" >"$out" 2>&1; then
    echo "autoplay_run: the $name run failed:" >&2
    tail -n 20 "$out" >&2
    status=1
    return
  fi
  grep '^profile: ' "$out"
  local ratio mb
  ratio="$(sed -n 's/^profile: simulated per wall second \([0-9.]*\)x$/\1/p' "$out")"
  mb="$(sed -n 's/^profile: peak memory \([0-9.]*\) MB$/\1/p' "$out")"
  local verdict
  verdict="$(awk -v r="$ratio" -v m="$mb" 'BEGIN {
    ok = (r >= 200 && m <= 100)
    printf "target: >= 200x real time: %s (%.1fx); <= 100 MB peak: %s (%.1f MB)\n", (r >= 200 ? "met" : "MISSED"), r, (m <= 100 ? "met" : "MISSED"), m
    exit ok ? 0 : 1 }')" || status=1
  echo "$verdict"
}

run "all cores"
if (( $(nproc) >= 2 )); then
  run "two cores" 0,1
else
  echo "autoplay_run: fewer than two cores; the two-core run is skipped"
fi
exit "$status"

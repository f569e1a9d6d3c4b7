#!/usr/bin/env bash
# Starts the application on the simulated fleet and a peer application alternately on one X
# server (Xvfb, software OpenGL), several times each, and reports medians and ratios of what a
# user sees: time from launch to the mapped window and to its first frame, and memory 5 s after
# the window mapped (resident then, and peak until then). Goals: the first frame no later than
# the peer's mapped window, and peak memory at most 1.5x the peer's.
#
# Usage: bench/startup_peers.sh [RUNS]   (default 5)
#   APP    the application's command  (default: build/release/kelvane --simulate)
#   PEER   the peer's command         (default: ddcui, Debian's DDC/CI tool for Qt Widgets)
#   WATCH  the window timer           (default: build/release/bench/startup_peers/dravolin_window_watch)
set -euo pipefail

runs=${1:-5}
app=${APP:-build/release/kelvane --simulate}
peer=${PEER:-ddcui}
watch=${WATCH:-build/release/bench/startup_peers/dravolin_window_watch}
metrics=(mapped_ms first_frame_ms rss_kb peak_rss_kb)

# A server of its own with a black root, so that an unpainted window reads as black.
if [ -z "${STARTUP_PEERS_SERVER:-}" ]; then
  export STARTUP_PEERS_SERVER=1
  exec xvfb-run -a -s "-screen 0 1920x1200x24 -br" "$0" "$@"
fi

# shellcheck source=median.sh
source "$(dirname "$0")/median.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The application keeps its settings and its instance lock apart from the user's.
export XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

for ((i = 0; i < runs; i++)); do
  for kind in app peer; do
    if [ "$kind" = app ]; then read -ra command <<< "$app"; else read -ra command <<< "$peer"; fi
    "$watch" "${command[@]}" 2>"$scratch/$kind.log" | record_metrics "$scratch/$kind." ||
      { echo "$kind run $((i + 1)) failed:" >&2; cat "$scratch/$kind.log" >&2; exit 1; }
  done
done

declare -A result
printf '%-16s %10s %10s %8s\n' "median of $runs" app peer ratio
for metric in "${metrics[@]}"; do
  a=$(median < "$scratch/app.$metric")
  p=$(median < "$scratch/peer.$metric")
  result[app.$metric]=$a
  result[peer.$metric]=$p
  printf '%-16s %10s %10s %8s\n' "$metric" "$a" "$p" "$(awk -v a="$a" -v p="$p" 'BEGIN { printf "%.2f", a / p }')"
done

awk -v f="${result[app.first_frame_ms]}" -v m="${result[peer.mapped_ms]}" \
    -v r="${result[app.peak_rss_kb]}" -v rp="${result[peer.peak_rss_kb]}" 'BEGIN {
  printf "goals: first frame <= peer mapped %s, peak RSS <= 1.5x peer %s\n",
         (f <= m) ? "met" : "MISSED", (r <= 1.5 * rp) ? "met" : "MISSED"
}'

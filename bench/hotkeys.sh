#!/usr/bin/env bash
# Runs the hotkey probe several times (each on a private Xvfb) and reports medians: a single
# press's time to the write reaching the simulated monitor (the 180 ms pause of the debounced
# writes included), and the writes a key held for about 1.2 s costs. Target: a held key writes
# once, like a slider drag.
#
# Usage: bench/hotkeys.sh [PROBE] [RUNS]   (default: build/release/bench/hotkeys/dravolin_hotkey_probe, 5)
set -euo pipefail

probe=${1:-build/release/bench/hotkeys/dravolin_hotkey_probe}
runs=${2:-5}
metrics=(press_to_write_ms_median press_to_write_ms_max held_key_presses held_key_writes)

# shellcheck source=median.sh
source "$(dirname "$0")/median.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for ((i = 0; i < runs; i++)); do
  "$probe" 2>/dev/null | record_metrics "$scratch/"
done

printf '%-28s %10s\n' "median of $runs" value
for metric in "${metrics[@]}"; do
  printf '%-28s %10s\n' "$metric" "$(median < "$scratch/$metric")"
done

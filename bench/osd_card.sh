#!/usr/bin/env bash
# Opens the KRE27FWM's picture tab through the views several times, offscreen, and reports
# medians: the time until every row in view shows its value against the DDC/CI floor for the
# reads it took, and the frames and timer events over 10 s with the card open. Targets: at most
# 100 ms over the floor (the card's first frame, which the reads wait for, and the rest of our
# own work), and no frame or timer of ours while nothing changes (Qt's font cache wakes every
# 10 s in any window with text; it is shown apart). The allowance is fixed rather than a share of
# the floor: the card's own cost does not grow with the number of reads.
#
# Usage: bench/osd_card.sh [PROBE] [RUNS]   (default: build/release/bench/osd_card/dravolin_osd_card_probe, 5)
set -euo pipefail

probe=${1:-build/release/bench/osd_card/dravolin_osd_card_probe}
runs=${2:-5}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
metrics=(picture_tab_ms picture_tab_reads picture_tab_floor_ms card_idle_frames card_idle_timers card_idle_font_cache_timers)

# shellcheck source=median.sh
source "$(dirname "$0")/median.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for ((i = 0; i < runs; i++)); do
  "$probe" 2>/dev/null | record_metrics "$scratch/"
done

declare -A result
printf '%-28s %10s\n' "median of $runs" value
for metric in "${metrics[@]}"; do
  result[$metric]=$(median < "$scratch/$metric")
  printf '%-28s %10s\n' "$metric" "${result[$metric]}"
done

awk -v t="${result[picture_tab_ms]}" -v floor="${result[picture_tab_floor_ms]}" \
    -v frames="${result[card_idle_frames]}" -v timers="${result[card_idle_timers]}" 'BEGIN {
  over = t - floor
  ok = (over <= 100) && (frames == 0) && (timers == 0)
  printf "picture tab: %.0f ms over the DDC/CI floor, %.3fx (target <= 100 ms) %s; idle card: %d frames, %d timers %s\n",
         over, t / floor, (over <= 100) ? "met" : "MISSED", frames, timers, (frames == 0 && timers == 0) ? "met" : "MISSED"
  exit ok ? 0 : 1
}'

#!/usr/bin/env bash
# Starts the application and a minimal Qt Quick window the same way, offscreen, several times
# each, and reports medians: time to the first frame, peak memory, and frames and CPU time
# during 5 s of idling. Targets: first frame within 1.5x and peak RSS within 1.4x of the
# minimal window, and no frame while nothing moves.
#
# Usage: bench/startup.sh [PROBE] [RUNS]   (default: build/release/bench/startup/dravolin_startup_probe, 5)
set -euo pipefail

probe=${1:-build/release/bench/startup/dravolin_startup_probe}
runs=${2:-5}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

# shellcheck source=median.sh
source "$(dirname "$0")/median.sh"

declare -A result
for kind in minimal app; do
  for metric in first_frame_ms peak_rss_kb idle_frames idle_cpu_ms; do : > "/tmp/startup.$kind.$metric"; done
  for ((i = 0; i < runs; i++)); do
    "$probe" "$kind" 2>/dev/null | record_metrics "/tmp/startup.$kind."
  done
  for metric in first_frame_ms peak_rss_kb idle_frames idle_cpu_ms; do
    result[$kind.$metric]=$(median < "/tmp/startup.$kind.$metric")
    rm -f "/tmp/startup.$kind.$metric"
  done
done

printf '%-16s %12s %12s %8s\n' "median of $runs" minimal app ratio
for metric in first_frame_ms peak_rss_kb idle_frames idle_cpu_ms; do
  m=${result[minimal.$metric]}
  a=${result[app.$metric]}
  ratio=$(awk -v a="$a" -v m="$m" 'BEGIN { if (m > 0) printf "%.2f", a / m; else print "-" }')
  printf '%-16s %12s %12s %8s\n' "$metric" "$m" "$a" "$ratio"
done

awk -v f="${result[app.first_frame_ms]}" -v fm="${result[minimal.first_frame_ms]}" \
    -v r="${result[app.peak_rss_kb]}" -v rm="${result[minimal.peak_rss_kb]}" -v idle="${result[app.idle_frames]}" 'BEGIN {
  ok = (f <= 1.5 * fm) && (r <= 1.4 * rm) && (idle == 0)
  printf "targets: first frame <= 1.5x %s, peak RSS <= 1.4x %s, idle frames = 0 %s\n",
         (f <= 1.5 * fm) ? "met" : "MISSED", (r <= 1.4 * rm) ? "met" : "MISSED", (idle == 0) ? "met" : "MISSED"
  exit ok ? 0 : 1
}'

#!/usr/bin/env bash
# The longest stall of the event loop while the Linux back-end enumerates the fake machine's six
# monitors, each connector's sysfs edid taking DELAY ms to open, as the kernel's connector probe
# can on hot-plug or resume. Prints the medians over RUNS runs.
#
# Usage: bench/enumeration_stall.sh [PROBE] [RUNS] [DELAY]
#   (default: build/release/bench/dravolin_enumeration_stall_probe, 5, 300)
# The fake I2C harness comes from FAKE_I2C_BUILD (default: the asan build).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
probe=${1:-build/release/bench/dravolin_enumeration_stall_probe}
runs=${2:-5}
delay=${3:-300}

# shellcheck source=median.sh
source "$here/median.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for ((i = 0; i < runs; i++)); do
  "$here/../tools/fake_i2c/with-fake-i2c" --timing none --edid-delay "$delay" -- "$probe" 2>/dev/null |
    record_metrics "$scratch/"
done

printf '%-24s %10s   (median of %d runs, edid opens taking %d ms)\n' metric value "$runs" "$delay"
for metric in longest_loop_stall_ms enumeration_ms monitors; do
  printf '%-24s %10s\n' "$metric" "$(median < "$scratch/$metric")"
done

#!/usr/bin/env bash
# Debian's ddcutil, unmodified, against the built-in fleet on a fake machine, and agreeing with
# kelvanectl about what was written: the harness stands in for the kernel well enough for a
# DDC/CI tool we did not write.
#   ddcutil_e2e.sh SERVER SHIM KELVANECTL
set -uo pipefail
server=$1 shim=$2 kelvanectl=$3
if ! command -v ddcutil >/dev/null; then
  echo "SKIPPED: ddcutil is not installed (scripts/setup installs it)"
  exit 77
fi
# shellcheck source=e2e_checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/e2e_checks.bash"

# Every monitor with DDC/CI on the bus the layout gives it, including the one sysfs links to no
# bus; the Samsung answers its EDID but not DDC/CI.
run ddcutil detect
check "detect lists the five monitors with DDC/CI" test "$(grep -c '^Display [0-9]' "$work/out")" -eq 5
check "detect finds each on its bus" out_has 'I2C bus: +/dev/i2c-3'
check "detect matches the unlinked bus to its connector" out_has 'DRM connector: +card1-DP-1'
check "detect reads the models from the EDID" out_has 'Model: +VXE27HNB'
check "detect sees the monitor without DDC/CI as invalid" out_has 'DDC communication failed'

run ddcutil --bus 1 getvcp 10
check "getvcp reads the brightness" out_has 'current value = +[0-9]+, max value = +100'
run ddcutil --bus 1 setvcp 10 40
check "setvcp writes it (and reads it back)" test "$status" -eq 0
run ddcutil --bus 1 getvcp 10
check "a new process reads back 40" out_has 'current value = +40, max value = +100'
run ddcutil --bus 1 getvcp 99
check "an unsupported code says so" out_has 'Unsupported feature code'

# kelvanectl and ddcutil see the same monitor state.
run "$kelvanectl" get 0 0x10
check "kelvanectl reads what ddcutil wrote" out_has '^0x10  40 \(maximum 100\)$'
run "$kelvanectl" set 0 0x10 55
run ddcutil --bus 1 getvcp 10
check "ddcutil reads what kelvanectl wrote" out_has 'current value = +55,'

finish

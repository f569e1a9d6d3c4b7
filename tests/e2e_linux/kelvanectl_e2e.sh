#!/usr/bin/env bash
# kelvanectl without --simulate against the built-in fleet on a fake machine: the monitors come
# from sysfs, DDC/CI goes over /dev/i2c-N, and what one run writes the next one reads.
#   kelvanectl_e2e.sh SERVER SHIM KELVANECTL
set -uo pipefail
server=$1 shim=$2 kelvanectl=$3
# shellcheck source=e2e_checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/e2e_checks.bash"

# run ARGUMENTS...: kelvanectl with them, under the harness.
run() { fake_i2c_run "$kelvanectl" "$@" >"$work/out" 2>"$work/err"; status=$?; }
# json PYTHON: evaluates a Python expression over the JSON output, bound to `out`.
json() { python3 -c "import json, sys; out = json.load(open(sys.argv[1])); sys.exit(0 if ($1) else 1)" "$work/out"; }

run list
check "list succeeds" test "$status" -eq 0
check "and says why the Samsung has no DDC/CI" out_has '^F: DDC/CI not available: '

# Connectors in card, then natural order; the Samsung has DDC/CI switched off. The VXE27HNB is on
# a connector that sysfs links to no bus, so it is only found by its EDID.
run --json list
check "list shows every monitor, with DDC/CI where it is on" json '
  [(m["id"], m["name"], m["ddcCiSupported"]) for m in out] == [
    ("card0-DP-1", "KRE27FWM", True), ("card0-DP-2", "VX27HN", True),
    ("card0-HDMI-A-1", "VX34HNT", True), ("card0-HDMI-A-2", "DELL U2720Q", True),
    ("card1-DP-1", "VXE27HNB", True), ("card1-DP-2", "C24F390", False)]'

run get 0 0x10
check "get reads the brightness" out_has '^0x10  [0-9]+ \(maximum 100\)$'

run set 0 0x10 40
check "set writes the brightness" test "$status" -eq 0
run get 0 0x10
check "a new process reads back what set wrote" out_has '^0x10  40 \(maximum 100\)$'

# The monitor found by its EDID alone is reached on the right bus: a value written to it is not
# seen by the others.
run set 4 0x10 63
check "set reaches the monitor found by its EDID" test "$status" -eq 0
run --json get 4 0x10
check "its value reads back" json 'out[0]["value"] == 63'
run --json get 0 0x10
check "the other monitor kept its own" json 'out[0]["value"] == 40'

run get 0 0x99
check "reading an unsupported code exits 2" test "$status" -eq 2
check "and says the monitor does not support it" grep -qi "not support" "$work/out" "$work/err"

run get 5 0x10
check "reading a monitor without DDC/CI exits 2" test "$status" -eq 2

run --json dump 0 --tab picture
check "dump reads the picture tab" test "$status" -eq 0
check "every picture setting was read, the brightness as set" json '
  out["entries"] and all(e["ok"] for e in out["entries"]) and
  [e["value"] for e in out["entries"] if e["code"] == 0x10] == [40]'

finish

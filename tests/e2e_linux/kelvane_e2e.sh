#!/usr/bin/env bash
# The application without --simulate against the built-in fleet on a fake machine, offscreen:
# the interface test that finds, shows and adjusts the emulated monitors, then kelvanectl in a
# process of its own reads back what the application wrote.
#   kelvane_e2e.sh SERVER SHIM UI_TESTS KELVANECTL
set -uo pipefail
server=$1 shim=$2 ui_tests=$3 kelvanectl=$4
# shellcheck source=../../tools/fake_i2c/fake_i2c.bash
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/fake_i2c/fake_i2c.bash"
work=$(mktemp -d)
trap 'fake_i2c_stop; rm -rf "$work"' EXIT
fake_i2c_start "$server" "$shim" "$work/fake" || exit 1

QT_QPA_PLATFORM=offscreen fake_i2c_run "$ui_tests" --gtest_filter='LinuxMonitorsTest.*' --gtest_brief=1 || exit 1
fake_i2c_run "$kelvanectl" --json get 0 0x10 >"$work/out" || { cat "$work/out"; exit 1; }
python3 -c 'import json, sys; value = json.load(open(sys.argv[1]))[0]["value"]; print("brightness read back:", value); sys.exit(0 if value == 33 else 1)' "$work/out"

#!/usr/bin/env bash
# Runs the harness's own check (fake_i2c_probe_test) under the preload library against a fresh
# server with the built-in fleet.
#   run_probe.sh SERVER SHIM PROBE
set -euo pipefail
server=$1 shim=$2 probe=$3
# shellcheck source=../../tools/fake_i2c/fake_i2c.bash
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/fake_i2c/fake_i2c.bash"
work=$(mktemp -d)
trap 'fake_i2c_stop; rm -rf "$work"' EXIT
fake_i2c_start "$server" "$shim" "$work/fake"
fake_i2c_run "$probe"

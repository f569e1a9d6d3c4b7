#!/usr/bin/env bash
# The package's udev rule, evaluated by the system's own udevadm against the fake machine's sysfs:
# the user at the seat gets the buses of the graphics cards and the DisplayPort AUX channels, and
# neither the SMBus, its multiplexer channel, the GPIO bus nor the touchpad's controller; every
# bus goes to the i2c group. `udevadm test` reads only the rules folders and runs in a mount
# namespace of its own, where those folders hold this rule alone and /run and /dev, which it
# writes to, are empty scratch folders, so the machine's udev is untouched. That takes root.
#   udev_rule_e2e.sh SERVER SHIM RULE
set -uo pipefail
server=$1 shim=$2 rule=$3
if ! command -v udevadm >/dev/null; then
  echo "SKIPPED: udevadm is not installed"
  exit 77
fi
if [[ $(id -u) -ne 0 ]] || ! unshare -m true 2>/dev/null; then
  echo "SKIPPED: evaluating the rule in a mount namespace of its own needs root"
  exit 77
fi
# shellcheck source=e2e_checks.bash
source "$(dirname "${BASH_SOURCE[0]}")/e2e_checks.bash"

mkdir -p "$work/rules"
cp "$rule" "$work/rules/"
asan=$(ldd "$(command -v udevadm)" 2>/dev/null | awk '/libasan\.so/ { print $3 }')
# Each bus's properties as udevadm test prints them, into $work/bus-N.
DRAVOLIN_FAKE_I2C=$FAKE_I2C_FOLDER SHIM=$FAKE_I2C_SHIM${asan:+:$asan} RULES=$work/rules OUT=$work \
  unshare -m bash -c '
    set -e
    mount --make-rprivate /
    mount --bind "$RULES" /etc/udev/rules.d
    mount -t tmpfs scratch /lib/udev/rules.d
    mount -t tmpfs scratch /run
    touch "$OUT/null"
    mount --bind /dev/null "$OUT/null"
    mount -t tmpfs scratch /dev
    touch /dev/null
    mount --bind "$OUT/null" /dev/null
    for node in "$DRAVOLIN_FAKE_I2C"/sys/class/i2c-dev/i2c-*; do
      name=${node##*/}
      LD_PRELOAD=$SHIM udevadm test --action=add "/sys/class/i2c-dev/$name" >"$OUT/bus-${name#i2c-}" 2>&1 || true
    done'

status=0  # what check reports; udevadm's own status says nothing about the rule
# What udevadm said about /dev/i2c-N.
# Each check shows it when it fails.
shown() { cp "$work/bus-$1" "$work/out" 2>/dev/null || : >"$work/out"; : >"$work/err"; }
granted() { shown "$1" && grep -q '^TAGS=.*:uaccess:' "$work/out"; }
denied() { shown "$1" && grep -q '^DEVNAME=/dev/i2c-' "$work/out" && ! grep -q '^TAGS=.*:uaccess:' "$work/out"; }
in_group() { shown "$1" && grep -q 'GROUP [0-9]' "$work/out" && grep -q 'MODE 0660' "$work/out"; }
bus_named() { grep -lx "$1" "$FAKE_I2C_FOLDER"/sys/bus/i2c/devices/i2c-*/name | head -1 | sed 's|.*/i2c-\([0-9]*\)/name|\1|'; }

for bus in 1 4; do check "the AUX channel i2c-$bus of a DRM connector is the seat's" granted "$bus"; done
for bus in 2 3; do check "the graphics card's bus i2c-$bus is the seat's" granted "$bus"; done
check "the SMBus is not" denied 0
check "its multiplexer channel is not" denied "$(bus_named 'i2c-0-mux (chan_id 1)')"
check "the GPIO bus is not" denied "$(bus_named i2c-gpio1)"
check "the touchpad's controller is not" denied "$(bus_named 'Synopsys DesignWare I2C adapter')"
for output in "$work"/bus-*; do
  check "${output##*/} goes to the i2c group" in_group "${output##*bus-}"
done

finish

# kelvanectl.exe end to end: the real dxva2 path to the test dxva2.dll's simulated monitor, and
# wine's own dxva2, which answers nothing.
echo "== kelvanectl.exe"
with_dll=$work/kelvanectl
wine_dll=$work/kelvanectl-wine-dxva2
mkdir -p "$with_dll" "$wine_dll"
cp "$build/cli/kelvanectl.exe" "$tests/dxva2.dll" "$with_dll/"
cp "$build/cli/kelvanectl.exe" "$wine_dll/"
export DRAVOLIN_TEST_DXVA2_LOG
DRAVOLIN_TEST_DXVA2_LOG=$(winepath -w "$work/dxva2-writes.log" | tr -d '\r')

expect "list finds the KRE27FWM answering DDC/CI, 0 Hz and HDR off" \
  '"name":"KRE27FWM","manufacturer":"Orravan","manufacturerId":"ORV".*"refreshRate":0\.0.*"ddcCiSupported":true,"ddcCiProblem":null,"hdrEnabled":false,"physicalIndex":0,"model":"KRE27FWM"' \
  0 "$with_dll/kelvanectl.exe" list --json
expect "get reads brightness through dxva2" '^0x10  70 \(maximum 100\)$' 0 "$with_dll/kelvanectl.exe" get 0 0x10
expect "set writes brightness through dxva2" '^Wrote 40 to 0x10$' 0 "$with_dll/kelvanectl.exe" set 0 0x10 40
if grep -qx 'KRE27FWM 0x10=40' "$work/dxva2-writes.log" 2>/dev/null; then
  echo "ok: the write reached the simulated monitor"
else
  fail "the write did not reach the simulated monitor: $(cat "$work/dxva2-writes.log" 2>/dev/null)"
fi
expect "wine's own dxva2 answers nothing: no DDC/CI" '"name":"KRE27FWM".*"ddcCiSupported":false' \
  0 "$wine_dll/kelvanectl.exe" list --json
expect "wine's own dxva2 answers nothing: reads fail" 'failed: Bad state: GetNumberOfPhysicalMonitorsFromHMONITOR failed' \
  2 "$wine_dll/kelvanectl.exe" get 0 0x10
DRAVOLIN_TEST_DXVA2_FLEET=$(winepath -w "$root/tests/windows/data/wine_pair_fleet.json" | tr -d '\r') \
  expect "a monitor is matched to the first of two physical monitors" '"name":"KRE27FWM".*"ddcCiSupported":false' \
  0 "$with_dll/kelvanectl.exe" list --json

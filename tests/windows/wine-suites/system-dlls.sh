# System DLLs come from System32 only. A build that ships (DRAVOLIN_TEST_SYSTEM_DLLS off, given
# to run-wine-tests as its production build) ignores a dxva2.dll or dwmapi.dll planted beside
# its executables or in the current folder; the test build, which the other suites rely on, takes
# the one beside the executable but never the current folder's. Uses runner.sh's helpers.
echo "== system DLLs from System32 only"
if [ -z "$production" ]; then
  echo "skipped: no production build given (run-wine-tests BUILD_DIR PRODUCTION_BUILD_DIR)"
else
  planted=$work/planted-dlls
  elsewhere=$work/planted-dlls-elsewhere
  rm -rf "$planted" "$elsewhere"
  mkdir -p "$planted" "$elsewhere"
  cp "$tests/dxva2.dll" "$planted/"
  cp "$production/cli/kelvanectl.exe" "$planted/kelvanectl.exe"
  cp "$build/cli/kelvanectl.exe" "$planted/kelvanectl-test-build.exe"
  cp "$production/cli/kelvanectl.exe" "$elsewhere/kelvanectl.exe"
  cp "$build/cli/kelvanectl.exe" "$elsewhere/kelvanectl-test-build.exe"
  # Whether the test dxva2.dll's simulated KRE27FWM answers tells which dxva2 was loaded; wine's
  # own answers nothing. Each case runs from the folder holding the planted DLL.
  # build | where the executable is | test dxva2 loaded
  while read -r kind folder answers; do
    exe=kelvanectl.exe
    [ "$kind" = test ] && exe=kelvanectl-test-build.exe
    where="beside the executable"
    [ "$folder" = "$elsewhere" ] && where="in the current folder only"
    pushd "$planted" >/dev/null
    expect "$kind build, dxva2.dll $where: test dxva2 loaded = $answers" \
      "\"name\":\"KRE27FWM\".*\"ddcCiSupported\":$answers" 0 "$folder/$exe" list --json
    popd >/dev/null
  done <<CASES
production $planted false
production $elsewhere false
test $planted true
test $elsewhere false
CASES

  # kelvane.exe of the production build with the test dwmapi.dll beside it, in dark app mode:
  # the test build asks that dwmapi.dll for a dark title bar (runner.sh); this one must not reach it.
  production_runner=$work/runner-production
  rm -rf "$production_runner"
  mkdir -p "$production_runner/data"
  cp "$production/kelvane.exe" "$runner_tests/dwmapi.dll" "$production_runner/"
  cp "$runner_tests/app.so" "$production_runner/data/"
  test_build_kelvane_exe=$kelvane_exe
  kelvane_exe=$(winepath -w "$production_runner/kelvane.exe" | tr -d '\r')
  wine reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d 0 /f >/dev/null
  runner_start
  if runner_wait '^visible after the frame callback'; then
    runner_run 20 "$driver" quit
    runner_finish "production kelvane.exe runs and quits"
    runner_same "production kelvane.exe does not load the dwmapi.dll beside it" "" \
      "$(grep '^dwm' "$engine_log" || true)"
  else
    runner_abandon
  fi
  wine reg delete "$personalize" /v AppsUseLightTheme /f >/dev/null 2>&1 || true
  kelvane_exe=$test_build_kelvane_exe
fi

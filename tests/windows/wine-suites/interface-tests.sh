# The interface tests built for Windows (the windows-app preset) against the archive's data
# folder: the executables sit where kelvane.exe does, so app.so's qt.conf points Qt at data\ as
# it does for the application, and the DLLs are found there through WINEPATH. They draw with
# Qt's Windows platform on wine's desktop: the interface tests in software, as the application
# does here (see whole-application.sh), the effects' tests with OpenGL in windows of their own.
# Each test runs in a process of its own, as ctest runs them on Linux; they mostly wait for the
# interface's timers, so a few run at once, except those whose sessions register global
# shortcuts, which are the whole desktop's: they run one by one afterwards. Uses run-wine-tests'
# helpers.
echo "== interface tests"
if [ -z "$app_build" ]; then
  echo "skipped: no application build given (run-wine-tests BUILD_DIR PRODUCTION_BUILD_DIR APP_BUILD_DIR)"
else
  interface=$work/interface-tests
  rm -rf "$interface"
  cp -r "$app_build/package/dravolin" "$interface"
  find "$app_build/tests/ui" -name 'dravolin_*_tests.exe' -exec cp {} "$interface/" \;
  # Qt Test, which the application does not ship.
  cp "$("$root/scripts/build-qt-windows" --print-prefix)/bin/Qt6Test.dll" "$interface/data/"
  export WINEPATH
  WINEPATH=$(winepath -w "$interface/data" | tr -d '\r')
  interface_parallel=4
  interface_serial='^(HotkeysPageTest|LevelIndicatorTest)\.'
  interface_begin=$SECONDS

  # interface_test EXE TEST: runs one test of EXE; its output lands in logs/TEST.txt, and
  # logs/TEST.failed marks a failure.
  interface_test() {
    local exe=$1 test=$2 log=$interface/logs/$2.txt status=0
    (
      cd "$interface" || exit 1
      export QSG_RENDER_LOOP=basic WINEQT_QPA_PLATFORM=windows
      case $(basename "$exe") in
        dravolin_effects_tests.exe) export QSG_RHI_BACKEND=opengl ;;
        *) export WINEQT_QUICK_BACKEND=software ;;
      esac
      timeout 300 wine "$exe" --gtest_brief=1 --gtest_filter="$test" >"$log.raw" 2>&1 </dev/null
    ) || status=$?
    tr -d '\r' <"$log.raw" >"$log"
    rm -f "$log.raw"
    [ "$status" -eq 0 ] || echo "$status" >"$interface/logs/$test.failed"
  }

  mkdir -p "$interface/logs"
  interface_tests=0
  serial_tests=()
  for exe in "$interface"/dravolin_*_tests.exe; do
    # "Suite." lines, each followed by its "  Test" lines.
    while IFS= read -r test; do
      interface_tests=$((interface_tests + 1))
      if [[ $test =~ $interface_serial ]]; then
        serial_tests+=("$exe $test")
        continue
      fi
      while [ "$(jobs -rp | wc -l)" -ge "$interface_parallel" ]; do wait -n || true; done
      interface_test "$exe" "$test" &
    done < <(export WINEQT_QPA_PLATFORM=windows && run "$exe" --gtest_list_tests |
      awk '/^[^ ]/ {suite = $1} /^  [^ ]/ {print suite $1}')
  done
  wait
  for serial in "${serial_tests[@]}"; do interface_test "${serial% *}" "${serial##* }"; done
  interface_failed=0
  for marker in "$interface"/logs/*.failed; do
    [ -e "$marker" ] || continue
    test=$(basename "$marker" .failed)
    tail -40 "$interface/logs/$test.txt"
    fail "$test (exit $(cat "$marker"))"
    interface_failed=$((interface_failed + 1))
  done
  echo "interface tests: $((interface_tests - interface_failed)) of $interface_tests passed," \
    "$interface_parallel at a time ($((SECONDS - interface_begin)) s)"
  unset WINEPATH
fi

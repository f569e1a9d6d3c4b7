# kelvane.exe end to end, laid out as users get it: $work/runner/kelvane.exe with the test
# engine (tests/windows/runner) as data\app.so and the test dwmapi.dll beside it. Both append
# what reaches them to one log; the driver plays the system (display, device, power and font
# messages), the application (listening on and cancelling channels) and other launches.
echo "== kelvane.exe"
runner_dir=$work/runner
runner_tests=$tests/runner
driver=$runner_tests/kelvane_runner_driver.exe
engine_log=$work/runner-engine.log
rm -rf "$runner_dir" "$work/runner-without-app"
mkdir -p "$runner_dir/data" "$work/runner-without-app"
cp "$build/kelvane.exe" "$runner_tests/dwmapi.dll" "$runner_dir/"
cp "$runner_tests/app.so" "$runner_dir/data/"
cp "$build/kelvane.exe" "$work/runner-without-app/"
kelvane_exe=$(winepath -w "$runner_dir/kelvane.exe" | tr -d '\r')
export KELVANE_TEST_ENGINE_LOG KELVANE_TEST_ENGINE_LIFETIME_MS=30000
KELVANE_TEST_ENGINE_LOG=$(winepath -w "$engine_log" | tr -d '\r')
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'

# runner_run SECONDS PROGRAM ARG…: runs a Windows program for at most SECONDS; sets
# runner_status, runner_seconds and runner_output.
runner_run() {
  local limit=$1 begin=$SECONDS
  shift
  runner_status=0
  timeout "$limit" wine "$@" >"$work/runner-output.txt" 2>&1 </dev/null || runner_status=$?
  runner_seconds=$((SECONDS - begin))
  runner_output=$(tr -d '\r' <"$work/runner-output.txt")
}

# runner_start ARG…: the running instance, started through the driver with a fresh log.
runner_start() {
  rm -f "$engine_log"
  timeout 90 wine "$driver" run 60000 "$kelvane_exe" "$@" >"$work/runner-instance.txt" 2>&1 </dev/null &
  runner_pid=$!
}

# runner_finish NAME: the running instance ends within 20 s with exit code 0.
runner_finish() {
  local status=0
  wait "$runner_pid" || status=$?
  if [ "$status" -eq 0 ]; then
    echo "ok: $1"
  else
    tr -d '\r' <"$work/runner-instance.txt"
    fail "$1 (exit $status)"
  fi
}

# runner_wait PATTERN [COUNT]: waits up to 20 s for COUNT (1) log lines matching PATTERN.
runner_wait() {
  local tries count
  for tries in $(seq 200); do
    count=$(grep -Ec -- "$1" "$engine_log" 2>/dev/null) || true
    [ "${count:-0}" -ge "${2:-1}" ] && return 0
    sleep 0.1
  done
  fail "no ${2:-1}. log line /$1/ within 20 s: $(cat "$engine_log" 2>/dev/null)"
  return 1
}

# runner_abandon: ends an instance that did not come up as expected.
runner_abandon() {
  wine "$driver" close >/dev/null 2>&1 || true
  wait "$runner_pid" || true
}

# runner_same NAME EXPECTED SEEN
runner_same() {
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
  else
    printf 'expected:\n%s\nseen:\n%s\n' "$2" "$3"
    fail "$1"
  fi
}

# The log lines that say what the application received.
runner_events() {
  grep -E '^(offered|event|fonts|listen|cancel|sink|channel destroyed|controller)' "$engine_log" || true
}

runner_clean_log() {
  if grep -q '^ERROR' "$engine_log"; then
    fail "$1: $(grep '^ERROR' "$engine_log")"
  else
    echo "ok: $1"
  fi
}

# --- A normal run at 120 DPI in dark app mode -------------------------------------------------
wine reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d 0 /f >/dev/null
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 120 /f >/dev/null
runner_start one "two words" 'caf\u00e9' 'lone \ud800 surrogate'
if runner_wait '^visible after the frame callback'; then
  runner_run 20 "$driver" window
  # 1280 × 720 at (10, 10), times 1.25 with the fractions dropped; the view fills the client area.
  client=$(printf '%s\n' "$runner_output" | sed -n 's/^client //p')
  runner_same "the window: class, title, hidden after the first frame, scaled, hosting the view" \
    "$(printf 'title kelvane\nvisible 0\nrect 12 12 1612 912\nclient %s\nview KelvaneTestView %s' \
      "$client" "$client")" \
    "$runner_output"
  runner_same "the view controller starts with the client size" "create $client" "$(grep '^create' "$engine_log")"
  runner_same "the engine gets the data folder's paths and the arguments, a non-UTF-16 one empty" \
    "$(printf 'assets %s\nicu %s\nlibrary %s\nargs [one] [two words] [café] []' \
      "${kelvane_exe%kelvane.exe}data\\assets" "${kelvane_exe%kelvane.exe}data\\icudtl.dat" \
      "${kelvane_exe%kelvane.exe}data\\app.so")" \
    "$(grep -E '^(assets|icu|library|args)' "$engine_log")"
  runner_same "the window class has the executable's icon; the frame callback hides the window" \
    "class icon is the executable's icon 101: 1
visible before the frame callback: 1
visible after the frame callback: 0" \
    "$(grep -E '^(class icon|visible)' "$engine_log")"
  runner_same "dark app mode gives a dark title bar" "dwm attribute 20 = 1" "$(grep '^dwm' "$engine_log")"

  runner_run 20 "$driver" resize 900 500
  client=$(printf '%s\n' "$runner_output" | sed -n 's/^client //p')
  runner_same "a resized window keeps the view filling its client area" "view KelvaneTestView $client" \
    "$(printf '%s\n' "$runner_output" | grep '^view')"

  # Every message is offered to the engine first; only the listed codes become events, and a
  # message the engine handles (wParam 0x5EED) answers with the engine's result (0x600D).
  before=$(runner_events | wc -l)
  runner_run 20 "$driver" send 0x7e:32 0x219:7 0x219:0x8000 0x218:18 0x218:7 0x218:4 0x1d \
    KELVANE_INSTANCE_ACTIVATE 0x7e:0x5EED
  runner_same "a message the engine handles returns the engine's result" "0x7e:0x5EED -> 24589" \
    "$(printf '%s\n' "$runner_output" | grep '0x5EED')"
  runner_same "display, device and resume events in the order of the messages; none for other codes" \
    "offered display-change 32
event kelvane/display_events #1 display
offered device-change 7
event kelvane/display_events #1 device
offered device-change 32768
offered power-broadcast 18
event kelvane/display_events #1 resume
offered power-broadcast 7
event kelvane/display_events #1 resume
offered power-broadcast 4
offered font-change 0
fonts reloaded
offered KELVANE_INSTANCE_ACTIVATE 0
event kelvane/instance_events #1 activate
offered display-change 24301" \
    "$(runner_events | tail -n +$((before + 1)))"

  wine reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d 1 /f >/dev/null
  runner_run 20 "$driver" send 0x320
  runner_same "light app mode: the next colorization change makes the title bar light" \
    "$(printf 'dwm attribute 20 = 1\ndwm attribute 20 = 0')" "$(grep '^dwm' "$engine_log")"

  activations=$(grep -c 'activate$' "$engine_log")
  runner_run 20 "$runner_dir/kelvane.exe"
  runner_wait 'activate$' $((activations + 1)) || true
  runner_same "a second launch exits 0 at once and the first instance hears \"activate\"" \
    "0 1 event kelvane/instance_events #1 activate" \
    "$runner_status $(grep -c '^create' "$engine_log") $(runner_events | grep '^event' | tail -1)"

  runner_run 20 "$runner_dir/kelvane.exe" --uninstall
  if [ "$runner_status" -ne 0 ] || [ "$runner_seconds" -gt 5 ]; then
    fail "--uninstall with an instance that quits (exit $runner_status after $runner_seconds s)"
  else
    echo "ok: --uninstall returns 0 once the instance has quit ($runner_seconds s)"
  fi
  runner_finish "the instance exits 0 after \"uninstall\""
  runner_same "the instance hears \"uninstall\" and takes the engine down sinks first" \
    "event kelvane/instance_events #1 uninstall
sink destroyed kelvane/instance_events #1
channel destroyed kelvane/instance_events
sink destroyed kelvane/display_events #1
channel destroyed kelvane/display_events
controller destroyed" \
    "$(runner_events | tail -n 6)"
  runner_clean_log "the runner kept to the engine's contract in a normal run"
else
  runner_abandon
fi
wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
wine reg delete "$personalize" /v AppsUseLightTheme /f >/dev/null 2>&1 || true

# --- Listening late, replacing and cancelling; the loop ended by someone else ---------------
KELVANE_TEST_ENGINE_LISTEN=none runner_start
if runner_wait '^visible after the frame callback'; then
  runner_run 20 "$driver" send 0x7e:32 KELVANE_INSTANCE_ACTIVATE
  runner_run 20 "$driver" engine listen display
  runner_run 20 "$driver" send 0x219:7
  runner_run 20 "$driver" engine listen display
  runner_run 20 "$driver" send 0x218:18
  runner_run 20 "$driver" engine cancel display
  runner_run 20 "$driver" send 0x7e:32
  runner_run 20 "$driver" quit
  runner_finish "a quit message from elsewhere ends the instance with 0"
  runner_same "events without a listener are dropped; a new listener replaces the old; cancel stops delivery" \
    "listen kelvane/display_events #1
event kelvane/display_events #1 device
listen kelvane/display_events #2
sink destroyed kelvane/display_events #1
event kelvane/display_events #2 resume
cancel kelvane/display_events
sink destroyed kelvane/display_events #2
channel destroyed kelvane/instance_events
channel destroyed kelvane/display_events
controller destroyed" \
    "$(runner_events | grep -v '^offered')"
  runner_same "no app-mode setting: the title bar is left alone" "" "$(grep '^dwm' "$engine_log" || true)"
  runner_clean_log "the runner kept to the engine's contract with late listeners"
else
  runner_abandon
fi

# --- An instance that ignores "uninstall" --------------------------------------------------------
KELVANE_TEST_ENGINE_UNINSTALL=ignore runner_start
if runner_wait '^visible after the frame callback'; then
  runner_run 30 "$runner_dir/kelvane.exe" /Uninstall
  if [ "$runner_status" -ne 0 ] || [ "$runner_seconds" -lt 9 ] || [ "$runner_seconds" -gt 14 ]; then
    fail "--uninstall against an instance that stays (exit $runner_status after $runner_seconds s)"
  else
    echo "ok: /Uninstall gives up after 10 s with exit code 0 ($runner_seconds s)"
  fi
  runner_run 20 "$driver" close
  runner_finish "the instance that ignored \"uninstall\" still closes with 0"
else
  runner_abandon
fi

# --- The single-instance mutex held by a process that ends without releasing it ----------
timeout 30 wine "$driver" hold-mutex 3000 >"$work/runner-holder.txt" 2>&1 </dev/null &
holder=$!
for tries in $(seq 100); do
  grep -q holding "$work/runner-holder.txt" 2>/dev/null && break
  sleep 0.1
done
runner_run 30 "$runner_dir/kelvane.exe" -uninstall
holder_status=0
wait "$holder" || holder_status=$?
if [ "$runner_status" -ne 0 ] || [ "$runner_seconds" -gt 7 ] || [ "$holder_status" -ne 0 ]; then
  fail "an abandoned mutex counts as acquired (exit $runner_status after $runner_seconds s; holder $holder_status)"
else
  echo "ok: an abandoned mutex counts as acquired: --uninstall returns 0 as the holder ends ($runner_seconds s)"
fi

runner_run 20 "$runner_dir/kelvane.exe" --uninstall
if [ "$runner_status" -ne 0 ] || [ "$runner_seconds" -gt 2 ]; then
  fail "--uninstall with nothing running (exit $runner_status after $runner_seconds s)"
else
  echo "ok: --uninstall with nothing running returns 0 at once"
fi

# --- No engine, no view, no library: exit code 1 -----------------------------------------------
for case in engine view library; do
  rm -f "$engine_log"
  if [ "$case" = library ]; then
    runner_run 20 "$work/runner-without-app/kelvane.exe"
  else
    KELVANE_TEST_ENGINE_FAIL=$case runner_run 20 "$runner_dir/kelvane.exe"
  fi
  # A controller that was created is destroyed on the way out, also without a view.
  expected_teardown=$([ "$case" = view ] && echo "controller destroyed" || true)
  seen_teardown=$(grep -E '^(controller|channel)' "$engine_log" 2>/dev/null || true)
  if [ "$runner_status" -ne 1 ] || [ "$seen_teardown" != "$expected_teardown" ]; then
    fail "without $case: exit $runner_status, teardown \"$seen_teardown\""
  else
    echo "ok: without $case kelvane.exe exits 1"
  fi
done

# --- Executable metadata -----------------------------------------------------------------------
runner_run 20 "$driver" metadata "$kelvane_exe"
# The project's version, as the build generated it for every program.
version=$(sed -n 's/^#define DRAVOLIN_VERSION_STRING "\(.*\)"$/\1/p' "$build/generated/version/dravolin_version.h")
for line in "file version $version.0" "product version $version.0" 'CompanyName=Orravan Incorporation' \
  'ProductName=kelvane' 'FileDescription=kelvane' 'InternalName=kelvane' 'OriginalFilename=kelvane.exe' \
  "FileVersion=$version" "ProductVersion=$version" 'icon 101 with 3 images'; do
  if ! printf '%s\n' "$runner_output" | grep -qxF -- "$line"; then
    printf '%s\n' "$runner_output"
    fail "kelvane.exe's resources lack \"$line\""
  fi
done
if printf '%s\n' "$runner_output" | grep -E '^manifest ' | grep 'level="asInvoker"' | grep '>PerMonitorV2<' |
  grep -q '{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}'; then
  echo "ok: version information, icon and manifest"
else
  printf '%s\n' "$runner_output"
  fail "kelvane.exe's manifest"
fi

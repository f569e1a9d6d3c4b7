# The whole application as users get it: the Windows archive (make windows-package), unzipped
# into a wine prefix of its own and started from there, with the test dxva2.dll in that prefix's
# System32 (the shipped build loads dxva2 from there only) answering for the KRE27FWM whose EDID
# the monitor gets. Checked from both sides: the X server sees the window, the test dxva2 sees
# the reads and writes. Uses run-wine-tests' helpers; runner.sh's driver describes the window.
echo "== the application from its archive"
if [ -z "$archive" ]; then
  echo "skipped: no application build given (run-wine-tests BUILD_DIR PRODUCTION_BUILD_DIR APP_BUILD_DIR)"
else
  suite_started=$SECONDS
  suite_prefix=$WINEPREFIX
  export WINEPREFIX=$work/application-prefix
  app_log=$work/application-dxva2.log
  app_shot=$work/application.png
  rm -rf "$WINEPREFIX" "$app_log" "$app_shot"
  mkdir -p "$WINEPREFIX"
  wineserver -p
  wineboot -i </dev/null
  app_key=$(wine reg query 'HKLM\SYSTEM\CurrentControlSet\Enum\DISPLAY' /s | tr -d '\r' |
    grep -E '^HKEY.*\\Device Parameters$' | head -1)
  wine reg add "$app_key" /v EDID /t REG_BINARY /d "$edid" /f >/dev/null
  # Wine otherwise leaves room for a window manager's decorations of a window that has a caption
  # style, cutting off the top of the interface's own title bar: the X window is then the whole
  # window, as Windows draws it.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /t REG_SZ /d N /f >/dev/null
  app_home="$WINEPREFIX/drive_c/Program Files"
  unzip -q "$archive" -d "$app_home"
  cp "$tests/dxva2.dll" "$WINEPREFIX/drive_c/windows/system32/dxva2.dll"
  app_exe=$(winepath -w "$app_home/dravolin/kelvane.exe" | tr -d '\r')
  # Minimizing sends the window to the notification area, so it leaves the X screen.
  app_settings="$(winepath -u "$(wine cmd /c 'echo %APPDATA%' </dev/null | tr -d '\r')")/Orravan Incorporation/kelvane"
  mkdir -p "$app_settings"
  printf '{"minimizeToTray": true}\n' >"$app_settings/settings.json"
  driver=$tests/runner/kelvane_runner_driver.exe

  # Wine's Direct3D 11 cannot compile Qt's shaders, and an OpenGL child window (the runner hosts
  # the view as one) stays black on Xvfb: Qt Quick draws in software here, without the effects.
  # Wine hands WINEQT_… to the program as QT_…; the threaded render loop would not end.
  app_env=(WINEDLLOVERRIDES="$WINEDLLOVERRIDES;dxva2=n" QSG_RENDER_LOOP=basic WINEQT_QUICK_BACKEND=software
    DRAVOLIN_TEST_DXVA2_LOG="$(winepath -w "$app_log" | tr -d '\r')")

  # app_window_state: "STATE X Y WIDTH HEIGHT" of the X window titled Dravolin, or nothing.
  app_window_state() {
    local id
    id=$(xwininfo -root -tree | sed -n 's/^ *\(0x[0-9a-f]*\) "Dravolin": .*/\1/p' | head -1)
    [ -n "$id" ] || return 0
    xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
      /Width:/ {w=$NF} /Height:/ {h=$NF} /Map State/ {s=$NF} END {print s, x, y, w, h}'
  }
  # app_wait_for WHAT SECONDS COMMAND…: waits until COMMAND succeeds.
  app_wait_for() {
    local what=$1 limit=$2 tries
    shift 2
    for tries in $(seq $((limit * 10))); do
      "$@" && return 0
      sleep 0.1
    done
    fail "$what within $limit s"
    return 1
  }
  app_viewable() { case $(app_window_state) in IsViewable*) return 0 ;; *) return 1 ;; esac; }
  app_hidden() { ! app_viewable; }

  # A notification area on the X server, which wine docks the tray icons in.
  tray_log=$work/application-tray.log
  "$root/tests/windows/xembed-tray" >"$tray_log" 2>&1 </dev/null &
  tray_pid=$!
  app_wait_for "the notification area starts" 10 grep -q '^ready' "$tray_log" || cat "$tray_log"
  tray_icons() { grep -c "^$1 " "$tray_log" || true; }

  begin=$SECONDS
  env "${app_env[@]}" timeout 180 wine "$app_exe" >"$work/application-output.txt" 2>&1 </dev/null &
  app_pid=$!
  if app_wait_for "the application's window maps" 60 app_viewable; then
    echo "ok: the window maps ($((SECONDS - begin)) s after the start)"
    # Centred on the only monitor (1920 × 1080): the window's middle within its frame's width.
    read -r _ x y width height <<<"$(app_window_state)"
    if [ $((x + width / 2 - 960)) -ge -10 ] && [ $((x + width / 2 - 960)) -le 10 ] &&
      [ $((y + height / 2 - 540)) -ge -20 ] && [ $((y + height / 2 - 540)) -le 20 ]; then
      echo "ok: the window is centred on the monitor (${width}x$height at $x,$y)"
    else
      fail "the window is not centred: ${width}x$height at $x,$y"
    fi
    # Brightness and contrast are what the quick settings card reads first.
    if app_wait_for "the quick settings read brightness and contrast from the KRE27FWM" 30 \
      sh -c "grep -q '^KRE27FWM 0x10 -> ' '$app_log' && grep -q '^KRE27FWM 0x12 -> ' '$app_log'"; then
      echo "ok: the application read $(grep -c ' -> ' "$app_log") values from the simulated KRE27FWM"
    fi
    sleep 2  # the read values land on screen
    xwd -root -silent | convert xwd:- "$app_shot"
    # The interface covers the window: a window left black (as an OpenGL child window is on
    # Xvfb) has no lit pixels in its middle.
    lit=$(convert "$app_shot" -crop "$((width / 2))x$((height / 2))+$((x + width / 4))+$((y + height / 4))" \
      -colorspace Gray -format '%[fx:mean]' info:)
    if awk -v lit="$lit" 'BEGIN { exit !(lit > 0.2) }'; then
      echo "ok: the window shows the interface (mean grey $lit; $app_shot)"
    else
      fail "the window is dark (mean grey $lit; $app_shot)"
    fi

    # The brightness slider's knob dragged left along its track reaches the monitor as a write
    # once the drag pauses. Where the quick settings card puts it: from the window's top right.
    brightness=$(sed -n 's/^KRE27FWM 0x10 -> //p' "$app_log" | tail -1)
    knob_x=$((x + width - 231))
    knob_y=$((y + 288))
    xdotool mousemove "$knob_x" "$knob_y" mousedown 1 mousemove $((knob_x - 40)) "$knob_y" \
      mousemove $((knob_x - 90)) "$knob_y" mouseup 1
    app_written() { grep -q '^KRE27FWM 0x10=' "$app_log" 2>/dev/null; }
    if app_wait_for "a brightness drag reaches the monitor" 10 app_written; then
      written=$(sed -n 's/^KRE27FWM 0x10=//p' "$app_log" | tail -1)
      if [ "$written" -lt "$brightness" ]; then
        echo "ok: dragging the brightness slider left writes $written (it was $brightness)"
      else
        fail "the brightness drag wrote $written, not less than $brightness"
      fi
    fi
    xwd -root -silent | convert xwd:- "$work/application-after-drag.png"

    # The image mode bar's fifth preset, Movie (where this layout puts it), clicked: the monitor
    # switches to it (0xDC = 3).
    xdotool mousemove $((x + 690)) $((y + 121)) sleep 0.3 click 1
    app_preset_written() { grep -q '^KRE27FWM 0xDC=3$' "$app_log" 2>/dev/null; }
    if app_wait_for "a click on the Movie preset reaches the monitor" 10 app_preset_written; then
      echo "ok: a click on the Movie preset writes image mode 3"
    fi

    # The Picture tab, second of the five at the bottom of the scene, opens its card, which
    # reads the picture settings the quick settings do not show; a second click closes it.
    app_codes() { sed -n 's/^KRE27FWM \(0x[0-9A-F]*\) -> .*/\1/p' "$app_log" | sort -u | wc -l; }
    codes_before=$(app_codes)
    picture_x=$((x + width / 2 - 96)) picture_y=$((y + height - 63))
    xdotool mousemove "$picture_x" "$picture_y" sleep 0.3 click 1
    app_tab_read() { [ "$(app_codes)" -ge $((codes_before + 5)) ]; }
    if app_wait_for "the Picture tab reads its settings" 30 app_tab_read; then
      sleep 2  # the read values land on screen
      echo "ok: the Picture tab opens and reads $(($(app_codes) - codes_before)) more settings"
      xwd -root -silent | convert xwd:- "$work/application-picture-tab.png"
    fi
    xdotool mousemove "$picture_x" "$picture_y" click 1

    # Minimized (a system command, as the taskbar sends it), the window goes to the notification
    # area: its icon docks there. A second launch brings the window back and removes the icon.
    runner_run 20 "$driver" send 0x112:0xF020
    if app_wait_for "the minimized window leaves the screen" 10 app_hidden &&
      app_wait_for "the tray icon docks in the notification area" 10 sh -c "[ \$(grep -c '^docked ' '$tray_log') -eq 1 ]"; then
      echo "ok: minimized, the window leaves the screen for its tray icon"
      xwd -root -silent | convert xwd:- "$work/application-in-tray.png"
      runner_run 20 "$app_exe"
      if [ "$runner_status" -eq 0 ] && app_wait_for "a second launch brings the window back" 20 app_viewable &&
        app_wait_for "the tray icon goes with the window's return" 10 sh -c "grep -q '^undocked ' '$tray_log'"; then
        echo "ok: a second launch exits 0, brings the window back and removes the tray icon"
      fi
    fi

    runner_run 30 "$app_exe" --uninstall
    status=0
    wait "$app_pid" || status=$?
    if [ "$runner_status" -eq 0 ] && [ "$status" -eq 0 ] && app_hidden; then
      echo "ok: --uninstall exits 0 after the application has ended with 0 ($runner_seconds s)"
    else
      tr -d '\r' <"$work/application-output.txt"
      fail "--uninstall exit $runner_status, the application's exit $status, window: $(app_window_state)"
    fi
  else
    tr -d '\r' <"$work/application-output.txt"
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  if [ "$(tray_icons docked)" -ne "$(tray_icons undocked)" ]; then
    cat "$tray_log"
    fail "a tray icon was left in the notification area"
  fi
  kill "$tray_pid" 2>/dev/null || true
  wait "$tray_pid" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  export WINEPREFIX=$suite_prefix
  echo "the application's suite: $((SECONDS - suite_started)) s, its prefix included"
fi

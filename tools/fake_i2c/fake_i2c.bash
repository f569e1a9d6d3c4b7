# Runs programs against emulated monitors. Source this file, then:
#
#   fake_i2c_start SERVER SHIM FOLDER [SERVER OPTIONS...]
#       starts SERVER (dravolin-fake-i2c) on FOLDER and waits until it serves; its layout summary
#       is in FAKE_I2C_SUMMARY. It ends with the shell, or at fake_i2c_stop.
#   fake_i2c_run PROGRAM [ARGUMENTS...]
#       runs PROGRAM with SHIM (libdravolin_fake_i2c.so) preloaded, against that server.
#   fake_i2c_stop
#
# One server at a time per shell.

fake_i2c_start() {
  local server=$1 shim=$2 folder=$3
  shift 3
  FAKE_I2C_SHIM=$shim
  FAKE_I2C_FOLDER=$folder
  FAKE_I2C_SUMMARY=
  # Its standard input is a pipe from this shell, so the server ends when the shell does, even
  # when a test is killed.
  coproc FAKE_I2C_SERVER { exec "$server" "$@" "$folder"; }
  local line
  while IFS= read -r -t 30 line <&"${FAKE_I2C_SERVER[0]}"; do
    if [[ $line == ready ]]; then
      return 0
    fi
    FAKE_I2C_SUMMARY+="$line"$'\n'
  done
  echo "fake_i2c_start: $server did not get ready" >&2
  return 1
}

fake_i2c_run() {
  local program preload=$FAKE_I2C_SHIM asan
  program=$(command -v "$1") || { echo "fake_i2c_run: no program $1" >&2; return 127; }
  # A program built with AddressSanitizer wants its runtime ahead of every other library; the
  # runtime then hands the calls it intercepts on to the shim.
  asan=$(ldd "$program" 2>/dev/null | awk '/libasan\.so/ { print $3 }')
  if [[ -n $asan ]]; then
    preload=$asan:$preload
  fi
  DRAVOLIN_FAKE_I2C=$FAKE_I2C_FOLDER LD_PRELOAD=$preload "$@"
}

fake_i2c_stop() {
  if [[ -n ${FAKE_I2C_SERVER_PID:-} ]]; then
    local pid=$FAKE_I2C_SERVER_PID
    eval "exec ${FAKE_I2C_SERVER[1]}>&-"
    wait "$pid"
  fi
}

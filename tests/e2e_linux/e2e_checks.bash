# Shared by the end-to-end scripts: a fake machine in a temporary folder and a tally of checks.
# Source it with SERVER and SHIM set; it starts the server and stops it on exit.
#
#   run PROGRAM ARGUMENTS...   under the harness: standard output in $work/out, errors in
#                              $work/err, the exit code in $status
#   check WHAT COMMAND...      counts COMMAND's outcome; a failure shows what the program said
#   out_has REGEX              whether the last run printed a line matching REGEX (either stream)
#   finish                     prints the tally; exits 1 when a check failed
# shellcheck source=../../tools/fake_i2c/fake_i2c.bash
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/fake_i2c/fake_i2c.bash"
work=$(mktemp -d)
trap 'fake_i2c_stop; rm -rf "$work"' EXIT
fake_i2c_start "$server" "$shim" "$work/fake" || exit 1

passed=0
failed=0
run() {
  fake_i2c_run "$@" >"$work/out" 2>"$work/err"
  status=$?
}
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "FAILED: $what (exit $status)" >&2
    sed 's/^/  out: /' "$work/out" >&2
    sed 's/^/  err: /' "$work/err" >&2
  fi
}
out_has() { grep -qE "$1" "$work/out" "$work/err"; }
finish() {
  echo "$passed passed, $failed failed"
  [[ $failed -eq 0 ]] || exit 1
}

#!/usr/bin/env bash
# Runs that exhaust memory end with a message and exit status 1, never with an abort: kivhost runs
# with its address space limited (so that no run takes the machine's memory) and is given
#   - a drawing that seems larger than that space (a sparse file): "kivhost: DRAWING: out of memory";
#   - a script "-" without end (standard input from /dev/zero): "kivhost: out of memory".
# Nothing goes to standard output. Not for a sanitizer build, whose shadow memory needs more space
# than the limit and which aborts on exhaustion by design.
#
#   run_out_of_memory.sh KIVHOST DRAWING
set -u
kivhost=$1
drawing=$2
source "$(dirname "${BASH_SOURCE[0]}")/run_common.sh"
truncate -s 4G huge.kdwg.json

# run NAME EXPECTED-FIRST-LINE-OF-STDERR ARGS... (standard input from /dev/zero)
run() {
    local name=$1 message=$2
    shift 2
    (ulimit -v 262144 && exec timeout 60 "$kivhost" "$@" --registry registry.json </dev/zero >stdout 2>stderr)
    local status=$?
    [ "$status" -eq 1 ] || fail "$name: exit status $status, expected 1"
    local first
    first=$(head -n 1 stderr)
    [ "$first" = "$message" ] || fail "$name: standard error starts with
  $first
expected
  $message"
    [ -s stdout ] && fail "$name: standard output not empty"
}
run drawing "kivhost: $work/huge.kdwg.json: out of memory" "$work/huge.kdwg.json"
run script "kivhost: out of memory" "$drawing" --script -
exit $failed

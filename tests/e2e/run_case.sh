#!/usr/bin/env bash
# One e2e case: runs kivhost on a drawing with a script in a fresh folder (with a registry file of its
# own) and compares what it wrote with the case's expected files.
#
#   run_case.sh KIVHOST CASE_DIR [DRAWING [SCRIPT]]
#
# CASE_DIR holds:
#   drawing.kdwg.json  the drawing (unless DRAWING is given)
#   script | stdin     the script (unless SCRIPT is given), passed as --script FILE or on standard
#                      input with --script - (neither: no script)
#   transcript         the expected standard output
#   expected/          files the run must leave in its folder, byte for byte; expected/saved.kdwg.json
#                      makes the run pass --save saved.kdwg.json
#   stderr             the expected standard error, with @CASE@ standing for CASE_DIR (none: the
#                      run must write nothing on standard error)
#   registry.json      the registry the run starts with (a copy; none: an empty registry)
# The run must exit with 0.
set -u
kivhost=$1
case_dir=$(cd "$2" && pwd)
drawing=${3:-$case_dir/drawing.kdwg.json}
script=${4:-$case_dir/script}
source "$(dirname "${BASH_SOURCE[0]}")/run_common.sh"

[ -f "$case_dir/registry.json" ] && cp "$case_dir/registry.json" "$work/registry.json"
args=("$drawing" --registry "$work/registry.json")
[ -f "$case_dir/expected/saved.kdwg.json" ] && args+=(--save saved.kdwg.json)
if [ -f "$script" ]; then
    "$kivhost" "${args[@]}" --script "$script" >stdout 2>stderr
elif [ -f "$case_dir/stdin" ]; then
    "$kivhost" "${args[@]}" --script - <"$case_dir/stdin" >stdout 2>stderr
else
    "$kivhost" "${args[@]}" >stdout 2>stderr
fi
status=$?

[ "$status" -eq 0 ] || fail "exit status $status, expected 0"
if [ -f "$case_dir/stderr" ]; then
    if ! diff -u <(sed "s|@CASE@|$case_dir|g" "$case_dir/stderr") stderr >stderr.diff; then
        fail "standard error differs (expected, actual):"
        cat stderr.diff
    fi
elif [ -s stderr ]; then
    fail "standard error not empty:"
    cat stderr
fi
if ! diff -u "$case_dir/transcript" stdout >transcript.diff; then
    fail "transcript differs (expected, actual):"
    cat transcript.diff
fi
if [ -d "$case_dir/expected" ]; then
    for expected in "$case_dir/expected"/*; do
        name=$(basename "$expected")
        if [ ! -f "$name" ]; then
            fail "$name was not written"
        elif ! diff -u "$expected" "$name" >file.diff; then
            fail "$name differs (expected, actual):"
            cat file.diff
        fi
    done
fi
exit $failed

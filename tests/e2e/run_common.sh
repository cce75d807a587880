# Sourced by the e2e runners (run_case.sh, run_refused.sh) where a run begins: makes the run's own
# folder ($work, removed at exit) and enters it, and defines fail, which reports one failure and
# marks the run failed ($failed, the runner's exit status).
work=$(mktemp -d "${TMPDIR:-/tmp}/kiv_e2e_XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# Sourced by the end-to-end test scripts: check NAME EXPECTED ACTUAL notes a
# failure (with both values) or a pass; finish_checks ends the script with
# the verdict. PROGRAM_NAME is the program's title, as its main window
# shows it (program-name.txt at the top of the tree).
failures=0
PROGRAM_NAME=$(<"$(dirname "${BASH_SOURCE[0]}")/../../program-name.txt")

check() {
    if [[ "$2" != "$3" ]]; then
        echo "FAIL: $1"
        echo "  expected: $(printf '%q' "$2")"
        echo "  actual:   $(printf '%q' "$3")"
        failures=$((failures + 1))
    else
        echo "ok: $1"
    fi
}

finish_checks() {
    if ((failures > 0)); then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

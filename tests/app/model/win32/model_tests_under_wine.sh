#!/bin/bash
# Runs the unit tests built for Windows (model-tests.exe, the model's, and
# text-tests.exe, the text codec's; built by scripts/build-windows --tests)
# under Wine in a fresh prefix made here; fails when either fails.
#   model_tests_under_wine.sh WINDOWS_BUILD_DIR
set -u
BUILD=$(cd "$1" && pwd)
. "$(dirname "${BASH_SOURCE[0]}")/../../../support/wine_session.sh"
require_tools windows "$WINE"
start_wine_session
cd "$WORK"
status=0
for tests in model-tests text-tests; do
    "$WINE" "$BUILD/$tests.exe" 2>&1 | tr -d '\r'
    ((PIPESTATUS[0] == 0)) || status=1
done
exit "$status"

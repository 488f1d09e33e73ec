#!/bin/bash
# Runs the model's unit tests built for Windows (model-tests.exe, built by
# scripts/build-windows) under Wine in a fresh prefix made
# here; the status is the tests' own.
#   model_tests_under_wine.sh WINDOWS_BUILD_DIR
set -u
BUILD=$(cd "$1" && pwd)
. "$(dirname "${BASH_SOURCE[0]}")/../../../support/wine_session.sh"
require_tools windows "$WINE"
start_wine_session
cd "$WORK"
"$WINE" "$BUILD/model-tests.exe" 2>&1 | tr -d '\r'
exit "${PIPESTATUS[0]}"
